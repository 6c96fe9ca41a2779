// The file browser as the main loop sees it: one object that owns the file
// table, the directory scan with its row-1 displays and the file list, over
// the program's toolkit, DOS layer and run state.
//
//   Browser browser(tk, dos, run);
//   browser.FullPass();                       // read, sort, draw
//   const Key key = browser.FileListLoop(commands);
//   if (key.ch == 'D') { browser.DirMenu(); } ...
#pragma once

#include "browser/browser_context.h"
#include "browser/directory_scan.h"
#include "browser/drives_and_dirs.h"
#include "browser/file_list.h"
#include "browser/file_list_loop.h"
#include "browser/file_table.h"

namespace corv {

class Browser {
 public:
  Browser(Toolkit& tk, Dos& dos, RunState& run)
      : ctx_{tk, dos, run}, scan_(ctx_, table_), list_(ctx_, table_, scan_) {}
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  BrowserContext& context() { return ctx_; }
  FileTable& table() { return table_; }
  DirectoryScan& scan() { return scan_; }
  FileList& list() { return list_; }

  // The main loop's full pass up to the command turns: the status colours
  // from NORMAL, the copy counts back to 1, rescanRequested cleared, the
  // menu colour from MARK; the screen cleared and framed; the directory
  // read and both runs sorted; the first page with the bar on its first
  // slot; the list frame and the status line. A failed read starts it
  // again (the scan has gone back to the start-up drive). The cursor ends
  // on row 5, column 1; the mouse is the caller's.
  void FullPass();
  // After a full pass: pages forward to the entry named `name` and puts the
  // bar on it; the bar stays on the first slot when no entry has that name.
  void PutBarOn(std::string_view name);

  Key FileListLoop(ListCommands& commands) { return corv::FileListLoop(list_, commands); }
  MenuOutcome DirMenu() { return corv::DirMenu(ctx_); }
  MenuOutcome DriveMenu() { return corv::DriveMenu(ctx_); }
  void DrawStatusLine();

 private:
  BrowserContext ctx_;
  FileTable table_;
  DirectoryScan scan_;
  FileList list_;
};

}  // namespace corv
