// Holding inputs that can be read only once: an input is held whole, and
// an endless one stops before its file system fills, with a reason that
// says so, leaving nothing of it behind.
#include "platform/dos/input_spool.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/small_disk.h"
#include "support/temp_tree.h"
#include "platform/dos/unique_fd.h"

namespace corv {
namespace {

using testing::SmallDisk;

uint64_t FreeBytes(const std::filesystem::path& at) {
  struct statvfs st {};
  EXPECT_EQ(::statvfs(at.c_str(), &st), 0);
  return uint64_t{st.f_bavail} * st.f_frsize;
}

TEST(InputSpool, KeepsAFreeShareOfEveryFileSystem) {
  struct Case {
    uint64_t size, keeps;
  };
  const Case cases[] = {
      {uint64_t{4} << 20, kSpoolKeepsFreeLeast},       // a small tmpfs: the least
      {uint64_t{1} << 30, (uint64_t{1} << 30) / 20},  // a twentieth
      {uint64_t{1} << 40, kSpoolKeepsFreeMost},        // a large disk: the most
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpoolKeepsFree(c.size), c.keeps) << c.size;
  }
}

TEST(InputSpool, HoldsAPipeWhole) {
  TempTree tree;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  UniqueFd readEnd(fds[0]);
  const std::string text = "line one\nline two\n";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fds[1]);
  InputSpool spool(tree.Root());
  auto held = spool.Take(readEnd.Get(), "STDIN", {});
  ASSERT_TRUE(held.has_value()) << held.error();
  std::ifstream in(*held, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
}

// /dev/zero on a tmpfs of 8 MiB: the spool stops with 1 MiB still free and
// removes what it held of it.
TEST(InputSpool, StopsAnEndlessInputBeforeTheFileSystemFills) {
  TempTree tree;
  tree.Dir("small");
  SmallDisk disk(tree.Path("small"), "8m");
  if (!disk.Mounted()) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Why() << ")";
  }
  UniqueFd zero(::open("/dev/zero", O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(zero);
  const uint64_t freeBefore = FreeBytes(tree.Path("small"));
  {
    InputSpool spool(tree.Path("small"));
    auto held = spool.Take(zero.Get(), "STDIN", {});
    ASSERT_FALSE(held.has_value());
    EXPECT_NE(held.error().find("too large to hold in " + tree.Path("small").string()),
              std::string::npos)
        << held.error();
    EXPECT_NE(held.error().find("keeps 1 MiB of its file system free"), std::string::npos)
        << held.error();
    EXPECT_EQ(FreeBytes(tree.Path("small")) + (uint64_t{64} << 10) >= freeBefore, true)
        << "the part held is left behind";
  }
}

}  // namespace
}  // namespace corv
