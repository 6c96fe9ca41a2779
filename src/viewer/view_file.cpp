// The viewer's run: its screen, the key line, the key and mouse loop, and
// leaving back to the file list.
#include <array>
#include <string>
#include <string_view>

#include "platform/file_encoding.h"
#include "platform/dos/dos_file.h"
#include "screen/screen_keeper.h"
#include "screen/toolkit.h"
#include "screen/mouse_pace.h"
#include "viewer/file_text_source.h"
#include "viewer/text_view.h"
#include "viewer/view_layout.h"
#include "viewer/viewer.h"

namespace corv {
namespace {

constexpr Rect kWholeScreen{0, 0, kScreenRows - 1, kScreenCols - 1};
constexpr Rect kKeyLine{view::kKeyLineRow, 0, view::kKeyLineRow, kScreenCols - 1};
constexpr uint8_t kVScan = 0x2F, kF2Scan = scan::kF1 + 1;

// The name in the file-list cell at the cursor: its cells up to the first blank.
std::string NameAtCursor(const Toolkit& tk) {
  std::string name;
  for (int i = 0; i < view::kNameCells && tk.cursorCol + i < kScreenCols; ++i) {
    const uint8_t ch = tk.pc().screen.At(tk.cursorRow, tk.cursorCol + i).ch;
    if (ch <= ' ') {
      break;
    }
    name += static_cast<char>(ch);
  }
  return name;
}

void ViewKeyLine(Toolkit& tk, std::string_view name) {
  ScreenKeeper keep(tk);
  const SettingsRecord& s = tk.settings();
  ClearArea(tk, kKeyLine, s.MARK());
  // The legend's blanks let the key line's colour show through.
  tk.skipSpaces = true;
  WriteIn(tk, view::kKeyLineRow, view::kLegendCol, s.HIGHLITE(), view::kLegend);
  tk.skipSpaces = false;
  WritePlain(tk, view::kKeyLineRow, view::kNameCol, s.MARK(), name);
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
  ViewLoop(Toolkit& tk, TextView& view, std::string_view name, ViewExtras& extras)
      : tk_(tk), view_(view), name_(name), extras_(extras) {}

  void Run() {
    for (;;) {
      tk_.ReadMouse();
      if (tk_.mousePresent && tk_.anyButton != 0) {
        if (!OnMouse()) {
          return;
        }
      } else if (tk_.PeekKey()) {
        if (!OnKey(tk_.ReadKey())) {
          return;
        }
      } else {
        tk_.pc().WaitForInput();
        continue;
      }
      // A single screen is repainted only by V, F1 and F2, themselves.
      if (!view_.singleScreen) {
        AfterMove();
      }
    }
  }

 private:
  // A long line low on the screen runs on into the key line's row; the key
  // line is drawn again over it, also when the paint ended with the data
  // before filling the screen.
  void KeepKeyLine() {
    if (view_.rowsPainted == view::kTextRows || view_.paintReachedKeyLine) {
      ViewKeyLine(tk_, name_);
    }
  }

  void Paint() {
    view_.ViewPaint();
    KeepKeyLine();
  }

  // The new view; near the end of the data it is made the end's view.
  void AfterMove() {
    Paint();
    if ((view_.paintReachedEnd || view_.endState != 0) &&
        view_.rowsPainted <= view::kAutoEndRows) {
      view_.ViewEnd();
      Paint();
    }
  }

  void Redraw(bool userBoxChars) {
    view_.showUserBoxChars = userBoxChars;
    view_.ViewToggleLineEnds();
    view_.ViewToggleLineEnds();
  }

  // After V, F1 or F2: a single screen was repainted by the view itself,
  // any other view is painted after the move.
  bool Repainted() {
    if (view_.singleScreen) {
      KeepKeyLine();
    }
    return true;
  }

  void End() {
    if (extras_.ReadyForEnd(view_)) {
      view_.ViewEnd();
    }
  }

  void LineUp() {
    view_.ViewLineUp();
    if (view_.atStart) {
      view_.ViewHome();
    }
  }

  // False to leave the viewer.
  bool OnKey(Key key) {
    if (key.ch == keys::kEsc.ch) {
      return false;
    }
    if (extras_.OnKey(key, view_)) {
      ViewKeyLine(tk_, name_);  // a window of the key may have covered it
      return Repainted();
    }
    switch (key.scan) {
      case kVScan: view_.ViewToggleLineEnds(); return Repainted();
      case scan::kF1: Redraw(false); return Repainted();
      case kF2Scan: Redraw(true); return Repainted();
      default: break;
    }
    if (view_.singleScreen) {
      return true;
    }
    switch (key.scan) {
      case scan::kPageDown:
        if (view_.endState != 1) {
          view_.ViewPageDown();
        }
        break;
      case scan::kPageUp: view_.ViewPageUp(); break;
      case scan::kHome: view_.ViewHome(); break;
      case scan::kDown: view_.ViewLineDown(); break;
      case scan::kUp: LineUp(); break;
      case scan::kEnd: End(); break;
      default: break;
    }
    return true;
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
    const bool atEnd = view_.endState == 1;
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
  ViewExtras& extras_;
};

// The viewer over a text known to hold something.
void ViewOpenText(Toolkit& tk, TextSource& text, std::string_view name, ViewExtras& extras) {
  TextView view(tk, text);
  view.endState = 0;
  view.ViewHome();
  view.ViewPaint();
  if (view.lineCount <= view::kTextRows) {
    view.singleScreen = true;
    view.endState = 0;
  }
  ViewKeyLine(tk, name);
  ViewLoop(tk, view, name, extras).Run();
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

// The viewer's screen for `body`, with the key line naming `name`; on
// leaving the screen, the cursor and the mouse limits are put back.
template <class Body>
void OnViewScreen(Toolkit& tk, std::string_view name, Body body) {
  {
    ScreenKeeper keep(tk);
    if (!tk.OpenWindow(kWholeScreen, tk.settings().NORMAL())) {
      return;
    }
    tk.SetMouseArea(view::kPointerArea);
    tk.MovePointerTo(view::kKeyLineRow, view::kPointerStartCol);
    ViewKeyLine(tk, name);
    body();
    tk.CloseWindow();
  }
  tk.MouseFileArea();
  tk.CursorToPointer();
  tk.MovePointer();
}

}  // namespace

void ViewFile(Toolkit& tk, Dos& dos) {
  const std::string name = NameAtCursor(tk);
  OnViewScreen(tk, name, [&] {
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
        ViewExtras none;
        ViewOpenText(tk, text, name, none);
      }
    }
  });
}

void ViewText(Toolkit& tk, TextSource& text, std::string_view name, ViewExtras& extras) {
  const std::string shown =
      extras.KeyLinePrefix().empty() ? std::string(name)
                                     : std::string(extras.KeyLinePrefix()) + " " + std::string(name);
  OnViewScreen(tk, shown, [&] {
    std::array<uint8_t, 1> first{};
    if (text.ReadAt(0, first) == 0) {
      EmptyFileMessage(tk);
    } else {
      ViewOpenText(tk, text, shown, extras);
    }
  });
}

}  // namespace corv
