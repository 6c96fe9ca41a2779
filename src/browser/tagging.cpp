// Tags and copy counts: a tag is the mark in the entry's cell, so it lives
// on the page on screen; the copy count of a slot goes to the print job.
#include <algorithm>
#include <optional>
#include <string_view>

#include "browser/file_list.h"
#include "screen/screen_keeper.h"
#include "screen/entry_buffer.h"
#include "screen/prompt_box.h"

namespace corv {
namespace {

using namespace layout;

// TagAllToggle walks at most this many slots past the first.
constexpr int kTagAllSteps = kCopySlots;

// The mark a tag toggle gives; 0 when the entry cannot be tagged.
uint8_t ToggledMark(uint8_t mark) {
  switch (mark) {
    case kPlainMark:
      return kTagMark;
    case kTodayMark:
      return kTagTodayMark;
    case kTagMark:
      return kPlainMark;
    case kTagTodayMark:
      return kTodayMark;
    default:
      return 0;  // a directory, a deleted entry
  }
}

// A copy count as typed: up to three digits; anything else is no number.
std::optional<int> CopiesTyped(std::string_view text) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : text) {
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

void FileList::ToggleTag() {
  Toolkit& tk = ctx_.tk;
  const SlotPos slot = CursorSlot(tk);
  if (SlotEmpty(tk, slot)) {
    return;
  }
  const uint8_t mark = ToggledMark(MarkAt(tk, slot));
  if (mark == 0) {
    return;
  }
  SetMark(tk, slot, mark);
  CopiesAt(slot) = 1;
}

void FileList::TagAllToggle() {
  Toolkit& tk = ctx_.tk;
  const SlotPos back = CursorSlot(tk);
  PaintEntry(tk, ctx_.settings().NORMAL());
  SetCursorSlot(tk, kFirstSlot);
  ToggleTag();
  for (int step = 0; step < kTagAllSteps && CursorSlot(tk) != lastSlot; ++step) {
    MoveDown();
    if (endReached) {
      break;
    }
    ToggleTag();
  }
  PaintEntry(tk, ctx_.settings().NORMAL());
  SetCursorSlot(tk, back);
  PaintEntry(tk, ctx_.settings().CURSOR());
}

bool FileList::NextTagged(DestinationPath* destination) {
  Toolkit& tk = ctx_.tk;
  for (;;) {
    const SlotPos slot = CursorSlot(tk);
    if (IsTagged(MarkAt(tk, slot))) {
      ReadSlotName(tk, ctx_.run);
      if (destination != nullptr && ctx_.settings().appendNameToDest() != 0) {
        destination->text.resize(destination->pathLength);
        destination->text += ctx_.run.CurrentName();
      }
      return true;
    }
    PaintEntry(tk, ctx_.settings().NORMAL());
    if (slot == lastSlot) {
      endReached = true;
      return false;
    }
    MoveDown();
    if (endReached || SlotEmpty(tk, CursorSlot(tk))) {
      endReached = true;
      return false;
    }
  }
}

void FileList::AskCopies() {
  Toolkit& tk = ctx_.tk;
  const SlotPos slot = CursorSlot(tk);
  if (!IsTagged(MarkAt(tk, slot))) {
    return;
  }
  const Attr attr = ctx_.settings().MARK();
  EntryBuffer entry(kCopiesEntryMax);
  const PromptBox prompt{kCopiesBox, kCopiesPromptRow, kCopiesPromptCol, kCopiesPrompt,
                         kCopiesPromptRow, kCopiesEntryCol};
  if (!AskInBox(tk, prompt, attr, entry)) {
    return;
  }
  if (entry.Abandoned() || entry.Text().empty()) {
    return;
  }
  const std::optional<int> copies = CopiesTyped(entry.Text());
  if (!copies) {
    tk.Beep(BeepKind::Error);
    return;
  }
  CopiesAt(slot) = static_cast<uint8_t>(std::min(*copies, kMaxCopies));
}

}  // namespace corv
