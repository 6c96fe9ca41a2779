// The file table.
#include "browser/file_table.h"

#include <algorithm>

namespace corv {

FileEntry EntryOf(std::string_view name) {
  FileEntry entry;
  entry.fill(' ');
  const size_t n = std::min(name.size(), entry.size());
  std::copy_n(name.begin(), n, entry.begin());
  if (n < entry.size()) {
    entry[n] = 0;
  }
  return entry;
}

std::string_view NameOf(const FileEntry& entry) {
  size_t n = 0;
  while (n < entry.size() && entry[n] != 0) {
    ++n;
  }
  return std::string_view(reinterpret_cast<const char*>(entry.data()), n);
}

void FileTable::Clear() {
  entries_.clear();
  firstFileEntry_ = 0;
  listNonEmpty = false;
  overflowed = false;
}

bool FileTable::Store(const FileEntry& entry) {
  if (Full()) {
    overflowed = true;
    return false;
  }
  entries_.push_back(entry);
  listNonEmpty = true;
  return true;
}

}  // namespace corv
