// Atomic replacement through the host's rename.
#include "platform/dos/replace_file.h"

#include "platform/cp437.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace corv {
namespace {

std::string_view DirectoryPart(std::string_view path) {
  const auto cut = path.find_last_of("\\:");
  return cut == std::string_view::npos ? std::string_view{} : path.substr(0, cut + 1);
}

std::string_view NamePart(std::string_view path) {
  const auto cut = path.find_last_of("\\:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

DosResult<void> ReplaceFile(Dos& dos, std::string_view from, std::string_view to) {
  const auto source = dos.HostPathOf(from);
  if (!source) {
    return Fail(DosError::FileNotFound);
  }
  auto target = dos.HostPathOf(to);
  if (!target) {
    // A file that does not exist yet: its directory exists, the name is
    // taken as written.
    std::string_view dir = DirectoryPart(to);
    const auto hostDir = dos.HostPathOf(dir.empty() ? std::string_view{"."} : dir);
    if (!hostDir) {
      return Fail(DosError::PathNotFound);
    }
    target = *hostDir / Cp437ToUtf8(NamePart(to));
  }
  if (std::rename(source->c_str(), target->c_str()) != 0) {
    return Fail(errno == EXDEV ? DosError::NotSameDevice : DosError::AccessDenied);
  }
  return {};
}

}  // namespace corv
