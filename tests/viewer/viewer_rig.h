// The viewer on a scripted PC over a temporary tree mapped as C:. A test
// writes files, scripts keys and mouse events, views a file by name (put in
// a file-list cell under the cursor, as the list would) and reads the
// captured screens.
//
//   ViewerRig v;
//   v.tree.File("A.TXT", Lines(30));
//   v.host().Press("End").Capture(atEnd).Press("Esc");
//   v.View("A.TXT");
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/pc/screen_text.h"
#include "support/temp_tree.h"
#include "support/toolkit_rig.h"
#include "viewer/viewer.h"

namespace corv::testing {

// Lines "line 1" to "line n", each ended by a line feed unless told.
inline std::string Lines(int n, bool finalFeed = true, int from = 1) {
  std::string text;
  for (int i = from; i < from + n; ++i) {
    text += "line " + std::to_string(i);
    if (i < from + n - 1 || finalFeed) {
      text += '\n';
    }
  }
  return text;
}

// A row of the text area with its trailing blanks cut.
inline std::string RowText(const TextScreen& s, int row) {
  std::string t = ScreenBytes(s, row, 0, kScreenCols);
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

struct ViewerRig {
  static constexpr int kListRow = 5, kListCol = 1;

  ViewerRig() { dos = std::make_unique<Dos>(tree.Config(), rig.host); }

  HeadlessHost& host() { return rig.host; }
  Toolkit& tk() { return *rig.tk; }
  const TextScreen& Screen() const { return rig.pc->screen; }

  // Runs the viewer on `name` from the list's first slot; the script
  // should end by leaving it.
  void View(std::string_view name) {
    Toolkit& t = tk();
    t.textAttr = kNormal;
    t.WriteAt(kListRow, kListCol, std::string(name) + std::string(12 - name.size(), ' '));
    t.MoveTo(kListRow, kListCol);
    ViewFile(t, *dos, name);
  }

  TempTree tree;
  ToolkitRig rig;
  std::unique_ptr<Dos> dos;
};

}  // namespace corv::testing
