// The line formatter and the print job: any text with any settings record
// (as a configuration file may hold it) and any page range, printed in
// chunks of two different sizes, gives the same bytes both times, and
// leaves the same counters when it was not stopped at a prompt. With the
// job option 0x40 the same text is also printed, and previewed, by the
// whole program to a file channel, with the record as its settings file:
// the run ends through its exit, the file printed is untouched, and
// nothing beside the drive changes (the record's own device name included).
//
// Input: the 368-byte settings record (a shorter input replaces only the
// record's first bytes), two chunk sizes (two bytes each), a byte of job
// options and a byte each for the range's first and last page, then the text.
#include <algorithm>
#include <string>

#include "fuzz_drive.h"
#include "fuzz_input.h"
#include "fuzz_program.h"
#include "platform/pc/headless_host.h"
#include "print/engine/inspection.h"
#include "print/print_rig.h"

namespace corv::fuzz {
namespace {

struct Options {
  SettingsRecord::Image record = SettingsRecord::DefaultImage();
  size_t chunkA = 1, chunkB = 1;
  uint8_t job = 0, firstPage = 1, lastPage = 1;
  std::string text;
};

Options Read(FuzzInput& in) {
  Options o;
  const auto head = in.Take(SettingsRecord::kSize);
  std::copy(head.begin(), head.end(), o.record.begin());
  auto chunk = [&] {
    const size_t hi = in.Byte();
    return std::max<size_t>(1, hi << 8 | in.Byte());
  };
  o.chunkA = chunk();
  o.chunkB = chunk();
  o.job = in.Byte();
  o.firstPage = in.Byte();
  o.lastPage = in.Byte();
  const auto rest = in.Rest();
  o.text.assign(rest.begin(), rest.end());
  return o;
}

struct Outcome {
  std::string bytes;
  PrintJobState job;
};

Outcome Print(const Options& o, size_t chunk) {
  PrintRig rig;
  rig.settings.Bytes() = o.record;
  rig.inspection = ScanInspection(Bytes(o.text));
  // The job's kind: a preview, a redirect or a print.
  rig.job.request.kind = (o.job & 2) != 0   ? JobKind::Preview
                         : (o.job & 4) != 0 ? JobKind::Redirect
                                            : JobKind::Print;
  if ((o.job & 1) != 0) {
    const uint32_t first = std::max<uint32_t>(1, o.firstPage);
    ArmRange(rig.job, PageRange::Pages(first, std::max<uint32_t>(first, o.lastPage)));
  }
  rig.hooks.escapeAtSheet = (o.job >> 3) & 3;
  const uint32_t pageLineCount = (o.job & 0x20) != 0 ? 6 : 1;
  Outcome out{rig.Print(o.text, chunk, pageLineCount), rig.job};
  return out;
}

void PrintJob(const Options& o) {
  DriveBeside drive;
  drive.File("TEXT.TXT", o.text);
  SettingsRecord settings;
  settings.Bytes() = o.record;
  settings.titlePause() = 1;  // so that the first key is the title's
  drive.SettingsFile(settings);
  TempTree printer;
  drive.PrintToFileIn(printer);
  HeadlessHost host;
  host.Press("x").Press("p").Press("p").Press("Enter");  // print the file under the bar
  host.Press("Alt-P").Press("Esc");                      // and preview it
  RunToTheExit(host, drive);
  Check(drive.outer.Read("drive/TEXT.TXT") == o.text, "the printed file is untouched");
}

}  // namespace
}  // namespace corv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corv;
  using namespace corv::fuzz;
  FuzzInput in(data, size);
  const Options o = Read(in);
  if ((o.job & 0x40) != 0) {
    PrintJob(o);
  }
  const Outcome a = Print(o, o.chunkA);
  const Outcome b = Print(o, o.chunkB);
  Check(a.bytes == b.bytes, "the same bytes for two chunkings");
  auto counters = [](const PrintJobState& j) {
    return std::to_string(j.pageNumber) + " " + std::to_string(j.format.lineNumber) + " " +
           std::to_string(j.format.pageLineCount) + " " + std::to_string(j.format.column) + " " +
           std::to_string(j.format.lastChar) + " " + std::to_string(j.format.pageEmpty) + " " +
           std::to_string(j.format.blankRun);
  };
  // A job stopped at a prompt keeps no counters that matter: the file ends.
  const bool stopped = a.job.abortRequest != AbortRequest::none;
  Check(stopped || counters(a.job) == counters(b.job),
        "the same counters (page, line, page line, column, last, empty, blanks) for two "
        "chunkings: " + counters(a.job) + " / " + counters(b.job) + " for chunks of " +
            std::to_string(o.chunkA) + " and " + std::to_string(o.chunkB));
  return 0;
}
