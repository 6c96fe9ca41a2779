// The viewer's / ? n N.
#include "viewer/view_search.h"

#include "screen/toolkit.h"
#include "viewer/text_source.h"
#include "viewer/key_line.h"
#include "viewer/line_seek.h"
#include "viewer/text_search.h"
#include "viewer/text_view.h"
#include "viewer/view_layout.h"

namespace corv {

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
  SearchPattern pattern(typed, text.Encoding());
  ScanMeter meter(tk);
  SearchResult found;
  if (way == SearchWay::Forward) {
    const LineResult next = LineStartFrom(text, view.topLine + 1);
    uint64_t from = next.end == ScanEnd::Found ? next.at : text.Size();
    const bool sameMatches = pattern_ && lastTyped_ == typed;
    if (sameMatches && lastMatch_ && *lastMatch_ >= view.topLine &&
        view.Shows(*lastMatch_, pattern.Length())) {
      from = std::max(from, *lastMatch_ + 1);
    }
    found = FindForward(text, pattern, from, std::ref(meter));
  } else {
    found = FindBackward(text, pattern, view.topLine, std::ref(meter));
  }
  if (found.end == ScanEnd::Stopped) {
    return SearchOutcome::Unchanged;
  }
  lastTyped_ = typed;
  lastWay_ = way;
  pattern_.emplace(pattern);
  view.marked = &*pattern_;
  if (found.end == ScanEnd::NotFound) {
    lastMatch_.reset();
    tk.Beep(BeepKind::Error);
    ShowOnKeyLine(tk, view::kNotFound);
    return SearchOutcome::NotFound;
  }
  lastMatch_ = found.at;
  if (!view.singleScreen && !view.Shows(found.at, pattern.Length())) {
    view.PlaceLine(LineStartOf(text, found.at), std::nullopt);
  }
  return SearchOutcome::Repaint;
}

}  // namespace corv
