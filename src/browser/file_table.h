// The file table: the current directory as DOS named its entries, twelve
// bytes per entry, the directories first and then the files. Nothing else
// about an entry is kept; its attributes, date and size are asked from DOS
// by name when they are needed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace corv {

// The name field of a find result: the name, a dot and the extension when
// there is one, a NUL, then blanks up to byte 11. A name of exactly twelve
// characters fills all twelve bytes and has no NUL.
using FileEntry = std::array<uint8_t, 12>;

// The entry of a name as the find result holds it (longer names are cut).
FileEntry EntryOf(std::string_view name);
// The name of an entry: its bytes up to the NUL, at most twelve.
std::string_view NameOf(const FileEntry& entry);

enum class RunKind : uint8_t { Directories, Files };

// One stretch of the table that is sorted by itself.
struct TableRun {
  size_t first = 0;
  size_t count = 0;
  RunKind kind = RunKind::Files;
};

class FileTable {
 public:
  // The counters are 16 bits wide, so that is as many entries as a
  // directory can show.
  static constexpr size_t kCapacity = 65535;

  void Clear();
  // Appends an entry; false, storing nothing, when the table is full.
  bool Store(const FileEntry& entry);
  // Records that the directory runs end here: what follows are files.
  void EndDirectoryRun() { firstFileEntry_ = static_cast<uint16_t>(entries_.size()); }

  uint16_t entryCount() const { return static_cast<uint16_t>(entries_.size()); }
  uint16_t firstFileEntry() const { return firstFileEntry_; }
  bool Full() const { return entries_.size() >= kCapacity; }

  TableRun DirectoryRun() const { return {0, firstFileEntry_, RunKind::Directories}; }
  TableRun FileRun() const {
    return {firstFileEntry_, entries_.size() - firstFileEntry_, RunKind::Files};
  }
  std::span<FileEntry> Entries(const TableRun& run) {
    return std::span<FileEntry>(entries_).subspan(run.first, run.count);
  }
  const FileEntry& operator[](size_t i) const { return entries_[i]; }
  std::span<const FileEntry> All() const { return entries_; }

  // At least one entry was stored since the last directory read began; the
  // page drawing sets it too.
  bool listNonEmpty = false;
  // More entries matched than the table holds; the ones past it were left out.
  bool overflowed = false;

 private:
  std::vector<FileEntry> entries_;
  uint16_t firstFileEntry_ = 0;
};

}  // namespace corv
