// Standard output for what the program writes there (--help, --version,
// the --preview and --inspect lines): a write that does not arrive (a full
// disk, a closed pipe, a closed descriptor) is remembered with its cause,
// so the run ends in failure and says why instead of reporting success.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corv {

class StandardOutput {
 public:
  // A standard output closed at the start gets the null device in its
  // place, so no file the run opens later takes its number; nothing
  // written there arrives, which Failure reports.
  StandardOutput();
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  void Write(std::string_view text);
  // Whether it was open at the start.
  bool Open() const { return !closed_; }
  // Flushes; the cause ("No space left on device", "Broken pipe", "Bad
  // file descriptor") when something written did not arrive.
  std::optional<std::string> Failure();

 private:
  bool closed_ = false;
  bool written_ = false;
  int error_ = 0;
};

}  // namespace corv
