// The pager's paint: the characters of the lines from the top line into
// the text area's cells, the rules, and a box kept over the paint.
#include "viewer/text_view.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/text/char_cells.h"
#include "screen/toolkit.h"
#include "viewer/view_layout.h"

namespace corv {

namespace {
constexpr uint8_t kTab = 0x09, kBackspace = 0x08, kLineFeed = 0x0A, kReturn = 0x0D,
                  kEndOfText = 0x1A;
}  // namespace

// One paint's write position and what each character does to it.
// Characters go into consecutive cells: a long line runs on into the rows
// below (the next line overwrites them from its own row). Once a line has
// run past the screen's last cell the rest of it is dropped, up to its line
// feed, which is looked for a buffer at a time (a line feed is never part
// of a UTF-8 character). Shifted sideways, each row shows its line from
// the shift's column and the line is cut at the screen's edge.
class TextView::Painter {
 public:
  explicit Painter(TextView& v)
      : v_(v),
        screen_(v.tk_.pc().screen),
        normal_(v.tk_.settings().NORMAL()),
        filter_(v.tk_.settings().filterOn() != 0),
        cols_(v.screen_.cols),
        cells_(v.screen_.Cells()),
        keyLineCell_(v.screen_.KeyLineCell()) {}

  uint64_t charPos = 0;  // the file byte of the character being painted
  char32_t lacked = 0;   // its own character, where CP437 lacks it

  // The rest of the line is off the screen.
  bool Cut() const {
    return RunsOn() ? cell_ >= cells_ : column_ >= v_.shift + cols_;
  }

  // A line the text marks as a rule is drawn across its row.
  void LineStarts(uint64_t at) {
    const std::string label = v_.window.source().RuleAt(at);
    if (!label.empty()) {
      v_.DrawRule(v_.rowsPainted, label);
    }
  }

  // One character; false when the screen is full.
  bool Paint(uint8_t ch) {
    switch (ch) {
      case kReturn:
      case kEndOfText:
        break;
      case kLineFeed:
        if (v_.showLineEnds) {
          Put(view::kLineEndMark, 0);
        }
        ++v_.lineCount;
        if (++v_.rowsPainted == v_.screen_.TextRows()) {
          return false;
        }
        cell_ = static_cast<int64_t>(v_.rowsPainted) * cols_;
        column_ = 0;
        LineStarts(charPos + 1);
        break;
      case kTab: {
        // To the next multiple of 8 of the column counter, which a
        // backspace may have pulled back (below 0 too).
        const int64_t past = ((column_ % view::kTabStep) + view::kTabStep) % view::kTabStep;
        for (int64_t n = past; n < view::kTabStep; ++n, ++cell_, ++column_) {
          Put(' ', 0);
        }
        break;
      }
      case kBackspace:
        --cell_;
        --column_;
        break;
      default:
        if (ch < 0x20 && filter_) {
          break;
        }
        if (v_.showUserBoxChars) {
          Put(v_.boxChars_(ch), 0);
        } else {
          Put(ch, lacked != 0 && CellsOf(lacked) == 1 ? lacked : 0);
        }
        ++cell_;
        ++column_;
        break;
    }
    return true;
  }

  // A run of a line that is off the screen, from `pos`: passed up to its
  // line feed, which starts the next row. False when the paint is over
  // (the screen is full, or the wait for a very long line was given up).
  bool PassCutRun(uint64_t& pos, std::span<const uint8_t> run) {
    const void* feed = std::memchr(run.data(), kLineFeed, run.size());
    charPos = pos;
    const size_t passed =
        feed == nullptr ? run.size()
                        : static_cast<size_t>(static_cast<const uint8_t*>(feed) - run.data());
    MarkChopped(run.first(passed));
    pos += passed;
    if (feed != nullptr) {
      charPos = pos;
      if (!Paint(kLineFeed)) {  // the next row goes on from it
        return false;
      }
      ++pos;
    } else if (v_.whileLong && ++skippedRuns_ % view::kRunsBetweenLooks == 0 &&
               !v_.whileLong(skippedRuns_ / view::kRunsBetweenLooks)) {
      v_.paintStopped = true;
      return false;
    }
    return true;
  }

 private:
  // Long lines run on into the rows below (cut at the screen's edge
  // when shifted sideways or chopped).
  bool RunsOn() const { return v_.shift == 0 && !v_.chopLines; }

  // Chopped lines: the row's last column marks a line that goes on past
  // it with more than the carriage returns that end it.
  void MarkChopped(std::span<const uint8_t> passed) {
    if (!v_.chopLines || markedRow_ == v_.rowsPainted ||
        std::all_of(passed.begin(), passed.end(), [](uint8_t b) { return b == kReturn; })) {
      return;
    }
    markedRow_ = v_.rowsPainted;
    PutAt(static_cast<int64_t>(v_.rowsPainted) * cols_ + cols_ - 1, view::kChopMark, 0);
  }

  // The cell the next character goes to; none off the screen.
  std::optional<int64_t> Target() const {
    if (RunsOn()) {
      return cell_ >= 0 && cell_ < cells_ ? std::optional<int64_t>(cell_) : std::nullopt;
    }
    const int64_t col = column_ - v_.shift;
    return col >= 0 && col < cols_
               ? std::optional<int64_t>(static_cast<int64_t>(v_.rowsPainted) * cols_ + col)
               : std::nullopt;
  }

  void Put(uint8_t ch, char32_t own) {
    if (const std::optional<int64_t> at = Target()) {
      PutAt(*at, ch, own);
    }
  }

  void PutAt(int64_t at, uint8_t ch, char32_t own) {
    v_.paintReachedKeyLine = v_.paintReachedKeyLine || at >= keyLineCell_;
    const int row = static_cast<int>(at / cols_), col = static_cast<int>(at % cols_);
    v_.cellSource_[static_cast<size_t>(at)] = charPos;
    std::optional<Covered>& covered = v_.covered_;
    if (covered && row >= covered->box.top && row <= covered->box.bottom &&
        col >= covered->box.left && col <= covered->box.right) {
      const size_t i = static_cast<size_t>((row - covered->box.top) *
                                               (covered->box.right - covered->box.left + 1) +
                                           (col - covered->box.left));
      covered->cells[i] = Cell{ch, normal_};
      covered->shown[i] = own;
      return;
    }
    if (own != 0) {
      screen_.PutShown(row, col, Cell{ch, normal_}, own);
    } else {
      screen_.Put(row, col, Cell{ch, normal_});
    }
  }

  TextView& v_;
  TextScreen& screen_;
  const Attr normal_;
  const bool filter_;
  const int cols_;
  const int64_t cells_, keyLineCell_;
  int64_t cell_ = 0;    // the write position, in cells from (0, 0)
  int64_t column_ = 0;  // the line's column counter
  int skippedRuns_ = 0;
  int markedRow_ = -1;  // the row whose chopped line is marked
};

// A CP437 text is painted a buffer run at a time; a replacement byte of a
// text that keeps the characters behind them shows its character.
void TextView::PaintBytes(Painter& painter) {
  TextSource& source = window.source();
  const bool replaced = source.KeepsReplaced();
  for (uint64_t pos = topLine;;) {
    const std::span<const uint8_t> run = window.Run(pos);
    if (run.empty()) {
      endState = EndState::DataEnded;
      paintReachedEnd = true;
      return;
    }
    if (painter.Cut()) {
      if (!painter.PassCutRun(pos, run)) {
        return;
      }
      continue;
    }
    size_t i = 0;
    while (i < run.size() && !painter.Cut()) {
      painter.charPos = pos + i;
      if (replaced) {
        painter.lacked = run[i] == kReplacementCp437 ? source.ReplacedAt(pos + i) : 0;
      }
      if (!painter.Paint(run[i++])) {
        return;
      }
    }
    pos += i;
  }
}

// A decoded (UTF-8) text is painted a character at a time; the rest of a
// line off the screen is passed a buffer run at a time.
void TextView::PaintDecoded(Painter& painter) {
  for (uint64_t pos = topLine;;) {
    if (painter.Cut()) {
      const std::span<const uint8_t> run = window.Run(pos);
      if (run.empty()) {
        endState = EndState::DataEnded;
        paintReachedEnd = true;
        return;
      }
      if (!painter.PassCutRun(pos, run)) {
        return;
      }
      continue;
    }
    painter.charPos = pos;
    const std::optional<uint8_t> next = ViewNextChar(pos);
    painter.lacked = window.lackedChar;
    if (!next) {
      endState = EndState::DataEnded;
      paintReachedEnd = true;
      return;
    }
    if (!painter.Paint(*next)) {
      return;
    }
  }
}

void TextView::ViewPaint() {
  scrolledOnce = false;
  window.Reach(topLine);
  if (window.bufferShifted) {
    ClearTextArea();
    window.bufferShifted = false;
  }
  Toolkit::PointerHidden hidden(tk_);
  TextScreen& screen = tk_.pc().screen;
  std::fill(cellSource_.begin(), cellSource_.end(), kNoSource);
  rowsPainted = 0;
  paintReachedEnd = false;
  paintReachedKeyLine = false;
  paintStopped = false;
  Painter painter(*this);
  painter.LineStarts(topLine);
  if (window.encoding == TextEncoding::Cp437) {
    PaintBytes(painter);
  } else {
    PaintDecoded(painter);
  }
  if (covered_) {
    const Rect box = covered_->box;
    const int width = box.right - box.left + 1;
    for (int row = box.top; row <= box.bottom; ++row) {
      for (int col = box.left; col <= box.right; ++col) {
        const size_t i = static_cast<size_t>((row - box.top) * width + (col - box.left));
        screen.PutShown(row, col, covered_->cells[i], covered_->shown[i]);
      }
    }
    covered_.reset();
  }
  if (marked != nullptr && !paintStopped) {
    MarkMatches();
  }
}

void TextView::DrawRule(int row, std::string_view label) {
  TextScreen& screen = tk_.pc().screen;
  const Attr mark = tk_.settings().MARK();
  for (int col = 0; col < screen_.cols; ++col) {
    screen.Put(row, col, Cell{view::kRuleChar, mark});
  }
  int col = view::kRuleLabelCol;
  for (const char ch : " " + std::string(label) + " ") {
    if (col < screen_.cols) {
      screen.Put(row, col++, Cell{static_cast<uint8_t>(ch), mark});
    }
  }
}

void TextView::Repaint() {
  ClearTextArea();
  if (singleScreen) {
    RepaintSingleScreen();
  }
}

void TextView::CoverWhilePainting(Rect box) {
  Covered c{box, {}, {}};
  const TextScreen& screen = tk_.pc().screen;
  for (int row = box.top; row <= box.bottom; ++row) {
    for (int col = box.left; col <= box.right; ++col) {
      c.cells.push_back(screen.At(row, col));
      c.shown.push_back(screen.ShownChar(row, col));
    }
  }
  covered_ = std::move(c);
}

}  // namespace corv
