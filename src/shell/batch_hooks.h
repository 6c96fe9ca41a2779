// The print engine's hooks for a job without a user: no keys, no prompts,
// a stop asked for by a signal, and the progress of the file being printed
// as one line on standard error (only when that is a terminal).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "print/engine/job_state.h"
#include "print/engine/print_hooks.h"

namespace corv {

class BatchHooks : public PrintHooks {
 public:
  // `err` receives the progress line when `showProgress`.
  BatchHooks(PrintJobState& job, std::function<bool()> stopRequested,
             std::function<void(std::string_view)> err, bool showProgress);
  ~BatchHooks() override;

  // A new file (or copy) begins: the progress line names it.
  void StartFile(std::string_view name);
  // The progress line goes away (before a message, at the end).
  void ClearProgress();

  // A stop ends the job (the preview: the count).
  AbortRequest PollKeyboard() override;
  void ShowPageNumber(uint32_t pageNumber) override;
  void ShowProgress() override;
  // Single sheets are not fed in a batch job; a write error ends it.
  PromptAnswer SingleSheetPrompt() override { return PromptAnswer::Continue; }
  PromptAnswer PrintErrorPrompt() override { return PromptAnswer::Escape; }

 private:
  void Draw();

  PrintJobState& job_;
  std::function<bool()> stopRequested_;
  std::function<void(std::string_view)> err_;
  bool showProgress_;
  std::string name_;
  uint32_t page_ = 1, cells_ = 0;
  bool shown_ = false;
};

}  // namespace corv
