// The viewer's run: its screen, the key line, the key and mouse loop, and
// leaving back to the file list.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/file_encoding.h"
#include "platform/dos/dos_file.h"
#include "screen/large_screen.h"
#include "screen/screen_keeper.h"
#include "screen/toolkit.h"
#include "screen/mouse_pace.h"
#include "viewer/file_follow.h"
#include "viewer/file_text_source.h"
#include "viewer/key_line.h"
#include "viewer/long_paint.h"
#include "viewer/pager_keys.h"
#include "viewer/text_view.h"
#include "viewer/view_go_to.h"
#include "viewer/view_search.h"
#include "viewer/view_layout.h"
#include "viewer/viewer.h"

namespace corv {
namespace {

constexpr Rect kWholeScreen{0, 0, kScreenRows - 1, kScreenCols - 1};
constexpr uint8_t kVScan = 0x2F, kF2Scan = scan::kF1 + 1;
// The keys the viewer adds, by their characters.
constexpr uint8_t kSearchForwardKey = '/', kSearchBackwardKey = '?', kNextKey = 'n',
                  kPreviousKey = 'N', kGoToKey = 'g', kPositionKey = '=';

// The pointer is held on the key line, wherever the screen's size puts it.
Rect PointerArea(const view::Geometry& screen) {
  return Rect{screen.KeyLineRow(), view::kPointerFirstCol, screen.KeyLineRow(),
              view::kPointerLastCol};
}

view::Target TargetAt(int col) {
  for (const view::KeyLineTarget& t : view::kTargets) {
    if (col >= t.firstCol && col <= t.lastCol) {
      return t.target;
    }
  }
  return view::Target::None;
}

class ViewLoop {
 public:
  ViewLoop(Toolkit& tk, TextView& view, std::string_view name, std::string_view hostName,
           ViewExtras& extras, LargeScreen& large, TextFollow* follow)
      : tk_(tk),
        view_(view),
        name_(name),
        hostName_(hostName),
        extras_(extras),
        large_(large),
        follow_(follow) {}

  void Run() {
    for (;;) {
      tk_.ReadMouse();
      Next next = Next::Paint;
      if (large_.FollowDisplay()) {
        next = Resized();
      } else if (tk_.mousePresent && tk_.anyButton != 0) {
        KeyLineBack();
        next = OnMouse() ? Next::Paint : Next::Leave;
      } else if (tk_.PeekKey()) {
        KeyLineBack();
        next = OnKey(tk_.ReadKey());
      } else {
        tk_.pc().WaitForInput();
        continue;
      }
      if (next == Next::Leave || (next == Next::Paint && !view_.singleScreen && !AfterMove())) {
        return;
      }
    }
  }

 private:
  // What the loop does after a key or a click: paint the view (a single
  // screen is repainted only by the keys that change it, themselves),
  // leave it as it is (row 24 shows a message), or leave the viewer.
  enum class Next : uint8_t { Paint, Keep, Leave };

  // The screen took a new size: the key line and the text painted again
  // at it, from the same top line. A single screen is decided again, as
  // the first paint decided it.
  Next Resized() {
    view_.FollowScreenSize();
    tk_.SetMouseArea(PointerArea(view_.Screen()));
    tk_.MovePointerTo(view_.Screen().KeyLineRow(), view::kPointerStartCol);
    ViewKeyLine(tk_, name_);
    rowTaken_ = false;
    view_.ClearText();
    view_.endState = EndState::TextBelow;
    if (!view_.singleScreen) {
      return Next::Paint;
    }
    view_.ViewHome();
    view_.ViewPaint();
    if (view_.paintStopped) {
      return Next::Leave;
    }
    view_.singleScreen = view_.paintReachedEnd;
    view_.endState = EndState::TextBelow;
    KeepKeyLine();
    return Next::Keep;
  }

  // A message or a prompt on row 24 lasts until the next key or click.
  void KeyLineBack() {
    if (rowTaken_) {
      ViewKeyLine(tk_, name_);
      rowTaken_ = false;
    }
  }

  // A long line low on the screen runs on into the key line's row; the key
  // line is drawn again over it, also when the paint ended with the data
  // before filling the screen.
  void KeepKeyLine() {
    if (view_.rowsPainted == view_.Screen().TextRows() || view_.paintReachedKeyLine) {
      ViewKeyLine(tk_, name_);
    }
  }

  // False when Esc stopped a paint held up by a very long line.
  bool Paint() {
    view_.ViewPaint();
    if (view_.paintStopped) {
      return false;
    }
    KeepKeyLine();
    return true;
  }

  // The new view; near the end of the data it is made the end's view.
  // False to leave the viewer.
  bool AfterMove() {
    if (!Paint()) {
      return false;
    }
    if ((view_.paintReachedEnd || view_.endState != EndState::TextBelow) &&
        view_.rowsPainted <= view::kAutoEndRows) {
      view_.ViewEnd();
      return Paint();
    }
    return true;
  }

  // A single screen painted again by a key that changed how it shows.
  Next RepaintSingle() {
    view_.RepaintSingleScreen();
    if (view_.paintStopped) {
      return Next::Leave;
    }
    KeepKeyLine();
    return Next::Keep;
  }

  // After a search or a go to: the key line back, and the view painted
  // when it changed.
  Next AfterSearch(SearchOutcome outcome) {
    if (outcome == SearchOutcome::NotFound) {
      rowTaken_ = true;
      return Next::Keep;
    }
    ViewKeyLine(tk_, name_);
    if (outcome == SearchOutcome::Unchanged) {
      return Next::Keep;
    }
    return view_.singleScreen ? RepaintSingle() : Next::Paint;
  }

  Next Sideways(int columns) {
    const int shift = std::clamp(view_.shift + columns, 0, view::kMaxShift);
    if (shift == view_.shift) {
      return Next::Keep;
    }
    view_.shift = shift;
    return PaintRowsAnew();
  }

  // Every row is painted anew (from its own column, or cut differently).
  Next PaintRowsAnew() {
    if (view_.singleScreen) {
      return RepaintSingle();
    }
    view_.ClearText();
    return Next::Paint;
  }

  // The keys the viewer adds to the ones of its key line; nothing for any
  // other key.
  std::optional<Next> OnAddedKey(Key key) {
    switch (key.ch) {
      case kSearchForwardKey: return AfterSearch(search_.Ask(tk_, view_, SearchWay::Forward));
      case kSearchBackwardKey: return AfterSearch(search_.Ask(tk_, view_, SearchWay::Backward));
      case kNextKey: return AfterSearch(search_.Repeat(tk_, view_, false));
      case kPreviousKey: return AfterSearch(search_.Repeat(tk_, view_, true));
      case kGoToKey: {
        const bool placed = AskGoTo(tk_, view_);
        ViewKeyLine(tk_, name_);
        return placed ? Next::Paint : Next::Keep;
      }
      case kPositionKey:
        ShowPosition(tk_, view_, hostName_);
        rowTaken_ = true;
        return Next::Keep;
      default: break;
    }
    if (const std::optional<view::PagerMove> move = view::PagerMoveOf(key.ch)) {
      return OnPagerKey(*move);
    }
    if (key.ch == 0 || key.ch == '4' || key.ch == '6') {
      switch (key.scan) {
        case scan::kLeft: return Sideways(-view::kShiftStep);
        case scan::kRight: return Sideways(view::kShiftStep);
        default: break;
      }
    }
    return std::nullopt;
  }

  // A pager key: the moves act as the keys of the key line do (not on a
  // single screen); q leaves as Esc does.
  Next OnPagerKey(view::PagerMove move) {
    switch (move) {
      case view::PagerMove::Leave: return Next::Leave;
      case view::PagerMove::ChopLines: return ChopLines();
      case view::PagerMove::Follow: return Follow();
      default: break;
    }
    if (view_.singleScreen) {
      return Next::Keep;
    }
    switch (move) {
      case view::PagerMove::PageDown: PageDown(); break;
      case view::PagerMove::PageUp: view_.ViewPageUp(); break;
      case view::PagerMove::LineDown: view_.ViewLineDown(); break;
      case view::PagerMove::LineUp: LineUp(); break;
      case view::PagerMove::End: End(); break;
      default: break;
    }
    return Next::Paint;
  }

  // F: the end of the file, and the lines written to it shown as they
  // come, until Esc or q (other keys are dropped); a file cut shorter or
  // replaced under its name is read again from its start. A text that
  // cannot grow takes no F.
  Next Follow() {
    if (follow_ == nullptr) {
      return Next::Keep;
    }
    follow_->Start();
    view_.singleScreen = false;  // what fits now may not once it grows
    std::string_view note = view::kFollowing;
    bool toEnd = true;
    for (;;) {
      if (toEnd) {
        // A text that fits the screen shows from its start; a longer one
        // from where End puts it.
        view_.ReadAgain();
        view_.ViewHome();
        view_.ViewPaint();
        if (!view_.paintReachedEnd) {
          view_.ViewEnd();
        }
        if (!Paint()) {
          return Next::Leave;
        }
        ShowOnKeyLine(tk_, note);
        toEnd = false;
      }
      while (tk_.PeekKey()) {
        const Key key = tk_.ReadKey();
        if (key.ch == keys::kEsc.ch || key.ch == 'q' || key.ch == 'Q') {
          ViewKeyLine(tk_, name_);
          return Next::Keep;
        }
      }
      if (large_.FollowDisplay()) {
        view_.FollowScreenSize();
        tk_.SetMouseArea(PointerArea(view_.Screen()));
        tk_.MovePointerTo(view_.Screen().KeyLineRow(), view::kPointerStartCol);
        toEnd = true;
      }
      switch (follow_->Look()) {
        case FollowChange::Grew: toEnd = true; break;
        case FollowChange::ReadAgain:
          note = view::kFollowReadAgain;
          toEnd = true;
          break;
        case FollowChange::None: break;
      }
      if (!toEnd) {
        tk_.pc().WaitForInput(view::kFollowLookHundredths);
      }
    }
  }

  // Long lines between running on into the rows below and being cut at
  // the right edge with a mark.
  Next ChopLines() {
    view_.chopLines = !view_.chopLines;
    return PaintRowsAnew();
  }

  void Redraw(bool userBoxChars) {
    view_.showUserBoxChars = userBoxChars;
    view_.ViewToggleLineEnds();
    view_.ViewToggleLineEnds();
  }

  // After V, F1 or F2: a single screen was repainted by the view itself,
  // any other view is painted after the move.
  Next Repainted() {
    if (view_.singleScreen) {
      if (view_.paintStopped) {
        return Next::Leave;
      }
      KeepKeyLine();
    }
    return Next::Paint;
  }

  void LineUp() {
    view_.ViewLineUp();
    if (view_.atStart) {
      view_.ViewHome();
    }
  }

  void PageDown() {
    if (view_.endState != EndState::DataEnded) {
      view_.ViewPageDown();
    }
  }

  void End() {
    if (extras_.ReadyForEnd(view_)) {
      view_.ViewEnd();
    }
  }

  Next OnKey(Key key) {
    if (key.ch == keys::kEsc.ch) {
      return Next::Leave;
    }
    if (extras_.OnKey(key, view_)) {
      ViewKeyLine(tk_, name_);  // a window of the key may have covered it
      return view_.singleScreen ? Next::Keep : Next::Paint;
    }
    if (const std::optional<Next> next = OnAddedKey(key)) {
      return *next;
    }
    switch (key.scan) {
      case kVScan: view_.ViewToggleLineEnds(); return Repainted();
      case scan::kF1: Redraw(false); return Repainted();
      case kF2Scan: Redraw(true); return Repainted();
      default: break;
    }
    if (view_.singleScreen) {
      return Next::Paint;
    }
    switch (key.scan) {
      case scan::kPageDown: PageDown(); break;
      case scan::kPageUp: view_.ViewPageUp(); break;
      case scan::kHome: view_.ViewHome(); break;
      case scan::kDown: view_.ViewLineDown(); break;
      case scan::kUp: LineUp(); break;
      case scan::kEnd: End(); break;
      default: break;
    }
    return Next::Paint;
  }

  void Pace(int paces) {
    for (int i = 0; i < paces; ++i) {
      MousePace(tk_);
    }
  }

  // False to leave the viewer. The Esc box and the blank columns act once
  // the button is up; the other targets act while it is down, again on
  // every pass, so holding the button keeps moving.
  bool OnMouse() {
    if ((tk_.rightButton & 1) != 0) {
      tk_.WaitButtonsReleased();
      return false;
    }
    const view::Target target = tk_.leftButton != 0 ? TargetAt(tk_.MouseCol()) : view::Target::None;
    if (target == view::Target::Esc) {
      tk_.WaitButtonsReleased();
      return false;
    }
    if (target == view::Target::None || view_.singleScreen) {
      tk_.WaitButtonsReleased();
      return true;
    }
    const bool atEnd = view_.endState == EndState::DataEnded;
    switch (target) {
      case view::Target::PageUp:
        Pace(view::kPacesPerPage);
        view_.ViewPageUp();
        break;
      case view::Target::PageDown:
        if (!atEnd) {
          Pace(view::kPacesPerPage);
          view_.ViewPageDown();
        }
        break;
      case view::Target::LineUp:
        LineUp();
        Pace(1);
        break;
      case view::Target::LineDown:
        if (!atEnd) {
          view_.ViewLineDown();
          Pace(1);
        }
        break;
      case view::Target::Home: view_.ViewHome(); break;
      case view::Target::End: End(); break;
      default: break;
    }
    // The next pass sees whether the button is still down; a step that
    // did nothing waits a moment for the mouse instead of spinning.
    const bool moved = !(atEnd && (target == view::Target::PageDown ||
                                   target == view::Target::LineDown));
    tk_.pc().WaitForInput(moved ? 0 : 1);
    return true;
  }

  Toolkit& tk_;
  TextView& view_;
  std::string_view name_;
  std::string_view hostName_;
  ViewSearch search_;
  bool rowTaken_ = false;  // row 24 shows a message instead of the key line
  ViewExtras& extras_;
  LargeScreen& large_;
  TextFollow* follow_;  // none for a text that cannot grow
};

// The file's own name on the host, in CP437 for the screen.
std::string HostNameShown(Dos& dos, std::string_view name) {
  const DosResult<std::string> host = dos.HostNameOf(name);
  if (!host) {
    return std::string(name);
  }
  return Cp437TextOfUtf8(*host);
}

// The viewer over a text known to hold something; `hostName` is what `=`
// names it by.
void ViewOpenText(Toolkit& tk, TextSource& text, std::string_view name,
                  std::string_view hostName, ViewExtras& extras, LargeScreen& large,
                  TextFollow* follow = nullptr) {
  TextView view(tk, text);
  view.endState = EndState::TextBelow;
  view.ViewHome();
  view.whileLong = LongPaintLook(tk, view);
  view.ViewPaint();
  if (view.paintStopped) {
    return;
  }
  if (view.lineCount <= view.Screen().TextRows()) {
    view.singleScreen = true;
    view.endState = EndState::TextBelow;
  }
  ViewKeyLine(tk, name);
  ViewLoop(tk, view, name, hostName, extras, large, follow).Run();
}

// Says so for two seconds.
void EmptyFileMessage(Toolkit& tk) {
  ScreenKeeper keep(tk);
  WriteIn(tk, view::kEmptyRow, view::kEmptyCol, tk.settings().NORMAL(), view::kEmptyFile);
  tk.Beep(BeepKind::Error);
  for (int i = 0; i < view::kEmptyPauses; ++i) {
    tk.Delay(view::kEmptyPauseHundredths);
  }
}

// The viewer's screen for `body` (handed the large screen it runs on),
// with the key line naming `name`; on leaving, the screen, the cursor and
// the mouse limits are put back.
template <class Body>
void OnViewScreen(Toolkit& tk, std::string_view name, Body body) {
  {
    ScreenKeeper keep(tk);
    if (!tk.OpenWindow(kWholeScreen, tk.settings().NORMAL())) {
      return;
    }
    {
      LargeScreen large(tk, tk.settings().NORMAL());
      const view::Geometry screen = view::GeometryOf(tk.pc().screen);
      tk.SetMouseArea(PointerArea(screen));
      tk.MovePointerTo(screen.KeyLineRow(), view::kPointerStartCol);
      ViewKeyLine(tk, name);
      body(large);
    }
    tk.CloseWindow();
  }
  tk.MouseFileArea();
  tk.CursorToPointer();
  tk.MovePointer();
}

}  // namespace

void ViewFile(Toolkit& tk, Dos& dos, std::string_view name) {
  OnViewScreen(tk, name, [&](LargeScreen& large) {
    // The size first: an empty file is said so; one that cannot be opened
    // is left without a word.
    std::optional<uint64_t> size;
    if (DosResult<DosFile> probe = DosFile::Open(dos, name, OpenMode::Read)) {
      if (const DosResult<uint64_t> end = dos.Seek(probe->handle(), 0, SeekFrom::End)) {
        size = *end;
      }
    }
    if (size && *size == 0) {
      EmptyFileMessage(tk);
    } else if (size) {
      if (DosResult<DosFile> file = DosFile::Open(dos, name, OpenMode::Read)) {
        FileTextSource text(dos, file->handle(), FileTextEncoding(dos, name));
        FileFollow follow(dos, name, text);
        ViewExtras none;
        ViewOpenText(tk, text, name, HostNameShown(dos, name), none, large, &follow);
      }
    }
  });
}

void ViewText(Toolkit& tk, TextSource& text, std::string_view name, ViewExtras& extras) {
  const std::string shown =
      extras.KeyLinePrefix().empty() ? std::string(name)
                                     : std::string(extras.KeyLinePrefix()) + " " + std::string(name);
  OnViewScreen(tk, shown, [&](LargeScreen& large) {
    std::array<uint8_t, 1> first{};
    if (text.ReadAt(0, first) == 0) {
      EmptyFileMessage(tk);
    } else {
      ViewOpenText(tk, text, shown, name, extras, large);
    }
  });
}

}  // namespace corv
