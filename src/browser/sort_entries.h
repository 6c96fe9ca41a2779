// Sorting the runs of the file table: alphabetical, by extension, or not at
// all, in the raw byte order of the names, and the small box that shows the
// sort mode while a run is sorted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "browser/file_table.h"

namespace corv {

class Toolkit;
class SettingsRecord;

// The three sort modes of `sortMode`.
enum class SortMode : uint8_t { Alpha = 0, Extension = 1, Off = 2 };

// What decides the order of two entries.
struct SortKey {
  // Bytes compared; a length of 0 counts as 65,536, since the sort compares
  // the first byte and then "length - 1" more in 16 bits.
  uint16_t length = 8;
  uint16_t offset = 0;  // where the key starts in every entry
  // Mode 1 on the file run: each entry's key starts after its own first dot
  // (at byte 9, where the blank fill stands, when it has none).
  bool byExtension = false;
};

// Where an entry's key starts.
int KeyStart(const FileEntry& entry, const SortKey& key);
// Whether `a` belongs after `b`: the first unequal key byte, as an unsigned
// value, is larger in `a`. The key never reaches outside its entry: the part
// of a key that would lie past byte 11 counts as zero bytes, so an offset of
// 12 or more makes every pair equal and the run keeps its order.
bool KeyAbove(const FileEntry& a, const FileEntry& b, const SortKey& key);

// The adjacent-exchange sort: passes over the run, exchanging every pair
// whose first entry is strictly above the second, until a pass exchanges
// nothing. Entries with equal keys keep their order.
void ExchangeSort(std::span<FileEntry> run, const SortKey& key);
// The same order in n log n: a stable sort with the same comparison.
void StableKeySort(std::span<FileEntry> run, const SortKey& key);
// Runs up to this length take the exchange sort, longer ones the stable sort.
inline constexpr size_t kExchangeSortLimit = 768;
void SortRun(std::span<FileEntry> run, const SortKey& key);

// The mode texts, exactly as the sort box shows them.
std::string_view SortModeText(uint16_t mode);

// Draws the sort box with the current mode's text.
void ShowSortMode(Toolkit& tk);
// Sorts one run of the table in place by the sort settings, showing the box
// first. Mode 2 leaves it in the order DOS returned it. In mode 1 the two
// key-offset fields hold the key starts of the run's last pair afterwards.
void SortEntries(Toolkit& tk, FileTable& table, const TableRun& run);
// Ctrl-X: the next mode (alphabetical, extension, unsorted, alphabetical)
// with its key fields, shown in the box. The caller asks for a re-read.
void CycleSortMode(Toolkit& tk);

}  // namespace corv
