// What every host does for the PC built on it.
#include "platform/pc/host.h"

#include "platform/pc/pc.h"

namespace corv {

void Host::Attach(Pc& pc) {
  pc.screen.SetDisplaySize(DisplaySize());
  Attached(pc);
}

void Host::DisplayResized(Pc& pc, ScreenSize size) { pc.screen.SetDisplaySize(size); }

}  // namespace corv
