// The order of the file table's runs: raw unsigned bytes, the key length and
// offset, mode 1's per-entry extension key, stability, and the stable sort
// that stands in for the exchange sort on long runs.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "browser/file_table.h"
#include "browser/sort_entries.h"
#include "support/golden_screen.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

std::vector<FileEntry> Entries(const std::vector<std::string>& names) {
  std::vector<FileEntry> out;
  for (const auto& n : names) {
    out.push_back(EntryOf(n));
  }
  return out;
}

std::vector<std::string> Names(const std::vector<FileEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) {
    out.emplace_back(NameOf(e));
  }
  return out;
}

std::vector<std::string> Sorted(std::vector<std::string> names, SortKey key) {
  auto entries = Entries(names);
  ExchangeSort(entries, key);
  return Names(entries);
}

constexpr SortKey kAlpha8{8, 0, false};
constexpr SortKey kAlpha12{12, 0, false};
constexpr SortKey kExtension{3, 10, true};

TEST(SortOrder, RawBytesDecideNulBeforeDotBeforeLetters) {
  // The NUL that ends a short name sorts first; ! # $ % & ' ( ) - come
  // before the dot, which comes before digits and letters.
  EXPECT_EQ(Sorted({"A.TXT", "A", "A1", "-X", ".", "!OLD", "..", "#1"}, kAlpha12),
            (std::vector<std::string>{"!OLD", "#1", "-X", ".", "..", "A", "A.TXT", "A1"}));
  // Bytes above 127 are larger than every letter.
  EXPECT_EQ(Sorted({"\x80Z", "ZZ"}, kAlpha12), (std::vector<std::string>{"ZZ", "\x80Z"}));
}

TEST(SortOrder, ExtensionModeKeysEachEntryAfterItsOwnDot) {
  // README has no extension: keyed by its blank fill, before every extension.
  EXPECT_EQ(Sorted({"A.BAT", "README", "B.AAA"}, kExtension),
            (std::vector<std::string>{"README", "B.AAA", "A.BAT"}));
  // The NUL that ends X.C is smaller than the letter X.CC has there.
  EXPECT_EQ(Sorted({"X.CC", "X.C"}, kExtension), (std::vector<std::string>{"X.C", "X.CC"}));
  // Equal extensions keep their order (the key is only three bytes).
  EXPECT_EQ(Sorted({"Z.TXT", "A.TXT", "M.DOC"}, kExtension),
            (std::vector<std::string>{"M.DOC", "Z.TXT", "A.TXT"}));
}

TEST(SortOrder, EqualKeysKeepTheirOrder) {
  // With the built-in key of 8 bytes the two names tie and stay as found.
  EXPECT_EQ(Sorted({"ABCDEFGH.TXT", "ABCDEFGH.DOC"}, kAlpha8),
            (std::vector<std::string>{"ABCDEFGH.TXT", "ABCDEFGH.DOC"}));
  EXPECT_EQ(Sorted({"ABCDEFGH.TXT", "ABCDEFGH.DOC"}, kAlpha12),
            (std::vector<std::string>{"ABCDEFGH.DOC", "ABCDEFGH.TXT"}));
  // An offset of 4 compares from the fifth byte on.
  EXPECT_EQ(Sorted({"AAAAZ", "BBBBA"}, SortKey{1, 4, false}),
            (std::vector<std::string>{"BBBBA", "AAAAZ"}));
}

TEST(SortOrder, KeysThatWouldReachPastTheEntryStayInsideIt) {
  struct Case {
    SortKey key;
    std::vector<std::string> in, out;
  };
  const Case cases[] = {
      // Offset 12 or more compares nothing: the order DOS gave stays.
      {{8, 12, false}, {"B", "A", "C"}, {"B", "A", "C"}},
      {{8, 500, false}, {"B", "A", "C"}, {"B", "A", "C"}},
      // A length past the entry's end compares up to byte 11 only.
      {{60000, 0, false}, {"ABCDEFGH.TXZ", "ABCDEFGH.TXA"}, {"ABCDEFGH.TXA", "ABCDEFGH.TXZ"}},
      {{60000, 11, false}, {"ABCDEFGH.TXZ", "ABCDEFGH.TXA"}, {"ABCDEFGH.TXA", "ABCDEFGH.TXZ"}},
      // Length 0 counts as the longest key, so all twelve bytes decide.
      {{0, 0, false}, {"ABCDEFGH.TXZ", "ABCDEFGH.TXA"}, {"ABCDEFGH.TXA", "ABCDEFGH.TXZ"}},
      // Mode 1 with a long key: the part past byte 11 counts as zeros.
      {{12, 0, true}, {"ABCDEFGH.B", "A.B"}, {"ABCDEFGH.B", "A.B"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sorted(c.in, c.key), c.out) << c.key.length << "/" << c.key.offset;
  }
}

// The stable sort that long runs get orders exactly as the exchange sort.
TEST(SortOrder, StableSortMatchesTheExchangeSortOnRandomTables) {
  std::mt19937 random(20260101);
  const std::string alphabet = "AB.!-Z\x01\x80 ";
  std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
  std::uniform_int_distribution<int> nameLength(1, 12);
  std::uniform_int_distribution<int> keyLength(0, 14);
  std::uniform_int_distribution<int> keyOffset(0, 13);
  for (int table = 0; table < 300; ++table) {
    std::vector<FileEntry> entries(static_cast<size_t>(1 + table % 120));
    for (auto& e : entries) {
      std::string name;
      const int n = nameLength(random);
      for (int i = 0; i < n; ++i) {
        name += alphabet[pick(random)];
      }
      e = EntryOf(name);
    }
    const SortKey key{static_cast<uint16_t>(keyLength(random)),
                      static_cast<uint16_t>(keyOffset(random)), table % 3 == 0};
    auto exchanged = entries;
    auto stable = entries;
    ExchangeSort(exchanged, key);
    StableKeySort(stable, key);
    ASSERT_EQ(exchanged, stable) << "table " << table << " key " << key.length << "/"
                                 << key.offset << (key.byExtension ? " by extension" : "");
  }
}

TEST(SortModes, CtrlXCyclesAlphaExtensionOffWithTheirKeys) {
  testing::ToolkitRig rig;
  SettingsRecord& s = rig.settings;
  ASSERT_EQ(s.sortMode(), 0);
  ASSERT_EQ(s.sortKeyLength(), 8);
  CycleSortMode(*rig.tk);
  EXPECT_EQ(s.sortMode(), 1);
  EXPECT_EQ(s.sortKeyLength(), 3);
  EXPECT_EQ(s.sortKeyOffset(), 10);
  EXPECT_EQ(rig.Text(2, 31, 17), "Extension sort on");
  testing::ExpectBox(rig.pc->screen, Rect{1, 29, 3, 51}, R"(
╔═════════════════════╗
║ Extension sort on   ║
╚═════════════════════╝)");
  CycleSortMode(*rig.tk);
  EXPECT_EQ(s.sortMode(), 2);
  EXPECT_EQ(s.sortKeyLength(), 3);  // unsorted keeps the key fields
  EXPECT_EQ(rig.Text(2, 31, 17), "Sorting off      ");
  CycleSortMode(*rig.tk);
  EXPECT_EQ(s.sortMode(), 0);
  EXPECT_EQ(s.sortKeyLength(), 12);  // from now on the whole name
  EXPECT_EQ(s.sortKeyOffset(), 0);
  EXPECT_EQ(rig.Text(2, 31, 13), "Alpha sort on");
  EXPECT_EQ(rig.Text(1, 29, 1), "\u2554");  // the box's frame
  EXPECT_EQ(rig.AttrAt(2, 31), testing::kNormal);
  // A mode the record should never hold starts the cycle over.
  s.sortMode() = 200;
  CycleSortMode(*rig.tk);
  EXPECT_EQ(s.sortMode(), 0);
}

TEST(SortModes, SortEntriesShowsTheBoxAndLeavesModeTwoUnsorted) {
  testing::ToolkitRig rig;
  SettingsRecord& s = rig.settings;
  FileTable table;
  for (const char* n : {"B", "C", "A"}) {
    table.Store(EntryOf(n));
  }
  s.sortMode() = 2;
  s.sortModeText() = 2;
  SortEntries(*rig.tk, table, table.FileRun());
  EXPECT_EQ(rig.Text(2, 31, 12), "Sorting off ");
  EXPECT_EQ(NameOf(table[0]), "B");
  s.sortMode() = 1;
  s.sortModeText() = 1;
  SortEntries(*rig.tk, table, table.FileRun());
  // Mode 1 leaves the last pair's key starts in the two offset fields.
  EXPECT_EQ(s.sortKeyOffset(), 9);
  EXPECT_EQ(s.sortKeyOffset2(), 9);
  s.sortMode() = 0;
  s.sortModeText() = 0;
  s.sortKeyOffset() = 0;
  SortEntries(*rig.tk, table, table.FileRun());
  EXPECT_EQ(NameOf(table[0]), "A");
  EXPECT_EQ(NameOf(table[2]), "C");
}

}  // namespace
}  // namespace corv
