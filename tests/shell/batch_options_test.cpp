// The options of a print from the command line: what each sets, and every
// kind of usage error (unknown, twice, conflicting, not for the mode, bad
// numbers and ranges, no file).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/batch_request.h"

namespace corv {
namespace {

// The views do not own their text: here they point at string literals, which live as long as the
// program.
std::expected<BatchRequest, std::string> Read(std::vector<std::string_view> args) {
  return ReadBatchOptions(args);
}

// One long command line sets many fields together, so the checks also show that the options leave
// each other alone. A value may be the next argument (--copies 3) or follow an equals sign
// (--pmode=2).
TEST(BatchOptions, EachOptionSetsItsField) {
  const auto r = Read({"--print", "--to", "cups:Laser", "--pmode=2", "--header", "--no-line-numbers", "--no-smart",
                       "--copies", "3", "--pages", "2-5", "--left", "5", "--right", "70",
                       "--page-length", "60", "--compressed", "--landscape", "--encoding",
                       "cp437", "--settings", "my.cfg", "-o", "sides=two-sided-long-edge",
                       "-o", "number-up=2", "-o=cpi=17", "a.txt"});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->mode, BatchMode::Print);
  EXPECT_EQ(r->to, "cups:Laser");
  EXPECT_EQ(r->pmode, 2);
  EXPECT_EQ(r->header, true);
  EXPECT_EQ(r->lineNumbers, false);
  EXPECT_EQ(r->smart, false);
  EXPECT_EQ(r->copies, 3);
  EXPECT_EQ(r->firstPage, 2u);
  EXPECT_EQ(r->lastPage, 5u);
  // These margins pass the check that refuses 30 and 50 in UsageErrors, because 70 is above 5 +
  // 20.
  EXPECT_EQ(r->left, 5);
  EXPECT_EQ(r->right, 70);
  EXPECT_EQ(r->pageLength, 60);
  EXPECT_TRUE(r->compressed);
  EXPECT_TRUE(r->landscape);
  EXPECT_EQ(r->encoding, EncodingChoice::Cp437);
  EXPECT_EQ(r->settingsFile, "my.cfg");
  // -o is given as often as needed.
  EXPECT_EQ(r->jobOptions.sides, Sides::LongEdge);
  EXPECT_EQ(r->jobOptions.numberUp, 2);
  // A name without a field of its own is kept as a pair. In -o=cpi=17 the first equals sign ends
  // the option and the second parts cpi from 17.
  EXPECT_EQ(r->jobOptions.others, (std::vector<std::pair<std::string, std::string>>{{"cpi", "17"}}));
  EXPECT_EQ(r->files, (std::vector<std::string>{"a.txt"}));
  // A lone hyphen counts as a file name. The double hyphen ends the options and is itself dropped,
  // so --odd after it is a file too; the repeated hyphen is kept twice, in the order given.
  const auto names = Read({"--inspect", "-", "a", "--", "--odd", "-"});
  ASSERT_TRUE(names) << names.error();
  EXPECT_EQ(names->files, (std::vector<std::string>{"-", "a", "--odd", "-"}));
}

TEST(BatchOptions, PageRangesAndModes) {
  struct Case {
    std::vector<std::string_view> args;
    uint32_t first;
    // Empty when the range is open at its end: 4- gives first page 4 and no last page, while a
    // plain 4 gives 4 for both.
    std::optional<uint32_t> last;
  };
  for (const Case& c : std::vector<Case>{{{"--print", "--pages", "4", "f"}, 4, 4},
                                         {{"--print", "--pages", "4-", "f"}, 4, std::nullopt},
                                         {{"--print", "--pages=7-7", "f"}, 7, 7}}) {
    const auto r = Read(c.args);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->firstPage, c.first);
    EXPECT_EQ(r->lastPage, c.last);
  }
  EXPECT_EQ(Read({"--preview", "--no-header", "f"})->mode, BatchMode::Preview);
  EXPECT_EQ(Read({"f", "--inspect"})->mode, BatchMode::Inspect);
}

// Each row must be refused with exactly the message beside it, so a change of wording in the
// reader has to be made here as well.
TEST(BatchOptions, UsageErrors) {
  struct Case {
    std::vector<std::string_view> args;
    std::string error;
  };
  // Some rows sit right on a limit: --left 30 with --right 50 fails because 50 is not above 30 +
  // 20. --pages takes the next argument even if it starts with a hyphen, so -3 is reported as a
  // bad range and not as an unknown option.
  const std::vector<Case> cases = {
      {{"--print", "--colour", "f"}, "unknown option '--colour'"},
      {{"--print", "-x", "f"}, "unknown option '-x'"},
      {{"--print"}, "--print needs a file (- for standard input)"},
      {{"--print", "--to"}, "--to needs a value"},
      {{"--print", "--header=yes", "f"}, "--header takes no value"},
      {{"--print", "--pmode", "1", "--pmode", "2", "f"}, "--pmode is given twice"},
      {{"--print", "--header", "--no-header", "f"}, "--header and --no-header conflict"},
      {{"--print", "--preview", "f"}, "--print and --preview conflict"},
      {{"--print", "--pmode", "4", "f"}, "--pmode takes a number from 0 to 3, not '4'"},
      {{"--print", "--copies", "0", "f"}, "--copies takes a number from 1 to 99, not '0'"},
      {{"--print", "--copies", "2x", "f"}, "--copies takes a number from 1 to 99, not '2x'"},
      {{"--print", "--left", "1000", "f"}, "--left takes a number from 0 to 999, not '1000'"},
      {{"--print", "--right", "40000", "f"}, "--right takes a number from 0 to 32768, not '40000'"},
      {{"--print", "--page-length", "0", "f"}, "--page-length takes a number from 1 to 255, not '0'"},
      {{"--print", "--left", "30", "--right", "50", "f"}, "--right 50 must be 0 or above --left 30 + 20"},
      {{"--print", "--pages", "5-3", "f"},
       "--pages takes a range of pages A-B (A from 1, B not below A), not '5-3'"},
      {{"--print", "--pages", "0-3", "f"},
       "--pages takes a range of pages A-B (A from 1, B not below A), not '0-3'"},
      {{"--print", "--pages", "-3", "f"},
       "--pages takes a range of pages A-B (A from 1, B not below A), not '-3'"},
      {{"--print", "--pages", "2-3", "f", "g"}, "--pages prints one file"},
      {{"--print", "--encoding", "latin1", "f"}, "--encoding takes auto, utf-8 or cp437, not 'latin1'"},
      {{"--print", "--redirect", "f"}, "--redirect needs --to FILE"},
      {{"--preview", "--to", "x", "f"}, "--to does not apply to --preview"},
      {{"--preview", "--pmode", "1", "f"}, "--pmode does not apply to --preview"},
      {{"--inspect", "--header", "f"}, "--header does not apply to --inspect"},
      {{"--inspect", "--left", "3", "f"}, "--left does not apply to --inspect"},
      {{"--preview", "-o", "sides=one-sided", "f"}, "-o does not apply to --preview"},
      {{"--print", "-o", "f"}, "-o f: give it as NAME=VALUE"},
      {{"--print", "f", "-o"}, "-o needs a value"},
  };
  for (const Case& c : cases) {
    const auto r = Read(c.args);
    // Ends the test if the line was accepted, since error() may be read only when no value is
    // held.
    ASSERT_FALSE(r) << c.error;
    EXPECT_EQ(r.error(), c.error);
  }
}

}  // namespace
}  // namespace corv
