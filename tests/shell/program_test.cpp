// Whole runs of the program: start-up, the title screen, quitting, and the
// settings file left behind.
#include <gtest/gtest.h>

#include "platform/printing/printer_choices.h"
#include "shell/bad_data_path.h"
#include "shell/quit_menu.h"
#include "support/golden_screen.h"
#include "support/scenario.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::Scenario;
using testing::Text;

SettingsRecord::Image Stored(const Scenario& s, const char* name = "corv6.cfg") {
  const std::string content = s.tree.Read(name);
  SettingsRecord::Image image{};
  EXPECT_EQ(content.size(), image.size());
  std::copy_n(content.begin(), std::min(content.size(), image.size()), image.begin());
  return image;
}

TEST(Program, FirstRunShowsTheTitleThenTheListAndLeavesTheDefaults) {
  Scenario s;
  s.tree.File("README.TXT", "hello");
  TextScreen title, list, quit;
  s.host.Capture(title).Press("x").Capture(list).Press("Esc").Capture(quit).Press("y");
  s.Run();
  EXPECT_EQ(Text(title, 22, 55, 13), " Press a key ");
  EXPECT_EQ(Text(list, 0, 1, 16), " CORVANTIS V6.91");  // blanks written over the frame
  EXPECT_EQ(Text(list, 0, 22, 3), "C:\\");
  EXPECT_EQ(Text(list, 5, 1, 10), "README.TXT");
  EXPECT_EQ(Text(quit, 5, 57, 17), "  Quit Corvantis?");
  EXPECT_TRUE(s.program->SettingsSaved());
  // No file was found: the error beep, then the colour-VGA colours.
  ASSERT_GE(s.host.Tones().size(), 2u);
  EXPECT_EQ(s.host.Tones()[0], (ToneRecord{392, 10, ToneStart::NewSound}));
  EXPECT_EQ(s.host.Tones()[1], (ToneRecord{196, 10, ToneStart::Continues}));
  auto expected = SettingsRecord::DefaultImage();
  const uint8_t vgaColours[] = {0x70, 0xB1, 0xA0, 0x0A, 0x71};
  std::copy(std::begin(vgaColours), std::end(vgaColours), expected.begin());
  expected[75] = '7';  // the adapter digit of a VGA
  expected[311] = 0;   // three turns of the device cycle end where they began
  EXPECT_EQ(Stored(s), expected);
  EXPECT_EQ(Stored(s)[364], 0);  // runCount
}

TEST(Program, SecondRunCountsTheStartAndKeepsStoredColours) {
  Scenario s;
  {
    Scenario first;
    first.host.Press("x").Press("Esc").Press("y");
    first.Run();
    s.tree.File("corv6.cfg", first.tree.Read("corv6.cfg"));
  }
  s.host.Press("x").Press("Esc").Press("Y");
  s.Build();
  s.Run();
  EXPECT_EQ(s.program->settings().runCount(), 1);
  EXPECT_EQ(Stored(s)[364], 1);
  EXPECT_EQ(Stored(s)[0], 0x70);
  EXPECT_TRUE(s.host.Tones().empty());  // the file was found: no error beep
}

TEST(Program, TitlePauseDecidesTheTitleScreen) {
  struct Case {
    uint8_t titlePause;
    bool titleShown;
    bool waits;
  };
  for (const Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, true, false}}) {
    Scenario s;
    auto image = SettingsRecord::DefaultImage();
    image[213] = c.titlePause;
    s.tree.File("corv6.cfg", std::string(image.begin(), image.end()));
    TextScreen first;
    s.host.Capture(first);
    if (c.waits) {
      s.host.Press("x");
    }
    s.host.Press("Esc").Press("y");
    s.Run();
    // Without a wait the title is drawn over at once by the file list.
    EXPECT_EQ(Text(first, 22, 55, 13) == " Press a key ", c.titleShown && c.waits)
        << int(c.titlePause);
    EXPECT_EQ(s.host.ScriptLeft(), 0u) << int(c.titlePause);
    EXPECT_TRUE(s.program->SettingsSaved()) << int(c.titlePause);
  }
}

TEST(Program, OnlyYesQuits) {
  Scenario s;
  TextScreen afterNo, afterEsc;
  s.host.Press("x")
      .Press("Esc").Press("n").Capture(afterNo)
      .Press("Esc").Press("Esc").Capture(afterEsc)
      .Press("Q").Press("Down").Press("Enter")  // Enter on No: no answer
      .Press("Esc").Press("Y");
  s.Run();
  EXPECT_EQ(Text(afterNo, 0, 2, 9), "CORVANTIS");
  EXPECT_EQ(Text(afterNo, 5, 57, 17), std::string(17, ' '));
  EXPECT_EQ(Text(afterEsc, 5, 57, 17), std::string(17, ' '));
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
  EXPECT_TRUE(s.program->SettingsSaved());
}

// A press on the file list whose release never comes: the keys still work,
// and a click afterwards acts as a click.
TEST(Program, APressWithoutReleaseDoesNotHoldTheKeyboard) {
  Scenario s;
  TextScreen quit, afterClick;
  s.host.Press("x").MoveMouse(10, 20).PressButton()
      .Press("Esc").Capture(quit).Press("n")
      .Click(3, 70).Capture(afterClick).Press("y");
  s.Run();
  EXPECT_EQ(Text(quit, 5, 57, 17), "  Quit Corvantis?");
  EXPECT_EQ(Text(afterClick, 5, 57, 17), "  Quit Corvantis?");
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
  EXPECT_TRUE(s.program->SettingsSaved());
}

TEST(Program, QuitMenuNeighboursOpenTheirPullDowns) {
  Scenario s;
  TextScreen dirFromDrive;
  // X Drive's Right arrow opens the Dir pull-down.
  s.host.Press("x").Press("X").Press("Right").Capture(dirFromDrive).Press("Esc")
      .Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(Text(dirFromDrive, 6, 48, 14), "[D] change Dir");
}

TEST(Program, UnwritableConfigurationShowsTheBadPathMessage) {
  Scenario s;
  TextScreen message;
  s.host.Press("x").Press("Esc").Press("y").Capture(message).Press("x");
  s.Build().dos().Faults().refuseCreate = true;
  s.Run();
  EXPECT_FALSE(s.program->SettingsSaved());
  EXPECT_EQ(Text(message, 8, 9, 54), "Your SET CORVDATA=  statement is not set up correctly!");
  // The box, with the host's path (a temporary folder's) left out.
  testing::ExpectBox(message, Rect{7, 7, 13, 73}, R"(
╔═════════════════════════════════════════════════════════════════╗
║ Your SET CORVDATA=  statement is not set up correctly!          ║
║ Please read Q64.DOC file or the READ.ME file included,          ║
║ for easy instructions.                                          ║
║ Else your disk may be write-protected!                          ║
║                                                                 ║
║ Corvantis could not find the following path.                    ║)");
  testing::ExpectBox(message, Rect{15, 7, 18, 73}, R"(
║                                                                 ║
║                                                                 ║
║ Press a key.                                                    ║
╚═════════════════════════════════════════════════════════════════╝)");
  EXPECT_EQ(Text(message, 13, 9, 44), "Corvantis could not find the following path.");
  // The settings file as the host names it.
  const std::string path = (s.tree.Root() / "corv6.cfg").string();
  EXPECT_EQ(Text(message, 14, 9, path.size()), path);
  EXPECT_EQ(Text(message, 17, 9, 12), "Press a key.");
  EXPECT_FALSE(s.tree.Exists("corv6.cfg"));
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
}

// The settings saved, the printer choices not (their file is
// write-protected): the message names the file that was not saved.
TEST(Program, AnUnsavedPrintersFileIsTheOneNamed) {
  Scenario s;
  s.tree.File("printers.cfg", "lpt1 office raw\n").Chmod("printers.cfg", 0444);
  TextScreen message;
  s.host.Press("x").Look([&](const Pc&) { s.program->dos().PrinterSetup().changed = true; });
  s.host.Press("Esc").Press("y").Capture(message).Press("x");
  s.Run();
  EXPECT_FALSE(s.program->SettingsSaved());
  const std::string path = (s.tree.Root() / "printers.cfg").string();
  EXPECT_EQ(Text(message, 14, 9, path.size()), path);
  EXPECT_EQ(s.tree.Read("printers.cfg"), "lpt1 office raw\n");
  EXPECT_TRUE(s.tree.Exists("corv6.cfg"));
}

// A settings path longer than the box's row keeps its "/" and its end.
TEST(Program, TheBadPathMessageCutsALongPathFromTheLeft) {
  testing::ToolkitRig rig;
  const std::string path = "/home/ann/" + std::string(60, 'x') + "/settings here/corv6.cfg";
  TextScreen shown;
  rig.host.Capture(shown).Press("x");
  BadDataPathMessage(*rig.tk, path);
  EXPECT_EQ(ScreenText(shown, 14, 9, 64), "/..." + path.substr(path.size() - 60));
  EXPECT_EQ(ScreenText(shown, 14, 73, 1), "\xE2\x95\x91");
}

TEST(Program, TheRunsEndSaysWhetherTheExitSavedTheSettings) {
  // The fault comes just before the exit, so only the exit's save meets it.
  struct Case {
    const char* name;
    FaultPlan fault;
    bool quit;            // Esc and Y; else the script runs out in the list
    bool answerMessage;   // a key for the message of a failed save
    RunEnd expected;
  };
  const Case cases[] = {
      {"quit", {}, true, false, RunEnd::SettingsSaved},
      {"the script runs out", {}, false, false, RunEnd::SettingsSaved},
      {"create refused", {.refuseCreate = true}, true, true, RunEnd::SettingsNotSaved},
      {"disk full", {.diskFull = true}, true, true, RunEnd::SettingsNotSaved},
      {"write error", {.failWrite = 1}, true, true, RunEnd::SettingsNotSaved},
      // The message is never answered: the run still says the save failed.
      {"create refused, the script runs out at the message", {.refuseCreate = true}, true, false,
       RunEnd::SettingsNotSaved},
      {"create refused, the script runs out in the list", {.refuseCreate = true}, false, false,
       RunEnd::SettingsNotSaved},
  };
  for (const Case& c : cases) {
    Scenario s;
    s.host.Press("x").Look([&](const Pc&) { s.program->dos().Faults() = c.fault; });
    if (c.quit) {
      s.host.Press("Esc").Press("y");
    }
    if (c.answerMessage) {
      s.host.Press("x");
    }
    EXPECT_EQ(s.Run(), c.expected) << c.name;
    EXPECT_EQ(s.program->SettingsSaved(), c.expected == RunEnd::SettingsSaved) << c.name;
    EXPECT_EQ(s.tree.Exists("corv6.cfg"), c.expected == RunEnd::SettingsSaved) << c.name;
    EXPECT_EQ(s.host.ScriptLeft(), 0u) << c.name;
  }
}

TEST(Program, ExitPutsBackTheStartDirectoryAndPlacesTheCursor) {
  for (const uint8_t clearOnExit : {0, 1}) {
    Scenario s;
    s.tree.Dir("LETTERS");
    auto image = SettingsRecord::DefaultImage();
    image[215] = clearOnExit;
    image[213] = 0;  // no title
    s.tree.File("corv6.cfg", std::string(image.begin(), image.end()));
    // Into LETTERS through the Dir pull-down, then quit.
    s.host.Press("Enter").Press("Enter").Press("Esc").Press("y");
    s.Run();
    EXPECT_EQ(s.program->dos().CurrentDirectory().value_or("?"), "");
    const TextScreen& screen = s.Screen();
    EXPECT_EQ(screen.CursorRow(), clearOnExit ? 0 : 3);
    EXPECT_EQ(screen.CursorCol(), clearOnExit ? 0 : 7);
    EXPECT_TRUE(screen.CursorVisible());
  }
}

TEST(Program, RunEndsThroughTheExitWhenInputRunsOut) {
  Scenario s;
  s.host.Press("x");
  s.Run();
  EXPECT_TRUE(s.program->ShutdownDone());
  EXPECT_TRUE(s.program->SettingsSaved());
  EXPECT_TRUE(s.tree.Exists("corv6.cfg"));
}

TEST(Program, MonochromeScreenUsesItsOwnFile) {
  Scenario s;
  s.host.SetColourScreen(false);
  s.tree.File("corv6.cfg", std::string(368, '\x44'));
  s.host.Press("x").Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(s.tree.Read("corv6.cfg"), std::string(368, '\x44'));
  const auto mono = Stored(s, "corv6m.cfg");
  EXPECT_EQ(mono[0], 0x07);  // not a colour VGA: the built-in colours stay
  EXPECT_EQ(mono[75], '0');
}

}  // namespace
}  // namespace corv

namespace corv {
namespace {

TEST(Program, LaserPrinterPageLengthFollowsTheOrientationBeforeEveryCommand) {
  struct Case {
    uint8_t landscapeAvailable, landscapeOn;
    uint16_t pageLength;
  };
  for (const Case c : {Case{1, 0, 59}, Case{1, 1, 44}, Case{0, 1, 66}}) {
    Scenario s;
    auto image = SettingsRecord::DefaultImage();
    image[213] = 0;  // no title
    image[366] = c.landscapeOn;
    image[367] = c.landscapeAvailable;
    s.tree.File("corv6.cfg", std::string(image.begin(), image.end()));
    // One command (the Dir pull-down, left with Esc), then quit.
    s.host.Press("D").Press("Esc").Press("Esc").Press("y");
    s.Run();
    EXPECT_EQ(s.program->settings().pageLength(), c.pageLength) << int(c.landscapeOn);
    EXPECT_EQ(s.program->settings().printLines(), c.landscapeAvailable ? c.pageLength : 58)
        << int(c.landscapeOn);
  }
}

}  // namespace
}  // namespace corv
