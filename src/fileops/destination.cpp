// The destination of copy and move: the prompt, and the typed path turned
// into a full directory path that exists.
#include <string>

#include "fileops/file_ops.h"
#include "fileops/fileops_layout.h"
#include "screen/prompt_box.h"

namespace corv {
namespace {

using namespace fileops;

// A path without a drive is taken from the root of the current drive, and
// every path names a directory, so it ends in "\".
std::string Completed(std::string_view typed) {
  std::string path(typed);
  const bool hasDrive = path.size() >= 2 && path[1] == ':';
  if (!hasDrive && path.front() != '\\') {
    path.insert(path.begin(), '\\');
  }
  if (path.back() != '\\') {
    path.push_back('\\');
  }
  return path;
}

// Puts back the current drive, and the current directory of the drive
// made current on the way, whatever happens between.
class DriveKeeper {
 public:
  explicit DriveKeeper(Dos& dos) : dos_(dos), drive_(dos.CurrentDrive()) {}
  void KeepDirectoryOfCurrentDrive() { directory_ = dos_.CurrentDirectory().value_or(""); kept_ = true; }
  ~DriveKeeper() {
    if (kept_) {
      (void)dos_.ChangeDirectory("\\" + directory_);
    }
    dos_.SelectDrive(drive_);
  }
  DriveKeeper(const DriveKeeper&) = delete;
  DriveKeeper& operator=(const DriveKeeper&) = delete;

 private:
  Dos& dos_;
  uint8_t drive_;
  std::string directory_;
  bool kept_ = false;
};

}  // namespace

std::string CurrentDirectoryPath(Dos& dos) {
  std::string path(1, static_cast<char>('A' + dos.CurrentDrive()));
  path += ":\\";
  const std::string current = dos.CurrentDirectory().value_or("");
  if (!current.empty()) {
    path += current;
    path += '\\';
  }
  return path;
}

std::optional<std::string> ResolveDestination(Dos& dos, std::string_view path) {
  DriveKeeper keep(dos);
  std::string_view rest = path;
  if (path.size() >= 2 && path[1] == ':') {
    const uint8_t drive = static_cast<uint8_t>(UpperCase(static_cast<uint8_t>(path[0])) - 'A');
    dos.SelectDrive(drive);
    if (dos.CurrentDrive() != drive) {
      return std::nullopt;
    }
    rest.remove_prefix(2);
  }
  keep.KeepDirectoryOfCurrentDrive();
  const size_t last = rest.rfind('\\');
  if (last == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view directory = rest.substr(0, last);  // without its closing "\"
  if (!dos.ChangeDirectory(directory.empty() ? std::string_view{"\\"} : directory)) {
    return std::nullopt;
  }
  const std::string_view after = rest.substr(last + 1);
  if (!after.empty() && after.front() == '.') {
    return std::nullopt;
  }
  std::string result = CurrentDirectoryPath(dos);
  result += after;
  for (char& c : result) {
    c = static_cast<char>(UpperCase(static_cast<uint8_t>(c)));
  }
  return result;
}

std::optional<std::string> AskDestination(BrowserContext& ctx, CopyMode mode) {
  Toolkit& tk = ctx.tk;
  EntryBuffer entry(kDestinationMax);
  const PromptBox prompt{kDestinationBox, kDestinationPromptRow, kDestinationPromptCol,
                         mode == CopyMode::Copy ? kCopyPrompt : kMovePrompt, kDestinationEntryRow,
                         kDestinationEntryCol};
  if (!AskInBox(tk, prompt, tk.settings().HIGHLITE(), entry)) {
    return std::nullopt;
  }
  if (entry.Abandoned() || entry.Text().empty()) {
    tk.Beep(BeepKind::Error);
    return std::nullopt;
  }
  std::optional<std::string> resolved = ResolveDestination(ctx.dos, Completed(entry.Text()));
  if (!resolved) {
    tk.Beep(BeepKind::Error);
  }
  return resolved;
}

}  // namespace corv
