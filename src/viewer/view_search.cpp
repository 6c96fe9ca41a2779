// The viewer's / ? n N.
#include "viewer/view_search.h"

#include <algorithm>

#include "screen/toolkit.h"
#include "viewer/text_source.h"
#include "viewer/key_line.h"
#include "viewer/line_seek.h"
#include "viewer/text_search.h"
#include "viewer/text_view.h"
#include "viewer/view_layout.h"

namespace corv {

// Runs the viewer's searches: Ask and Repeat settle the pattern and the direction, and Run does
// the work for both. Run compiles the pattern, picks a starting offset from the current match or
// the top line, scans, and moves the view only when the match is off screen. The last text,
// direction and compiled pattern are kept between calls. The view holds a pointer to that pattern,
// so this object must outlive the view's use of it.
SearchOutcome ViewSearch::Ask(Toolkit& tk, TextView& view, SearchWay way) {
  const std::optional<std::u32string> typed = AskOnKeyLine(
      tk, way == SearchWay::Forward ? view::kSearchForward : view::kSearchBackward,
      view::kSearchMaxChars);
  if (!typed) {
    return SearchOutcome::Unchanged;
  }
  std::u32string chars = *typed;
  if (chars.empty()) {
    if (lastTyped_.empty()) {
      return SearchOutcome::Unchanged;
    }
    chars = lastTyped_;
  }
  return Run(tk, view, chars, way);
}

SearchOutcome ViewSearch::Repeat(Toolkit& tk, TextView& view, bool reverse) {
  if (lastTyped_.empty()) {
    return SearchOutcome::Unchanged;
  }
  SearchWay way = lastWay_;
  if (reverse) {
    way = way == SearchWay::Forward ? SearchWay::Backward : SearchWay::Forward;
  }
  const std::u32string typed = lastTyped_;
  const SearchWay kept = lastWay_;
  const SearchOutcome outcome = Run(tk, view, typed, way);
  lastWay_ = kept;  // N searches the other way without turning n round
  return outcome;
}

SearchOutcome ViewSearch::Run(Toolkit& tk, TextView& view, const std::u32string& typed,
                              SearchWay way) {
  TextSource& text = view.window.source();
  std::expected<FindPattern, std::string> made = FindPattern::Make(typed, text.Encoding());
  // A bad pattern returns before anything is stored, so n still repeats the earlier one.
  if (!made) {
    tk.Beep(BeepKind::Error);
    ShowOnKeyLine(tk, std::string(view::kBadPattern) + made.error());
    return SearchOutcome::NotFound;
  }
  const FindPattern& pattern = *made;
  // The current match, while it belongs to this pattern and is on screen.
  std::optional<TextView::MatchSpan> current;
  if (pattern_ && lastTyped_ == typed && view.currentMatch &&
      view.Shows(view.currentMatch->at, std::max<uint64_t>(view.currentMatch->length, 1))) {
    current = view.currentMatch;
  }
  ScanMeter meter(tk);
  SearchResult found;
  if (way == SearchWay::Forward) {
    // With a current match at 100, a plain text searches on from 101 and an expression's match of
    // length 5 from 105. An empty match goes on from the first line start at or after 101, as
    // searching from 100 would find it again.
    uint64_t from = 0;
    if (current && current->length == 0) {
      // An empty match stands for its line.
      const LineResult next = LineStartFrom(text, current->at + 1);
      from = next.end == ScanEnd::Found ? next.at : text.Size();
    } else if (current) {
      // Past the current match (a plain text's next may overlap it).
      from = current->at + (pattern.IsPlain() ? 1 : current->length);
    } else {
      const LineResult next = LineStartFrom(text, view.topLine + 1);
      from = next.end == ScanEnd::Found ? next.at : text.Size();
    }
    found = FindForward(text, pattern, from, std::ref(meter));
  } else {
    found = FindBackward(text, pattern, current ? current->at : view.topLine, std::ref(meter));
  }
  if (found.end == ScanEnd::Stopped) {
    return SearchOutcome::Unchanged;
  }
  // Must come before lastTyped_ is overwritten, or a new pattern would look like the old one and
  // keep its match.
  if (!pattern_ || lastTyped_ != typed) {
    view.currentMatch.reset();
  }
  lastTyped_ = typed;
  lastWay_ = way;
  pattern_.emplace(std::move(*made));
  view.marked = &*pattern_;
  // The pattern is stored by now, so n can try it again after a miss; a current match of the same
  // pattern stays.
  if (found.end == ScanEnd::NotFound) {
    tk.Beep(BeepKind::Error);
    ShowOnKeyLine(tk, view::kNotFound);
    return SearchOutcome::NotFound;
  }
  view.currentMatch = TextView::MatchSpan{found.at, found.length};
  if (!view.singleScreen && !view.Shows(found.at, std::max<uint64_t>(found.length, 1))) {
    view.PlaceLine(LineStartOf(text, found.at), std::nullopt);
  }
  return SearchOutcome::Repaint;
}

}  // namespace corv
