// Reading what a trash holds.
#include "platform/trash/trash_entries.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "platform/trash/trash_can.h"

namespace corv {
namespace fs = std::filesystem;
namespace {

// A record is a few hundred bytes; anything far larger is no record of ours.
constexpr std::streamsize kMostRecordBytes = 64 * 1024;

// Cuts only the end of a line, so CRLF records read too. A real trailing space in a path is not
// lost, as the encoder writes it as %20.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) {
    s.remove_suffix(1);
  }
  return s;
}

// The bytes of the files under a directory, links not followed.
uint64_t SizeUnder(const fs::path& dir) {
  uint64_t total = 0;
  std::error_code ec;
  // An error ends the walk and leaves the sum of what was counted so far, so the size can come out
  // too small but never fails the listing.
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      total += static_cast<uint64_t>(st.st_size);
    }
  }
  return total;
}

std::optional<std::string> ReadSmallFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  // A longer file is cut at the limit, not refused. A shorter one makes read() set the fail state,
  // so the length comes from gcount().
  std::string text(static_cast<size_t>(kMostRecordBytes), '\0');
  in.read(text.data(), kMostRecordBytes);
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

std::vector<std::string> NamesIn(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

}  // namespace

std::optional<TrashRecord> ParseTrashInfo(std::string_view text) {
  TrashRecord record;
  bool inGroup = false, hasPath = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // On a last line without a newline `end` is npos, and substr() takes all that is left.
    const std::string_view line = Trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.starts_with('[')) {
      // Each header decides anew, so keys of other groups are passed over.
      inGroup = line == "[Trash Info]";
    } else if (inGroup && line.starts_with("Path=") && !hasPath) {
      record.path = line.substr(5);
      hasPath = true;
    } else if (inGroup && line.starts_with("DeletionDate=") && record.deletionDate.empty()) {
      record.deletionDate = line.substr(13);
    }
  }
  // The first Path counts even when empty: "Path=" followed by "Path=/a" gives nullopt.
  if (!hasPath || record.path.empty()) {
    return std::nullopt;
  }
  return record;
}

std::vector<TrashEntry> ReadTrash(const TrashPlace& place) {
  // Keyed by name, so a file and its record meet in one entry whichever of the two is there.
  std::map<std::string, TrashEntry> byName;
  for (const std::string& file : NamesIn(TrashFiles(place.directory))) {
    TrashEntry& e = byName[file];
    e.name = file;
    e.hasFile = true;
    struct stat st {};
    const fs::path path = TrashFiles(place.directory) / file;
    if (::lstat(path.c_str(), &st) == 0) {
      e.isDirectory = S_ISDIR(st.st_mode);
      // For a link this is the size of the link itself, since lstat() does not follow it.
      e.size = e.isDirectory ? SizeUnder(path) : static_cast<uint64_t>(st.st_size);
    }
  }
  for (const std::string& info : NamesIn(TrashInfo(place.directory))) {
    if (!info.ends_with(kTrashInfoSuffix) || info.size() == kTrashInfoSuffix.size()) {
      continue;
    }
    const std::string name = info.substr(0, info.size() - kTrashInfoSuffix.size());
    TrashEntry& e = byName[name];
    e.name = name;
    // Set even when the record can't be read or parsed. `original` then stays empty, so a restore
    // is refused, but deleting the entry still removes the record.
    e.hasRecord = true;
    if (const auto text = ReadSmallFile(TrashInfo(place.directory) / info)) {
      if (const auto record = ParseTrashInfo(*text)) {
        e.original = OriginalPathOf(place, record->path);
        e.deletedAt = record->deletionDate;
      }
    }
  }
  std::vector<TrashEntry> entries;
  entries.reserve(byName.size());
  for (auto& [name, e] : byName) {
    e.place = place;
    entries.push_back(std::move(e));
  }
  return entries;
}

void SortNewestFirst(std::vector<TrashEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const TrashEntry& a, const TrashEntry& b) {
    if (a.deletedAt.empty() != b.deletedAt.empty()) {
      return !a.deletedAt.empty();
    }
    // Compared as text: with the year first and fixed widths, "2027-01-03T11:14:05" sorts above
    // "2026-12-31T23:59:59" as it should.
    if (a.deletedAt != b.deletedAt) {
      return a.deletedAt > b.deletedAt;
    }
    return a.name < b.name;
  });
}

}  // namespace corv
