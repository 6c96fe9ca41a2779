// Holding inputs that can be read only once.
#include "platform/dos/input_spool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "platform/dos/host_write.h"
#include "platform/dos/unique_fd.h"

namespace corv {
namespace fs = std::filesystem;
namespace {

// Copies an input that can be read only once into a file in a private directory, one buffer at a
// time. Take makes the directory on first use, then for each block asks the stop function, reads,
// checks the room left and writes. The copy belongs to a guard that deletes it on every early
// return and lets go once the file has closed without error. The spool's destructor removes the
// directory with all it holds, so returned paths are good only while the spool lives.
constexpr size_t kCopyBytes = size_t{1} << 20;

std::string Reason(int error) { return std::strerror(error); }

constexpr uint64_t kMiB = uint64_t{1} << 20;

// A file being held: removed again unless it was held whole.
class HeldFile {
 public:
  explicit HeldFile(fs::path path) : path_(std::move(path)) {}
  ~HeldFile() {
    if (!kept_) {
      std::error_code ignored;
      fs::remove(path_, ignored);
    }
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  // Called last, when nothing can fail any more: from here on the destructor leaves the file in
  // place.
  const fs::path& Keep() {
    kept_ = true;
    return path_;
  }

 private:
  fs::path path_;
  bool kept_ = false;
};

}  // namespace

uint64_t SpoolKeepsFree(uint64_t fileSystemBytes) {
  // A twentieth, held between the limits: 10 MiB would give half a MiB and is raised to 1 MiB, 1
  // GiB gives about 51 MiB, and 100 GiB is cut to 256 MiB.
  return std::clamp(fileSystemBytes / 20, kSpoolKeepsFreeLeast, kSpoolKeepsFreeMost);
}

namespace {

// Whether `more` bytes still fit in the file system of `fd` with what the
// spool keeps free left over; the reason when they do not.
std::optional<std::string> NoRoomFor(int fd, uint64_t more, const fs::path& dir) {
  struct statvfs st {};
  if (::fstatvfs(fd, &st) != 0) {
    return std::nullopt;  // nothing known: the writes say when it is full
  }
  const uint64_t size = uint64_t{st.f_blocks} * st.f_frsize;
  const uint64_t free = uint64_t{st.f_bavail} * st.f_frsize;
  const uint64_t keep = SpoolKeepsFree(size);
  // The first test guards the subtraction: these are unsigned, so with less free than the reserve
  // the difference would wrap to a huge number and seem to fit.
  if (free >= keep && free - keep >= more) {
    return std::nullopt;
  }
  return "too large to hold in " + dir.string() + " (the spool keeps " +
         std::to_string((keep + kMiB - 1) / kMiB) + " MiB of its file system free)";
}

}  // namespace

fs::path ResolveHostFile(const fs::path& given, const fs::path& workingDirectory) {
  const fs::path path = (given.is_absolute() ? given : workingDirectory / given).lexically_normal();
  std::error_code error;
  // Just the directory is resolved, so a file that is itself a link keeps the name it was given.
  // If resolving fails, the normalized path is used as it stands.
  const fs::path dir = fs::weakly_canonical(path.parent_path(), error);
  return error ? path : dir / path.filename();
}

InputSpool::~InputSpool() {
  if (!dir_.empty()) {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
}

bool InputSpool::ReadOnlyOnce(const fs::path& path) {
  // Links are followed, so a link to a pipe counts as one. A path that cannot be examined gives
  // false.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::expected<fs::path, std::string> InputSpool::Directory() {
  if (!dir_.empty()) {
    return dir_;
  }
  std::vector<fs::path> parents;
  if (!parent_.empty()) {
    parents.push_back(parent_);
  } else {
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0') {
      parents.emplace_back(tmp);
    }
    parents.emplace_back("/var/tmp");
    parents.emplace_back("/tmp");
  }
  int error = 0;
  for (const fs::path& parent : parents) {
    std::string name = (parent / "corvantis-XXXXXX").string();
    // The call replaces the X's in the string itself, so the name holds the real directory
    // afterwards. A parent that refuses is passed over for the next one, and the error reported is
    // that of the last.
    if (::mkdtemp(name.data()) != nullptr) {
      dir_ = name;
      return dir_;
    }
    error = errno;
  }
  return std::unexpected("no room for it: " + Reason(error));
}

std::expected<fs::path, std::string> InputSpool::Take(int fd, std::string_view name,
                                                      const std::function<bool()>& stop) {
  auto dir = Directory();
  if (!dir) {
    return dir;
  }
  const fs::path path = *dir / std::string(name);
  // An existing file of that name makes the open fail instead of being overwritten, so each name
  // can be taken once per spool.
  UniqueFd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!out) {
    return std::unexpected("cannot hold it: " + Reason(errno));
  }
  // Set up only after the open succeeded: a refused duplicate name must not delete the file held
  // earlier under it.
  HeldFile held(path);
  std::vector<uint8_t> buffer(kCopyBytes);
  for (;;) {
    if (stop && stop()) {
      return std::unexpected("interrupted");
    }
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n == 0) {
      break;
    }
    if (n < 0) {
      if (errno == EINTR) {
        // Going round again passes the stop test, so a signal that sets the stop condition ends
        // the copy here.
        continue;
      }
      return std::unexpected(Reason(errno));
    }
    // An endless input (/dev/zero, a pipe that never ends) stops here,
    // before the file system fills for everyone else.
    if (auto full = NoRoomFor(out.Get(), static_cast<uint64_t>(n), *dir)) {
      return std::unexpected(*full);
    }
    const HostWrite w = WriteAll(out.Get(), std::span(buffer.data(), static_cast<size_t>(n)));
    if (w.written < static_cast<size_t>(n)) {
      // A write that stopped without an error is reported as a full disk.
      const int error = w.error != 0 ? w.error : ENOSPC;
      return std::unexpected("cannot hold it in " + dir->string() + ": " + Reason(error));
    }
  }
  // Closing can still report a failed write, so it comes before the file is kept.
  if (!out.Close()) {
    return std::unexpected("cannot hold it in " + dir->string() + ": " + Reason(errno));
  }
  return held.Keep();
}

std::expected<fs::path, std::string> InputSpool::TakeFile(const fs::path& path,
                                                          const std::function<bool()>& stop) {
  UniqueFd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!in) {
    return std::unexpected(Reason(errno));
  }
  return Take(in.Get(), path.filename().string(), stop);
}

}  // namespace corv
