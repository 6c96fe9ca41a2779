// What the name of an output leads to, checked before anything is written
// to it. Every route that replaces a file's whole content (PDF pages to a
// file, a redirect, the settings and printers files) asks here first, so a
// device is never renamed over, a file the user may not write is never
// replaced, and a link is followed to the file it names.
#pragma once

#include <sys/stat.h>

#include <expected>
#include <filesystem>
#include <string>

namespace corv {

struct OutputTarget {
  enum class Kind : uint8_t {
    NewFile,  // nothing there yet: made under this name
    File,     // a regular file the user may write: replaced whole
    Device,   // a device node, a FIFO or a socket: written to as a device
  };
  Kind kind = Kind::NewFile;
  // The name with every symbolic link resolved: the file replaced in place
  // of the link, never the link itself.
  std::filesystem::path path;
  struct stat st {};  // what is there (File, Device)

  bool SameFileAs(const struct stat& other) const {
    return kind != Kind::NewFile && st.st_dev == other.st_dev && st.st_ino == other.st_ino;
  }
};

// The target behind `named` (absolute, or taken from the working
// directory), or the host error that keeps it from being an output:
// EISDIR for a directory, EACCES for a file the user may not write (one
// without any write bit counts as write-protected, also for root), ENOENT
// or ENOTDIR when its directory is missing, ELOOP for a circle of links.
std::expected<OutputTarget, int> CheckOutputTarget(const std::filesystem::path& named);

// The host's words for a host error ("Permission denied", "Is a
// directory", "No space left on device"), as the standard tools print them.
std::string HostErrorText(int error);

}  // namespace corv
