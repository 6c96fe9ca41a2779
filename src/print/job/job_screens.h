// What the print job shows while it runs: the status window with the file
// name, the page number and the progress bar, and the prompts the engine
// asks for (abort, single sheet, print error). In previewMode only the page
// number is shown, where the preview puts it, and Esc stops the file at
// once.
#pragma once

#include <cstdint>
#include <string_view>

#include "print/engine/job_state.h"
#include "print/engine/print_hooks.h"
#include "screen/toolkit.h"

namespace corv {

// The busy poll interval while a job formats: the formatter polls once per
// kCharactersPerPoll characters, so the host is asked for input after about
// as many characters as with one poll per character at the PC's default.
inline constexpr int kJobBusyPollInterval = 1024 / static_cast<int>(kCharactersPerPoll);

class JobScreens : public PrintHooks {
 public:
  JobScreens(Toolkit& tk, PrintJobState& job) : tk_(tk), job_(job) {}

  // The status window for the file (rows 1 to 3), its page field at
  // startPage.
  void ShowStatusWindow(std::string_view fileName);

  AbortRequest PollKeyboard() override;
  void ShowPageNumber(uint32_t pageNumber) override;
  void ShowProgress() override;
  PromptAnswer SingleSheetPrompt() override;
  PromptAnswer PrintErrorPrompt() override;

 private:
  AbortRequest AbortPrompt();

  Toolkit& tk_;
  PrintJobState& job_;
  uint32_t barCells_ = 0;  // the bar as last drawn
  Attr barAttr_ = 0;
};

// The page number field: five places, right-aligned; past 99,999 its last
// five digits.
void WritePageNumber(Toolkit& tk, int row, int col, Attr attr, uint32_t pageNumber);

}  // namespace corv
