// The open table of entry numbers behind a listing's look-ups by name:
// every entry found by its name, a second entry of the same name refused,
// and the table growing past the numbers and the room it was made for
// (where the bits it keeps of each hash change) without losing any.
#include "platform/dos/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corv {
namespace {

TEST(NameIndex, FindsEveryEntryByItsNameAndRefusesASecondOfTheSameName) {
  struct Case {
    const char* what;
    size_t madeFor;  // Reset's number
    size_t entries;
  };
  for (const Case& c : {Case{"as many as it was made for", 5000, 5000},
                        Case{"made for none, grown as it fills", 0, 5000},
                        Case{"numbers past 2^12 in a table made for 2^12 - 1", 4095, 9000}}) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> names;
    for (size_t i = 0; i < c.entries; ++i) {
      names.push_back("N" + std::to_string(i * 7919 % 100003) + ".TXT");
    }
    names.push_back(names[17]);  // the same name as an earlier entry
    const auto keyOf = [&](uint32_t i) { return std::string_view(names[i]); };
    NameIndex index;
    index.Reset(c.madeFor);
    for (uint32_t i = 0; i < c.entries; ++i) {
      ASSERT_TRUE(index.Insert(i, keyOf)) << names[i];
    }
    EXPECT_FALSE(index.Insert(static_cast<uint32_t>(c.entries), keyOf));
    for (uint32_t i = 0; i < c.entries; ++i) {
      ASSERT_EQ(index.Find(names[i], keyOf), i) << names[i];
    }
    EXPECT_EQ(index.Find("N5.TXT.", keyOf), NameIndex::kNone);
    EXPECT_EQ(index.Find("", keyOf), NameIndex::kNone);
  }
  NameIndex never;
  EXPECT_EQ(never.Find("A", [](uint32_t) { return std::string_view("A"); }), NameIndex::kNone);
}

}  // namespace
}  // namespace corv
