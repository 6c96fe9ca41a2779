// Writing a whole buffer to a host descriptor, and what a file channel
// makes of a write that stops short.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/host_write.h"
#include "platform/printing/file_channel.h"

namespace corv {
namespace {

// A pipe whose writing end never blocks, its reader kept open.
struct Pipe {
  UniqueFd read, write;
  Pipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
      read.Reset(fds[0]);
      write.Reset(fds[1]);
      ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    }
  }
  size_t Capacity() const { return static_cast<size_t>(::fcntl(write.Get(), F_GETPIPE_SZ)); }
};

TEST(HostWrite, WritesAllOrStopsAtTheFirstFailure) {
  Pipe pipe;
  ASSERT_TRUE(pipe.write);
  const std::vector<uint8_t> few(100, 'x');
  const HostWrite all = WriteAll(pipe.write.Get(), few);
  EXPECT_EQ(all.written, few.size());
  EXPECT_EQ(all.error, 0);

  const std::vector<uint8_t> many(pipe.Capacity() * 2, 'y');
  const HostWrite part = WriteAll(pipe.write.Get(), many);
  EXPECT_GT(part.written, 0u);
  EXPECT_LE(part.written, pipe.Capacity() - few.size());
  EXPECT_EQ(part.error, EAGAIN);

  const HostWrite none = WriteAll(-1, few);
  EXPECT_EQ(none.written, 0u);
  EXPECT_EQ(none.error, EBADF);

  for (const int error : {ENOSPC, EDQUOT, EFBIG}) {
    EXPECT_TRUE(RoomRanOut(error)) << error;
  }
  for (const int error : {0, EIO, EAGAIN, EPIPE}) {
    EXPECT_FALSE(RoomRanOut(error)) << error;
  }
}

// A file channel counts what went out before a failure as a short write,
// and a full disk as a short write of nothing; a write that took nothing
// for any other cause fails with that cause's DOS error.
TEST(HostWrite, AFileChannelReportsAShortWriteAsDosDoes) {
  Pipe pipe;
  ASSERT_TRUE(pipe.write);
  const size_t capacity = pipe.Capacity();
  FileChannel toPipe(UniqueFd(::dup(pipe.write.Get())), OpenMode::Write, FileChannel::Use::DriveFile);
  const std::vector<uint8_t> many(capacity + 10, 'x');
  const auto first = toPipe.Write(many);
  ASSERT_TRUE(first);
  EXPECT_GT(*first, 0u);
  EXPECT_LE(*first, capacity);
  EXPECT_EQ(toPipe.WriteCause(), EAGAIN);
  EXPECT_EQ(toPipe.Write(many), Fail(DosError::NotReady));

  UniqueFd full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
  if (!full) {
    GTEST_SKIP() << "no /dev/full here";
  }
  FileChannel toFull(std::move(full), OpenMode::Write, FileChannel::Use::DriveFile);
  EXPECT_EQ(toFull.Write(many), 0u);
  EXPECT_EQ(toFull.WriteCause(), ENOSPC);
}

}  // namespace
}  // namespace corv
