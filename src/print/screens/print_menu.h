// The Print pull-down of the menu bar: where a print or a redirect is
// started and where the print options that are not on the settings screen
// are switched (header, Pmode, printer modes, box graphics), with a form
// feed, the page preview and the margins menu.
#pragma once

#include <cstdint>

#include "platform/dos/dos.h"
#include "print/engine/job_state.h"
#include "screen/toolkit.h"

namespace corv {

enum class PrintChoice : uint8_t {
  Nothing,
  Print,
  Redirect,
  Left,   // the View pull-down asked for
  Right,  // the File pull-down asked for
};

// What the menu asks of the program around it: the screens it does not own
// and the operations on the output device.
class PrintMenuHooks {
 public:
  virtual ~PrintMenuHooks() = default;
  // The Pmode, the header switch or the box graphics changed: the file
  // screen's status field shows them.
  virtual void StatusChanged() {}
  // The margins shown on the menu bar may have changed (compress mode shows
  // the compress margins).
  virtual void MarginsChanged() {}
  virtual void MarginsMenu() {}
  virtual void PagePreview() {}
  virtual void FormFeed() {}
  virtual void ToggleLandscape() {}
};

// Runs the menu (the device name rebuilt first, printerStatus cleared)
// until it closes. The name under the cursor is the caller's to read into
// the current-name buffer before.
PrintChoice PrintMenu(Toolkit& tk, Dos& dos, PrintJobState& job, PrintMenuHooks& hooks);

}  // namespace corv
