// The mouse scroll-speed prompt.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "screen/entry_buffer.h"
#include "screen/screen_keeper.h"
#include "screen/toolkit.h"
#include "viewer/viewer.h"

namespace corv {
namespace {

// Shows the current mouse scroll speed in a small window and reads a new one into the settings.
// SetMouseScrollSpeed repeats the entry until it is abandoned, left empty or made of digits alone;
// SpeedTyped judges the text and SpeedField formats the value shown. The setting changes only when
// a number is accepted.
constexpr Rect kSpeedBox{10, 20, 15, 60};
constexpr int kTextCol = 25, kQuestionRow = 11, kSetAtRow = 14;
constexpr std::string_view kQuestion = "Enter mouse scroll speed (0-100)";
constexpr std::string_view kSetAt = "Set at:";
constexpr int kEntryRow = 12, kFieldCol = 33;
constexpr uint8_t kEntryMax = 3;
constexpr int kFullSpeed = 100;

// Up to three digits; anything else is no number.
std::optional<int> SpeedTyped(std::string_view text) {
  // Empty text passes this test and would give 0, so the caller has to sort it out first.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : text) {
    value = value * 10 + (c - '0');
  }
  return value;
}

// Right-aligned in three places with leading blanks ("  0", " 80", "100").
std::string SpeedField(int speed) {
  std::string digits = std::to_string(speed);
  // The size test keeps the unsigned subtraction from wrapping when the number is wider than the
  // field.
  return std::string(digits.size() < kEntryMax ? kEntryMax - digits.size() : 0, ' ') + digits;
}

}  // namespace

void SetMouseScrollSpeed(Toolkit& tk) {
  ScreenKeeper keep(tk);
  const Attr normal = tk.settings().NORMAL();
  if (!tk.OpenWindow(kSpeedBox, normal)) {
    return;
  }
  tk.DrawFrame();
  WriteIn(tk, kQuestionRow, kTextCol, normal, kQuestion);
  WriteIn(tk, kSetAtRow, kTextCol, normal, kSetAt);
  WritePlain(tk, kSetAtRow, kFieldCol, normal, SpeedField(tk.settings().mouseScrollSpeed()));
  for (;;) {
    // A fresh field for every attempt.
    WritePlain(tk, kEntryRow, kFieldCol, normal, std::string(kEntryMax, ' '));
    tk.textAttr = normal;
    tk.MoveTo(kEntryRow, kFieldCol);
    tk.SetCursor();
    tk.ShowTextCursor();
    EntryBuffer entry(kEntryMax);
    tk.LineEntry(entry);
    tk.HideTextCursor();
    if (entry.Abandoned() || entry.Text().empty()) {
      break;
    }
    if (const std::optional<int> speed = SpeedTyped(entry.Text())) {
      // Capped before the narrowing: 300 is stored as 100, where the bare cast would make it 44.
      tk.settings().mouseScrollSpeed() = static_cast<uint8_t>(std::min(*speed, kFullSpeed));
      break;
    }
    // Only text with a non-digit gets here, and the loop then offers a blank field again.
    tk.Beep(BeepKind::Error);
  }
  tk.CloseWindow();
}

}  // namespace corv
