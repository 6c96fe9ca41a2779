// Names on standard error and in the --preview and --inspect lines: the
// controls in them escaped as `ls -b` shows them, everything else as it is.
#include "platform/text/shown_name.h"

#include <gtest/gtest.h>

namespace corv {
namespace {

TEST(ShownName, ControlsAreEscapedAndTheRestStays) {
  const struct {
    std::string_view name, shown;
  } rows[] = {
      {"plain name.txt", "plain name.txt"},
      {"r\xc3\xa9sum\xc3\xa9.txt", "r\xc3\xa9sum\xc3\xa9.txt"},  // UTF-8 as it is
      {"nonexist\x1b[2J.txt", "nonexist\\033[2J.txt"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {"back\\slash", "back\\\\slash"},
      {"del\x7f", "del\\177"},
      {"csi\xc2\x9b" "2J", "csi\\302\\2332J"},  // a C1 control in UTF-8
      {"latin\xe9", "latin\\351"},            // no UTF-8
      {"cut\xe2\x82", "cut\\342\\202"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ShownName(row.name), row.shown) << row.shown;
  }
}

}  // namespace
}  // namespace corv
