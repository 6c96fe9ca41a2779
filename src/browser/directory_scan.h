// Reading the current directory into the file table, and the two displays
// of row 1 that report on the disk and on the entry under the cursor: the
// free-space field and the information line (Alt-I).
#pragma once

#include <cstdint>
#include <string>

#include "browser/browser_context.h"
#include "browser/file_table.h"

namespace corv {

class DirectoryScan {
 public:
  DirectoryScan(BrowserContext ctx, FileTable& table) : ctx_(ctx), table_(table) {}

  // Reads the current directory of the current drive: first the
  // directories (attribute exactly 0x10), sorted with key 8 at 0 whatever
  // the key fields say, then the files, left for the caller to sort. On a
  // search error the entries found so far stay, the error tone sounds, the
  // start-up drive is made current again and rescanRequested asks for
  // another read; false then. A directory with more entries than the table
  // holds shows the first 65,535 and says so once.
  bool ScanDirectory();
  // The free bytes of the current drive on row 1, columns 65 to 78.
  void ShowFreeSpace();
  // The name, size and date of the entry under the cursor on row 1 (or
  // "DIRECTORY", or "Not a Valid Text File!"); the name goes into the
  // current-name buffer.
  void ShowInfoLine();
  // Alt-I. Switching it off clears row 1.
  void ToggleInfoLine();
  // Row 1 drawn afresh over whatever stood on it (a print job's status
  // window): cleared, then the free-space field. The information line, when
  // on, and the divider come back with the list's next turn.
  void RedrawRowOne();

  bool infoLineOn = false;

 private:
  enum class PassEnd : uint8_t { Complete, Failed };
  PassEnd ReadPass(uint8_t searchAttributes, bool directories);
  void FailedRead();
  void ShowOverflowNotice();

  BrowserContext ctx_;
  FileTable& table_;
  uint64_t freeSpace_ = 0;       // shown again when the drive cannot say
  int failedReads_ = 0;          // reads in a row that met a search error
  std::string lastRead_;         // the directory of the last read ("C:\DOCS")
  bool lastOverflowed_ = false;  // and whether it had more entries than the table
};

}  // namespace corv
