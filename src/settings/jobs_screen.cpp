// The jobs screen: the CUPS jobs of every destination, newest first,
// looked at again every second while the keys go on working.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printing/printer_service.h"
#include "screen/screen_keeper.h"
#include "settings/bar_list.h"
#include "settings/printers_screen.h"

namespace corv {
namespace {

// ------------------------------------------------------------ the layout
constexpr Rect kBox{1, 0, 23, 79};
constexpr int kTitleRow = 1, kTitleCol = 3;
constexpr std::string_view kTitle = " PRINT JOBS  ::: [Esc] to leave ";
constexpr ListScreen::Frame kFrame{kBox, kTitleRow, kTitleCol, kTitle, 21, 23};

constexpr int kHeadingRow = 2;
constexpr std::string_view kHeading =
    "     Job  Printer           Title                     State       Time";
constexpr int kListTop = 3, kListRows = 16;
constexpr int kFirstCol = 1, kLastCol = 78;
constexpr int kIdCol = 2, kPrinterCol = 11, kTitleTextCol = 29, kStateCol = 55, kTimeCol = 67;
constexpr size_t kIdWidth = 7, kPrinterWidth = 17, kTitleWidth = 25, kStateWidth = 11,
                 kTimeWidth = 12;

constexpr int kRuleRow = 19, kResultRow = 20, kKeysRow = 21;
constexpr int kTextCol = 2;
constexpr std::string_view kKeys = "Up Down: choose   Del or C: cancel the job under the bar   Esc: leave";
constexpr uint8_t kRule = 0xC4;
constexpr uint8_t kDeleteScan = 0x53;

constexpr std::string_view kNoScheduler = "No CUPS scheduler answers.";
constexpr std::string_view kNoLibrary = "CUPS is not installed (libcups2).";
constexpr std::string_view kNoJobs = "No jobs.";

// The list is asked for again after this long, on the DOS clock.
constexpr int32_t kRefreshHundredths = 100;

// "12-31 15:14": the month and day, the hour and minute.
std::string TimeText(const DosDateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u %02u:%02u", unsigned{t.date.month},
                unsigned{t.date.day}, unsigned{t.time.hour}, unsigned{t.time.minute});
  return text;
}

class Screen : public ListScreen {
 public:
  explicit Screen(SettingsContext& ctx)
      : ListScreen(ctx.tk, kFrame, kListTop, kListRows), dos_(ctx.dos), s_(ctx.settings()) {}

  void Run() { RunScreen(); }

 private:
  int32_t Now() { return HundredthsOfDay(tk_.pc().Now().time); }

  void DrawFixed() override {
    WritePlain(tk_, kHeadingRow, kFirstCol, s_.HIGHLITE(), FitText(kHeading, kLastCol - kFirstCol + 1));
    WritePlain(tk_, kRuleRow, kFirstCol, s_.MARK(), std::string(kLastCol - kFirstCol + 1, char(kRule)));
    WritePlain(tk_, kKeysRow, kTextCol, s_.MARK(), kKeys);
  }

  // The list is asked for again every second, between keys.
  void BeforeWait() override {
    if ((Now() - lastLook_ + kHundredthsPerDay) % kHundredthsPerDay >= kRefreshHundredths) {
      Load();
      Draw();
    }
  }

  void OnKey(Key key) override {
    if (UpperCase(key.ch) == 'C' || (key.ch == 0 && key.scan == kDeleteScan)) {
      CancelUnderBar();
    }
  }

  void CancelUnderBar() {
    if (bar_.selected >= jobs_.size()) {
      return;
    }
    const QueueJob& job = jobs_[bar_.selected];
    const std::string which = "Job " + std::to_string(job.id);
    if (auto cancelled = dos_.Printers().Cancel(job.id)) {
      result_ = which + " cancelled.";
    } else {
      result_ = which + " was not cancelled: " + cancelled.error().Words();
      tk_.Beep(BeepKind::Error);
    }
    Load();
    Draw();
  }

  // The list asked for again; the bar stays on its job where it can.
  void Load() override {
    lastLook_ = Now();
    const int keptId = bar_.selected < jobs_.size() ? jobs_[bar_.selected].id : 0;
    auto list = dos_.Printers().Jobs();
    jobs_.clear();
    trouble_.reset();
    if (list) {
      jobs_ = std::move(*list);
    } else {
      trouble_ = list.error();
    }
    bar_.count = jobs_.size();
    for (size_t i = 0; i < jobs_.size(); ++i) {
      if (jobs_[i].id == keptId) {
        bar_.selected = i;
      }
    }
    bar_.Keep();
  }

  void Draw() override {
    ScreenKeeper keep(tk_);
    Toolkit::PointerHidden hidden(tk_);
    const int width = kLastCol - kFirstCol + 1;
    for (int row = kListTop; row < kListTop + kListRows; ++row) {
      size_t entry = 0;
      if (!bar_.EntryOnRow(row, entry)) {
        DrawEmptyRow(row, kFirstCol, width,
                     EmptyListAnswer(trouble_, EmptyListTexts{kNoScheduler, kNoLibrary, kNoJobs}));
        continue;
      }
      const QueueJob& j = jobs_[entry];
      RowText line(kFirstCol, width);
      const auto put = [&line](int col, std::string_view text) { line.Put(col, text); };
      std::string id = std::to_string(j.id);
      put(kIdCol, std::string(kIdWidth - std::min(kIdWidth, id.size()), ' ') + id);
      put(kPrinterCol, FitText(j.printer, kPrinterWidth));
      put(kTitleTextCol, FitText(j.title, kTitleWidth));
      put(kStateCol, FitText(JobStateWords(j.state), kStateWidth));
      put(kTimeCol, FitText(TimeText(j.created), kTimeWidth));
      WritePlain(tk_, row, kFirstCol, entry == bar_.selected ? s_.CURSOR() : s_.MARK(), line.Text());
    }
    WritePlain(tk_, kResultRow, kTextCol, s_.HIGHLITE(), FitText(result_, kLastCol - kTextCol));
  }

  Dos& dos_;
  SettingsRecord& s_;
  std::vector<QueueJob> jobs_;
  std::optional<PrinterTrouble> trouble_;
  std::string result_;
  int32_t lastLook_ = 0;
};

}  // namespace

void JobsScreen(SettingsContext& ctx) { Screen(ctx).Run(); }

}  // namespace corv
