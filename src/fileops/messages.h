// The message boxes and questions of copy, move and delete.
#pragma once

#include <cstdint>

#include "fileops/file_ops.h"
#include "platform/dos/dos_error.h"

namespace corv::fileops {

enum class Answer : uint8_t { Yes, No, Escape };

// Waits for one of the keys (or Esc, or the right button); other keys and
// left clicks are ignored. `yes` and `no` are upper-case letters.
Answer WaitForAnswer(Toolkit& tk, uint8_t yes, uint8_t no);
// " File Exist!  Overwrite? (y/n)".
Answer AskOverwrite(Toolkit& tk);
// The same before `destination` replaces a file there. When that file is
// another host name's (the same 8.3 name in other capitals: "UPPER.TXT"
// for "upper.txt"), the question names it after the prompt
// ("D:\UPPER.TXT"), since the name shown for the copy is not the name of
// the file it would replace.
Answer AskOverwrite(Toolkit& tk, Dos& dos, const HostEntryName& destination);
// A source that cannot be opened: Next (true) or Quit. `shownPath`, the
// host's path of the file (ShownHostPath), follows the question where the
// row has room, cut from the left.
bool AskNextFile(Toolkit& tk, DosError error, std::string_view shownPath = {});
// A destination that cannot be created or written, with its host path
// after the message as above; waits for a key or a button.
void ShowWriteError(Toolkit& tk, DosError error, std::string_view shownPath = {});
// A trash can that cannot take an entry: the folder at fault and why
// (Dos::TrashTrouble), else the entry (`source`, as the screen shows it)
// and the error's own words, after the words above.
void ShowTrashError(Toolkit& tk, Dos& dos, DosError error, std::string_view source = {});
// A source that changed while it was copied, in the write-error window.
void ShowSourceChanged(Toolkit& tk);
// One file that did not fit, with the error tone and a pause.
void ShowNoRoom(Toolkit& tk, CopyMode mode);
// A moved file whose source was replaced or written to while it was
// copied, so the source was kept: in the write-error window.
void ShowSourceKept(Toolkit& tk);
// "Cannot copy file to itself!" in the status window, with the error tone
// and a pause.
void ShowSameFile(Toolkit& tk);

}  // namespace corv::fileops
