// The files of a print from the command line: found on the host (inputs
// that can be read only once held in a spool first), checked through the
// DOS layer, and handed to the print job one after the other as the file
// list hands it tagged entries.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/input_spool.h"
#include "print/job/print_job.h"
#include "record/run_state.h"
#include "shell/batch_hooks.h"

namespace corv {

struct BatchFile {
  std::string shown;           // the name in messages: as given, "STDIN" for "-"
  std::filesystem::path host;  // the file on the host (a spool's for an input read once)
  std::string dosPath;         // "C:\LETTERS\A.TXT", once checked
};

// "-" is standard input, printed under this name.
inline constexpr std::string_view kStdinName = "STDIN";

// Host paths for the files given, in order. A file that cannot be held
// (a pipe that fails, no room in the spool) is reported through `fail`
// and left out.
std::vector<BatchFile> FindBatchFiles(const std::vector<std::string>& given,
                                      const std::filesystem::path& workingDirectory, int inputFd,
                                      InputSpool& spool, const std::function<bool()>& stop,
                                      const std::function<void(const std::string&, const std::string&)>& fail);

// Checks a file through the DOS layer and sets its DOS path: the reason
// when it cannot be printed (no such file, a directory, not readable, not
// a text file: a zero byte among its first bytes).
std::optional<std::string> CheckBatchFile(Dos& dos, BatchFile& file);

// Makes `file` the current one: its drive and directory current, its name
// in the current-name buffer, as the file list leaves a tagged entry.
void SelectBatchFile(Dos& dos, RunState& run, const BatchFile& file);

// The print job's file list: the checked files in order, each with the
// copies asked for.
class BatchFileList : public JobFileList {
 public:
  BatchFileList(Dos& dos, RunState& run, const std::vector<BatchFile>& files, int copies,
                BatchHooks& hooks)
      : dos_(dos), run_(run), files_(files), copies_(copies), hooks_(hooks) {}

  std::optional<int> TakeNextTagged() override;
  int ReadEntryUnderCursor() override;
  // How many files the job has taken.
  size_t Taken() const { return next_; }

 private:
  Dos& dos_;
  RunState& run_;
  const std::vector<BatchFile>& files_;
  int copies_;
  BatchHooks& hooks_;
  size_t next_ = 0;
};

}  // namespace corv
