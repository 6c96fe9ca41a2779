// The output device: the selection cycle, opening for a job (append,
// create), the device-name prompt, the form-feed command and the
// landscape switch.
#include "print/job/printer_device.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos.h"
#include "print/engine/printer_writer.h"
#include "support/golden_screen.h"
#include "support/temp_tree.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::ToolkitRig;

// Zeroing the field first keeps the tail of a longer name from surviving under a shorter one. The
// name must fit the field, and deviceNameLen stays as it was.
void SetDeviceName(SettingsRecord& s, std::string_view name) {
  auto field = s.deviceName();
  std::fill(field.begin(), field.end(), uint8_t{0});
  std::copy(name.begin(), name.end(), field.begin());
}

// Both printers lead to files in the temporary tree, so what is sent to them can be read back.
struct DeviceRig : ToolkitRig {
  DeviceRig() {
    DosConfig config = tree.Config();
    config.printers[0] = PrinterChannel{PrinterChannel::Kind::Path, tree.Path("lpt1.out").string()};
    config.printers[1] = PrinterChannel{PrinterChannel::Kind::Path, tree.Path("lpt2.out").string()};
    dos = std::make_unique<Dos>(std::move(config), host);
  }
  // Declared before dos and so destroyed after it: the directory outlives the Dos that works in
  // it.
  TempTree tree;
  std::unique_ptr<Dos> dos;
};

TEST(OutputDevice, SelectionCyclesThroughTheThreeDevicesAndThreeTurnsKeepIt) {
  DeviceRig rig;
  SettingsRecord& s = rig.settings;
  SetDeviceName(s, "OUT.PRN");
  s.deviceSelect() = 0;
  // From 0 the selection goes to 1, to 2, back to 0 and on to 1, one name for each step.
  const char* expected[] = {"Lpt2", "OUT.PRN", "Lpt1", "Lpt2"};
  for (const char* name : expected) {
    SelectNextDevice(*rig.dos, s);
    EXPECT_EQ(CurrentDeviceName(s), name);
  }
  // The rebuild starts at 1, and three turns through 2 and 0 must end at 1 again.
  RebuildDeviceName(*rig.dos, s);
  EXPECT_EQ(s.deviceSelect(), 1);
  // The trial opens print nothing and make no file of a named device.
  EXPECT_FALSE(rig.tree.Exists("OUT.PRN"));
  s.deviceSelect() = 7;  // a stored value out of range
  EXPECT_EQ(CurrentDeviceName(s), "Lpt1");
}

TEST(OutputDevice, NamedFileIsCreatedThenAppendedTo) {
  DeviceRig rig;
  SettingsRecord& s = rig.settings;
  SetDeviceName(s, "JOBS.PRN");
  s.deviceSelect() = 2;
  // Each text has its own open and close, as two jobs would: the first open makes the file, the
  // second must add to its end.
  for (std::string_view text : {"first job\r\n", "second job\r\n"}) {
    PrintJobState job;
    auto device = OpenOutputDevice(*rig.tk, *rig.dos, job);
    ASSERT_TRUE(device);
    EXPECT_EQ(job.printerStatus, kPrinterOk);
    ASSERT_TRUE(device->Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
    EXPECT_TRUE(device->Close());
  }
  EXPECT_EQ(rig.tree.Read("JOBS.PRN"), "first job\r\nsecond job\r\n");
}

TEST(OutputDevice, DeviceThatCannotBeOpenedSetsTheFailedStatus) {
  struct Case {
    uint8_t select;
    std::string_view name;
  };
  // Lpt1 with no printer behind it; an empty typed name; a name in a
  // directory that does not exist.
  for (const Case c : {Case{0, ""}, Case{2, ""}, Case{2, "NODIR\\X.PRN"}}) {
    // A plain rig with its own Dos is used because DeviceRig would put a file behind Lpt1, and
    // that open would then succeed.
    ToolkitRig rig;
    TempTree tree;
    Dos dos(tree.Config(), rig.host);
    rig.settings.deviceSelect() = c.select;
    SetDeviceName(rig.settings, c.name);
    PrintJobState job;
    EXPECT_FALSE(OpenOutputDevice(*rig.tk, dos, job)) << c.name;
    EXPECT_EQ(job.printerStatus, kDeviceFailed);
  }
}

TEST(OutputDevice, DeviceNamePromptStoresTheTypedNameAndEscKeepsTheOld) {
  DeviceRig rig;
  SettingsRecord& s = rig.settings;
  SetDeviceName(s, "prn");
  rig.FillPattern();
  TextScreen shown;
  rig.host.Capture(shown).Type("COM1").Press("Enter");
  DeviceNamePrompt(*rig.tk);
  EXPECT_EQ(s.DeviceNameText(), "COM1");
  EXPECT_EQ(s.deviceNameLen(), 4);
  EXPECT_EQ(s.deviceName()[4], 0);
  testing::ExpectBox(shown, Rect{12, 20, 19, 62}, R"(
╔═════════════════════════════════════════╗
║Input the output device here.            ║
║Example: PRN      FILENAME     COM1      ║
║                                         ║
║                                         ║
║                                         ║
║If a FILE, will APPEND to it.            ║
╚═════════════════════════════════════════╝)");
  EXPECT_EQ(ScreenText(shown, 13, 21, 29), "Input the output device here.");
  EXPECT_EQ(ScreenText(shown, 14, 21, 35), "Example: PRN      FILENAME     COM1");
  EXPECT_EQ(ScreenText(shown, 18, 21, 29), "If a FILE, will APPEND to it.");
  // The right edge of the box is column 62, so this is the last cell inside it, on a row the
  // picture shows blank; only the attribute tells it apart.
  EXPECT_EQ(shown.At(16, 61).attr, testing::kHighlite);
  // The covered screen is back.
  EXPECT_EQ(rig.pc->screen.At(15, 30).ch, 'a' + (15 + 30) % 26);

  rig.host.Type("LPT9").Press("Esc");
  DeviceNamePrompt(*rig.tk);
  EXPECT_EQ(s.DeviceNameText(), "COM1");
  rig.host.Press("Enter");
  DeviceNamePrompt(*rig.tk);
  EXPECT_EQ(s.DeviceNameText(), "");  // an empty entry leaves an empty name
  EXPECT_EQ(s.deviceSelect(), 0);    // the selection is not changed
}

TEST(OutputDevice, FormFeedCommandSendsTheCodeAndSaysSo) {
  DeviceRig rig;
  SettingsRecord& s = rig.settings;
  s.codeFormFeed()[0] = 0x0C;
  // 0xFF ends the code, so just the one byte 0x0C reaches the device.
  s.codeFormFeed()[1] = 0xFF;
  // The text already in the file shows that the code is added at the end, not written over it.
  rig.tree.File("PAGE.PRN", "text");
  SetDeviceName(s, "PAGE.PRN");
  s.deviceSelect() = 2;
  FormFeedCommand(*rig.tk, *rig.dos);
  EXPECT_EQ(rig.tree.Read("PAGE.PRN"), "text\x0C");
  s.deviceSelect() = 0;
  FormFeedCommand(*rig.tk, *rig.dos);
  EXPECT_EQ(rig.tree.Read("lpt1.out"), "\x0C");
  // Each of the two commands leaves two tone records, which makes four.
  EXPECT_EQ(rig.host.Tones().size(), 4u);  // the short tone, twice
}

TEST(OutputDevice, LandscapeSwitchActsOnlyForTheLaserPrinter) {
  SettingsRecord s;
  s.pageLength() = 66;
  s.printLines() = 58;
  // landscapeAvailable is not set yet, so this call must change nothing.
  ToggleLandscape(s);
  EXPECT_EQ(s.landscapeOn(), 0);
  EXPECT_EQ(s.pageLength(), 66);
  s.landscapeAvailable() = 1;
  ToggleLandscape(s);
  EXPECT_EQ(s.landscapeOn(), 1);
  EXPECT_EQ(s.pageLength(), 44);
  EXPECT_EQ(s.printLines(), 44);
  ToggleLandscape(s);
  EXPECT_EQ(s.landscapeOn(), 0);
  // Switching back sets both values to 59; the 66 and 58 from before landscape are not brought
  // back.
  EXPECT_EQ(s.pageLength(), 59);
  EXPECT_EQ(s.printLines(), 59);
}

}  // namespace
}  // namespace corv
