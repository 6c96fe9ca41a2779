// Reading the printer byte stream back as the page view's text: code
// strings left out (also when a write cuts one in two), page breaks as rule
// lines, carriage returns and other control bytes printing nothing.
#include "print/job/printed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/print_rig.h"

namespace corv {
namespace {

// The text, with each rule line shown as "=".
class Collect : public PrintedTextOut {
 public:
  void Text(std::span<const uint8_t> bytes, std::span<const char32_t>) override {
    text.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  void PageRule() override { text += "="; }
  std::string text;
};

struct Feed {
  std::vector<std::string> writes;  // "|" is a page end without a byte
  std::string shown;
};

TEST(PrintedText, LeavesCodesOutAndShowsPageBreaksAsRules) {
  SettingsRecord s;
  SetSlot(s.codeInit(), {0x1B, '@'});
  SetSlot(s.codeFormFeed(), {0x1B, 'F', 'F'});
  SetSlot(s.codeNlq(), {0x1B, 'x', 'N'});
  SetSlot(s.codeEnd(), {'E', '!'});  // printable: a character printer prints it
  const std::vector<Feed> feeds = {
      {{"\x1B@one\r\ntwo\r\n"}, "one\ntwo\n"},
      // The FormFeed code ends the line under the head; the CR LF after it
      // starts the next page's first line.
      {{"a\r\nb\x1B" "FF\r\nc\r\n"}, "a\nb\n=\nc\n"},
      {{"a\r\n\x1B" "FF\r\nc"}, "a\n\n=\nc"},
      // Cut by a write's end, twice.
      {{"a\x1B", "F", "F\r\nb"}, "a\n=\nb"},
      {{"a\x1BxN", "b"}, "ab"},
      // A start that is no code after all prints nothing of its control byte.
      {{"a\x1B", "Fz"}, "aFz"},
      {{"x|", "\r\ny"}, "x\n=\ny"},
      {{"x\r\f"}, "x\n=\n"},
      {{"E!\r\n"}, "E!\n"},
      {{"a\x01\x7F" "b\x08" "c\xFF\r\n"}, "abc\xFF\n"},
      {{"page\x1B" "FF\x1B" "FF\r\nnext"}, "page\n=\n\n=\nnext"},
  };
  for (const Feed& f : feeds) {
    Collect out;
    PrintedText decoder(s, out);
    for (const std::string& w : f.writes) {
      size_t from = 0;
      for (size_t bar; (bar = w.find('|', from)) != std::string::npos; from = bar + 1) {
        EXPECT_TRUE(decoder.Write(std::span(reinterpret_cast<const uint8_t*>(w.data()) + from, bar - from)));
        decoder.PageEnd();
      }
      EXPECT_TRUE(decoder.Write(std::span(reinterpret_cast<const uint8_t*>(w.data()) + from, w.size() - from)));
    }
    decoder.Finish();
    EXPECT_EQ(out.text, f.shown) << f.writes[0];
  }
}

}  // namespace
}  // namespace corv
