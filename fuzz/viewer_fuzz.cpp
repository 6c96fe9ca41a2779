// The viewer: any file bytes and any key sequence. Whatever the file holds
// (any bytes, any line lengths, UTF-8 or not) and whatever is pressed, the
// viewer neither crashes nor hangs, and once left with Esc the screen, the
// cursor and the mouse limits are as they were.
//
// Input: a byte choosing how file text is read (auto, UTF-8, CP437),
// whether there is a mouse (4), whether the keys start with a search, its
// repeats, a go to and the position (8; the pattern and the go to's entry
// follow, each up to a zero byte, typed as UTF-8 so characters CP437 lacks
// come as themselves), and how long each busy keyboard check takes (bits 4
// and 5, in hundredths: the progress and the reading box show); two bytes
// of file length (little-endian), the file, then keys (see
// ScriptUserInput).
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "platform/dos/dos.h"
#include "platform/pc/headless_host.h"
#include "platform/pc/pc.h"
#include "platform/pc/screen_text.h"
#include "screen/toolkit.h"
#include "record/settings_record.h"
#include "support/temp_tree.h"
#include "viewer/viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corv;
  using namespace corv::fuzz;
  FuzzInput in(data, size);
  const uint8_t options = in.Byte();
  const size_t length = in.Word();
  const auto file = in.Take(length);

  TempTree tree;
  tree.File("A.TXT", std::string(file.begin(), file.end()));
  DosConfig config = tree.Config();
  static constexpr EncodingChoice kEncodings[] = {EncodingChoice::Auto, EncodingChoice::Utf8,
                                                  EncodingChoice::Cp437};
  config.textEncoding = kEncodings[options % 3];
  HeadlessHost host;
  host.SetMouseAttached((options & 4) != 0);
  SettingsRecord settings;
  Pc pc(host);
  Toolkit tk(pc, settings);
  tk.ResetMouse();
  Dos dos(config, host);
  host.SetBusyCheckHundredths((options >> 4) & 3);
  if ((options & 8) != 0) {
    const std::string pattern = in.Until(0);
    const std::string goTo = in.Until(0);
    host.Press(CharKey('/')).TypeText(pattern).Press("Enter");
    host.Press(CharKey('n')).Press(CharKey('N')).Press(CharKey('?')).Press("Enter");
    host.Press(CharKey('g')).TypeText(goTo).Press("Enter");
    host.Press(CharKey('=')).Press("Right").Press(CharKey('n')).Press("Left");
  }
  ScriptUserInput(in, host);
  for (int i = 0; i < 4; ++i) {
    host.Press("Esc");
  }

  // The list's first cell shows the file, the cursor on it, as the file
  // list leaves them when it opens the viewer.
  tk.textAttr = 0x1F;
  tk.WriteAt(5, 1, "A.TXT       ");
  tk.MoveTo(5, 1);
  tk.MouseFileArea();
  const std::string before = ScreenDump(pc.screen);
  const int xMin = tk.mouseXMin, xMax = tk.mouseXMax, yMin = tk.mouseYMin, yMax = tk.mouseYMax;
  try {
    ViewFile(tk, dos, "A.TXT");
  } catch (const InputEnded&) {
    return 0;  // the keys ran out inside a screen that Esc does not leave
  }
  Check(ScreenDump(pc.screen) == before, "the screen as it was");
  Check(tk.cursorRow == 5 && tk.cursorCol == 1, "the cursor as it was");
  Check(tk.mouseXMin == xMin && tk.mouseXMax == xMax && tk.mouseYMin == yMin &&
            tk.mouseYMax == yMax,
        "the mouse limits as they were");
  return 0;
}
