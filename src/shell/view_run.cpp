// A run that is the viewer alone: the start-up's machine state and
// settings, the start file viewed at once with the keys given typed, and
// an end that leaves the settings file as it was.
#include <string_view>

#include "platform/pc/key.h"
#include "shell/program.h"
#include "viewer/viewer.h"

namespace corv {

void ViewAtStart(Program& p, std::string_view keys) {
  Toolkit& tk = p.toolkit();
  for (const Key key : KeysTyping(keys)) {
    p.pc().keyboard.Push(key);
  }
  // The start-up left the start file's directory current; its entry is
  // the name the viewer opens.
  if (!p.run().startEntry.empty()) {
    ViewFile(tk, p.dos(), p.run().startEntry);
  }
}

void Program::View(std::string_view keys) {
  viewOnly_ = true;
  try {
    Startup(*this);
    ViewAtStart(*this, keys);
  } catch (const InputEnded&) {
    // The terminal went away: the view ends as if left.
  }
  dos_.CloseAll();
  tk_.ShowTextCursor();
}

}  // namespace corv
