// The line editor of every text and number prompt.
#include "screen/toolkit.h"

#include "platform/text/char_cells.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8_text.h"

namespace corv {

namespace {
constexpr uint8_t kEnter = 13, kEsc = 27, kBackspace = 8;

// Control characters that a prompt never takes: everything below 32 but
// Backspace, Enter, Esc and 26 (which DOS lets through as a character).
bool IgnoredControl(uint8_t ch) {
  return (ch >= 1 && ch <= 7) || (ch >= 9 && ch <= 12) || (ch >= 14 && ch <= 25);
}
}  // namespace

std::u32string EntryBuffer::Chars() const {
  std::u32string chars;
  const std::string_view text = Text();
  for (size_t i = 0; i < text.size(); ++i) {
    // An index beyond typed_, as when the buffer takes no typed characters, counts as 0 and so
    // falls back to the CP437 byte.
    const char32_t typed = i < typed_.size() ? typed_[i] : 0;
    chars += typed != 0 ? typed : Cp437ToUnicode(static_cast<uint8_t>(text[i]));
  }
  return chars;
}

void Toolkit::LineEntry(EntryBuffer& buffer, std::optional<uint8_t> presetKey) {
  auto bytes = buffer.Bytes();
  const int maximum = buffer.maximum();
  int count = 0;
  // With count at its maximum the two end bytes still fit: for a maximum of 8 the record has 12
  // bytes and they land at 10 and 11. An abandoned entry keeps its text too, so only the result
  // byte tells it apart from a finished one.
  auto finish = [&](uint8_t result) {
    bytes[2 + count] = kEnter;
    bytes[3 + count] = 0;
    bytes[1] = result;
  };

  for (;;) {
    Key key;
    if (presetKey) {
      if (RightButtonDown()) {
        return finish(EntryBuffer::kAbandoned);
      }
      const uint8_t preset = presetKey.value_or(0);
      key = Key{preset, ScanCodeOf(preset)};
      // The preset key is handled once, as if it had been typed; the next turn then waits for the
      // keyboard.
      presetKey.reset();
    } else {
      for (;;) {
        if (RightButtonDown()) {
          return finish(EntryBuffer::kAbandoned);
        }
        if (PeekKey()) {
          key = ReadKey();
          break;
        }
        pc_.WaitForInput();
      }
    }

    if (key.ch == kEnter) {
      return finish(static_cast<uint8_t>(count));
    }
    if (key.ch == kEsc) {
      return finish(EntryBuffer::kAbandoned);
    }
    if (key.ch == kBackspace || (key.ch == 0 && key.scan == scan::kLeft)) {
      if (count > 0) {
        --count;
        // The plain character path below does not touch this slot, so a typed character left here
        // would reappear in Chars() in place of the next one entered at this index.
        buffer.SetTyped(static_cast<size_t>(count), 0);
        BackCursor();
        SetCursor();
        CellAt();
        PutCell(' ');
        CellAt();
      }
      continue;
    }
    // Without room for typed characters in the buffer, the key falls through and is judged by its
    // ch alone.
    if (key.typed != 0 && buffer.TakesTypedChars()) {
      if (count < maximum) {
        bytes[2 + count] = kReplacementCp437;
        buffer.SetTyped(static_cast<size_t>(count), key.typed);
        ++count;
        // Shown as itself where the terminal gives it one cell.
        const Cell cell{kReplacementCp437, textAttr};
        // Each character advances the cursor by one column, so one of any other width is shown as
        // its replacement.
        if (CellsOf(key.typed) == 1) {
          pc_.screen.PutShown(cursorRow, cursorCol, cell, key.typed);
        } else {
          pc_.screen.Put(cursorRow, cursorCol, cell);
        }
        AdvanceCursor();
      }
      continue;
    }
    if (key.ch == 0 || IgnoredControl(key.ch)) {
      continue;
    }
    if (count < maximum) {
      bytes[2 + count] = key.ch;
      ++count;
      PutCell(key.ch);
      AdvanceCursor();
    }
  }
}

}  // namespace corv
