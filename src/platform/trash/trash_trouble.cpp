// What keeps the trash can from taking an entry, in the host's words, and
// taking back an entry whose move did not finish.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/dos_impl.h"
#include "platform/text/cp437.h"
#include "platform/trash/trash_can.h"

namespace corv {
namespace fs = std::filesystem;

namespace {

// The directory as the program's lists name it, else its host name.
std::string Shown(const Dos& dos, const fs::path& dir) {
  if (auto dosPath = dos.DosPathOf(dir)) {
    return *dosPath;
  }
  return Utf8ToCp437(dir.string()).value_or(dir.string());
}

}  // namespace

std::string Dos::TrashTrouble() const {
  const fs::path& trash = impl_->config.trashDirectory;
  if (trash.empty()) {
    return "no trash folder (neither XDG_DATA_HOME nor HOME is set)";
  }
  for (const fs::path& dir : {trash, TrashFiles(trash), TrashInfo(trash)}) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
      return Shown(*this, dir) + ": " + std::strerror(errno);
    }
    if (!S_ISDIR(st.st_mode)) {
      return Shown(*this, dir) + ": " + std::strerror(ENOTDIR);
    }
    if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
      return Shown(*this, dir) + ": " + std::strerror(errno);
    }
  }
  return {};
}

void Dos::TakeBackTrashEntry(const HostEntryName& entry) {
  Impl& s = *impl_;
  const fs::path& trash = s.config.trashDirectory;
  if (trash.empty() || entry.hostName.empty() || entry.hostName.find('/') != std::string::npos ||
      entry.hostName == "." || entry.hostName == "..") {
    return;
  }
  (void)::unlink((TrashFiles(trash) / entry.hostName).c_str());
  s.cache.Invalidate(TrashFiles(trash));
  CancelTrashEntry(entry);
}

}  // namespace corv
