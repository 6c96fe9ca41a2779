// The printer code editor's entry window and the printer list: what each
// reaches in the record, byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "settings/printer_codes.h"
#include "settings/printer_list.h"
#include "support/golden_screen.h"
#include "support/toolkit_rig.h"
#include "settings_scenario.h"

namespace corv {
namespace {

using testing::SettingsScenario;
using testing::Text;
using testing::ToolkitRig;
using Code = SettingsRecord::Code;
using Bytes = std::vector<uint8_t>;

// Copies the whole slot, padding included, so a comparison also sees the bytes that stand behind
// the 0xFF ending a string.
Bytes Field(SettingsRecord& s, Code code) {
  const auto f = s.CodeSlot(code);
  return Bytes(f.begin(), f.end());
}

// An 11-byte field from its leading bytes, the rest 0xFF.
Bytes Filled(std::initializer_list<uint8_t> head) {
  Bytes b(head);
  // Filled({27, 64}) gives 27, 64 and nine bytes of 0xFF, and Filled({}) is the empty string. A
  // head longer than the field would be cut off here without a word.
  b.resize(SettingsRecord::kCodeStringSize, 0xFF);
  return b;
}

// Plays each case's entries into a window on a fresh rig, then checks three things: the bytes left
// in the slot, that the window took exactly its own entries from the script, and how often it
// beeped.
TEST(EditCodeString, EntriesEndTheStringAsTheyShould) {
  // The Special string starts as 27 64 27 116 1 (then 0xFF).
  const Bytes old = Filled({27, 64, 27, 116, 1});
  struct Case {
    const char* name;
    std::vector<const char*> typed;  // each followed by Enter; "Esc" for Esc
    Bytes expected;
    // Counts the refused entries. Each one sounds two tones, hence the factor of 2 in the check
    // below.
    int errorBeeps;
  };
  // An accepted code overwrites one byte, and the entry that ends the string writes 0xFF at the
  // next position; the bytes behind it stay. So 12 and an empty entry turn 27 64 27 116 1 into 12
  // 0xFF 27 116 1. At #1 an empty entry or one above 255 writes nothing, which leaves the old
  // string whole. A text that is no number beeps and asks for the same position again, so 9 lands
  // in byte 0.
  const Case cases[] = {
      {"empty at #1 keeps it", {""}, old, 0},
      {"12 then empty", {"12", ""}, Filled({12, 0xFF, 27, 116, 1}), 0},
      {"255 first empties it", {"255", ""}, Filled({0xFF, 0xFF, 27, 116, 1}), 0},
      {"above 255 ends it", {"7", "256"}, Filled({7, 0xFF, 27, 116, 1}), 1},
      {"above 255 at #1 keeps it", {"300"}, old, 1},
      {"no number is asked again", {"1x", "9", ""}, Filled({9, 0xFF, 27, 116, 1}), 1},
      {"nine codes end it", {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
       Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFF, 0xFF}, 0},
      // Esc puts back the string the window found, not a mix.
      {"Esc after codes", {"15", "Esc"}, old, 0},
  };
  for (const Case& c : cases) {
    ToolkitRig rig;
    SettingsRecord::CodeString field = rig.settings.codeSpecial();
    // The slot is a view into the record, so this copy sets the string the window will find. It is
    // needed because the Special string of a default record is empty.
    std::copy(old.begin(), old.end(), field.begin());
    // An empty text types nothing, so the Enter after it is the blank entry that ends the input.
    // Esc is pressed alone, as an Enter behind it would be left in the script and upset the count.
    for (const char* t : c.typed) {
      if (std::string_view(t) == "Esc") {
        rig.host.Press("Esc");
      } else {
        rig.host.Type(t).Press("Enter");
      }
    }
    // If the window asked for one code too many it would swallow this key and leave 0; if it
    // closed too early, more than 1 would be left. This matters most for the nine codes, where no
    // blank entry follows and the window has to close by itself.
    rig.host.Press("z");  // must be left over
    EditCodeString(*rig.tk, Code::Special, 12);
    EXPECT_EQ(Field(rig.settings, Code::Special), c.expected) << c.name;
    EXPECT_EQ(rig.host.ScriptLeft(), 1u) << c.name;
    EXPECT_EQ(static_cast<int>(rig.host.Tones().size()), 2 * c.errorBeeps) << c.name;
  }
}

// The first capture comes before any typing and the second after one accepted code, so the two
// show the prompt moving on. The last Enter is the blank entry that closes the window.
TEST(EditCodeString, WindowShowsThePresentCodesAndTheAcceptedOnes) {
  ToolkitRig rig;
  TextScreen first, second;
  rig.host.Capture(first).Type("27").Press("Enter").Capture(second).Press("Enter");
  // 11 is the row of FormFeed in the editor. The window opens on the row below it, so its frame
  // runs from row 12 to row 18.
  EditCodeString(*rig.tk, Code::FormFeed, 11);
  // Rows 12 to 18, from column 5 inside.
  testing::ExpectBox(first, Rect{12, 3, 18, 69}, R"(
╔═════════════════════════════════════════════════════════════════╗
║  12                                                             ║
║ Enter code # 1in decimal for:  FormFeed   (12):                 ║
║                                                                 ║
║                                                                 ║
║ [Enter] on blank string when done.                              ║
╚═Enter 255 as 1st code to Deselect code to prn═══════════════════╝)");
  // Row 13 holds the codes found in the record, here the default 12. Row 16 fills with the codes
  // accepted so far.
  EXPECT_EQ(Text(first, 13, 5, 4), " 12 ");
  EXPECT_EQ(Text(first, 14, 5, 59),
            "Enter code # 1in decimal for:  FormFeed   (12):            ");
  EXPECT_EQ(Text(first, 17, 5, 34), "[Enter] on blank string when done.");
  EXPECT_EQ(Text(first, 18, 3, 47), "╚═Enter 255 as 1st code to Deselect code to prn");
  EXPECT_EQ(first.At(14, 5).attr, testing::kHighlite);
  // Columns 17 and 18 hold the number of the code asked for, right-aligned in two cells, so it has
  // gone from " 1" to " 2".
  EXPECT_EQ(Text(second, 14, 17, 2), " 2");
  EXPECT_EQ(Text(second, 16, 5, 3), " 27");
  EXPECT_EQ(Field(rig.settings, Code::FormFeed), Filled({27}));
}

// Starts the program on a stored record with a full Nlq string, opens the printer code editor
// through the settings screen, and gives End code the string 27 64. The three Esc at the end leave
// the editor, the settings screen and the pull-down in turn.
TEST(PrinterCodeEditor, OverviewShowsAtMostSevenCodesAndKeysOpenTheirString) {
  SettingsRecord start;
  const Bytes nine{1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFF, 0xFF};
  std::copy(nine.begin(), nine.end(), start.codeNlq().begin());
  SettingsScenario s(start);
  TextScreen editor, after;
  s.OpenSettings();
  s.host.Press("S").Capture(editor).Press("e").Type("27").Press("Enter").Type("64").Press("Enter")
      .Press("Enter").Capture(after).Press("Esc").Press("Esc").Press("Esc");
  s.QuitAndRun();
  testing::ExpectBox(editor, Rect{6, 0, 19, 79}, R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║                                                                              ║
║  PRESS HIGHLIGHTED LETTER OF PRINTER CODE TO ADJUST                          ║
║                                                                              ║
║  Initialize code  ∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙ SET AS:                                ║
║  FormFeed  ( usually 12) ············ SET AS:   12                           ║
║  Special  ( User's choice ) ∙∙∙∙∙∙∙∙∙ SET AS:                                ║
║  Pica (normal) ······················ SET AS:                                ║
║  Compress mode ∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙ SET AS:   15                           ║
║  Nlq (near letter quality) ·········· SET AS:    1   2   3   4   5   6   7   ║
║  End code ∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙ SET AS:                                ║
║                                                                              ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝)");
  EXPECT_EQ(Text(editor, 8, 3, 50), "PRESS HIGHLIGHTED LETTER OF PRINTER CODE TO ADJUST");
  EXPECT_EQ(Text(editor, 10, 3, 18), "Initialize code  ∙");
  EXPECT_EQ(Text(editor, 10, 39, 8), " SET AS:");
  EXPECT_EQ(Text(editor, 11, 3, 44), "FormFeed  ( usually 12) ············ SET AS:");
  EXPECT_EQ(editor.At(11, 3).attr, SettingsRecord{}.HIGHLITE());
  EXPECT_EQ(Text(editor, 11, 49, 4), " 12 ");
  // Each code takes four cells from column 49 on. Seven of them end at column 76, and an eighth
  // would run over the frame at column 79.
  EXPECT_EQ(Text(editor, 15, 49, 30), "  1   2   3   4   5   6   7   ");
  EXPECT_EQ(Text(after, 16, 49, 8), " 27  64 ");
  auto expected = SettingsScenario::Unchanged(start);
  SettingsRecord r;
  r.Bytes() = expected;
  // End code was empty before, so the bytes behind 27 64 are 0xFF throughout. The Nlq string must
  // come back with its nine codes, although the overview showed only seven.
  const Bytes end = Filled({27, 64});
  std::copy(end.begin(), end.end(), r.codeEnd().begin());
  EXPECT_EQ(s.Stored(), r.Bytes());
}

// Picks one entry per case on a fresh rig and compares whole slots, so bytes left behind a shorter
// string would show too.
TEST(PrinterList, EntriesInstallTheirCodesAndTheEndCodeThatGoesWithThem) {
  struct Case {
    const char* keys;
    Bytes init, pica, nlq, compress, end;
    // The character of the entry as the list shows it: a lower case "j" is stored as 'J'.
    uint8_t printerId;
    uint8_t landscapeAvailable;
  };
  const Case cases[] = {
      {"4", Filled({27, 64, 27, 116, 1}), Filled({18}), Filled({27, 71}), Filled({15}),
       Filled({27, 64}), '4', 0},
      {"7", Filled({27, 55}), Filled({18, 27, 72}), Filled({27, 71}), Filled({15}), Filled({}),
       '7', 0},
      {"j",
       Filled({27, 69, 27, 40, 49, 48, 85, 13}), Filled({27, 40, 115, 49, 48, 72, 13}),
       Filled({27, 40, 115, 51, 66, 13}), Filled({27, 38, 107, 50, 83, 13}), Filled({27, 69}),
       'J', 1},
      {"h", Filled({}), Filled({27, 93}), Filled({27, 42, 50}), Filled({27, 42, 48, 27, 91}),
       Filled({}), 'H', 0},
  };
  for (const Case& c : cases) {
    ToolkitRig rig;
    // Neither "x" nor "?" is an entry, so the list has to stay open until the third key arrives.
    rig.host.Press("x").Press("?").Type(c.keys);  // keys not in the list are passed over
    PrinterList(*rig.tk);
    SettingsRecord& s = rig.settings;
    EXPECT_EQ(Field(s, Code::Init), c.init) << c.keys;
    EXPECT_EQ(Field(s, Code::Pica), c.pica) << c.keys;
    EXPECT_EQ(Field(s, Code::Nlq), c.nlq) << c.keys;
    EXPECT_EQ(Field(s, Code::Compress), c.compress) << c.keys;
    EXPECT_EQ(Field(s, Code::End), c.end) << c.keys;
    EXPECT_EQ(Field(s, Code::FormFeed), Filled({12})) << c.keys;  // not touched
    EXPECT_EQ(s.printerId(), c.printerId) << c.keys;
    EXPECT_EQ(s.landscapeAvailable(), c.landscapeAvailable) << c.keys;
  }
}

// Runs the list three times on the same record, because the second and third choice depend on what
// the laser entry left there.
TEST(PrinterList, LaserEntrySetsThePageAndAnotherEntryAfterItKeepsIt) {
  ToolkitRig rig;
  SettingsRecord& s = rig.settings;
  rig.host.Press("J");
  PrinterList(*rig.tk);
  EXPECT_EQ(s.pageLength(), 59);
  EXPECT_EQ(s.skipLines(), 0);
  // The page length less the skipped lines: 59 - 0 = 59.
  EXPECT_EQ(s.printLines(), 59);
  // Esc with the laser entry installed puts its page and End code back.
  s.pageLength() = 70;
  // Spoils the first byte of the installed 27 69, so that the check after Esc can tell a restored
  // code from one left alone.
  s.codeEnd()[0] = 0xFF;
  rig.host.Press("Esc");
  PrinterList(*rig.tk);
  EXPECT_EQ(s.pageLength(), 59);
  EXPECT_EQ(Field(s, Code::End), Filled({27, 69}));
  EXPECT_EQ(s.landscapeAvailable(), 1);
  // Another entry keeps the page settings and clears landscapeAvailable.
  s.pageLength() = 70;
  rig.host.Press("2");
  PrinterList(*rig.tk);
  EXPECT_EQ(s.pageLength(), 70);
  // Still the 0 of the laser entry, which shows that the new entry put in no page default of its
  // own.
  EXPECT_EQ(s.skipLines(), 0);
  EXPECT_EQ(s.landscapeAvailable(), 0);
  EXPECT_EQ(Field(s, Code::End), Filled({27, 64}));
  EXPECT_EQ(s.printerId(), '2');
}

// Installs each entry on its own fresh rig and compares the whole records, not just the code
// strings.
TEST(PrinterList, FiveAndSixInstallTheSameCodes) {
  auto install = [](const char* key) {
    ToolkitRig rig;
    rig.host.Press(key);
    PrinterList(*rig.tk);
    // The id is '5' or '6' and would be the one difference, so it is cleared before the
    // comparison.
    rig.settings.printerId() = 0;
    // The lambda returns the image by value, so it outlives the rig that goes away here.
    return rig.settings.Bytes();
  };
  EXPECT_EQ(install("5"), install("6"));
}

TEST(PrinterList, ScreenListsEveryEntryAndF4ReachesTheFile) {
  SettingsScenario s;
  TextScreen list;
  s.host.Press("F4").Capture(list).Press("c");
  s.QuitAndRun();
  testing::ExpectScreen(list, R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║                                                                              ║
║ Choose number of printer to install.  [Esc] to Exit.                         ║
║                                                                              ║
║  1. Generic »»»»»»»»»»» Default setting                                      ║
║  2. Diconix Inkjet 150                                                       ║
║  3. Epson LQ                                                                 ║
║  4. Epson FX                                                                 ║
║  5. Epson LX-800                                                             ║
║  6. Epson 4000/4500 ActionPrinter  LQ- 500,510,800,850,1000,1010,1050,1500   ║
║     LQ- 2500,2550                                                            ║
║  7. IBM Graphic printer                                                      ║
║  8. IBM ProPrinter                                                           ║
║  9. Nec P2200                                                                ║
║  A. Nec P5XL                                                                 ║
║  B. Okidata 92/93                                                            ║
║  C. Panasonic KX-P1091                                                       ║
║  D. Panasonic KX-P1080i                                                      ║
║  E. Panasonic KX-P1124                                                       ║
║  F. Tandy DMP 130A     Tandy mode                                            ║
║  G. Tandy DMP 130A     IBM mode                                              ║
║  H. Toshiba 321                                                              ║
║  I. Citizen MSP 20/40/50                                                     ║
║  J. Laser printers , HP IIP,  Epson Action Laser,  HP 500c                   ║
╚══════════════════════════════════════════════════════════════════════════════╝)");
  // Entry 6 takes rows 9 and 10, so entry 7 stands on row 11 and entry J on row 23, the last one
  // inside the frame.
  EXPECT_EQ(Text(list, 2, 2, 52), "Choose number of printer to install.  [Esc] to Exit.");
  EXPECT_EQ(Text(list, 4, 2, 39), " 1. Generic »»»»»»»»»»» Default setting");
  EXPECT_EQ(Text(list, 10, 2, 17), "    LQ- 2500,2550");
  EXPECT_EQ(Text(list, 11, 2, 23), " 7. IBM Graphic printer");
  EXPECT_EQ(Text(list, 23, 2, 59), " J. Laser printers , HP IIP,  Epson Action Laser,  HP 500c ");
  EXPECT_EQ(Text(list, 0, 0, 1), "╔");
  SettingsRecord r;
  // Apart from the run count, only the printer id and the five strings below may differ from the
  // start. Comparing the whole record also shows that this entry leaves FormFeed and the page
  // settings alone.
  r.Bytes() = SettingsScenario::Unchanged();
  r.printerId() = 'C';
  const Bytes init = Filled({27, 64, 27, 55}), pica = Filled({27, 80}), nlq = Filled({27, 110}),
              compress = Filled({27, 15}), end = Filled({27, 64});
  std::copy(init.begin(), init.end(), r.codeInit().begin());
  std::copy(pica.begin(), pica.end(), r.codePica().begin());
  std::copy(nlq.begin(), nlq.end(), r.codeNlq().begin());
  std::copy(compress.begin(), compress.end(), r.codeCompress().begin());
  std::copy(end.begin(), end.end(), r.codeEnd().begin());
  EXPECT_EQ(s.Stored(), r.Bytes());
}

}  // namespace
}  // namespace corv
