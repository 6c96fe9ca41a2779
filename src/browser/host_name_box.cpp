// Alt-N's box with the host name of the entry under the bar.
#include "browser/host_name_box.h"

#include "browser/list_cells.h"
#include "platform/text/utf8_text.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

// Takes the name in the slot at the cursor, asks DOS for the host name behind it, and shows that
// in a window until a key or button ends the wait.
constexpr std::string_view kCut = "...";

}  // namespace

std::string HostNameShown(std::string_view hostName) {
  const std::string shown = Cp437ScreenTextOfUtf8(hostName);
  if (shown.size() <= kHostNameRoom) {
    return shown;
  }
  // With 76 cells and a 3-character cut, 73 remain: the tail gets 73 / 2 = 36 and the head the odd
  // one, 37, so the result fills the row exactly.
  const size_t tail = (kHostNameRoom - kCut.size()) / 2;
  const size_t head = kHostNameRoom - kCut.size() - tail;
  return shown.substr(0, head) + std::string(kCut) + shown.substr(shown.size() - tail);
}

void ShowHostName(BrowserContext& ctx) {
  Toolkit& tk = ctx.tk;
  ReadSlotName(tk, ctx.run);
  const std::string name(ctx.run.CurrentName());
  // These names become a failure without asking DOS, so they share the beep below with a lookup
  // that fails.
  const DosResult<std::string> host =
      name.empty() || name == "." || name == ".." ? DosResult<std::string>(Fail(DosError::FileNotFound))
                                                  : ctx.dos.HostNameOf(name);
  if (!host) {
    tk.Beep(BeepKind::Error);
    return;
  }
  ScreenKeeper keep(tk);
  const Attr attr = ctx.settings().HIGHLITE();
  if (!tk.OpenWindow(kHostNameBox, attr)) {
    return;
  }
  tk.DrawFrame();
  WritePlain(tk, kHostNameRow, kHostNameCol, attr, HostNameShown(*host));
  if (tk.WaitKeyOrClick().ch == 0) {
    tk.WaitButtonsReleased();
  }
  tk.CloseWindow();
}

}  // namespace corv
