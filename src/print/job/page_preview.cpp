// The page preview's window and its four counts.
#include "print/job/page_preview.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/dos/dos_file.h"
#include "print/engine/inspection.h"
#include "print/job/job_alerts.h"
#include "print/job/job_io.h"
#include "print/job/job_screens.h"
#include "print/job/shared_preview.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

constexpr Rect kPreviewBox{15, 0, 22, 79};
constexpr int kNameRow = 16, kNameCol = 1;
constexpr int kTableCol = 13;
constexpr int kRuleRow = 17, kRuleCol = 1, kRuleWidth = 78;
constexpr int kFirstPmodeRow = 18;
constexpr int kPmodeLineCol = 1;
constexpr int kPageCol = 45;  // five places: the last overwrites the line's "1"
constexpr int kPagePlaces = 5;
constexpr int kCountPlacesMax = 10;  // any 32-bit count, over the row's blanks
constexpr uint8_t kRuleChar = 0xCD;
constexpr std::string_view kHeading = " In print mode   \xBA                 will print     ";
constexpr int kPmodes = 4;
constexpr uint8_t kRightButton = 1;
// Every count is a preview of the whole file, writing nothing.
constexpr JobRequest kPreviewRequest{JobKind::Preview, PageRange::Whole(), nullptr};

// "                       0     ║                  1 page(s). "
std::string PmodeLine(int pmode) {
  std::string line(23, ' ');
  line.push_back(static_cast<char>('0' + pmode));
  line.append(5, ' ');
  line.push_back('\xBA');
  line.append(18, ' ');
  line.append("1 page(s). ");
  return line;
}

class PreviewScreen {
 public:
  explicit PreviewScreen(PrintContext& ctx) : ctx_(ctx), tk_(ctx.tk), s_(ctx.tk.settings()) {}

  PreviewCounts Run(PreviewWay way, PreviewWait wait) {
    const std::string name(ctx_.run.CurrentName());
    // A file the job could not open is the job's "File not found!", not a
    // count of one page (a caller that does not wait reports it itself).
    if (!DosFile::Open(ctx_.dos, name, OpenMode::Read)) {
      if (wait == PreviewWait::ForKey) {
        FileNotFoundMessage(tk_, name);
      }
      return counts_;
    }
    // The margin Print would delete is the one it would find.
    if (s_.deleteLeftMargin() != 0) {
      inspection_ = InspectDosFile(ctx_.dos, name);
    }
    const Attr today = s_.TODAY();
    if (!tk_.OpenWindow(kPreviewBox, today)) {
      return counts_;
    }
    DrawTable();
    if (way == PreviewWay::FourPasses || !CountShared()) {
      CountOneByOne();
    }
    if (wait == PreviewWait::ForKey) {
      WaitKeyOrRightButton();
    }
    tk_.CloseWindow();
    return counts_;
  }

 private:
  void DrawTable() {
    const Attr today = s_.TODAY();
    tk_.DrawFrame();
    WritePlain(tk_, kNameRow, kNameCol, today, ctx_.run.CurrentName().substr(0, kTableCol - 1));
    WritePlain(tk_, kNameRow, kTableCol, today, kHeading);
    WritePlain(tk_, kRuleRow, kRuleCol, today, std::string(kRuleWidth, static_cast<char>(kRuleChar)));
    for (int pmode = 0; pmode < kPmodes; ++pmode) {
      WritePlain(tk_, kFirstPmodeRow + pmode, kPmodeLineCol, today, PmodeLine(pmode));
    }
  }

  // A count, once made: five places with leading blanks, the last on the
  // row's "1"; a count past five places takes the blanks before it, so it
  // shows in full (while counting, the job's page field shows its last
  // five digits).
  void ShowCount(int pmode, uint32_t pageNumber) {
    counts_[static_cast<size_t>(pmode)] = pageNumber;
    std::string digits = std::to_string(pageNumber);
    digits.insert(0, kCountPlacesMax - digits.size(), ' ');
    ScreenKeeper keep(tk_);
    WritePlain(tk_, kFirstPmodeRow + pmode, kPageCol + kPagePlaces - kCountPlacesMax, s_.TODAY(),
               digits);
  }

  // Pmode 0 prints the skip area and ends pages at the page length, so its
  // last page may hold nothing; such a page is not counted.
  void ShowPmode0End(uint32_t pageNumber, bool pageEmpty) {
    if (pageEmpty && pageNumber > 1) {
      ShowCount(0, pageNumber - 1);
    }
  }

  // The formatter's counters after the preview are those the last run left.
  void KeepEndState(const PrintJobState& end) {
    PrintJobState& job = ctx_.job;
    job.format = end.format;
    job.abortRequest = end.abortRequest;
    job.pagesCounted = end.pageNumber;
    job.pageNumber = 1;
    job.copiesLeft = 0;
  }

  bool CountShared() {
    PrintJobState start = ctx_.job;
    BeginJob(start, kPreviewRequest);
    start.singleFileJob = true;
    SharedPreviewRun run{tk_, ctx_.dos, ctx_.run.CurrentName(), inspection_, start,
                         [this](uint32_t page) {
                           WritePageNumber(tk_, kFirstPmodeRow, kPageCol, s_.TODAY(), page);
                         }};
    std::array<PrintJobState, kPmodes> ends;
    const SharedCounts counts = CountFourPmodes(run, ends);
    if (counts.outcome == SharedOutcome::NotShared) {
      return false;
    }
    // The Pmodes counted, and the one Esc stopped with the page it reached;
    // those after it keep their one page, as if never run.
    const int last = std::min(counts.counted, kPmodes - 1);
    for (int pmode = 0; pmode <= last; ++pmode) {
      ShowCount(pmode, ends[pmode].pageNumber);
      if (pmode == 0) {
        ShowPmode0End(ends[0].pageNumber, ends[0].format.pageEmpty);
      }
    }
    KeepEndState(ends[last]);
    return true;
  }

  void CountOneByOne() {
    PrintJobState& job = ctx_.job;
    for (int n = 0; n < kPmodes; ++n) {
      s_.pmode() = static_cast<uint8_t>(n);
      job.pageNumberAt.row = kFirstPmodeRow + n;
      job.pageNumberAt.col = kPageCol;
      const JobOutcome outcome = PrintJob(ctx_, kPreviewRequest);
      ShowCount(n, outcome.pagesCounted);
      if (n == 0) {
        ShowPmode0End(outcome.pagesCounted, job.format.pageEmpty);
      }
      if (outcome.end == JobEnd::FileStopped) {
        break;
      }
    }
    job.pageNumberAt = PageNumberPlace{};
  }

  void WaitKeyOrRightButton() {
    for (;;) {
      const Key key = tk_.WaitKeyOrClick();
      const bool click = key.ch == 0 && key.scan == 0;
      if (!click || tk_.rightButton == kRightButton) {
        break;
      }
      tk_.WaitButtonsReleased();  // the left button does not close the window
    }
    tk_.WaitButtonsReleased();
  }

  PrintContext& ctx_;
  Toolkit& tk_;
  SettingsRecord& s_;
  // What the job's inspection finds when it deletes the file's margin; the
  // reset values otherwise, which the formatter then never reads.
  InspectionResult inspection_{};
  PreviewCounts counts_{1, 1, 1, 1};  // as the rows show them
};

}  // namespace

PreviewCounts PagePreview(PrintContext& ctx, PreviewWay way, PreviewWait wait) {
  ScreenKeeper keep(ctx.tk);
  const uint8_t pmode = ctx.tk.settings().pmode();
  const PreviewCounts counts = PreviewScreen(ctx).Run(way, wait);
  ctx.tk.settings().pmode() = pmode;
  return counts;
}

}  // namespace corv
