// Row 0 of the file screen: the program title and the current drive and
// directory. The list, its page change, the file operations and the main
// loop all redraw it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corv {

class Dos;
class Toolkit;
struct RunState;

// " CORVANTIS V6.91" from row 0, column 1 in the status colour, laid over
// the frame line (its blanks let the line show through).
void WriteProgramTitle(Toolkit& tk, const RunState& run);
// The title, then the drive letter, ":\" and the current directory from
// column 22 in MARK. The cursor stays where it was.
void DrawStatusLine(Toolkit& tk, Dos& dos, const RunState& run);

// The run's status note ("Job 12 sent to office") over the directory
// field of row 0, in MARK, while the object lives; then the row as it was.
// The note is used up: the next turn shows the directory again.
class StatusNoteShown {
 public:
  StatusNoteShown(Toolkit& tk, RunState& run);
  ~StatusNoteShown();
  StatusNoteShown(const StatusNoteShown&) = delete;
  StatusNoteShown& operator=(const StatusNoteShown&) = delete;

 private:
  Toolkit& tk_;
  bool opened_ = false;
};

// "C:\" and the current directory of the current drive.
std::string CurrentPathText(Dos& dos);
// A path cut to `width` characters: a longer one keeps its drive (or a host
// path its "/"), and its end after "...", so the directory the user is in
// stays readable.
std::string FitPath(std::string_view path, size_t width);
// The host's own path of what a DOS path names ("/home/ann/Meeting
// notes.txt" for "C:\MEETIN~1.TXT"), as the screen shows it (CP437); of
// a name that is not there, its directory's host path and the name as
// given; the DOS path itself where no drive reaches it.
std::string ShownHostPath(const Dos& dos, std::string_view dosPath);
// The same of an entry named by its host name in a DOS directory.
std::string ShownHostPath(const Dos& dos, std::string_view dosDirectory, std::string_view hostName);
// Whether the current directory's path, as the status line shows it, stands
// on row 0's column `col`.
bool StatusPathCovers(Dos& dos, int col);

}  // namespace corv
