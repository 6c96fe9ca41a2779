// The header block.
#include "print/job/header_block.h"

#include <array>
#include <string>

#include "platform/text/utf8_text.h"
#include "record/box_char_map.h"
#include "print/text/text_controls.h"
#include "screen/toolkit.h"

namespace corv {
namespace {

constexpr uint8_t kLine = 0xC4, kBar = 0xB3;
constexpr size_t kLabelWidth = 15, kDateWidth = 25, kLabel2Width = 10, kDate2Width = 23;
constexpr size_t kNameField = 59;  // the name and the blanks after it
// Each rule line: its left end, the joints at the three column edges
// (the first line has only the first) and its right end.
struct Rule {
  uint8_t left, joint1, joint2, joint3, right;
};
constexpr Rule kTopRule{0xDA, 0xC2, 0, 0, 0xBF};
constexpr Rule kMiddleRule{0xC3, 0xC5, 0xC2, 0xC2, 0xB4};
constexpr Rule kBottomRule{0xC0, 0xC1, 0xC1, 0xC1, 0xD9};

class HeaderWriter {
 public:
  HeaderWriter(const SettingsRecord& s, ByteSink out)
      : box_(s.boxChars()), mapped_(s.boxTranslate() != 0), out_(out) {}

  void Put(uint8_t b) { out_(mapped_ ? box_(b) : b); }
  void Put(std::string_view text) {
    for (const char c : text) {
      Put(static_cast<uint8_t>(c));
    }
  }
  void Repeat(uint8_t b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      Put(b);
    }
  }
  void EndLine() {
    Put(text::kReturn);
    Put(text::kLineFeed);
  }
  void RuleLine(const Rule& r) {
    Put(r.left);
    Repeat(kLine, kLabelWidth);
    Put(r.joint1);
    if (r.joint2 == 0) {
      Repeat(kLine, kDateWidth + 1 + kLabel2Width + 1 + kDate2Width);
    } else {
      Repeat(kLine, kDateWidth);
      Put(r.joint2);
      Repeat(kLine, kLabel2Width);
      Put(r.joint3);
      Repeat(kLine, kDate2Width);
    }
    Put(r.right);
    EndLine();
  }
  void DateTime(const UnpackedDate& d) {
    Put(PrinterDateText(d));
    Put(TimeText(d));
  }

 private:
  BoxCharTable box_;
  bool mapped_;
  ByteSink out_;
};

// The name without the characters below a blank, cut to fit; a DOS name
// in capitals. The replacement byte of a character CP437 lacks is a plain
// "?" here: on a page printer each replacement byte stands for a
// character of the file's text, not of its name.
std::string ShownName(std::string_view name, bool hostSpelling) {
  std::string shown;
  for (const char c : name) {
    const auto b = static_cast<uint8_t>(c);
    if (b < text::kBlank) {
      continue;
    }
    if (shown.size() == kHeaderNameMax) {
      break;
    }
    const uint8_t put = b == kReplacementCp437 ? '?' : hostSpelling ? b : UpperCase(b);
    shown.push_back(static_cast<char>(put));
  }
  return shown;
}

}  // namespace

void HeaderBlock(const HeaderFacts& facts, const SettingsRecord& settings, ByteSink out) {
  HeaderWriter w(settings, out);
  w.RuleLine(kTopRule);

  w.Put(kBar);
  w.Put(" Filename:     ");
  w.Put(kBar);
  w.Put(' ');
  const std::string name = ShownName(facts.fileName, facts.hostSpelling);
  w.Put(name);
  w.Repeat(' ', kNameField - name.size());
  w.Put(kBar);
  w.EndLine();

  w.RuleLine(kMiddleRule);

  w.Put(kBar);
  w.Put(" Current date: ");
  w.Put(kBar);
  w.Put(' ');
  w.DateTime(facts.printedAt);
  w.Put("  ");
  w.Put(kBar);
  w.Put("File Date:");
  w.Put(kBar);
  w.Put(' ');
  w.DateTime(facts.fileDate);
  w.Put(kBar);
  w.EndLine();

  w.RuleLine(kBottomRule);
  w.EndLine();
}

}  // namespace corv
