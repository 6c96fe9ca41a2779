// A print from the command line: the run's state, its settings, and the
// three modes.
#include "shell/batch_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/dos/dos_config_sources.h"
#include "platform/dos/input_spool.h"
#include "platform/dos/output_target.h"
#include "platform/pc/pc.h"
#include "platform/text/shown_name.h"
#include "print/engine/inspection.h"
#include "print/job/page_preview.h"
#include "print/job/print_job.h"
#include "print/job/printer_device.h"
#include "print/pdf/raw_or_pdf.h"
#include "record/run_state.h"
#include "record/settings_record.h"
#include "screen/toolkit.h"
#include "shell/batch_files.h"
#include "shell/batch_hooks.h"
#include "shell/batch_output.h"
#include "shell/config_file.h"

namespace corv {
namespace {

constexpr uint16_t kMarginGap = 20;  // a right margin stands this far past the left one

// Everything one run owns: the PC nobody sees, the DOS layer, the settings
// it prints with, the toolkit, the run state and the job state.
struct BatchProgram {
  BatchProgram(Host& host, DosConfig config)
      : pc(host), dos(std::move(config), host), tk(pc, settings) {}
  Pc pc;
  Dos dos;
  SettingsRecord settings;
  Toolkit tk;
  RunState run;
  PrintJobState job;
  InspectionResult inspection;
};

class Batch {
 public:
  Batch(Host& host, DosConfig config, const BatchRequest& request, BatchIo& io)
      : request_(request), io_(io), spool_(io.spoolParent), host_(host), config_(std::move(config)) {}

  int Run() {
    auto destination = ChooseDestination(request_, io_.workingDirectory, io_.outputFd);
    if (!destination) {
      return Usage(destination.error());
    }
    destination_ = std::move(*destination);
    std::vector<BatchFile> files =
        FindBatchFiles(request_.files, io_.workingDirectory, io_.inputFd, spool_, io_.stopRequested,
                       [this](const std::string& name, const std::string& why) { Report(name, why); });
    if (Stopped()) {
      return kBatchFailure;
    }
    PrepareConfig(files);
    BatchProgram p(host_, std::move(config_));
    if (auto loaded = LoadRunSettings(p); !loaded.empty()) {
      return Usage(loaded);
    }
    if (auto applied = ApplyRequest(p.settings); !applied.empty()) {
      return Usage(applied);
    }
    std::vector<BatchFile> good;
    for (BatchFile& file : files) {
      if (auto why = CheckBatchFile(p.dos, file)) {
        Report(file.shown, *why);
      } else if (IsOutput(file)) {
        Report(file.shown, "is the file printed into");
      } else {
        good.push_back(file);
      }
    }
    if (!good.empty()) {
      switch (request_.mode) {
        case BatchMode::Print: PrintAll(p, good); break;
        case BatchMode::Preview: PreviewAll(p, good); break;
        case BatchMode::Inspect: InspectAll(p, good); break;
      }
    }
    if (!usage_.empty()) {
      return Usage(usage_);
    }
    return failed_ || Stopped() ? kBatchFailure : kBatchSuccess;
  }

 private:
  bool Stopped() const { return io_.stopRequested && io_.stopRequested(); }

  void Report(std::string_view name, std::string_view why) {
    io_.err("corvantis: " + ShownName(name) + ": " + std::string(why) + "\n");
    failed_ = true;
  }
  int Usage(std::string_view what) {
    io_.err("corvantis: " + ShownName(what) + "\n");
    return kBatchUsage;
  }

  // Every file, the settings file and a replaced output need a drive; the
  // destination's channel and the text encoding are this run's.
  void PrepareConfig(const std::vector<BatchFile>& files) {
    // A file's directory is a drive of its own while letters are free, so
    // naming the file lists that directory alone, not every one above it
    // (the header shows the name only, whatever the drive).
    for (const BatchFile& file : files) {
      MapOwnDrive(file.host.parent_path());
      MapDriveFor(config_.drives, file.host.parent_path());
    }
    MapOwnDrive(config_.configDirectory);
    if (!request_.settingsFile.empty()) {
      settingsHost_ = ResolveHostFile(request_.settingsFile, io_.workingDirectory);
      MapDriveFor(config_.drives, settingsHost_.parent_path());
    }
    if (destination_.replaced) {
      MapDriveFor(config_.drives, destination_.file.parent_path());
    }
    configDirectory_ = config_.configDirectory;
    if (destination_.lpt1) {
      // The run's own LPT1 wins over the printers file, as CORVLPT1 does.
      config_.printers[0] = *destination_.lpt1;
      config_.printerSetByEnvironment[0] = true;
      if (destination_.lpt1->kind == PrinterChannel::Kind::Path) {
        MapDriveFor(config_.drives, std::filesystem::path(destination_.lpt1->target).parent_path());
      }
    }
    if (request_.encoding) {
      config_.textEncoding = *request_.encoding;
    }
  }

  void MapOwnDrive(const std::filesystem::path& dir) {
    std::vector<DriveMapping>& drives = config_.drives;
    if (std::any_of(drives.begin(), drives.end(), [&](const DriveMapping& d) { return d.root == dir; })) {
      return;
    }
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
      if (std::none_of(drives.begin(), drives.end(),
                       [letter](const DriveMapping& d) { return d.letter == letter; })) {
        drives.push_back(DriveMapping{letter, dir});
        return;
      }
    }
  }

  // The user's own settings file (or --settings), missing the defaults;
  // and the user's printers file, as the full-screen program reads them, so
  // that a port and a printer print here as they print there.
  std::string LoadRunSettings(BatchProgram& p) {
    const auto dir = p.dos.DosPathOf(configDirectory_);
    const std::string ownPath = BuildConfigPath(dir.value_or(""), host_.ColourScreen());
    LoadPrinterChoices(p.dos, PrinterChoicesPathOf(ownPath));
    p.dos.UseOneOffOptions(request_.jobOptions);
    printers_ = {p.dos.PortChannel(0), p.dos.PortChannel(1), p.dos.PortChannel(2)};
    if (settingsHost_.empty()) {
      (void)LoadSettings(p.dos, ownPath, p.settings);
      p.dos.CloseAll();
      return {};
    }
    const auto dosPath = p.dos.DosPathOf(settingsHost_);
    if (!dosPath || !LoadSettings(p.dos, *dosPath, p.settings)) {
      return request_.settingsFile.string() + ": cannot be read";
    }
    p.dos.CloseAll();
    return {};
  }

  // The options change the settings for this run; the text of a usage
  // error for one that cannot apply.
  std::string ApplyRequest(SettingsRecord& s) {
    const BatchRequest& r = request_;
    LaserPageRule(s);  // as before every command of the file list
    if (r.pmode) {
      s.pmode() = *r.pmode;
    }
    if (r.header) {
      s.headerOff() = *r.header ? 0 : 1;
    }
    if (r.lineNumbers) {
      s.lineNumbersOn() = *r.lineNumbers ? 1 : 0;
    }
    if (r.smart) {
      s.smartMode() = *r.smart ? 1 : 0;
    }
    if (r.compressed) {
      s.compressOn() = 1;  // compressed excludes pica and NLQ
      s.picaOn() = 0;
      s.nlqOn() = 0;
    }
    if (r.landscape) {
      if (s.landscapeAvailable() != 1) {
        return "--landscape: the installed printer has no landscape mode";
      }
      s.landscapeOn() = 1;
      LaserPageRule(s);
    }
    if (r.left || r.right) {
      const bool compress = s.compressOn() != 0;
      uint16_t left = compress ? s.compressLeftMargin() : s.leftMargin();
      uint16_t right = compress ? s.compressRightMargin() : s.rightMargin();
      left = r.left.value_or(left);
      right = r.right.value_or(right);
      if (right != 0 && right <= left + kMarginGap) {
        right = static_cast<uint16_t>(left + kMarginGap);  // as the margins prompt does
      }
      (compress ? s.compressLeftMargin() : s.leftMargin()) = left;
      (compress ? s.compressRightMargin() : s.rightMargin()) = right;
    }
    if (r.pageLength) {
      if (*r.pageLength < s.skipLines()) {
        return "--page-length " + std::to_string(*r.pageLength) + " is less than the " +
               std::to_string(s.skipLines()) + " lines skipped at each perforation";
      }
      s.pageLength() = *r.pageLength;
      s.printLines() = static_cast<uint16_t>(*r.pageLength - s.skipLines());
    }
    if (r.mode == BatchMode::Print && s.singleSheet() != 0) {
      if (!r.redirect) {
        io_.err("corvantis: single sheets are not fed from the command line: the pages follow each other\n");
      }
      s.singleSheet() = 0;
    }
    return {};
  }

  // Whether `file` is the job's own output: a file it appends to would grow
  // as fast as it is read, and one it replaces (a redirect, a PDF) would
  // lose its text. A link is the file it leads to. (A named device's file
  // is refused by the job.)
  bool IsOutput(const BatchFile& file) const {
    std::filesystem::path output;
    if (destination_.replaced) {
      output = destination_.file;
    } else if (destination_.lpt1 && (destination_.lpt1->kind == PrinterChannel::Kind::Path ||
                                     destination_.lpt1->kind == PrinterChannel::Kind::PdfFile)) {
      output = destination_.lpt1->target;
    } else {
      return false;
    }
    struct stat a {}, b {};
    return ::stat(output.c_str(), &a) == 0 && ::stat(file.host.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  }

  void PrintAll(BatchProgram& p, const std::vector<BatchFile>& files) {
    PrintJobState& job = p.job;
    SettingsRecord& s = p.settings;
    BatchHooks hooks(job, io_.stopRequested, io_.err, io_.errIsTerminal);
    BatchFileList list(p.dos, p.run, files, request_.copies.value_or(1), hooks);
    const std::string shown = destination_.shown.empty() ? DeviceShown(s) : destination_.shown;
    // A range that starts past the file's last page (as the page preview
    // counts them) prints nothing: the output is not even opened.
    if (request_.firstPage) {
      const uint32_t pages = PagesOf(p, files.front());
      if (Stopped()) {
        return;
      }
      if (pages < *request_.firstPage) {
        Report(files.front().shown, "has " + std::to_string(pages) + (pages == 1 ? " page" : " pages") +
                                        ": nothing to print from page " + std::to_string(*request_.firstPage));
        return;
      }
    }
    auto out = BatchOutput::Open(p.tk, p.dos, job, destination_, printers_);
    if (!out) {
      const PrinterTrouble& trouble = p.dos.LastPrinterTrouble();
      if (trouble.kind == PrinterTrouble::Kind::UnsupportedOption) {
        usage_ = "-o " + trouble.detail;
        return;
      }
      Report(shown, out.error());
      return;
    }
    for (const std::string& note : p.dos.PrinterNotes()) {
      io_.err("corvantis: " + note + "\n");
    }
    PrintContext ctx{p.tk, p.dos, p.run, job, list, &p.inspection};
    ctx.unattended = &hooks;
    // A CUPS job is named after its first file, as the full-screen job is.
    ctx.device = out->handle();
    if (auto identity = p.dos.IdentityOf(out->handle())) {
      ctx.output = *identity;
    }
    JobRequest jobRequest{JobKind::Batch, PageRange::Whole(), nullptr, request_.redirect};
    if (request_.firstPage) {
      jobRequest.range = PageRange::Pages(
          *request_.firstPage, request_.lastPage.value_or(std::numeric_limits<uint32_t>::max()));
    }
    auto output = JobOutput::Open(p.dos, out->handle(), s, destination_.renderPdf);
    if (!output) {
      Report(shown, "printer not ready: the PDF pages cannot be drawn (the drawing library or its font is missing)");
      out->GiveUp();
      return;
    }
    OutputSink& sink = (*output)->Sink();
    jobRequest.output = &sink;
    const JobOutcome outcome = PrintJob(ctx, jobRequest);
    hooks.ClearProgress();
    if (Stopped()) {
      out->GiveUp();
      return;
    }
    if (outcome.end == JobEnd::FileMissing) {
      Report(p.run.CurrentName(), "No such file or directory");
    } else if (outcome.end == JobEnd::ReadFailed) {
      Report(files[list.Taken() - 1].shown, "cannot be read");  // the job ended at it
    }
    if (outcome.writeError || outcome.printerStatus == kDeviceFailed) {
      // A job cancelled from outside is sent no further, and said so.
      const PrinterTrouble& trouble = p.dos.LastPrinterTrouble();
      Report(shown, trouble.kind == PrinterTrouble::Kind::CancelledOutside
                        ? trouble.Words()
                        : "printer not ready: writing failed" + CauseOf(p.dos, out->handle()));
      out->GiveUp();
      return;
    }

    if (!request_.redirect || s.plainRedirect() == 0) {
      EndPrintJob(ctx, outcome, sink);
    }
    const bool finished = (*output)->Finish().has_value();
    const bool keepEarlier = destination_.renderPdf && !(*output)->DocumentBegun();
    if (!finished) {
      Report(shown, "printer not ready: the document could not be written" + CauseOf(p.dos, out->handle()));
      out->GiveUp();
      return;
    }
    const std::string cause = CauseOf(p.dos, out->handle());
    if (!out->Finish(keepEarlier)) {
      const PrinterTrouble& trouble = p.dos.LastPrinterTrouble();
      Report(shown, "printer not ready: " + (trouble.kind == PrinterTrouble::Kind::None
                                                  ? "the job failed at its end" + cause
                                                  : trouble.Words()));
    } else if (auto sent = p.dos.TakeSentJob()) {
      // As the spooler's own tools say which job they made: the queue's
      // name (an instance's queue) and the job's number.
      const size_t printed = std::min(list.Taken(), files.size());
      const std::string queue = sent->printer.substr(0, sent->printer.find('/'));
      io_.err("corvantis: job " + queue + "-" + std::to_string(sent->id) + " sent (" +
              std::to_string(printed) + (printed == 1 ? " file)\n" : " files)\n"));
    }
  }

  // The host's words for why the output's last write failed, after a colon.
  static std::string CauseOf(Dos& dos, Handle output) {
    const int cause = dos.WriteCause(output);
    return cause != 0 ? ": " + HostErrorText(cause) : std::string();
  }

  static std::string DeviceShown(const SettingsRecord& s) {
    std::string name = CurrentDeviceName(s);
    if (s.deviceSelect() != 2) {
      for (char& c : name) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      }
    }
    return name;
  }

  // The page preview's counts of one file, in every print mode.
  PreviewCounts CountPages(BatchProgram& p, const BatchFile& file) {
    BatchHooks hooks(p.job, io_.stopRequested, io_.err, false);
    JobFileList none;
    PrintContext ctx{p.tk, p.dos, p.run, p.job, none, &p.inspection};
    ctx.unattended = &hooks;
    SelectBatchFile(p.dos, p.run, file);
    const PreviewCounts counts = PagePreview(ctx, PreviewWay::Shared, PreviewWait::No);
    p.dos.CloseAll();
    return counts;
  }

  // The pages the file prints on in the print mode of the run.
  uint32_t PagesOf(BatchProgram& p, const BatchFile& file) {
    const PreviewCounts counts = CountPages(p, file);
    return counts[std::min<size_t>(p.settings.pmode(), counts.size() - 1)];
  }

  void PreviewAll(BatchProgram& p, const std::vector<BatchFile>& files) {
    for (const BatchFile& file : files) {
      const PreviewCounts counts = CountPages(p, file);
      if (Stopped()) {
        return;
      }
      std::string line = ShownName(file.shown) + ":";
      for (size_t pmode = 0; pmode < counts.size(); ++pmode) {
        line += (pmode == 0 ? " pmode" : ", pmode") + std::to_string(pmode) + " " +
                std::to_string(counts[pmode]);
      }
      io_.out(line + " pages\n");
    }
  }

  void InspectAll(BatchProgram& p, const std::vector<BatchFile>& files) {
    for (const BatchFile& file : files) {
      if (Stopped()) {
        return;
      }
      const auto found = ReadInspection(p.dos, file.dosPath);
      if (!found) {
        Report(file.shown, "cannot be read");
        continue;
      }
      const auto yesNo = [](bool b) { return b ? std::string("yes") : std::string("no"); };
      io_.out(ShownName(file.shown) + ": form feeds " + yesNo(found->hasFormFeeds) + ", left margin " +
              (found->hasLeftMargin ? std::to_string(found->fileLeftMargin) : std::string("no")) +
              ", tabs " + yesNo(found->hasTabs) + ", longest line " +
              std::to_string(found->ShownLongestLine()) + "\n");
    }
  }

  const BatchRequest& request_;
  BatchIo& io_;
  InputSpool spool_;
  Host& host_;
  DosConfig config_;
  BatchDestination destination_;
  std::filesystem::path settingsHost_;
  std::filesystem::path configDirectory_;
  std::array<PrinterChannel, 3> printers_;
  bool failed_ = false;
  std::string usage_;  // a usage error found once the printer was asked
};

}  // namespace

int RunBatch(Host& host, DosConfig config, const BatchRequest& request, BatchIo& io) {
  try {
    return Batch(host, std::move(config), request, io).Run();
  } catch (const InputEnded&) {
    // Something waited for a key nobody will press.
    io.err("corvantis: the job stopped at a question only the full-screen program can answer\n");
    return kBatchFailure;
  }
}

}  // namespace corv
