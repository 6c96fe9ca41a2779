// The keys and clicks of the file list that other subsystems carry out: the
// file list calls these and redraws what it shows of their effect (an
// indicator, the box-graphics field, the list frame). The shell implements
// them; each does nothing until its subsystem is there.
#pragma once

#include <cstdint>

namespace corv {

enum class KeyList : uint8_t { Mouse, Ctrl, Alt };

class FileListActions {
 public:
  virtual ~FileListActions() = default;

  virtual void MarginsMenu() {}           // F2, a click on the margins
  virtual void PrinterList() {}           // F4
  virtual void InspectFile() {}           // F8, a click on "INS"
  virtual void InfoScreen() {}            // F9
  virtual void KeyListScreen(KeyList) {}  // F10 (mouse), Ctrl-A, Alt-A
  virtual void ToggleMouseButtons() {}    // Ctrl-B
  virtual void ToggleFilter() {}          // Ctrl-F, a click on its indicator
  virtual void ToggleLineNumbers() {}     // Ctrl-N, a click on its indicator
  virtual void SetMouseScrollSpeed() {}   // Ctrl-S
  virtual void ToggleBoxGraphics() {}     // Alt-B, a click on the box-graphics field
  // Alt-C. The list asks for a full pass afterwards, which redraws the
  // whole screen in the new colours.
  virtual void ColourEditor() {}
  // Alt-D, after the error tone. Marks the entry deleted on the page.
  virtual void DeleteUnderCursor() {}
  virtual void PagePreview() {}   // Alt-P
  virtual void NextPmode() {}     // a click on "Pmode"
  virtual void ToggleHeader() {}  // a click on "Header"
  virtual void PrintersScreen() {}  // Alt-L
  virtual void JobsScreen() {}      // Alt-J
};

}  // namespace corv
