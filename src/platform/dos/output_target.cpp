// Checking an output's target before it is written.
#include "platform/dos/output_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/dos/host_entry.h"

namespace corv {
namespace fs = std::filesystem;

std::expected<OutputTarget, int> CheckOutputTarget(const fs::path& named) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(named, ec);
  if (ec || !absolute.has_filename()) {
    return std::unexpected(ec ? ec.value() : EISDIR);
  }
  OutputTarget t;
  // Every link on the way is resolved; a dangling link names the file it
  // points at, which is made there.
  t.path = fs::weakly_canonical(absolute, ec);
  if (ec) {
    return std::unexpected(ec.value());
  }
  if (::stat(t.path.c_str(), &t.st) != 0) {
    const int error = errno;
    if (error != ENOENT) {
      return std::unexpected(error);
    }
    struct stat dir {};
    if (::stat(t.path.parent_path().c_str(), &dir) != 0) {
      return std::unexpected(errno);
    }
    if (!S_ISDIR(dir.st_mode)) {
      return std::unexpected(ENOTDIR);
    }
    t.kind = OutputTarget::Kind::NewFile;
    return t;
  }
  if (S_ISDIR(t.st.st_mode)) {
    return std::unexpected(EISDIR);
  }
  if (!S_ISREG(t.st.st_mode)) {
    t.kind = OutputTarget::Kind::Device;
    return t;
  }
  if (WriteBitsDenied(t.st)) {
    return std::unexpected(EACCES);
  }
  if (::faccessat(AT_FDCWD, t.path.c_str(), W_OK, AT_EACCESS) != 0) {
    return std::unexpected(errno);  // EACCES, or EROFS on a read-only mount
  }
  t.kind = OutputTarget::Kind::File;
  return t;
}

std::string HostErrorText(int error) { return std::strerror(error); }

}  // namespace corv
