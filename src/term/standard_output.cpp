// Writing standard output and knowing whether it arrived.
#include "term/standard_output.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace corv {

StandardOutput::StandardOutput() {
  closed_ = ::fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF;
  if (closed_) {
    const int fd = ::open("/dev/null", O_WRONLY);
    if (fd >= 0 && fd != STDOUT_FILENO) {
      ::dup2(fd, STDOUT_FILENO);
      ::close(fd);
    }
  }
  // A closed pipe is a failed write with its cause, not the end of the run.
  ::signal(SIGPIPE, SIG_IGN);
}

void StandardOutput::Write(std::string_view text) {
  written_ = written_ || !text.empty();
  if (error_ == 0 && std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
    error_ = errno != 0 ? errno : EIO;
  }
}

std::optional<std::string> StandardOutput::Failure() {
  if (closed_) {
    return written_ ? std::optional<std::string>(std::strerror(EBADF)) : std::nullopt;
  }
  if (std::fflush(stdout) != 0 && error_ == 0) {
    error_ = errno != 0 ? errno : EIO;
  }
  if (error_ != 0) {
    return std::string(std::strerror(error_));
  }
  return std::nullopt;
}

}  // namespace corv
