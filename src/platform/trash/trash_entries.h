// What a trash holds, as the trash view lists it: every entry of files/
// with its record, a record whose entry is gone, an entry without a record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/trash/trash_places.h"

namespace corv {

struct TrashEntry {
  TrashPlace place;
  std::string name;                // in files/, and info/NAME.trashinfo
  std::filesystem::path original;  // where it was; empty without a record that names it
  std::string deletedAt;           // "2027-01-03T11:14:05" as the record has it; empty without
  bool hasFile = false;
  bool hasRecord = false;
  bool isDirectory = false;
  uint64_t size = 0;               // of a directory: of the files in it
};

// The two lines of a record that matter, as it holds them.
struct TrashRecord {
  std::string path;  // percent-encoded
  std::string deletionDate;
};
// A record's text read: its [Trash Info] group's Path and DeletionDate;
// nullopt for a text that has no Path there.
std::optional<TrashRecord> ParseTrashInfo(std::string_view text);

// Every entry of one trash, in no order.
std::vector<TrashEntry> ReadTrash(const TrashPlace& place);
// Newest first; entries without a date after those with one, by name.
void SortNewestFirst(std::vector<TrashEntry>& entries);

}  // namespace corv
