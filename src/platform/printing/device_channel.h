// Devices: NUL, and host device nodes (serial ports, printer ports, fifos)
// written without ever blocking for good.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/printing/channel.h"
#include "platform/dos/unique_fd.h"

namespace corv {

class NullChannel : public Channel {
 public:
  DosResult<size_t> Read(std::span<uint8_t>) override { return 0; }
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override { return bytes.size(); }
  DosResult<void> Close() override { return {}; }
};

class NodeChannel : public Channel {
 public:
  // How long a device may refuse more bytes before the write reports it as
  // not ready, the way a printer that is off line times out under DOS.
  static constexpr int kWriteTimeoutMs = 30'000;
  // The wait goes in steps of this length, between which the DOS layer's
  // wait check is asked (the print job's Esc).
  static constexpr int kWaitStepMs = 10;

  // Opens a device node without waiting (a serial port without carrier, a
  // fifo without a reader). Output goes out byte for byte: a terminal
  // device gets its output processing switched off.
  static DosResult<std::unique_ptr<Channel>> Open(const std::filesystem::path& node, OpenMode mode);

  NodeChannel(UniqueFd fd, OpenMode mode) : fd_(std::move(fd)), mode_(mode) {}

  int IdentityFd() const override { return fd_.Get(); }
  DosResult<size_t> Read(std::span<uint8_t> into) override;
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override;
  DosResult<void> Close() override;

 private:
  UniqueFd fd_;
  OpenMode mode_;
};

// A descriptor the program was handed for its output (the standard output
// of a print from the command line): written as it is, for as long as its
// reader takes; a reader that went away is a write fault.
class DescriptorChannel : public Channel {
 public:
  // Writes to a duplicate of `fd`; NotReady when `fd` is not open.
  static DosResult<std::unique_ptr<Channel>> Open(int fd);

  explicit DescriptorChannel(UniqueFd fd) : fd_(std::move(fd)) {}

  DosResult<size_t> Read(std::span<uint8_t>) override { return 0; }
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override;
  DosResult<void> Close() override;

 private:
  UniqueFd fd_;
};

}  // namespace corv
