// The margins and page-length prompts.
#include "print/screens/number_prompts.h"

#include <algorithm>
#include <string_view>

#include "print/job/parse_number.h"
#include "screen/entry_buffer.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

// The two windows: a shadow in HIGHLITE, the prompt over it in NORMAL.
constexpr Rect kShadowBox{11, 21, 16, 61};
constexpr Rect kPromptBox{10, 20, 15, 60};
constexpr int kTextCol = 25;
constexpr int kFirstPromptRow = 11, kSecondPromptRow = 12;
constexpr int kEntryRow = 13, kEntryCol = 34;
constexpr int kSetAtRow = 14, kValueCol = 33;
constexpr int kLeaveRow = 15;
constexpr std::string_view kSetAt = "Set at:";
constexpr std::string_view kLeave = "[Esc] to leave";

// The smallest distance between a left margin and a right one that is set.
constexpr uint16_t kMarginGap = 20;
constexpr uint16_t kRightMarginMax = 32768;
constexpr uint16_t kPageLinesMax = 255;

// What an empty entry (Enter alone) means.
enum class OnEmpty : bool { Keep, AskAgain };

struct NumberAsk {
  int promptRow;
  std::string_view prompt;
  uint8_t entryMax;  // characters that can be typed
  uint8_t places;    // the current value's places on the "Set at:" row
  OnEmpty onEmpty;
  uint16_t ceiling;  // a larger number is taken as this
};

constexpr NumberAsk kLeftMargin{kFirstPromptRow, "Enter Left  Margin ( 0 for none )", 3, 3,
                                OnEmpty::Keep, UINT16_MAX};
constexpr NumberAsk kRightMargin{kSecondPromptRow, "Enter Right Margin ( 0 for none )", 5, 5,
                                 OnEmpty::AskAgain, kRightMarginMax};
constexpr NumberAsk kPageLength{kFirstPromptRow, "Enter Printer's Lines per Page", 3, 3,
                                OnEmpty::Keep, kPageLinesMax};
constexpr NumberAsk kSkipLines{kSecondPromptRow, "Enter lines to skip. (usually 8)", 3, 3,
                               OnEmpty::AskAgain, kPageLinesMax};

// The prompt window and its shadow, open for the lifetime of the prompt.
class PromptWindows {
 public:
  explicit PromptWindows(Toolkit& tk) : tk_(tk), keep_(tk) {
    shadow_ = tk_.OpenWindow(kShadowBox, tk_.settings().HIGHLITE());
    prompt_ = shadow_ && tk_.OpenWindow(kPromptBox, tk_.settings().NORMAL());
  }
  ~PromptWindows() {
    tk_.HideTextCursor();
    if (prompt_) {
      tk_.CloseWindow();
    }
    if (shadow_) {
      tk_.CloseWindow();
    }
  }
  PromptWindows(const PromptWindows&) = delete;
  PromptWindows& operator=(const PromptWindows&) = delete;

  bool open() const { return prompt_; }

  // Clears and frames the prompt window, shows the question and the
  // current value, and reads the answer into `value`.
  void Ask(const NumberAsk& ask, uint16_t& value) {
    for (;;) {
      Draw(ask, value);
      EntryBuffer entry(ask.entryMax);
      tk_.textAttr = tk_.settings().NORMAL();
      tk_.MoveTo(kEntryRow, kEntryCol);
      tk_.SetCursor();
      tk_.ShowTextCursor();
      tk_.LineEntry(entry);
      tk_.HideTextCursor();
      if (entry.Abandoned()) {
        return;
      }
      if (entry.Text().empty()) {
        if (ask.onEmpty == OnEmpty::Keep) {
          return;
        }
        continue;
      }
      if (const std::optional<uint16_t> number = ParseNumber(tk_, entry.Text())) {
        value = std::min(*number, ask.ceiling);
        return;
      }
    }
  }

 private:
  void Draw(const NumberAsk& ask, uint16_t value) {
    const Attr normal = tk_.settings().NORMAL();
    ClearArea(tk_, kPromptBox, normal);
    tk_.DrawFrame();
    WriteIn(tk_, ask.promptRow, kTextCol, normal, ask.prompt);
    WriteIn(tk_, kSetAtRow, kTextCol, normal, kSetAt);
    WriteIn(tk_, kLeaveRow, kTextCol, normal, kLeave);
    tk_.SetWindow(kPromptBox);
    tk_.number.keepZeros = 0;
    tk_.number.digitCount = ask.places;
    tk_.MoveTo(kSetAtRow, kValueCol);
    tk_.NumberToScreen(value);
  }

  Toolkit& tk_;
  ScreenKeeper keep_;
  bool shadow_ = false;
  bool prompt_ = false;
};

// Asks a left and a right margin into the record's two fields.
void AskMargins(Toolkit& tk, WordRef leftField, WordRef rightField) {
  uint16_t left = leftField, right = rightField;
  {
    PromptWindows windows(tk);
    if (!windows.open()) {
      return;
    }
    windows.Ask(kLeftMargin, left);
    windows.Ask(kRightMargin, right);
  }
  // A right margin too close to the left one is moved out to leave room
  // for a line of text.
  if (right != 0 && right <= left + kMarginGap) {
    right = static_cast<uint16_t>(left + kMarginGap);
  }
  leftField = left;
  rightField = right;
}

}  // namespace

void MarginsPrompt(Toolkit& tk) {
  AskMargins(tk, tk.settings().leftMargin(), tk.settings().rightMargin());
}

void CompressMarginsPrompt(Toolkit& tk) {
  AskMargins(tk, tk.settings().compressLeftMargin(), tk.settings().compressRightMargin());
}

void PageLengthPrompt(Toolkit& tk) {
  SettingsRecord& s = tk.settings();
  uint16_t length = s.pageLength(), skip = s.skipLines();
  {
    PromptWindows windows(tk);
    if (!windows.open()) {
      return;
    }
    windows.Ask(kPageLength, length);
    windows.Ask(kSkipLines, skip);
  }
  length = std::max(length, skip);
  s.pageLength() = length;
  s.skipLines() = skip;
  s.printLines() = static_cast<uint16_t>(length - skip);
}

}  // namespace corv
