// The search over the viewed file read in place: the bytes a look hands
// out lie in the mapped file, and a file that grows or is cut short while a
// search runs is read from then on, never touched past its new end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "viewer/file_text_source.h"
#include "viewer/text_search.h"
#include "viewer_rig.h"

namespace corv::testing {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

std::string Filler(uint64_t size) {
  std::string text;
  while (text.size() < size) {
    text += "filler line of the mapped search, nothing to find here\n";
  }
  text.resize(size);
  text.back() = '\n';
  return text;
}

struct MappedRig {
  explicit MappedRig(const std::string& text) {
    v.tree.File("BIG.TXT", text);
    handle = *v.dos->Open("BIG.TXT", OpenMode::Read);
  }
  ~MappedRig() { (void)v.dos->Close(handle); }
  std::filesystem::path Path() const { return v.tree.Path("BIG.TXT"); }

  ViewerRig v;
  Handle handle = 0;
};

TEST(MappedSearch, LooksAreInPlaceUntilTheSizeChanges) {
  const std::string text = Filler(12 * kMiB);
  MappedRig rig(text);
  FileTextSource source(*rig.v.dos, rig.handle, TextEncoding::Utf8);
  std::vector<uint8_t> scratch;
  // Within the first window and across into the next one, in place.
  for (const uint64_t at : {uint64_t{0}, 5 * kMiB, 8 * kMiB - 100, 12 * kMiB - 10}) {
    const std::span<const uint8_t> bytes = source.Look(at, 200, scratch);
    EXPECT_TRUE(scratch.empty()) << at;
    ASSERT_EQ(bytes.size(), std::min<uint64_t>(200, text.size() - at)) << at;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text.substr(at, bytes.size())) << at;
  }
  std::ofstream(rig.Path(), std::ios::app) << "more\n";
  const std::span<const uint8_t> bytes = source.Look(12 * kMiB - 2, 200, scratch);
  EXPECT_EQ(bytes.data(), scratch.data());  // read now
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "e\nmore\n");
}

TEST(MappedSearch, AFileCutShortOrGrowingUnderTheSearch) {
  struct Case {
    const char* name;
    bool cut;  // cut to 4 MiB, else the marker added at the end
  };
  for (const Case c : {Case{"cut", true}, Case{"grown", false}}) {
    std::string text = Filler(20 * kMiB);
    text.replace(15 * kMiB, 11, "zqxj marker");  // gone once the file is cut
    if (!c.cut) {
      text.replace(15 * kMiB, 11, "...........");
    }
    MappedRig rig(text);
    FileTextSource source(*rig.v.dos, rig.handle, TextEncoding::Utf8);
    for (const std::u32string_view typed : {U"zqxj marker", U"zq(xj|yz) mark"}) {
      int told = 0;
      const auto change = [&](uint64_t, uint64_t) {
        if (++told == 1) {
          if (c.cut) {
            std::filesystem::resize_file(rig.Path(), 4 * kMiB);
          } else {
            std::ofstream(rig.Path(), std::ios::app) << "zqxj marker\n";
          }
        }
        return true;
      };
      const SearchResult r =
          FindForward(source, *FindPattern::Make(typed, TextEncoding::Utf8), 0, change);
      if (c.cut) {
        EXPECT_EQ(r.end, ScanEnd::NotFound) << c.name;
        // Later searches read what is left.
        EXPECT_EQ(FindBackward(source, *FindPattern::Make(U"filler", TextEncoding::Utf8),
                               20 * kMiB, nullptr)
                      .end,
                  ScanEnd::Found);
      } else {
        // The first marker added, where the file ended.
        EXPECT_EQ(r.end, ScanEnd::Found) << c.name;
        EXPECT_EQ(r.at, 20 * kMiB) << c.name;
      }
    }
  }
}

}  // namespace
}  // namespace corv::testing
