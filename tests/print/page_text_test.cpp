// The page view's text held against the print job's own bytes: the same
// files and settings printed for real (to a sink that keeps the bytes and
// where the pages end) and formatted on demand, compared line by line and
// page by page; and the text read back in any order is the same text.
#include "print/job/page_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/pdf/page_canvas.h"
#include "platform/text/cp437.h"
#include "print/job/print_job.h"
#include "print/pdf/page_renderer.h"
#include "print/print_rig.h"
#include "support/temp_tree.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// Every byte the job sends, and where the pages end that send no byte.
class KeepingSink : public OutputSink {
 public:
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override {
    bytes_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return bytes.size();
  }
  bool WantsPageEnds() const override { return true; }
  void PageEnd() override { pageEnds.push_back(bytes_.size()); }
  std::string bytes_;
  std::vector<size_t> pageEnds;
};

// The file under test, as a tagged entry: the job prints it without the
// confirm box, as P P on a tagged file does.
class OneTagged : public JobFileList {
 public:
  OneTagged(RunState& run, std::string name) : run_(run), name_(std::move(name)) {}
  std::optional<int> TakeNextTagged() override {
    if (taken_) {
      return std::nullopt;
    }
    taken_ = true;
    run_.SetCurrentName(name_);
    return 1;
  }
  int ReadEntryUnderCursor() override {
    run_.SetCurrentName(name_);
    return 1;
  }

 private:
  RunState& run_;
  std::string name_;
  bool taken_ = false;
};

// The test's codes: each starts with ESC, none is in the texts.
constexpr std::initializer_list<uint8_t> kInit{0x1B, '@'}, kFormFeed{0x1B, 'F', 'F'},
    kEnd{0x1B, 'E', 'n', 'd'};

struct PagesRig : testing::ToolkitRig {
  PagesRig() {
    settings.headerOff() = 1;
    settings.pageLength() = 20;
    settings.skipLines() = 4;
    settings.printLines() = 16;
    settings.leftMargin() = 0;
    settings.rightMargin() = 60;
    settings.pmode() = 1;
    SetSlot(settings.codeInit(), kInit);
    SetSlot(settings.codeFormFeed(), kFormFeed);
    SetSlot(settings.codeEnd(), kEnd);
    settings.picaOn() = 0;
    settings.nlqOn() = 0;
    settings.compressOn() = 0;
    settings.specialOn() = 0;
  }

  // The job's bytes for the file: a Print, or (with a range) a redirect,
  // which takes a range armed beforehand without asking.
  KeepingSink Printed(const std::string& name, PageRange range) {
    KeepingSink sink;
    OneTagged list(run, name);
    run.SetCurrentName(name);
    PrintContext ctx{*tk, dos, run, job, list};
    const JobRequest request = range.rangeArmed
                                   ? JobRequest{JobKind::Batch, range, &sink, true}
                                   : JobRequest{JobKind::Print, range, &sink};
    const JobOutcome outcome = PrintJob(ctx, request);
    if (!range.rangeArmed) {
      EndPrintJob(ctx, outcome, sink);
    }
    return sink;
  }

  TempTree tree;
  Dos dos{tree.Config(), host};
  RunState run;
  PrintJobState job;
};

void Replace(std::string& s, std::string_view what) {
  for (size_t at; (at = s.find(what)) != std::string::npos;) {
    s.erase(at, what.size());
  }
}

// The job's bytes read as a printer prints them: pages cut at the FormFeed
// code and at the page ends the job marked, carriage returns and the other
// codes left out, each page split at its line feeds (after a break the
// line feed that follows moves the head onto the new sheet's first line).
Pages PagesOfBytes(const KeepingSink& sink) {
  const std::string ff(kFormFeed.begin(), kFormFeed.end());
  std::vector<std::string> stretches;
  std::string current;
  size_t mark = 0;
  for (size_t i = 0; i <= sink.bytes_.size();) {
    while (mark < sink.pageEnds.size() && sink.pageEnds[mark] == i) {
      stretches.push_back(current);
      current.clear();
      ++mark;
    }
    if (i == sink.bytes_.size()) {
      break;
    }
    if (sink.bytes_.compare(i, ff.size(), ff) == 0) {
      stretches.push_back(current);
      current.clear();
      i += ff.size();
      continue;
    }
    current += sink.bytes_[i++];
  }
  stretches.push_back(current);
  Pages pages;
  for (size_t k = 0; k < stretches.size(); ++k) {
    std::string s = stretches[k];
    for (auto code : {std::string(kInit.begin(), kInit.end()), std::string(kEnd.begin(), kEnd.end()),
                      std::string("\r")}) {
      Replace(s, code);
    }
    if (k > 0 && !s.empty() && s[0] == '\n') {
      s.erase(0, 1);
    }
    if (k > 0 && k + 1 == stretches.size() && s.empty()) {
      continue;  // nothing after the last break
    }
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = s.find('\n', from)) != std::string::npos; from = at + 1) {
      lines.push_back(s.substr(from, at - from));
    }
    lines.push_back(s.substr(from));
    pages.push_back(lines);
  }
  return pages;
}

// A line of the text, from `from` to `to`.
using LineOf = std::function<std::string(size_t from, size_t to)>;

// The page view's text split at its rule lines (each line as `lineOf`
// gives it; by default its bytes).
Pages PagesOfText(PageText& pages, const std::string& text, LineOf lineOf = {}) {
  if (!lineOf) {
    lineOf = [&text](size_t from, size_t to) { return text.substr(from, to - from); };
  }
  Pages out(1);
  size_t from = 0;
  for (size_t at; from < text.size() && (at = text.find('\n', from)) != std::string::npos;
       from = at + 1) {
    if (const auto rule = pages.RuleAt(from)) {
      EXPECT_EQ(*rule + 1, out.size()) << "rule at " << from;
      out.emplace_back();
      continue;
    }
    out.back().push_back(lineOf(from, at));
  }
  if (from < text.size()) {
    out.back().push_back(lineOf(from, text.size()));
  }
  if (out.size() > 1 && out.back().empty()) {
    out.pop_back();
  }
  return out;
}

std::string ReadForward(PageText& pages, size_t step) {
  std::string text;
  std::vector<uint8_t> room(step);
  for (;;) {
    const size_t n = pages.Read(text.size(), room);
    text.append(reinterpret_cast<const char*>(room.data()), n);
    if (n < step) {
      return text;
    }
  }
}

// From the end back to the start in windows of the viewer's step, each
// read put in its place.
std::string ReadBackward(PageText& pages, uint64_t size, size_t step) {
  std::string text(size, '\0');
  std::vector<uint8_t> room(step);
  for (uint64_t end = size; end > 0;) {
    const uint64_t start = end > step ? end - step : 0;
    const size_t n = pages.Read(start, std::span<uint8_t>(room.data(), end - start));
    EXPECT_EQ(n, end - start);
    std::copy_n(room.begin(), n, text.begin() + static_cast<ptrdiff_t>(start));
    end = start;
  }
  return text;
}

std::string Lines(int n, int width, char fill = 'x') {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text += "line " + std::to_string(i) + " " + std::string(static_cast<size_t>(i * 7 % width), fill) + "\n";
    if (i % 9 == 0) {
      text += "\n\n\n";
    }
  }
  return text;
}

// A text of some size with every kind of line: blank runs, tabs, form
// feeds, words longer than the margin, a line of blanks.
std::string Mixed(int n) {
  std::string text;
  std::mt19937 rng(7);
  for (int i = 0; i < n; ++i) {
    switch (rng() % 9) {
      case 0: text += "\n\n\n"; break;
      case 1: text += "\tindented\tby tabs\t\tand more\n"; break;
      case 2: text += "\f"; break;
      case 3: text += std::string(95, 'w') + " tail\n"; break;
      case 4: text += "    a line with its own margin of four\n"; break;
      case 5: text += "     \n"; break;
      default:
        text += "words, words - more_words. and so on up to the right margin and past it " +
                std::to_string(i) + "\n";
    }
  }
  return text;
}

struct Case {
  const char* what;
  std::function<void(SettingsRecord&)> set;
  std::string text;
  PageRange range{};
};

TEST(PageText, ShowsThePagesThePrintJobSendsLineByLine) {
  const std::string mixed = Mixed(300);
  const std::string utf8 = "Caf\xC3\xA9 men\xC3\xBC \xE2\x82\xAC 5, \xE2\x94\x80\xE2\x94\x80 na\xC3\xAFve\n";
  std::string utf8Text;
  for (int i = 0; i < 60; ++i) {
    utf8Text += utf8;
  }
  const std::vector<Case> cases = {
      {"pmode 0", [](SettingsRecord& s) { s.pmode() = 0; }, mixed},
      {"pmode 1", [](SettingsRecord& s) { s.pmode() = 1; }, mixed},
      {"pmode 2", [](SettingsRecord& s) { s.pmode() = 2; }, mixed},
      {"pmode 3", [](SettingsRecord& s) { s.pmode() = 3; }, mixed},
      {"pmode 0, header", [](SettingsRecord& s) { s.pmode() = 0; s.headerOff() = 0; }, mixed},
      {"pmode 2, header", [](SettingsRecord& s) { s.pmode() = 2; s.headerOff() = 0; }, mixed},
      {"line numbers", [](SettingsRecord& s) { s.lineNumbersOn() = 1; }, mixed},
      {"left margin", [](SettingsRecord& s) { s.leftMargin() = 8; s.rightMargin() = 70; }, mixed},
      {"a left margin deleted",
       [](SettingsRecord& s) { s.deleteLeftMargin() = 1; s.leftMargin() = 3; },
       "    four in\n    and four\n      six\n" + mixed},
      {"no right margin", [](SettingsRecord& s) { s.rightMargin() = 0; }, mixed},
      {"box characters",
       [](SettingsRecord& s) { s.boxTranslate() = 1; },
       std::string("\xC9\xCD\xBB boxes \xB3\n", 11) + mixed},
      {"page range 3 to 4, header",
       [](SettingsRecord& s) { s.headerOff() = 0; },
       Lines(200, 50),
       PageRange::Pages(3, 4)},
      {"page range 2 to 2, pmode 0", [](SettingsRecord& s) { s.pmode() = 0; }, Lines(200, 50),
       PageRange::Pages(2, 2)},
      {"single sheets", [](SettingsRecord& s) { s.singleSheet() = 1; s.headerOff() = 0; }, mixed},
      {"linefeed strip", [](SettingsRecord& s) { s.linefeedStrip() = 1; }, mixed},
      {"no paging", [](SettingsRecord& s) { s.printLines() = 0; s.skipLines() = 20; }, mixed},
      {"a UTF-8 file", [](SettingsRecord& s) { s.headerOff() = 0; }, utf8Text},
      {"an empty file", [](SettingsRecord& s) { s.headerOff() = 0; }, ""},
      {"ends at a page end", [](SettingsRecord&) {}, Lines(15, 10)},
      {"ends without a line feed", [](SettingsRecord&) {}, "one\ntwo"},
      // A block whose text is many windows long: each short line takes
      // the left margin's 999 blanks.
      {"the margins' extremes", [](SettingsRecord& s) { WidestMargins(s); }, Lines(4000, 30)},
      {"the margins' extremes, pmode 0, header",
       [](SettingsRecord& s) { WidestMargins(s); s.pmode() = 0; s.headerOff() = 0; },
       Mixed(400)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PagesRig rig;
    c.set(rig.settings);
    rig.tree.File("FILE.TXT", c.text);
    const SettingsRecord settings = rig.settings;
    const PrintJobState before = rig.job;
    if (rig.settings.singleSheet() != 0) {
      rig.host.Type(std::string(500, 'x'));  // a key at each sheet prompt
    }
    const Pages printed = PagesOfBytes(rig.Printed("FILE.TXT", c.range));

    auto pages = PageText::Open(rig.dos, "FILE.TXT", settings, before, c.range);
    ASSERT_TRUE(pages.has_value());
    const std::string text = ReadForward(**pages, 4608);
    EXPECT_TRUE((*pages)->EndKnown());
    EXPECT_EQ((*pages)->SizeKnown(), text.size());
    const Pages shown = PagesOfText(**pages, text);
    ASSERT_EQ(shown.size(), printed.size());
    for (size_t k = 0; k < shown.size(); ++k) {
      EXPECT_EQ(shown[k], printed[k]) << "page " << k + 1;
    }
    EXPECT_EQ((*pages)->PagesBegun(), printed.size());
    EXPECT_EQ((*pages)->FirstPageNumber(), c.range.rangeArmed ? c.range.startPage : 1);
  }
}

// Files of several blocks, and a block whose text is 30 MB (the widest
// margins on short lines): the text read back to front, in the viewer's
// steps and in odd ones, is the text read once from the front, and each
// page starts where the rule before it ends. With room for only a few page
// starts and states (as a file of many gigabytes leaves them), the same:
// the pages between the kept ones are found by formatting again.
TEST(PageText, ReadsTheSameTextInAnyOrderAcrossKeptStates) {
  PageText::Limits kept;
  PageText::Limits few;
  few.pages.mostKept = 4;
  few.pages.mostNear = 8;
  few.mostKept = 3;
  const std::string big = Mixed(12000);  // about 700 KiB: three blocks and more
  std::string utf8;
  while (utf8.size() < 600'000) {
    utf8 += "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\tword and word \xE2\x94\x80\n";
  }
  std::string numbers;
  for (int i = 1; i <= 30000; ++i) {
    numbers += std::to_string(i) + "\n";
  }
  const std::vector<std::pair<const std::string*, bool>> runs = {
      {&big, false}, {&utf8, false}, {&numbers, true}};  // true: the widest margins
  for (const auto& [text, widest] : runs) {
    for (const PageText::Limits* limits : {&kept, &few}) {
      if (widest && limits == &few) {
        continue;  // a state per window of 30 MB: formatting it again is slow
      }
      PagesRig rig;
      rig.settings.pmode() = 0;
      rig.settings.headerOff() = 0;
      rig.settings.lineNumbersOn() = 1;
      if (widest) {
        WidestMargins(rig.settings);
      }
      rig.tree.File("BIG.TXT", *text);
      const Pages printed = PagesOfBytes(rig.Printed("BIG.TXT", {}));

      auto once = PageText::Open(rig.dos, "BIG.TXT", rig.settings, {}, {}, *limits);
      ASSERT_TRUE(once.has_value());
      const std::string forward = ReadForward(**once, 4608);
      EXPECT_EQ(PagesOfText(**once, forward), printed);

      auto back = PageText::Open(rig.dos, "BIG.TXT", rig.settings, {}, {}, *limits);
      ASSERT_TRUE(back.has_value());
      ASSERT_TRUE((*back)->FormatToEnd({}));
      ASSERT_EQ((*back)->SizeKnown(), forward.size());
      EXPECT_EQ(ReadBackward(**back, forward.size(), 4608) == forward, true);
      EXPECT_EQ(ReadBackward(**back, forward.size(), 100'003) == forward, true);
      // From the last page back to the first.
      for (size_t k = (*back)->PagesBegun() - 1; k >= 1; --k) {
        const uint64_t start = (*back)->PageStart(k);
        EXPECT_EQ(forward[start - 1], '\n');
        EXPECT_EQ((*back)->RuleAt(start - 1), k - 1);
        EXPECT_EQ((*back)->PageIndexAt(start), k);
        EXPECT_EQ((*back)->PageIndexAt(start - 1), k - 1);
      }
      // Random windows, each the same bytes as the text read once.
      std::mt19937_64 rng(3);
      std::vector<uint8_t> room(9216);
      for (int i = 0; i < 40; ++i) {
        const uint64_t at = rng() % forward.size();
        const size_t n = (*back)->Read(at, room);
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(room.data()), n),
                  forward.substr(at, 9216));
      }
    }
  }
}

// Without paging, a text of many blocks is one stretch with no page break:
// formatted to the end it comes to the size it reads as, and reads the same
// from the end back.
TEST(PageText, CountsALongTextWithoutPageBreaksAsItReads) {
  PagesRig rig;
  rig.settings.printLines() = 0;
  rig.settings.skipLines() = 20;
  std::string text;
  for (int i = 1; i <= 40000; ++i) {
    text += "plain line " + std::to_string(i) + (i % 5 == 0 ? "\tand a tab\n" : "\n");
  }
  rig.tree.File("LONG.TXT", text);
  auto once = PageText::Open(rig.dos, "LONG.TXT", rig.settings);
  ASSERT_TRUE(once.has_value());
  const std::string forward = ReadForward(**once, 4608);
  auto counted = PageText::Open(rig.dos, "LONG.TXT", rig.settings);
  ASSERT_TRUE(counted.has_value());
  ASSERT_TRUE((*counted)->FormatToEnd({}));
  ASSERT_EQ((*counted)->SizeKnown(), forward.size());
  EXPECT_EQ((*counted)->PagesBegun(), (*once)->PagesBegun());
  EXPECT_EQ(ReadBackward(**counted, forward.size(), 4608) == forward, true);
}

// Formatting on to a page stops at it; Esc (the stop check) stops the
// formatting to the end and leaves what was formatted readable.
TEST(PageText, ReachesAPageAndStopsWhenAsked) {
  PagesRig rig;
  std::string text;
  for (int i = 1; i <= 60000; ++i) {
    text += "line " + std::to_string(i) + "\n";
  }
  rig.tree.File("LONG.TXT", text);  // several blocks
  auto pages = PageText::Open(rig.dos, "LONG.TXT", rig.settings);
  ASSERT_TRUE(pages.has_value());
  EXPECT_EQ((*pages)->PagesBegun(), 1u);
  ASSERT_TRUE((*pages)->ReachPage(40, {}));
  EXPECT_GT((*pages)->PagesBegun(), 40u);
  EXPECT_FALSE((*pages)->EndKnown());
  int asked = 0;
  EXPECT_FALSE((*pages)->FormatToEnd([&asked] { return ++asked == 1; }));
  EXPECT_FALSE((*pages)->EndKnown());
  std::vector<uint8_t> room(100);
  const uint64_t start = (*pages)->PageStart(40);
  ASSERT_EQ((*pages)->Read(start, room), room.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(room.data()), 5), "line ");
  EXPECT_TRUE((*pages)->FormatToEnd({}));
  EXPECT_TRUE((*pages)->EndKnown());
}

// A channel that draws the pages, as the PDF output does: the job's bytes
// through the page renderer, the characters behind the replacement bytes
// of the file's text taken as they come; each page kept as its rows, in
// UTF-8.
class DrawingSink : public OutputSink, private PageCanvas {
 public:
  explicit DrawingSink(const SettingsRecord& settings) : renderer_(settings, 1000, *this) {}
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override {
    renderer_.Feed(bytes, &replaced_);
    return bytes.size();
  }
  DosResult<size_t> WriteOther(std::span<const uint8_t> bytes) override {
    renderer_.Feed(bytes);
    return bytes.size();
  }
  bool WantsPageEnds() const override { return true; }
  void PageEnd() override { renderer_.PageEnd(); }
  ReplacedChars* Replacements() override { return &replaced_; }
  void TextDropped(std::span<const uint8_t> text) override { replaced_.Pass(text); }

  // The pages drawn on, each as its rows drawn on (row, text without the
  // blanks that end it).
  std::vector<std::map<uint32_t, std::string>> Pages() {
    renderer_.Finish();
    return pages_;
  }

 private:
  void DrawLine(uint32_t row, std::span<const uint8_t> cells, std::span<const char32_t> chars,
                std::span<const uint8_t>) override {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
      AppendUtf8(line, i < chars.size() && chars[i] != 0 ? chars[i] : Cp437ToUnicode(cells[i]));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) {
      page_[row] = line;
    }
  }
  void EndPage() override {
    if (!page_.empty()) {
      pages_.push_back(page_);
    }
    page_.clear();
  }

  PageRenderer renderer_;
  ReplacedChars replaced_;
  std::map<uint32_t, std::string> page_;
  std::vector<std::map<uint32_t, std::string>> pages_;
};

// A line of the page view as the screen shows it, in UTF-8: each cell's
// CP437 character, or for a replacement byte the character ReplacedAt
// gives for it.
std::string ShownLine(PageText& pages, const std::string& text, size_t from, size_t to) {
  std::string line;
  for (size_t i = from; i < to; ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    const char32_t replaced = b == kReplacementCp437 ? pages.ReplacedAt(i) : 0;
    AppendUtf8(line, replaced != 0 ? replaced : Cp437ToUnicode(b));
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// The pages in the drawn pages' form: the rows that show something.
std::vector<std::map<uint32_t, std::string>> ShownPages(PageText& pages, const std::string& text) {
  std::vector<std::map<uint32_t, std::string>> out;
  const LineOf shown = [&](size_t from, size_t to) { return ShownLine(pages, text, from, to); };
  for (const std::vector<std::string>& page : PagesOfText(pages, text, shown)) {
    std::map<uint32_t, std::string> rows;
    for (size_t row = 0; row < page.size(); ++row) {
      if (!page[row].empty()) {
        rows[static_cast<uint32_t>(row)] = page[row];
      }
    }
    if (!rows.empty()) {
      out.push_back(rows);
    }
  }
  return out;
}

// Greek, the symbols CP437 draws only as controls (§ ¶), characters it
// lacks (€ “ ” …), a real ¿ and a character wider than a cell, beside
// characters CP437 has (é, ─).
const std::string kLacked =
    "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xC2\xA7 3 \xC2\xB6 \xE2\x82\xAC 5 "
    "\xE2\x80\x9C\x71uoted\xE2\x80\x9D\xE2\x80\xA6 \xC2\xBF? \xE6\xBC\xA2 caf\xC3\xA9 \xE2\x94\x80";

// On a channel that draws the pages, the page view shows in each cell what
// the drawn page shows there: the characters CP437 lacks as themselves,
// on every page, with a header, a page range (the pages before it passed
// over) and text of several blocks; on a printer, the same bytes with
// every replacement byte its own.
TEST(PageText, ShowsWhatADrawingChannelDrawsAndAPrinterItsBytes) {
  std::string small;
  for (int i = 1; i <= 70; ++i) {
    small += std::to_string(i) + " " + kLacked + "\n";
  }
  std::string blocks;  // about 700 KiB: three blocks and more
  for (int i = 1; blocks.size() < 700'000; ++i) {
    blocks += std::to_string(i) + (i % 3 == 0 ? " \t" : " ") + kLacked + " and on past the margin\n";
  }
  const std::vector<Case> cases = {
      {"a header and line numbers",
       [](SettingsRecord& s) { s.headerOff() = 0; s.lineNumbersOn() = 1; }, small},
      {"wrapped at a narrow margin, pmode 0",
       [](SettingsRecord& s) { s.rightMargin() = 23; s.pmode() = 0; }, small},
      {"a page range", [](SettingsRecord& s) { s.headerOff() = 0; }, small, PageRange::Pages(3, 4)},
      {"several blocks", [](SettingsRecord& s) { s.rightMargin() = 50; }, blocks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PagesRig rig;
    c.set(rig.settings);
    rig.tree.File("GREEK.TXT", c.text);
    const SettingsRecord settings = rig.settings;
    DrawingSink drawing(settings);
    {
      OneTagged list(rig.run, "GREEK.TXT");
      rig.run.SetCurrentName("GREEK.TXT");
      PrintContext ctx{*rig.tk, rig.dos, rig.run, rig.job, list};
      const JobRequest request = c.range.rangeArmed
                                     ? JobRequest{JobKind::Batch, c.range, &drawing, true}
                                     : JobRequest{JobKind::Print, c.range, &drawing};
      const JobOutcome outcome = PrintJob(ctx, request);
      if (!c.range.rangeArmed) {
        EndPrintJob(ctx, outcome, drawing);
      }
    }
    const auto drawn = drawing.Pages();
    ASSERT_GT(drawn.size(), 1u);

    auto pages = PageText::Open(rig.dos, "GREEK.TXT", settings, {}, c.range, {},
                                PagesGoTo::DrawingChannel);
    ASSERT_TRUE(pages.has_value());
    const std::string text = ReadForward(**pages, 4608);
    EXPECT_EQ(ShownPages(**pages, text), drawn);

    // A printer: the same text, every replacement byte standing for itself.
    auto printer = PageText::Open(rig.dos, "GREEK.TXT", settings, {}, c.range);
    ASSERT_TRUE(printer.has_value());
    EXPECT_FALSE((*printer)->DrawsReplaced());
    EXPECT_EQ(ReadForward(**printer, 4608) == text, true);
    const size_t first = text.find('\xA8');
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ((*printer)->ReplacedAt(first), 0u);
  }
}

// The characters behind the replacement bytes read back in any order, from
// the kept states (few of them, and states inside a block whose text is
// many windows long) are those read once from the front.
TEST(PageText, ADrawingChannelsCharactersComeBackFromKeptStates) {
  PageText::Limits few;
  few.pages.mostKept = 4;
  few.pages.mostNear = 8;
  few.mostKept = 3;
  // Each line with a Greek letter of its own, so a character taken one
  // line off shows.
  const auto letter = [](int i) {
    std::string utf8;
    AppendUtf8(utf8, U'\u03B1' + static_cast<char32_t>(i % 25));
    return utf8;
  };
  std::string blocks;
  for (int i = 1; blocks.size() < 700'000; ++i) {
    blocks += std::to_string(i) + " " + letter(i) + kLacked + "\n";
  }
  std::string wide;  // the widest margins make each line a thousand cells
  for (int i = 1; i <= 6000; ++i) {
    wide += std::to_string(i) + " " + letter(i) + "\xE2\x82\xAC" + letter(i + 7) + "\n";
  }
  struct Run {
    const char* what;
    const std::string* text;
    bool widest;
    PageText::Limits limits;
  };
  for (const Run& r : {Run{"few states", &blocks, false, few}, Run{"inside blocks", &wide, true, {}}}) {
    SCOPED_TRACE(r.what);
    PagesRig rig;
    if (r.widest) {
      WidestMargins(rig.settings);
    }
    rig.tree.File("GREEK.TXT", *r.text);
    auto once = PageText::Open(rig.dos, "GREEK.TXT", rig.settings, {}, {}, r.limits,
                               PagesGoTo::DrawingChannel);
    ASSERT_TRUE(once.has_value());
    const std::string text = ReadForward(**once, 4608);
    std::u32string forward(text.size(), 0);  // what each replacement byte shows
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\xA8') {
        forward[i] = (*once)->ReplacedAt(i);
      }
    }
    ASSERT_NE(forward.find(U'\u20AC'), std::u32string::npos);

    auto back = PageText::Open(rig.dos, "GREEK.TXT", rig.settings, {}, {}, r.limits,
                               PagesGoTo::DrawingChannel);
    ASSERT_TRUE(back.has_value());
    ASSERT_TRUE((*back)->FormatToEnd({}));
    std::mt19937_64 rng(5);
    std::vector<uint8_t> room(9216);
    for (int i = 0; i < 30; ++i) {
      const uint64_t at = rng() % text.size();
      const size_t n = (*back)->Read(at, room);
      ASSERT_EQ(std::string(reinterpret_cast<const char*>(room.data()), n), text.substr(at, n));
      // Looked up from the end of the window back, then forward again.
      for (size_t k = n; k-- > 0;) {
        if (room[k] == kReplacementCp437) {
          ASSERT_EQ((*back)->ReplacedAt(at + k), forward[at + k]) << at + k;
        }
      }
    }
    // A look far from the window formats there first.
    for (const uint64_t at : {uint64_t{0}, uint64_t{text.size() - 1}, uint64_t{text.size() / 2}}) {
      const size_t hit = text.find('\xA8', at) != std::string::npos ? text.find('\xA8', at) : text.rfind('\xA8');
      EXPECT_EQ((*back)->ReplacedAt(hit), forward[hit]) << hit;
    }
  }
}

}  // namespace
}  // namespace corv
