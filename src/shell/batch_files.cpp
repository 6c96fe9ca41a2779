// Finding, checking and handing out the files of a print from the command line.
#include "shell/batch_files.h"

#include <algorithm>
#include <array>

#include "platform/dos/dos_file.h"
#include "platform/text/shown_name.h"
#include "print/engine/inspection.h"

namespace corv {

// Turns the names given on a command line into host files, checks each through the DOS layer and
// feeds them to a print job one at a time. FindBatchFiles leaves dosPath empty and CheckBatchFile
// fills it; SelectBatchFile takes the path apart, so a file must pass its check before
// BatchFileList hands it out. The list's two methods share one position, so a file taken through
// either is not handed out again.
std::vector<BatchFile> FindBatchFiles(const std::vector<std::string>& given,
                                      const std::filesystem::path& workingDirectory, int inputFd,
                                      InputSpool& spool, const std::function<bool()>& stop,
                                      const std::function<void(const std::string&, const std::string&)>& fail) {
  std::vector<BatchFile> files;
  std::optional<std::filesystem::path> stdinHeld;  // "-" is read once, however often it is named
  for (const std::string& name : given) {
    if (name == "-") {
      if (!stdinHeld) {
        // A failed read leaves stdinHeld empty, so a later "-" tries again and reports its own
        // failure.
        auto held = spool.Take(inputFd, kStdinName, stop);
        if (!held) {
          fail(std::string(kStdinName), held.error());
          continue;
        }
        stdinHeld = *held;
      }
      files.push_back(BatchFile{std::string(kStdinName), *stdinHeld, {}});
      continue;
    }
    std::filesystem::path host = ResolveHostFile(name, workingDirectory);
    if (InputSpool::ReadOnlyOnce(host)) {
      auto held = spool.TakeFile(host, stop);
      if (!held) {
        fail(name, held.error());
        continue;
      }
      // Only the host path moves to the spool; the entry keeps the name as given for messages.
      host = *held;
    }
    files.push_back(BatchFile{name, std::move(host), {}});
  }
  return files;
}

std::optional<std::string> CheckBatchFile(Dos& dos, BatchFile& file) {
  const auto dosPath = dos.DosPathOf(file.host);
  if (!dosPath) {
    return "on no drive";
  }
  const auto attributes = dos.GetAttributes(*dosPath);
  if (!attributes) {
    return attributes.error() == DosError::AccessDenied ? "Permission denied"
                                                        : "No such file or directory";
  }
  if ((*attributes & kAttrDirectory) != 0) {
    return "Is a directory";
  }
  auto opened = DosFile::Open(dos, *dosPath, OpenMode::Read);
  if (!opened) {
    return opened.error() == DosError::AccessDenied ? "Permission denied" : "cannot be opened";
  }
  std::array<uint8_t, kInspectBytes> head{};
  const auto got = opened->Read(head);
  if (!got) {
    return "cannot be read";
  }
  // Only the bytes read are searched: head starts zero-filled, so a file shorter than the buffer
  // would otherwise count as binary. An empty file passes.
  if (std::find(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(*got), uint8_t{0}) !=
      head.begin() + static_cast<std::ptrdiff_t>(*got)) {
    return "not a text file";
  }
  file.dosPath = *dosPath;
  return std::nullopt;
}

void SelectBatchFile(Dos& dos, RunState& run, const BatchFile& file) {
  // "C:\LETTERS\A.TXT": drive C:, directory \LETTERS, name A.TXT.
  const std::string& path = file.dosPath;
  // For "C:\LETTERS\A.TXT" cut is 10, giving directory "\LETTERS" and name "A.TXT". For "C:\A.TXT"
  // cut is 2, and the root has to be named explicitly because the substring would be empty.
  const size_t cut = path.rfind('\\');
  dos.SelectDrive(static_cast<uint8_t>(path[0] - 'A'));
  (void)dos.ChangeDirectory(cut <= 2 ? std::string("\\") : path.substr(2, cut - 2));
  run.SetCurrentName(std::string_view(path).substr(cut + 1));
}

std::optional<int> BatchFileList::TakeNextTagged() {
  if (next_ >= files_.size()) {
    return std::nullopt;
  }
  // files_ is a reference to the caller's vector, which must outlive this list.
  const BatchFile& file = files_[next_++];
  SelectBatchFile(dos_, run_, file);
  hooks_.StartFile(ShownName(file.shown));
  return copies_;
}

int BatchFileList::ReadEntryUnderCursor() {
  // A page range prints one file: the first.
  if (next_ == 0 && !files_.empty()) {
    // The test above guarantees a value here. Later calls, or an empty list, select nothing and
    // just return the copies.
    return *TakeNextTagged();
  }
  return copies_;
}

}  // namespace corv
