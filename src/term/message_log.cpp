// Standard error into the message log while the screen is up.
#include "term/message_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cerrno>

namespace corv {
namespace {

constexpr mode_t kDirectoryMode = 0700;
constexpr mode_t kFileMode = 0600;

bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Makes the directories of `dir` that are missing, each for the user alone.
void MakeDirectories(const std::filesystem::path& dir) {
  std::filesystem::path made;
  for (const auto& part : dir) {
    made /= part;
    if (::mkdir(made.c_str(), kDirectoryMode) != 0 && errno != EEXIST) {
      return;
    }
  }
}

// The log is a regular file of the user's own: a link planted under its
// name is not followed, a FIFO or a device there is never waited on or
// written to (either is left where it is, and the null device used).
int OpenLog(const std::filesystem::path& log) {
  if (!log.empty()) {
    MakeDirectories(log.parent_path());
    const int fd = ::open(log.c_str(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK,
                          kFileMode);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
      ::fchmod(fd, kFileMode);
      ::fcntl(fd, F_SETFL, O_APPEND);
      return fd;
    }
    if (fd >= 0) {
      ::close(fd);
    }
  }
  return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}

}  // namespace

std::filesystem::path MessageLogPath(const char* stateHome, const char* home) {
  std::filesystem::path base;
  if (Absolute(stateHome)) {
    base = stateHome;
  } else if (Absolute(home)) {
    base = std::filesystem::path(home) / ".local" / "state";
  } else {
    return {};
  }
  return base / "corvantis" / "messages.log";
}

MessageLog::MessageLog(const std::filesystem::path& log) {
  std::fflush(stderr);
  original_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int fd = OpenLog(log);
  if (fd < 0) {
    return;
  }
  redirected_ = ::dup2(fd, STDERR_FILENO) == STDERR_FILENO;
  ::close(fd);
}

MessageLog::~MessageLog() {
  if (!redirected_) {
    if (original_ >= 0) {
      ::close(original_);
    }
    return;
  }
  std::fflush(stderr);
  if (original_ >= 0) {
    ::dup2(original_, STDERR_FILENO);
    ::close(original_);
  } else {
    ::close(STDERR_FILENO);  // it was closed when the screen came up
  }
}

}  // namespace corv
