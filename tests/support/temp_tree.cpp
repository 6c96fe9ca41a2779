// The temporary tree: plain POSIX calls, failing the test loudly when the
// fixture itself cannot be built.
#include "support/temp_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace corv {
namespace fs = std::filesystem;
namespace {

// Reads errno for its message, so call it straight after the call that failed. It throws, which
// ends the test with the reason, and callers need no return after it.
[[noreturn]] void Broken(const std::string& what, const fs::path& path) {
  throw std::runtime_error("temp tree: " + what + " " + path.string() + ": " +
                           std::strerror(errno));
}

// mkdtemp writes the new name over the X's, so the pattern must be a string of its own that can be
// changed. The result is made canonical so that a parent reached through a symlink does not give
// the tree a second spelling.
fs::path MakeTempDirectory(const fs::path& parent) {
  std::string pattern = (parent / "corv-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    Broken("mkdtemp", parent);
  }
  return fs::canonical(fs::path(pattern));
}

fs::path DefaultParent() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset; otherwise the tree would be made in the current directory.
  return tmp != nullptr && *tmp != '\0' ? fs::path(tmp) : fs::path("/tmp");
}

// A directory made unwritable or unreadable by a test must still be
// removable afterwards.
void MakeRemovable(const fs::path& root) {
  std::error_code ec;
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  // A folder is visited before it is entered: the rights added to it in the loop are there when
  // the next increment opens it.
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // is_directory follows links, so links are left out; otherwise the rights of a folder outside
    // the tree would change. Plain files need nothing, since removing them depends on their
    // folder's rights.
    if (it->is_directory(ec) && !it->is_symlink(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
  }
}

}  // namespace

// Taken in the process's time zone. tm counts years from 1900 and months from 0, so March 1995 is
// 95 and 2; -1 lets mktime find out whether summer time held on that day.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

TempTree::TempTree() : TempTree(DefaultParent()) {}

TempTree::TempTree(const fs::path& parent) : root_(MakeTempDirectory(parent)) {}

// Rights come back first, or remove_all would stop at a locked folder. Its error is dropped, as a
// destructor must not throw.
TempTree::~TempTree() {
  std::error_code ec;
  MakeRemovable(root_);
  fs::remove_all(root_, ec);
}

// The name must not begin with a slash, for joining an absolute path drops the root. An empty name
// is the root itself, without the trailing slash a join would add.
fs::path TempTree::Path(std::string_view relative) const {
  return relative.empty() ? root_ : root_ / fs::path(std::string(relative));
}

TempTree& TempTree::File(std::string_view relative, std::string_view content) {
  const fs::path p = Path(relative);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) {
    Broken("write", p);
  }
  return *this;
}

TempTree& TempTree::Dir(std::string_view relative) {
  fs::create_directories(Path(relative));
  return *this;
}

// File empties or creates the file first, since truncate needs one to exist. Growing it writes no
// data: it reads as zeros and can be far larger than the space it takes.
TempTree& TempTree::Sparse(std::string_view relative, uint64_t size) {
  File(relative);
  const fs::path p = Path(relative);
  if (::truncate(p.c_str(), static_cast<off_t>(size)) != 0) {
    Broken("truncate", p);
  }
  return *this;
}

TempTree& TempTree::Fifo(std::string_view relative) {
  const fs::path p = Path(relative);
  fs::create_directories(p.parent_path());
  if (::mkfifo(p.c_str(), 0644) != 0) {
    Broken("mkfifo", p);
  }
  return *this;
}

// The target is stored as given and need not exist; a relative one counts from the link's own
// folder, not from the root.
TempTree& TempTree::Symlink(std::string_view relative, const fs::path& target) {
  const fs::path p = Path(relative);
  fs::create_directories(p.parent_path());
  if (::symlink(target.c_str(), p.c_str()) != 0) {
    Broken("symlink", p);
  }
  return *this;
}

TempTree& TempTree::Chmod(std::string_view relative, mode_t mode) {
  const fs::path p = Path(relative);
  if (::chmod(p.c_str(), mode) != 0) {
    Broken("chmod", p);
  }
  return *this;
}

TempTree& TempTree::SetTime(std::string_view relative, int year, int month, int day, int hour,
                            int minute, int second) {
  return SetTime(relative, LocalTime(year, month, day, hour, minute, second));
}

// Sets both access and change of content, and for a symlink the link's own times. Date a folder
// after filling it, because each new entry moves its time again.
TempTree& TempTree::SetTime(std::string_view relative, std::time_t when) {
  const fs::path p = Path(relative);
  const timespec times[2] = {{when, 0}, {when, 0}};
  if (::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    Broken("utimensat", p);
  }
  return *this;
}

bool TempTree::Exists(std::string_view relative) const {
  std::error_code ec;
  // Looks at the name itself, so a link whose target is gone still exists.
  return fs::exists(fs::symlink_status(Path(relative), ec));
}

// A missing file reads as "", just as an empty one does.
std::string TempTree::Read(std::string_view relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TempTree::List(std::string_view relative) const {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Path(relative))) {
    names.push_back(e.path().filename().string());
  }
  // Folders are read in no set order; sorting by bytes gives tests a fixed one, with capitals
  // before small letters.
  std::sort(names.begin(), names.end());
  return names;
}

DosConfig TempTree::Config(char letter) const { return Config({{letter, ""}}); }

// Folders are made when missing, and "" maps a drive to the root. The first drive is where the
// program starts, so the order of the list matters; with no drives it starts in the root.
DosConfig TempTree::Config(const std::vector<std::pair<char, std::string>>& drives) const {
  DosConfig config;
  for (const auto& [letter, folder] : drives) {
    const fs::path p = Path(folder);
    fs::create_directories(p);
    config.drives.push_back(DriveMapping{letter, p});
  }
  config.workingDirectory = config.drives.empty() ? root_ : config.drives.front().root;
  config.configDirectory = root_;
  config.trashDirectory = root_ / ".local/share/Trash";  // as under a home directory
  return config;
}

}  // namespace corv
