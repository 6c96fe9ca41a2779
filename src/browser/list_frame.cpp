// Everything around the list: the menu bar with the margins, the root
// marker, the page hint, the bottom bar with its indicators, and row 0's
// title or copy count.
#include <string>

#include "browser/directory_scan.h"
#include "browser/file_list.h"
#include "screen/screen_keeper.h"
#include "browser/status_line.h"

namespace corv {
namespace {

using namespace layout;

constexpr uint8_t kDoubleLine = 0xCD, kSide = 0xBA;
constexpr uint8_t kBarLeftJoin = 0xCC, kBarRightJoin = 0xB9, kTopTee = 0xCB, kCross = 0xCE;
constexpr uint8_t kBottomLeft = 0xC8, kBottomRight = 0xBC, kBottomTee = 0xCA;
constexpr uint8_t kSingleLine = 0xC4, kBarTee = 0xD2;

bool IsMenuDivider(int col) {
  for (const int d : kMenuDividers) {
    if (d == col) {
      return true;
    }
  }
  return false;
}

// The menu bar's three rows as one marked-up text, the rows ended by line
// breaks: the double lines with their joins, and between them the margins'
// labels and the items, each item's first letter its hot key.
std::string BuildMenuBarText() {
  std::string top(kScreenCols, static_cast<char>(kDoubleLine));
  std::string middle(kScreenCols, ' ');
  std::string bottom(kScreenCols, static_cast<char>(kDoubleLine));
  top.front() = static_cast<char>(kBarLeftJoin);
  top.back() = static_cast<char>(kBarRightJoin);
  bottom.front() = static_cast<char>(kBottomLeft);
  bottom.back() = static_cast<char>(kBottomRight);
  middle.front() = middle.back() = static_cast<char>(kSide);
  for (int col = 1; col < kScreenCols - 1; ++col) {
    if (IsMenuDivider(col)) {
      top[col] = static_cast<char>(col == kMenuCrossCol ? kCross : kTopTee);
      middle[col] = static_cast<char>(kSide);
      bottom[col] = static_cast<char>(kBottomTee);
    }
  }
  middle.replace(1, kMarginsLabelText.size(), kMarginsLabelText);
  // The items go in from the right so the marks added do not move the
  // columns of those still to come.
  for (auto item = kMenuItems.rbegin(); item != kMenuItems.rend(); ++item) {
    std::string text(item->text);
    text.insert(1, 1, kHotMark);
    middle.replace(static_cast<size_t>(item->col), item->text.size(), text);
  }
  return top + kLineBreak + middle + kLineBreak + bottom;
}

std::string BarLine() {
  std::string line(kScreenCols, static_cast<char>(kSingleLine));
  for (const int col : kBarTees) {
    line[col] = static_cast<char>(kBarTee);
  }
  return line;
}

bool IndicatorOn(const SettingsRecord& s, Indicator which) {
  switch (which) {
    case Indicator::CursorBlink:
      return (s.CURSOR() & kBlinkBit) != 0;
    case Indicator::Sound:
      return s.soundOff() == 0;
    case Indicator::AutoTag:
      return s.autoTagAdvance() == 1;
    case Indicator::LineNumbers:
      return s.lineNumbersOn() != 0;
    case Indicator::Filter:
      return s.filterOn() != 0;
  }
  return false;
}

}  // namespace

void FileList::DrawListFrame() {
  Toolkit& tk = ctx_.tk;
  const SettingsRecord& s = ctx_.settings();
  ScreenKeeper keep(tk);
  ClearArea(tk, Rect{kMenuItemRow, 0, kMenuItemRow, kScreenCols - 1}, s.NORMAL());
  tk.SetWindow(Rect{0, 0, kScreenRows - 1, kScreenCols - 1});
  static const std::string kMenuBarText = BuildMenuBarText();
  WriteIn(tk, kMenuBarRow, 0, s.NORMAL(), kMenuBarText);
  WriteIn(tk, kMenuBarRow, kMarginsTitleCol, s.TODAY(), kMarginsTitle);
  DrawMargins();
  // The frame's divider on row 0 only where the directory's path leaves
  // its cell free: a longer path stands over it, whole.
  if (!StatusPathCovers(ctx_.dos, kTopDividerCol)) {
    tk.textAttr = s.NORMAL();
    tk.MoveTo(kStatusRow, kTopDividerCol);
    tk.PutCell(kTopDivider);
  }
  scan_.ShowFreeSpace();
  DrawRootMarkerWhenDue();
  DrawBottomBar();
  if (entryNumber > kPageHintAfter) {
    WriteIn(tk, kPageHintRow, kPageHintCol, s.MARK(), kPageHint);
  }
}

// Compress mode prints with the compress margins, so those are shown then.
void FileList::DrawMargins() {
  Toolkit& tk = ctx_.tk;
  const SettingsRecord& s = ctx_.settings();
  const bool compress = s.compressOn() == 1;
  tk.textAttr = compress ? s.HIGHLITE() : s.NORMAL();
  tk.number.keepZeros = 0;
  tk.number.digitCount = kLeftMarginPlaces;
  tk.MoveTo(kMenuItemRow, kLeftMarginCol);
  tk.NumberToScreen(compress ? s.compressLeftMargin() : s.leftMargin());
  tk.number.digitCount = kRightMarginPlaces;
  tk.MoveTo(kMenuItemRow, kRightMarginCol);
  tk.NumberToScreen(compress ? s.compressRightMargin() : s.rightMargin());
}

void FileList::DrawRootMarkerWhenDue() {
  if (!firstPageShown) {
    return;
  }
  const DosResult<std::string> dir = ctx_.dos.CurrentDirectory();
  if (!dir || dir->empty()) {
    return;  // the root has no parent to go to
  }
  WriteIn(ctx_.tk, kFirstSlotRow, kFirstSlotCol, ctx_.settings().HIGHLITE(), kRootMarker);
}

void FileList::DrawStatusFields() {
  Toolkit& tk = ctx_.tk;
  const SettingsRecord& s = ctx_.settings();
  const Attr status = ctx_.run.indicatorOff;
  ScreenKeeper keep(tk);
  tk.SetWindow(Rect{0, 0, kScreenRows - 1, kScreenCols - 1});
  WriteIn(tk, kBarTextRow, kHeaderStateCol, status, s.headerOff() == 0 ? kHeaderOn : kHeaderOff);
  const uint8_t pmode = s.pmode();
  tk.MoveTo(kBarTextRow, kPmodeCol);
  tk.PutCell(pmode <= 9 ? static_cast<uint8_t>('0' + pmode) : '?');
  DrawBoxGraphicsField();
}

void FileList::DrawMarginsField() {
  ScreenKeeper keep(ctx_.tk);
  DrawMargins();
}

void FileList::DrawBottomBar() {
  Toolkit& tk = ctx_.tk;
  const Attr status = ctx_.run.indicatorOff;
  ScreenKeeper keep(tk);
  ClearArea(tk, Rect{kBarLineRow, 0, kBarTextRow, kScreenCols - 1}, status);
  tk.SetWindow(Rect{0, 0, kScreenRows - 1, kScreenCols - 1});
  WriteIn(tk, kBarLineRow, 0, status, BarLine());
  WriteIn(tk, kBarTextRow, 0, status, kBarText);
  DrawStatusFields();
  for (const IndicatorCell& cell : kIndicators) {
    DrawIndicator(cell.which);
  }
}

void FileList::DrawBoxGraphicsField() {
  Toolkit& tk = ctx_.tk;
  ScreenKeeper keep(tk);
  const Attr status = ctx_.run.indicatorOff;
  WriteIn(tk, kBarTextRow, kBoxGraphicsCol, status,
          ctx_.settings().boxTranslate() == 0 ? kIbmBoxGraphics : kUserBoxGraphics);
  tk.MoveTo(kBarTextRow, kBoxGraphicsEndCol);
  tk.PutCell(kSide);
}

void FileList::DrawIndicator(Indicator which) {
  Toolkit& tk = ctx_.tk;
  ScreenKeeper keep(tk);
  for (const IndicatorCell& cell : kIndicators) {
    if (cell.which == which) {
      tk.textAttr =
          IndicatorOn(ctx_.settings(), which) ? ctx_.run.indicatorOn : ctx_.run.indicatorOff;
      tk.MoveTo(kBarTextRow, cell.col);
      tk.PutCell(cell.ch);
    }
  }
}

void FileList::ShowTitleOrCopies(bool tagged) {
  Toolkit& tk = ctx_.tk;
  if (!tagged) {
    if (copiesShown_) {
      // The count goes; its cells stay cleared in MARK under the title.
      ScreenKeeper keep(tk);
      ClearArea(tk, Rect{kStatusRow, kCopiesClearFirst, kStatusRow, kCopiesClearLast},
                ctx_.settings().MARK());
      copiesShown_ = false;
    }
    WriteProgramTitle(tk, ctx_.run);
    return;
  }
  copiesShown_ = true;
  const Attr attr = ctx_.settings().MARK();
  const uint8_t copies = CopiesAt(CursorSlot(tk));
  ScreenKeeper keep(tk);
  ClearArea(tk, Rect{kStatusRow, kCopiesClearFirst, kStatusRow, kCopiesClearLast}, attr);
  WriteIn(tk, kStatusRow, kCopiesLabelCol, attr, kCopiesLabel);
  tk.number.keepZeros = 0;
  tk.number.digitCount = 3;
  tk.MoveTo(kStatusRow, kCopiesCountCol);
  tk.NumberToScreen(copies);
}

}  // namespace corv
