// Go to a line or a percentage, and the position on the key line.
#include "viewer/view_go_to.h"

#include <string>

#include "screen/toolkit.h"
#include "viewer/text_source.h"
#include "viewer/key_line.h"
#include "viewer/line_seek.h"
#include "viewer/text_view.h"
#include "viewer/view_layout.h"

namespace corv {
namespace {
// Turns an entry typed on the key line into a place in the text, and reports the current place in
// the same terms. AskGoTo reads the entry, ParseGoTo checks it and tells a line from a percentage,
// and the offset found goes to the view's PlaceLine. A line is found by a scan that can be
// stopped, which leaves the view alone; a percentage starts from a share of the size. ShowPosition
// works the other way, from the top line's offset, and moves nothing.
constexpr uint64_t kWholeFile = 100;

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}
}  // namespace

std::optional<GoToTarget> ParseGoTo(std::string_view entry) {
  entry = Trimmed(entry);
  GoToTarget target{GoToTarget::Kind::Line, 0};
  if (!entry.empty() && entry.back() == '%') {
    target.kind = GoToTarget::Kind::Percent;
    // The second trim lets "50 %" through; a lone "%" leaves nothing and is refused below.
    entry = Trimmed(entry.substr(0, entry.size() - 1));
  }
  if (entry.empty()) {
    return std::nullopt;
  }
  for (const char c : entry) {
    const auto digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, so the value can't wrap: after 1844674407370955161 a 5 still fits
    // in 64 bits, a 6 is refused.
    if (c < '0' || c > '9' || target.value > (UINT64_MAX - digit) / 10) {
      return std::nullopt;
    }
    target.value = target.value * 10 + digit;
  }
  if (target.kind == GoToTarget::Kind::Line ? target.value == 0 : target.value > kWholeFile) {
    return std::nullopt;
  }
  return target;
}

bool AskGoTo(Toolkit& tk, TextView& view) {
  const std::optional<std::u32string> typed =
      AskOnKeyLine(tk, view::kGoToPrompt, view::kGoToMaxChars);
  if (!typed) {
    return false;
  }
  std::string entry;
  for (const char32_t c : *typed) {
    // A bare cast could turn another character into a digit (U+0131 would become '1'); the '?'
    // makes ParseGoTo refuse the entry.
    entry += c < 0x80 ? static_cast<char>(c) : '?';
  }
  if (Trimmed(entry).empty()) {
    return false;
  }
  const std::optional<GoToTarget> target = ParseGoTo(entry);
  if (!target) {
    tk.Beep(BeepKind::Error);
    return false;
  }
  if (view.singleScreen) {
    return false;  // every line is on the screen already
  }
  TextSource& text = view.window.source();
  const uint64_t size = text.Size();
  if (target->kind == GoToTarget::Kind::Line) {
    ScanMeter meter(tk);
    const LineResult line = NthLineStart(text, target->value, std::ref(meter));
    if (line.end == ScanEnd::Stopped) {
      return false;
    }
    if (line.end == ScanEnd::Found) {
      view.PlaceLine(line.at, target->value);
    } else {
      view.PlaceLine(size, std::nullopt);
    }
    return true;
  }
  // Splitting the size keeps the product from overflowing: 33% of 250 bytes is 2 * 33 + 50 * 33 /
  // 100 = 66 + 16 = 82.
  const LineResult line = LineStartFrom(text, size / kWholeFile * target->value +
                                                  size % kWholeFile * target->value / kWholeFile);
  view.PlaceLine(line.end == ScanEnd::Found ? line.at : size, std::nullopt);
  return true;
}

void ShowPosition(Toolkit& tk, TextView& view, std::string_view fileName) {
  TextSource& text = view.window.source();
  const uint64_t size = text.Size();
  std::string where;
  if (view.topLineNumber) {
    where += "  line " + std::to_string(*view.topLineNumber);
  }
  const uint64_t percent =
      size == 0 ? 0 : view.topLine / size * kWholeFile + view.topLine % size * kWholeFile / size;
  where += "  byte " + std::to_string(view.topLine) + " of " + std::to_string(size) + "  " +
           std::to_string(percent) + "%";
  const size_t room = static_cast<size_t>(kScreenCols - view::kMessageCol) - where.size();
  std::string name(fileName);
  if (name.size() > room) {
    name = name.substr(0, room);
  }
  ShowOnKeyLine(tk, name + where);
}

}  // namespace corv
