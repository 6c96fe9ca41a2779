// What the file list's loop asks of the program around it: the command
// bound to a key (the program's key table, shell/key_table.h, holds every
// key of the list with its handler) and the bottom bar's two fields that no
// key stands for.
#pragma once

#include <optional>

#include "platform/pc/key.h"

namespace corv {

class ListCommands {
 public:
  virtual ~ListCommands() = default;

  // Carries out the command bound to `key`. Nothing when it was done (or
  // no command is bound to the key); else the key the main loop acts on.
  virtual std::optional<Key> Run(Key key) = 0;
  virtual void NextPmode() = 0;     // a click on "Pmode"
  virtual void ToggleHeader() = 0;  // a click on "Header"
};

}  // namespace corv
