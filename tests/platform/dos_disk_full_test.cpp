// A real full disk: a small tmpfs mounted for the test, where the machine
// allows mounting (as root in CI).
#include "dos_fixture.h"
#include "support/small_disk.h"

namespace corv {
namespace {

using testing::SmallDisk;

TEST_F(DosTest, AWriteThatRunsOutOfRoomReportsTheShortCount) {
  tree.Dir("c").Dir("small");
  SmallDisk disk(tree.Path("small"), "64k");
  if (!disk.Mounted()) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Why() << "); run as root to test a real full disk";
  }
  Dos& d = Start(tree.Config({{'C', "c"}, {'D', "small"}}));
  const uint64_t room = d.FreeSpace(4).value_or(0);
  EXPECT_GT(room, 0u);
  EXPECT_LE(room, 64u * 1024);
  auto h = d.Create("D:\\BIG.DAT");
  ASSERT_TRUE(h);
  const std::vector<uint8_t> chunk(9216, 'x');
  uint64_t written = 0;
  size_t lastCount = chunk.size();
  for (int i = 0; i < 20 && lastCount == chunk.size(); ++i) {
    auto n = d.Write(*h, chunk);
    ASSERT_TRUE(n) << "a full disk is a short count, not an error";
    lastCount = *n;
    written += *n;
  }
  EXPECT_LT(lastCount, chunk.size());
  EXPECT_LE(written, room);
  EXPECT_EQ(d.Write(*h, chunk), 0u);  // nothing more fits
  EXPECT_TRUE(d.Close(*h));
  EXPECT_EQ(d.FreeSpace(4), 0u);
  EXPECT_TRUE(d.Delete("D:\\BIG.DAT"));
  EXPECT_EQ(d.FreeSpace(4), room);
}

}  // namespace
}  // namespace corv
