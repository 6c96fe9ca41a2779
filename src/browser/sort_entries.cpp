// Sorting the runs of the file table, and the sort box.
#include "browser/sort_entries.h"

#include <algorithm>
#include <array>

#include "browser/list_layout.h"
#include "screen/screen_keeper.h"
#include "screen/toolkit.h"

namespace corv {
namespace {

constexpr int kEntryBytes = 12;
// A name without a dot is keyed by its blank fill at byte 9, so in mode 1 it
// comes before every name with an extension.
constexpr int kNoExtensionStart = 9;

constexpr std::array<std::string_view, 3> kModeTexts{"Alpha sort on", "Extension sort on",
                                                     "Sorting off "};

// Ctrl-X's key fields for the modes it selects.
constexpr uint16_t kAlphaKeyLength = 12, kAlphaKeyOffset = 0;
constexpr uint16_t kExtensionKeyLength = 3, kExtensionKeyOffset = 10;

uint8_t KeyByte(const FileEntry& e, int pos) { return pos < kEntryBytes ? e[pos] : 0; }

void DrawSortBox(Toolkit& tk, std::string_view text) {
  ScreenKeeper keep(tk);
  ClearArea(tk, layout::kSortBox, tk.settings().NORMAL());
  tk.DrawFrame();
  WriteIn(tk, layout::kSortTextRow, layout::kSortTextCol, tk.settings().NORMAL(), text);
}

}  // namespace

int KeyStart(const FileEntry& entry, const SortKey& key) {
  if (!key.byExtension) {
    return key.offset;
  }
  for (int i = 0; i < kEntryBytes; ++i) {
    if (entry[i] == '.') {
      return i + 1;
    }
  }
  return kNoExtensionStart;
}

bool KeyAbove(const FileEntry& a, const FileEntry& b, const SortKey& key) {
  const int startA = KeyStart(a, key), startB = KeyStart(b, key);
  const int length = key.length == 0 ? 65536 : key.length;
  for (int i = 0; i < length; ++i) {
    const int posA = startA + i, posB = startB + i;
    if (posA >= kEntryBytes && posB >= kEntryBytes) {
      return false;  // nothing of either key is left inside its entry
    }
    const uint8_t byteA = KeyByte(a, posA), byteB = KeyByte(b, posB);
    if (byteA != byteB) {
      return byteA > byteB;
    }
  }
  return false;
}

void ExchangeSort(std::span<FileEntry> run, const SortKey& key) {
  if (run.size() < 2) {
    return;
  }
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (size_t i = 0; i + 1 < run.size(); ++i) {
      if (KeyAbove(run[i], run[i + 1], key)) {
        std::swap(run[i], run[i + 1]);
        swapped = true;
      }
    }
  }
}

void StableKeySort(std::span<FileEntry> run, const SortKey& key) {
  std::stable_sort(run.begin(), run.end(),
                   [&key](const FileEntry& a, const FileEntry& b) { return KeyAbove(b, a, key); });
}

void SortRun(std::span<FileEntry> run, const SortKey& key) {
  if (run.size() <= kExchangeSortLimit) {
    ExchangeSort(run, key);
  } else {
    StableKeySort(run, key);
  }
}

std::string_view SortModeText(uint16_t mode) {
  return mode < kModeTexts.size() ? kModeTexts[mode] : kModeTexts[0];
}

void ShowSortMode(Toolkit& tk) {
  const SettingsRecord& s = tk.settings();
  // The current text is the one last recorded; a record whose text field
  // was never set up shows the text of its mode.
  const uint16_t text = s.sortModeText() < kModeTexts.size() ? s.sortModeText() : s.sortMode();
  DrawSortBox(tk, SortModeText(text));
}

void SortEntries(Toolkit& tk, FileTable& table, const TableRun& run) {
  ShowSortMode(tk);
  SettingsRecord& s = tk.settings();
  s.sortKeyOffset2() = s.sortKeyOffset();
  if (s.sortMode() == static_cast<uint8_t>(SortMode::Off) || run.count < 2) {
    return;
  }
  const SortKey key{
      .length = s.sortKeyLength(),
      .offset = s.sortKeyOffset(),
      .byExtension =
          s.sortMode() == static_cast<uint8_t>(SortMode::Extension) && run.kind == RunKind::Files,
  };
  std::span<FileEntry> entries = table.Entries(run);
  if (run.kind == RunKind::Directories) {
    // "." and ".." stay in front, where DOS lists them: the root marker
    // covers the first slot, which is then "."'s, never an entry that
    // sorts before it ("!OLD").
    size_t dots = 0;
    while (dots < entries.size() && (NameOf(entries[dots]) == "." || NameOf(entries[dots]) == "..")) {
      ++dots;
    }
    entries = entries.subspan(dots);
    if (entries.size() < 2) {
      return;
    }
  }
  SortRun(entries, key);
  if (key.byExtension) {
    // The exchange sort leaves the key starts of the last pair it compared
    // in the two offset fields.
    s.sortKeyOffset() = static_cast<uint16_t>(KeyStart(entries[entries.size() - 2], key));
    s.sortKeyOffset2() = static_cast<uint16_t>(KeyStart(entries[entries.size() - 1], key));
  }
}

void CycleSortMode(Toolkit& tk) {
  SettingsRecord& s = tk.settings();
  DrawSortBox(tk, "");
  s.sortMode() = static_cast<uint8_t>(s.sortMode() + 1);
  if (s.sortMode() == static_cast<uint8_t>(SortMode::Off)) {
    // The key fields stay as they are.
  } else if (s.sortMode() == static_cast<uint8_t>(SortMode::Extension)) {
    s.sortKeyLength() = kExtensionKeyLength;
    s.sortKeyOffset() = kExtensionKeyOffset;
  } else {
    s.sortMode() = static_cast<uint8_t>(SortMode::Alpha);
    s.sortKeyLength() = kAlphaKeyLength;
    s.sortKeyOffset() = kAlphaKeyOffset;
  }
  s.sortModeText() = s.sortMode();
  ScreenKeeper keep(tk);
  WriteIn(tk, layout::kSortTextRow, layout::kSortTextCol, s.NORMAL(), SortModeText(s.sortMode()));
}

}  // namespace corv
