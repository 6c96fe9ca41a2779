// The box-character editor and the user-defined sample box.
#include "settings/box_char_editor.h"

#include <array>
#include <string>

#include "record/box_char_map.h"
#include "screen/entry_buffer.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

constexpr Rect kEditorBox{12, 5, 17, 50};
constexpr int kPromptRow = 13, kPromptCol = 7, kToRow = 15, kToCol = 24;
constexpr int kShownCol = 30, kOtherSecondRow = 14;
constexpr std::string_view kPrompt = "Change IBM Character", kTo = "to:";
constexpr std::string_view kOther = "Other characters", kOtherSecond = "       above 127";
constexpr size_t kOtherSlot = kBoxSlots - 1;

// The sample, by slot numbers from 1; 0 is a blank.
constexpr int kSampleRow = 9, kSampleCol = 44, kOtherSampleRow = 15;
constexpr std::array<std::array<uint8_t, 5>, 5> kSampleSlots{{
    {1, 7, 10, 7, 2},
    {6, 0, 6, 0, 6},
    {8, 7, 5, 7, 9},
    {6, 0, 6, 0, 6},
    {3, 7, 11, 7, 4},
}};

}  // namespace

// Each round shows the character a slot replaces on the prompt row and its present replacement
// after "to:", then edits that replacement in place. Every way out of the loop reaches the
// CloseWindow below, so the saved window is always taken off the stack again.
void BoxCharEditor(Toolkit& tk) {
  SettingsRecord& s = tk.settings();
  ScreenKeeper keep(tk);
  if (!tk.OpenWindow(kEditorBox, s.NORMAL())) {
    return;
  }
  tk.DrawFrame();
  WriteIn(tk, kPromptRow, kPromptCol, s.NORMAL(), kPrompt);
  WriteIn(tk, kToRow, kToCol, s.NORMAL(), kTo);
  tk.ShowTextCursor();
  const auto slots = s.boxChars();
  for (size_t slot = 0; slot < kBoxSlots; ++slot) {
    // The last slot has a two-row label instead of a single character. Nothing has to erase it,
    // because the loop ends with this slot.
    if (slot == kOtherSlot) {
      WritePlain(tk, kPromptRow, kShownCol, s.NORMAL(), kOther);
      WritePlain(tk, kOtherSecondRow, kShownCol, s.NORMAL(), kOtherSecond);
    } else {
      WritePlain(tk, kPromptRow, kShownCol, s.NORMAL(),
                 std::string(1, static_cast<char>(kBoxSlotChars[slot][0])));
    }
    WritePlain(tk, kToRow, kShownCol, s.NORMAL(), std::string(1, static_cast<char>(slots[slot])));
    // The entry works from the toolkit's shared state, so window, colour and cursor are set anew
    // for each slot, with the cursor on the character just shown.
    tk.SetWindow(kEditorBox);
    tk.textAttr = s.NORMAL();
    tk.MoveTo(kToRow, kShownCol);
    tk.SetCursor();
    EntryBuffer entry(1);
    tk.LineEntry(entry);
    if (entry.Abandoned()) {
      break;
    }
    if (!entry.Text().empty()) {
      // slots is a view of the settings record, so the change takes effect at once and a later Esc
      // does not undo it. The test above also keeps [0] off an empty text.
      slots[slot] = static_cast<uint8_t>(entry.Text()[0]);
    }
  }
  tk.CloseWindow();
  tk.HideTextCursor();
}

void DrawUserBoxSample(Toolkit& tk) {
  SettingsRecord& s = tk.settings();
  const auto slots = s.boxChars();
  ScreenKeeper keep(tk);
  for (size_t r = 0; r < kSampleSlots.size(); ++r) {
    std::string row;
    for (const uint8_t slot : kSampleSlots[r]) {
      // The table counts slots from 1 and the record from 0: the top row 1, 7, 10, 7, 2 reads
      // slots[0], [6], [9], [6] and [1].
      row += slot == 0 ? ' ' : static_cast<char>(slots[slot - 1]);
    }
    WritePlain(tk, kSampleRow + static_cast<int>(r), kSampleCol, s.MARK(), row);
  }
  WritePlain(tk, kOtherSampleRow, kSampleCol, s.MARK(),
             std::string(5, static_cast<char>(slots[kOtherSlot])));
}

}  // namespace corv
