// The text viewer as the rest of the program sees it: the View pull-down,
// the viewer for the file under the file-list cursor, and the mouse
// scroll-speed prompt (Ctrl-S on the file list).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/key.h"
#include "screen/menu_outcome.h"

namespace corv {

class Toolkit;
class Dos;
class TextSource;
class TextView;

// The View pull-down: Changed when "View file" was chosen; menuSelect is
// set to match (10 for the viewer, the neighbours' numbers for Left and
// Right).
MenuOutcome ViewMenu(Toolkit& tk);

// Views the file `name` (a DOS name); on return the screen, the cursor and
// the mouse limits are as they were and the file is closed.
void ViewFile(Toolkit& tk, Dos& dos, std::string_view name);

// What a view of a text other than a file adds to the viewer (the page
// view): a word before the name on the key line, keys of its own, asked
// before the viewer's, and a say before End.
class ViewExtras {
 public:
  virtual ~ViewExtras() = default;
  virtual std::string_view KeyLinePrefix() const { return {}; }
  // A key the view may take (never Esc): true when taken; the view is
  // painted again after it.
  virtual bool OnKey(Key key, TextView& view) {
    (void)key;
    (void)view;
    return false;
  }
  // End was asked for: false leaves the view as it is.
  virtual bool ReadyForEnd(TextView& view) {
    (void)view;
    return true;
  }
};

// Views `text` as a file is viewed, its key line naming `name`, with the
// extras' keys; an empty text says so as an empty file does.
void ViewText(Toolkit& tk, TextSource& text, std::string_view name, ViewExtras& extras);

// Asks for the mouse scroll speed (0 to 100) and keeps it in the settings.
void SetMouseScrollSpeed(Toolkit& tk);

}  // namespace corv
