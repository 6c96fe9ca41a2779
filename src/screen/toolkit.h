// The screen and input toolkit: the screen state every screen of the program
// draws with (cursor, attribute, current window), the window stack, the
// keyboard, line entry, beeps and delays, the mouse, and the on-screen
// number, date and time fields. The program object owns one Toolkit and
// hands it by reference to every subsystem.
//
// The state is public on purpose: screens set `cursorRow`, `cursorCol`,
// `textAttr` and the window edges, then call the operations, which read and
// leave their results there.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pc/cell.h"
#include "platform/pc/key.h"
#include "platform/pc/pc.h"
#include "platform/pc/text_screen.h"
#include "screen/byte_sink.h"
#include "screen/entry_buffer.h"
#include "screen/markup.h"
#include "screen/number_format.h"
#include "screen/number_output.h"
#include "screen/window_stack.h"
#include "record/settings_record.h"

namespace corv {

// 'a' to 'z' as 'A' to 'Z', every other byte as it is: menus and prompts
// compare letters after this mapping.
constexpr uint8_t UpperCase(uint8_t ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 'a' + 'A') : ch;
}

enum class BeepKind : uint8_t { Notice = 1, Error = 2 };

// Mouse units per text cell (the driver's virtual screen is 640 x 200).
inline constexpr int kMouseUnits = 8;

class Toolkit {
 public:
  Toolkit(Pc& pc, SettingsRecord& settings);
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  Pc& pc() { return pc_; }
  const Pc& pc() const { return pc_; }
  SettingsRecord& settings() { return settings_; }
  const SettingsRecord& settings() const { return settings_; }

  // ---------------------------------------------------------------- state
  int cursorRow = 0;  // 0 to 24; a row that became negative counts as 0
  int cursorCol = 0;  // 0 to 79
  int cellPos = 0;    // byte offset of the next cell: (row * 80 + col) * 2
  Attr textAttr = 0x07;
  int winLeft = 0, winTop = 0, winRight = kScreenCols - 1, winBottom = kScreenRows - 1;
  bool skipSpaces = false;          // WriteString leaves the cells under blanks alone
  bool putCellSkipsBlanks = false;  // PutCell does the same (the pointer editor's option)
  uint16_t videoSegment = 0xB800;   // 0xB000 on a monochrome screen

  // The pull-down colour, taken from MARK at every full pass of the main loop.
  Attr menuColour;
  // Which pull-down was last open and which neighbour it asks for (see
  // pull_down.h for the numbers).
  uint8_t menuSelect = 0;

  // Mouse state after the last reading, with `mouseReversed` applied.
  bool mousePresent = false;
  int mouseButtons = 0;
  int mouseX = 0, mouseY = 0;  // mouse units: column = mouseX / 8, row = mouseY / 8
  int leftButton = 0;
  int rightButton = 0;  // the driver's bits shifted down: 1 right, 2 or 3 with the middle
  int anyButton = 0;    // leftButton + rightButton
  int mouseXMin = 0, mouseXMax = 639, mouseYMin = 0, mouseYMax = 199;

  bool keyWaiting = false;  // set by PeekKey

  // Parameters of the number formatters, and the unpacked date and time.
  NumberFormat number;
  UnpackedDate unpacked;

  // ------------------------------------------------ screen output
  void DetectVideoSegment();
  void CellAt();     // cellPos from cursorRow, cursorCol
  void SetCursor();  // hardware cursor to cursorRow, cursorCol
  // Writes `ch` in textAttr at cellPos; cellPos + 2, cursorCol unchanged.
  void PutCell(uint8_t ch);
  // Writes a marked-up text from cellPos on (see markup.h); the hardware
  // cursor follows it. No wrap at column 79.
  void WriteString(std::string_view text);
  void ClearWindow();  // the current window blanked in textAttr
  void ClearScreen();  // the whole screen blanked in 0x07
  void HideTextCursor();
  void ShowTextCursor();
  void AdvanceCursor();  // one cell on, past column 79 to the next row
  void BackCursor();     // one cell back, not past (0, 0); hardware cursor stays

  // Shorthands for the usual sequences.
  void MoveTo(int row, int col);  // cursorRow, cursorCol, CellAt
  void WriteAt(int row, int col, std::string_view text);
  void SetWindow(Rect r);  // winTop, winLeft, winBottom, winRight
  Rect Window() const { return Rect{winTop, winLeft, winBottom, winRight}; }

  // ------------------------------------------------ windows
  // Saves the current window onto the stack and clears it in textAttr;
  // false, with nothing saved or cleared, when the stack is full.
  bool OpenWindow();
  // SetWindow(r), textAttr = fill, OpenWindow.
  bool OpenWindow(Rect r, Attr fill);
  // SetWindow(r) and saves it like OpenWindow, leaving what it shows.
  bool SaveWindow(Rect r);
  // Restores the most recent window; the current window becomes its
  // rectangle. Nothing when the stack is empty.
  void CloseWindow();
  // The double-line frame on the current window's border in textAttr;
  // the cursor ends on the bottom-left corner.
  void DrawFrame();
  // Re-colours row cursorRow from winLeft to winRight - 1; rows 0 to 4
  // (the menu bar and its frame) are never painted.
  void PaintBar(Attr attr);
  const WindowStack& windowStack() const { return windows_; }

  // ------------------------------------------------ keyboard
  Key ReadKey();   // waits
  bool PeekKey();  // sets and returns keyWaiting
  // A key, or {0, 0} when a mouse button is down (leftButton etc. as read).
  Key WaitKeyOrClick();
  void FlushKeys();  // drops up to 120 waiting keys
  // Edits one line at the cursor into `buffer`; `presetKey` is taken as if
  // typed first.
  void LineEntry(EntryBuffer& buffer, std::optional<uint8_t> presetKey = std::nullopt);
  // Notice 523 then 261 Hz, error 392 then 196 Hz, 0.1 s each; silent and
  // instant when soundOff is set.
  void Beep(BeepKind kind);
  // Waits `delayHundredths` on the DOS clock.
  void Delay(int delayHundredths);

  // ------------------------------------------------ mouse (all no-ops without a mouse)
  void ResetMouse();
  void ShowPointer();
  void HidePointer();
  void MovePointer();  // to mouseX, mouseY
  void
  SetMouseLimits();      // to mouseXMin..mouseXMax, mouseYMin..mouseYMax; pointer to (min + 8, min)
  void MouseFileArea();  // columns 1 to 78, rows 3 to 24
  void ReadMouse();
  void ReadPresses();  // presses since the last asking, as 0 or 1
  void PointerToCursor();
  void CursorToPointer();
  void WaitButtonsReleased();
  // Limits from a rectangle of cells (columns left..right, rows top..bottom).
  void SetMouseArea(Rect cells);
  void MovePointerTo(int row, int col);
  int MouseRow() const { return mouseY / kMouseUnits; }
  int MouseCol() const { return mouseX / kMouseUnits; }

  // ------------------------------------------------ numbers and dates on screen
  void NumberToScreen(uint16_t value);
  void NumberToScreenB(uint16_t value);
  // To the DOS display output, or with outputService 9 to `printer`.
  void NumberToOutput(uint16_t value, ByteSink printer);
  void NumberToPrinter(uint16_t value, ByteSink printer);
  void DateToScreen();
  void DateToPrinter(ByteSink printer);
  void TimeToScreen();
  void TimeToPrinter(ByteSink printer);
  void FileDateTime(FileStamp stamp);  // unpacks into `unpacked`

  // Hides the mouse pointer for the lifetime of a screen change (every
  // drawing that goes past the toolkit's own calls holds one).
  class PointerHidden {
   public:
    explicit PointerHidden(Toolkit& tk) : tk_(tk) { tk_.HidePointer(); }
    ~PointerHidden() { tk_.ShowPointer(); }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;

   private:
    Toolkit& tk_;
  };

 private:
  void StoreCell(uint8_t ch, Attr attr);  // at cellPos, no pointer hiding
  void ScreenField(uint16_t value, Places places);
  void DisplayOutput(uint8_t ch);  // the DOS display-output service
  void ApplyButtons(uint8_t driverBits);
  bool RightButtonDown();

  Pc& pc_;
  SettingsRecord& settings_;
  WindowStack windows_;
};

}  // namespace corv
