// A question typed into a box: the box saved, cleared and framed, the
// prompt, a line entry with the text cursor shown, and the box closed again.
#pragma once

#include <string_view>

#include "screen/entry_buffer.h"
#include "screen/screen_keeper.h"

namespace corv {

struct PromptBox {
  Rect box;
  int promptRow, promptCol;
  std::string_view prompt;
  int entryRow, entryCol;
};

// False, with nothing asked, when the box cannot be saved. The caller's
// cursor, colour and window are as they were afterwards.
inline bool AskInBox(Toolkit& tk, const PromptBox& p, Attr attr, EntryBuffer& entry) {
  ScreenKeeper keep(tk);
  if (!tk.OpenWindow(p.box, attr)) {
    return false;
  }
  tk.DrawFrame();
  WriteIn(tk, p.promptRow, p.promptCol, attr, p.prompt);
  tk.textAttr = attr;
  tk.MoveTo(p.entryRow, p.entryCol);
  tk.SetCursor();
  tk.ShowTextCursor();
  tk.LineEntry(entry);
  tk.HideTextCursor();
  tk.CloseWindow();
  return true;
}

}  // namespace corv
