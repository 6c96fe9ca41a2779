// The printer list and what each entry installs.
#include "settings/printer_list.h"

#include <algorithm>
#include <array>

#include "screen/screen_keeper.h"

namespace corv {
namespace {

// Written behind the codes by SetCode; the strings in the table below do not contain it.
constexpr uint8_t kTerminator = 0xFF;
constexpr uint8_t kLaserKey = 'J';
constexpr uint16_t kLaserPageLength = 59, kLaserSkipLines = 0, kLaserPrintLines = 59;
constexpr std::string_view kPrinterReset = "\x1B@";  // ESC "@": the End code of a printer reset at start
constexpr std::string_view kLaserEnd = "\x1B" "E";

// The installed codes, byte for byte (ESC is 0x1B).
constexpr std::array<PrinterEntry, 19> kEntries{{
    {'1', " 1. Generic \xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF Default setting", "", "", "",
     "\x0F"},
    {'2', " 2. Diconix Inkjet 150", "\x1B@\x1B\x07", std::string_view("\x12\x1BI\x00", 4),
     "\x1BI\x02", "\x1B\x0F"},
    {'3', " 3. Epson LQ", "\x1B@\x1Bt\x01", "\x1B\x12\x1BP", "\x1Bx\x01", "\x1B\x0F"},
    {'4', " 4. Epson FX", "\x1B@\x1Bt\x01", "\x12", "\x1BG", "\x0F"},
    {'5', " 5. Epson LX-800", "\x1B@\x1Bt\x01", "\x1BP", "\x1Bx\x01", "\x1B\x0F"},
    {'6',
     " 6. Epson 4000/4500 ActionPrinter  LQ- 500,510,800,850,1000,1010,1050,1500\r"
     "    LQ- 2500,2550",
     "\x1B@\x1Bt\x01", "\x1BP", "\x1Bx\x01", "\x1B\x0F"},
    {'7', " 7. IBM Graphic printer", "\x1B" "7", "\x12\x1BH", "\x1BG", "\x0F"},
    {'8', " 8. IBM ProPrinter", "\x1B" "7", std::string_view("\x12\x1BI\x00", 4), "\x1BI\x02",
     "\x0F"},
    {'9', " 9. Nec P2200", "\x1C@\x1B" "6", "\x12\x1BP", "\x1Bx\x01", "\x0F"},
    {'A', " A. Nec P5XL", "\x1C@", "\x12\x1BP", "\x1Bx\x01", "\x0F"},
    {'B', " B. Okidata 92/93", "\x18", "\x1E\x1B" "0", "\x1B" "1", "\x1D"},
    {'C', " C. Panasonic KX-P1091", "\x1B@\x1B" "7", "\x1BP", "\x1Bn", "\x1B\x0F"},
    {'D', " D. Panasonic KX-P1080i", "\x1Bm\x02", std::string_view("\x12\x1Bx\x00", 4), "\x1Bx\x01",
     "\x1B\x0F"},
    {'E', " E. Panasonic KX-P1124", "\x1B@\x1A" "2", std::string_view("\x12\x1Bx\x00", 4),
     "\x1Bx\x01", "\x0F"},
    {'F', " F. Tandy DMP 130A     Tandy mode", "", "\x1B\x13", "\x1B\x12", "\x1B\x14"},
    {'G', " G. Tandy DMP 130A     IBM mode", "", "\x1B\x12", "\x1BI\x02", "\x1B\x0F"},
    {'H', " H. Toshiba 321", "", "\x1B]", "\x1B*2", "\x1B*0\x1B["},
    {'I', " I. Citizen MSP 20/40/50", "\x1B@\x1B" "7", std::string_view("\x1Bx\x00\x12", 4),
     "\x1Bx\x01", "\x0F"},
    {kLaserKey, " J. Laser printers , HP IIP,  Epson Action Laser,  HP 500c ",
     "\x1B" "E\x1B(10U\r", "\x1B(s10H\r", "\x1B(s3B\r", "\x1B&k2S\r"},
}};

constexpr int kListTop = 2, kListCol = 2;
constexpr std::string_view kHeading = "Choose number of printer to install.  [Esc] to Exit.";

// Copies by length, not up to a zero byte, because some codes contain one: the Pica string of
// entry 2 is four bytes and ends in 0. At most size - 1 bytes are taken, so the terminator always
// has room and a longer string is cut. An empty view puts the terminator first, which makes the
// string empty.
void SetCode(SettingsRecord::CodeString field, std::string_view codes) {
  const size_t n = std::min(codes.size(), field.size() - 1);
  std::copy_n(reinterpret_cast<const uint8_t*>(codes.data()), n, field.begin());
  field[n] = kTerminator;
}

// Used both when the laser entry is installed and when the list is left with it still chosen, so
// the two ways give the same settings.
void LaserPageSettings(SettingsRecord& s) {
  s.landscapeAvailable() = 1;
  s.pageLength() = kLaserPageLength;
  s.skipLines() = kLaserSkipLines;
  s.printLines() = kLaserPrintLines;
  SetCode(s.codeEnd(), kLaserEnd);
}

// Expects the key in upper case, as the table has it; null means no such entry.
const PrinterEntry* EntryOf(uint8_t key) {
  for (const PrinterEntry& e : kEntries) {
    if (e.key == key) {
      return &e;
    }
  }
  return nullptr;
}

}  // namespace

std::span<const PrinterEntry> PrinterEntries() { return kEntries; }

// Replaces the Init, Pica, Nlq, Compress and End strings; FormFeed and Special keep what the user
// typed. The End code follows from the start of the Init code: entry 3 starts with ESC "@" and
// gets it as its End code too, while entry 7 starts with ESC "7" and gets an empty one.
void InstallPrinter(SettingsRecord& s, const PrinterEntry& entry) {
  s.printerId() = entry.key;
  SetCode(s.codeInit(), entry.init);
  SetCode(s.codePica(), entry.pica);
  SetCode(s.codeNlq(), entry.nlq);
  SetCode(s.codeCompress(), entry.compress);
  // A printer that is reset at the start is reset at the end as well.
  SetCode(s.codeEnd(), entry.init.starts_with(kPrinterReset) ? kPrinterReset : "");
  // Must come after the End code above: the laser Init code starts with ESC "E", so that rule
  // leaves the End code empty, and this step then fills it in.
  if (entry.key == kLaserKey) {
    LaserPageSettings(s);
  }
}

void PrinterList(Toolkit& tk) {
  SettingsRecord& s = tk.settings();
  ScreenKeeper keep(tk);
  if (!tk.OpenWindow(Rect{0, 0, kScreenRows - 1, kScreenCols - 1}, s.NORMAL())) {
    return;
  }
  tk.DrawFrame();
  WriteIn(tk, kListTop, kListCol, s.NORMAL(), kHeading);
  int row = kListTop + 2;
  for (const PrinterEntry& e : kEntries) {
    WriteIn(tk, row, kListCol, s.NORMAL(), e.text);
    // A text with a carriage return takes two rows. Only entry 6 has one, so the 19 entries fill
    // rows 4 to 23.
    row += e.text.find('\r') == std::string_view::npos ? 1 : 2;
  }
  // The list takes keys only.
  for (;;) {
    const Key key = tk.ReadKey();
    if (key.ch == keys::kEsc.ch) {
      // Leaving keeps the laser printer's page settings and End code in place.
      if (s.printerId() == kLaserKey) {
        LaserPageSettings(s);
      }
      break;
    }
    // Cleared before the lookup, because InstallPrinter sets it back to 1 for the laser entry;
    // clearing it afterwards would undo that.
    s.landscapeAvailable() = 0;
    // A key without a character, such as a function key, is not looked up. Without an entry the
    // loop waits for the next key.
    if (const PrinterEntry* e = key.ch == 0 ? nullptr : EntryOf(UpperCase(key.ch))) {
      InstallPrinter(s, *e);
      break;
    }
  }
  tk.CloseWindow();
}

}  // namespace corv
