// Applying the mouse pointer's look.
#include "settings/mouse_pointer.h"

namespace corv {

// Turns the record's pointer mode into a text pointer definition and hands it to the mouse driver;
// without a mouse it does nothing.
void ApplyMousePointer(Toolkit& tk) {
  if (!tk.mousePresent) {
    return;
  }
  const SettingsRecord& s = tk.settings();
  TextPointer pointer;
  switch (s.mousePointerMode()) {
    case 1:
      pointer.kind = TextPointer::Kind::Software;
      // The driver ANDs the cell with the first mask and XORs the second: 1F41 becomes 1741, then
      // 6041, so the character stays and the colours flip.
      pointer.screenMask = 0x77FF;
      pointer.pointerMask = 0x7700;
      break;
    case 2:
      pointer.kind = TextPointer::Kind::Hardware;
      pointer.startLine = 0;
      pointer.endLine = 7;
      break;
    default:  // 0, and any value no screen sets
      pointer.kind = TextPointer::Kind::Software;
      pointer.screenMask = 0x0000;
      // The zero screen mask wipes the cell, leaving this word alone: attribute 70 with character
      // 04 gives 7004.
      pointer.pointerMask = static_cast<uint16_t>(s.mousePointerAttr() << 8 | s.mousePointerChar());
      break;
  }
  tk.pc().mouse.DefineTextPointer(pointer);
}

}  // namespace corv
