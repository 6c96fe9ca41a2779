// The jobs screen: the CUPS jobs of every destination, newest first,
// looked at again every second while the keys go on working.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printing/printer_service.h"
#include "screen/screen_keeper.h"
#include "settings/bar_list.h"
#include "settings/keys_end_waits.h"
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
    "     Job  Printer           Title               Size  State       Time";
constexpr int kListTop = 3, kListRows = 15;
constexpr int kFirstCol = 1, kLastCol = 78;
constexpr int kIdCol = 2, kPrinterCol = 11, kTitleTextCol = 29, kSizeCol = 48, kStateCol = 55,
              kTimeCol = 67;
constexpr size_t kIdWidth = 7, kPrinterWidth = 17, kTitleWidth = 18, kSizeWidth = 5,
                 kStateWidth = 11, kTimeWidth = 12;

// Under the list: why the job under the bar is as it is, what the last key
// did, the keys.
constexpr int kRuleRow = 18, kWhyRow = 19, kResultRow = 20, kKeysRow = 21;
constexpr int kTextCol = 2;
constexpr std::string_view kWhyLabel = "Why: ";
constexpr std::string_view kKeys =
    "Up Down: choose   Del or C: cancel   R: release a held job   Esc: leave";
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

// "812k", "4096k", "37M": the job's size in five columns.
std::string SizeText(int kilobytes) {
  constexpr int kMostKilobytes = 9999, kKilobytesPerMegabyte = 1024;
  return kilobytes <= kMostKilobytes ? std::to_string(kilobytes) + "k"
                                     : std::to_string(kilobytes / kKilobytesPerMegabyte) + "M";
}

// Right-aligned in `width` columns.
std::string RightAligned(const std::string& text, size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + text;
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
      ActOnBar([this](int id) { return dos_.Printers().Cancel(id); }, "cancelled");
    } else if (UpperCase(key.ch) == 'R') {
      ActOnBar([this](int id) { return dos_.Printers().Release(id); }, "released");
    }
  }

  // C or Del cancels the job under the bar, R lets a held one print; the
  // result row says how it went.
  template <typename Act>
  void ActOnBar(Act act, std::string_view done) {
    if (bar_.selected >= jobs_.size()) {
      return;
    }
    const QueueJob& job = jobs_[bar_.selected];
    const std::string which = "Job " + std::to_string(job.id);
    if (auto acted = act(job.id)) {
      result_ = which + " " + std::string(done) + ".";
    } else {
      result_ = which + " was not " + std::string(done) + ": " + acted.error().Words();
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
    DrawRows(kFirstCol, kLastCol - kFirstCol + 1,
             EmptyListAnswer(trouble_, EmptyListTexts{kNoScheduler, kNoLibrary, kNoJobs}));
    const std::string why = bar_.selected < jobs_.size() ? jobs_[bar_.selected].Why() : std::string();
    WritePlain(tk_, kWhyRow, kTextCol, s_.MARK(),
               FitText(why.empty() ? why : std::string(kWhyLabel) + why, kLastCol - kTextCol));
    WritePlain(tk_, kResultRow, kTextCol, s_.HIGHLITE(), FitText(result_, kLastCol - kTextCol));
  }

  void PutColumns(size_t entry, RowText& line) override {
    const QueueJob& j = jobs_[entry];
    line.Put(kIdCol, RightAligned(std::to_string(j.id), kIdWidth));
    line.Put(kPrinterCol, FitText(j.printer, kPrinterWidth));
    line.Put(kTitleTextCol, FitText(j.title, kTitleWidth));
    line.Put(kSizeCol, RightAligned(SizeText(j.kilobytes), kSizeWidth));
    line.Put(kStateCol, FitText(JobStateWords(j.state), kStateWidth));
    line.Put(kTimeCol, FitText(TimeText(j.created), kTimeWidth));
  }

  Dos& dos_;
  SettingsRecord& s_;
  std::vector<QueueJob> jobs_;
  std::optional<PrinterTrouble> trouble_;
  std::string result_;
  int32_t lastLook_ = 0;
};

}  // namespace

void JobsScreen(SettingsContext& ctx) {
  const KeysEndWaits keys(ctx.tk, ctx.dos);
  Screen(ctx).Run();
}

}  // namespace corv
