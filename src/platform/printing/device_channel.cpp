// Device nodes with bounded waits.
#include "platform/printing/device_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <ctime>

#include "platform/dos/dos_errno.h"

namespace corv {
namespace {

// A fifo whose reader has gone raises SIGPIPE on write, which would end the
// program. While a device write runs the signal is blocked for this thread,
// and one that arrived is taken off again, so the write just fails.
class SigpipeBlocked {
 public:
  SigpipeBlocked() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    restore_ = pthread_sigmask(SIG_BLOCK, &pipe_, &old_) == 0;
  }
  ~SigpipeBlocked() {
    const int error = errno;  // the write's, for its cause
    if (!wasPending_) {
      const timespec none{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &none) > 0) {
      }
    }
    if (restore_) {
      pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    errno = error;
  }
  SigpipeBlocked(const SigpipeBlocked&) = delete;
  SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t old_{};
  bool wasPending_ = false;
  bool restore_ = false;
};

DosResult<size_t> WriteWaiting(int fd, std::span<const uint8_t> bytes, int waitMs, bool waitAgain,
                               int stepMs = 0, const std::function<bool()>& waitEnds = {});

}  // namespace

DosResult<std::unique_ptr<Channel>> NodeChannel::Open(const std::filesystem::path& node, OpenMode mode) {
  const int access = mode == OpenMode::Read ? O_RDONLY : mode == OpenMode::Write ? O_WRONLY : O_RDWR;
  UniqueFd fd(::open(node.c_str(), access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    // A missing port or a fifo nobody reads is a device that is not ready.
    const int error = errno;
    return Fail(error == EACCES || error == EPERM ? DosError::AccessDenied : DosError::NotReady);
  }
  termios tio{};
  if (::tcgetattr(fd.Get(), &tio) == 0) {
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ::tcsetattr(fd.Get(), TCSANOW, &tio);
  }
  return std::unique_ptr<Channel>(std::make_unique<NodeChannel>(std::move(fd), mode));
}

DosResult<size_t> NodeChannel::Read(std::span<uint8_t> into) {
  if (mode_ == OpenMode::Write) {
    return Fail(DosError::AccessDenied);
  }
  const ssize_t n = ::read(fd_.Get(), into.data(), into.size());
  if (n < 0) {
    if (errno == EAGAIN || errno == EINTR) {
      return 0;
    }
    return Fail(LastDosError(HostCall::Read));
  }
  return static_cast<size_t>(n);
}

namespace {

// Waits until `fd` takes bytes again, up to `waitMs` (-1: for good), in
// steps of `stepMs` between which `waitEnds` (when given) may end the wait:
// false when it ended without room, or on an error or hang-up.
bool AwaitRoom(int fd, int waitMs, bool waitAgain, int stepMs, const std::function<bool()>& waitEnds) {
  for (int waited = 0; waitMs < 0 || waited < waitMs; waited += stepMs) {
    const int step = !waitEnds ? waitMs : waitMs < 0 ? stepMs : std::min(stepMs, waitMs - waited);
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, step);
    if (ready < 0 && (errno != EINTR || !waitAgain)) {
      return false;
    }
    if (ready > 0) {
      return (p.revents & (POLLERR | POLLHUP)) == 0;
    }
    if (ready == 0 && (!waitEnds || waitEnds())) {
      return false;
    }
  }
  return false;
}

// Writes all of `bytes` to a descriptor opened non-blocking (or handed
// over as it was), waiting up to `waitMs` (-1: for good) each time it takes
// nothing, asking `waitEnds` every `stepMs` meanwhile. A wait cut by a
// signal goes on waiting when `waitAgain`; a descriptor handed over stops
// there, since the signal asks the run to end.
DosResult<size_t> WriteWaiting(int fd, std::span<const uint8_t> bytes, int waitMs, bool waitAgain,
                               int stepMs, const std::function<bool()>& waitEnds) {
  const SigpipeBlocked noSigpipe;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR && waitAgain) {
      continue;
    }
    if (n < 0 && errno != EAGAIN) {
      if (done > 0) {
        break;
      }
      return Fail(errno == EPIPE ? DosError::NotReady : LastDosError(HostCall::Write));
    }
    if (!AwaitRoom(fd, waitMs, waitAgain, stepMs, waitEnds)) {
      if (done > 0) {
        break;
      }
      return Fail(DosError::NotReady);
    }
  }
  return done;
}

}  // namespace

DosResult<size_t> NodeChannel::Write(std::span<const uint8_t> bytes) {
  if (mode_ == OpenMode::Read) {
    return Fail(DosError::AccessDenied);
  }
  errno = 0;
  auto written = WriteWaiting(fd_.Get(), bytes, kWriteTimeoutMs, true, kWaitStepMs, [this] { return WaitEnds(); });
  NoteCauseOf(written, bytes.size());
  return written;
}

DosResult<std::unique_ptr<Channel>> DescriptorChannel::Open(int fd) {
  UniqueFd copy(::fcntl(fd, F_DUPFD_CLOEXEC, 3));
  if (!copy) {
    return Fail(DosError::NotReady);
  }
  return std::unique_ptr<Channel>(std::make_unique<DescriptorChannel>(std::move(copy)));
}

DosResult<size_t> DescriptorChannel::Write(std::span<const uint8_t> bytes) {
  errno = 0;
  auto written = WriteWaiting(fd_.Get(), bytes, -1, false);
  NoteCauseOf(written, bytes.size());
  return written;
}

DosResult<void> DescriptorChannel::Close() {
  if (!fd_.Close()) {
    return Fail(DosError::WriteFault);
  }
  return {};
}

DosResult<void> NodeChannel::Close() {
  fd_.Close();
  return {};
}

}  // namespace corv
