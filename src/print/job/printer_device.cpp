// The output device: its selection, opening it for a job, and the commands
// that act on it outside a job.
#include "print/job/printer_device.h"

#include "platform/pc/busy_poll_scope.h"
#include "platform/dos/wait_check_scope.h"
#include "print/engine/handle_sink.h"
#include "print/engine/printer_writer.h"
#include "screen/framed_box.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

// The deviceSelect value that stands for the typed name; it alone gets the seek to the end and the
// creation of a missing file below.
constexpr uint8_t kNamedDevice = 2;
// Must equal the divisor in SelectNextDevice, so that a full cycle ends where it began: 1 goes to
// 2, 0 and back to 1.
constexpr int kDeviceTurns = 3;

// The device-name prompt.
constexpr Rect kNameBox{12, 20, 19, 62};
// The lines start just inside the frame; the fourth, left empty, falls on row 16, where the entry
// field is drawn over it.
constexpr int kNameTextRow = 13, kNameTextCol = 21;
constexpr Rect kNameEntryRow{16, 21, 16, 61};
constexpr std::string_view kNameLines[] = {
    "Input the output device here.",
    "Example: PRN      FILENAME     COM1",
    "",
    "",
    "",
    "If a FILE, will APPEND to it.",
};

// The form-feed notice.
constexpr Rect kFormFeedBox{17, 22, 19, 40};
constexpr int kFormFeedRow = 18, kFormFeedCol = 24;
constexpr std::string_view kFormFeedSent = "Form Feed sent!";
constexpr int kNoticePause = 90;  // hundredths

// Opens the current device for writing; a named file is positioned at its
// end so that what follows is appended.
DosResult<DosFile> OpenForAppend(Dos& dos, const SettingsRecord& s) {
  auto file = DosFile::Open(dos, CurrentDeviceName(s), OpenMode::Write);
  // The seek's result is dropped because a typed name may also be a device such as COM1, which has
  // no end to move to.
  if (file && s.deviceSelect() == kNamedDevice) {
    (void)dos.Seek(file->handle(), 0, SeekFrom::End);
  }
  return file;
}

}  // namespace

std::string CurrentDeviceName(const SettingsRecord& settings) {
  switch (settings.deviceSelect()) {
    case 1: return "Lpt2";
    case kNamedDevice: return std::string(settings.DeviceNameText());
    default: return "Lpt1";
  }
}

bool CurrentDeviceTakesPdf(Dos& dos, const SettingsRecord& settings) {
  return dos.DeviceTakesPdf(CurrentDeviceName(settings));
}

void SelectNextDevice(Dos& dos, SettingsRecord& settings) {
  // The remainder also brings a stored value above 2 into range: 7 becomes 2, then 0, then 1.
  settings.deviceSelect() = static_cast<uint8_t>((settings.deviceSelect() + 1) % 3);
  const std::string name = CurrentDeviceName(settings);
  // Empty only when the typed name is selected and none is stored; the selection still moves on.
  if (name.empty()) {
    return;
  }
  if (const auto handle = dos.Open(name, OpenMode::Write)) {
    (void)dos.Close(*handle);
  }
}

void RebuildDeviceName(Dos& dos, SettingsRecord& settings) {
  for (int turn = 0; turn < kDeviceTurns; ++turn) {
    SelectNextDevice(dos, settings);
  }
}

DosResult<DosFile> OpenOutputDevice(Toolkit& tk, Dos& dos, PrintJobState& job) {
  const SettingsRecord& s = tk.settings();
  if (auto file = OpenForAppend(dos, s)) {
    return file;
  }
  // Tried only after the open has failed, so a file that opens is appended to, not emptied. Lpt1
  // and Lpt2 are never created as files.
  if (s.deviceSelect() == kNamedDevice && !s.DeviceNameText().empty()) {
    if (auto created = DosFile::Create(dos, CurrentDeviceName(s))) {
      return created;
    }
  }
  // The failure is reported twice: in the job's state and as NotReady, whatever error the open or
  // the create gave.
  job.printerStatus = kDeviceFailed;
  tk.Beep(BeepKind::Error);
  return Fail(DosError::NotReady);
}

bool EscAmongKeysTyped(Toolkit& tk) {
  bool esc = false;
  while (tk.PeekKey()) {
    // ReadKey stands left of the || so that it runs for each key; the other way round, the first
    // Esc would stop the reading and leave later keys waiting.
    esc = tk.ReadKey().ch == keys::kEsc.ch || esc;
  }
  return esc;
}

DosResult<void> CloseOutputDevice(Toolkit& tk, Dos& dos, DosFile& device) {
  const BusyPollScope poll(tk.pc(), 1);
  // Both scopes must outlive the Close call in the return statement, since they act during its
  // wait.
  const WaitCheckScope waits(dos, [&tk] { return EscAmongKeysTyped(tk); });
  return device.Close();
}

void DeviceNamePrompt(Toolkit& tk) {
  SettingsRecord& s = tk.settings();
  EntryBuffer entry(SettingsRecord::kDeviceNameSize - 1);
  {
    // This block restores the screen before the answer is looked at, so Esc and Enter both leave
    // it as it was.
    ScreenKeeper keep(tk);
    const FramedBox framed(tk, kNameBox, s.NORMAL());
    int row = kNameTextRow;
    for (std::string_view line : kNameLines) {
      WriteIn(tk, row++, kNameTextCol, s.NORMAL(), line);
    }
    ClearArea(tk, kNameEntryRow, s.HIGHLITE());
    tk.SetWindow(kNameBox);
    tk.MoveTo(kNameEntryRow.top, kNameEntryRow.left);
    tk.SetCursor();
    tk.ShowTextCursor();
    tk.LineEntry(entry);
    tk.HideTextCursor();
  }
  if (entry.Abandoned()) {
    return;
  }
  // The three fields are the entry's own record: maximum, count, text,
  // with the text ended by a zero byte.
  const std::string_view text = entry.Text();
  auto name = s.deviceName();
  // Clearing first leaves no tail of a longer old name, and the entry's limit of one less than the
  // field keeps a zero after the text.
  std::fill(name.begin(), name.end(), uint8_t{0});
  std::copy(text.begin(), text.end(), name.begin());
  s.deviceNameMax() = static_cast<uint8_t>(SettingsRecord::kDeviceNameSize - 1);
  s.deviceNameLen() = static_cast<uint8_t>(text.size());
}

void FormFeedCommand(Toolkit& tk, Dos& dos) {
  const SettingsRecord& s = tk.settings();
  if (auto device = OpenForAppend(dos, s)) {
    // A state of its own, so that this form feed leaves no status behind in a print job's.
    PrintJobState job;
    DosSink sink(dos, device->handle());
    PrintHooks quiet;
    PrintOutput output(job, s, sink, quiet);
    output.SendCodeString(s.codeFormFeed());
    // Sends what is buffered while the sink and the device's handle still exist.
    output.FlushOutput();
  }
  ScreenKeeper keep(tk);
  const FramedBox framed(tk, kFormFeedBox, s.NORMAL());
  WriteIn(tk, kFormFeedRow, kFormFeedCol, s.NORMAL(), kFormFeedSent);
  tk.Beep(BeepKind::Notice);
  tk.Delay(kNoticePause);
}

void LaserPageRule(SettingsRecord& settings) {
  if (settings.landscapeAvailable() != 1) {
    return;
  }
  // Any landscapeOn value other than 1 counts as portrait.
  settings.pageLength() = settings.landscapeOn() == 1 ? kLaserLandscapeLines : kLaserPortraitLines;
  settings.printLines() = settings.pageLength();
}

void ToggleLandscape(SettingsRecord& settings) {
  if (settings.landscapeAvailable() != 1) {
    return;
  }
  settings.landscapeOn() = settings.landscapeOn() == 1 ? 0 : 1;
  // Must match LaserPageRule, which would otherwise change the length again before the next
  // command.
  settings.pageLength() = settings.landscapeOn() == 1 ? kLaserLandscapeLines : kLaserPortraitLines;
  settings.printLines() = settings.pageLength();
}

}  // namespace corv
