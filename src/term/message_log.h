// What the libraries behind the program (the drawing library, the font
// configuration, the printing system) write to standard error would land
// on the screen while it is up. For the length of the screen, standard
// error goes to a log file instead, and is given back afterwards.
#pragma once

#include <filesystem>

namespace corv {

// The log: $XDG_STATE_HOME/corvantis/messages.log, or with XDG_STATE_HOME
// unset, empty or not absolute, $HOME/.local/state/corvantis/messages.log;
// empty when HOME is no absolute path either. Either may be null.
std::filesystem::path MessageLogPath(const char* stateHome, const char* home);

class MessageLog {
 public:
  // Sends standard error to `log` (its directories made for the user
  // alone, the file appended to, readable by the user alone); to the null
  // device when `log` is empty or cannot be opened, or is not a regular
  // file of the user's own (a link, a FIFO, a device: left as they are and
  // never waited on), so nothing reaches the screen either way.
  explicit MessageLog(const std::filesystem::path& log);
  // Standard error back as it was.
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  // A descriptor of the standard error found at the start (-1 when it was
  // closed): what a fatal-signal handler puts back with dup2.
  int Original() const { return original_; }

 private:
  int original_ = -1;
  bool redirected_ = false;
};

}  // namespace corv
