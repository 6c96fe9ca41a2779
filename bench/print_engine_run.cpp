// Runs the print engine on the headless host with no terminal: formats a
// file with the default settings into an output file (or discards it),
// reading and writing through the DOS layer in large blocks with fixed
// memory, as a redirect job without printer codes does. A UTF-8 file is
// decoded to CP437 characters first.
//
//   print_engine_run INPUT OUTPUT     (OUTPUT /dev/null: the NUL device)
//
// An OUTPUT named *.PDF gets the pages rendered as a PDF document, as a
// redirect file of that name does (the paper is CORVPAPER's, A4 without).
//
// Both file names must be 8.3 names (PROSE.TXT); their directories are
// mapped as drives C: and D:. Prints the peak resident memory on stderr.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/pc/headless_host.h"
#include "platform/dos/dos_file.h"
#include "print/pdf/raw_or_pdf.h"
#include "print/engine/inspection.h"
#include "print/engine/job_state.h"
#include "print/engine/line_formatter.h"
#include "print/text/page_aligned.h"
#include "print/engine/print_hooks.h"
#include "print/engine/printer_writer.h"
#include "print/text/text_reader.h"
#include "record/settings_record.h"

namespace {

constexpr size_t kBlockBytes = size_t{256} << 10;

// A figure of /proc/self/status in KiB: VmHWM is the peak resident size,
// RssAnon the memory of the program's own (not the shared libraries').
long StatusKib(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field)) {
      return std::stol(line.substr(field.size()));
    }
  }
  return -1;
}

int Fail(const char* what, const std::string& name) {
  std::fprintf(stderr, "print_engine_run: %s %s\n", what, name.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace corv;
  namespace fs = std::filesystem;
  if (argc != 3) {
    std::fprintf(stderr, "usage: print_engine_run INPUT OUTPUT\n");
    return 2;
  }
  const fs::path input = fs::absolute(argv[1]);
  const fs::path output = argv[2];
  const bool discard = output == "/dev/null";
  const fs::path outDir = discard ? input.parent_path() : fs::absolute(output).parent_path();

  DosConfig config;
  config.drives = {{'C', input.parent_path()}, {'D', outDir}};
  config.workingDirectory = input.parent_path();
  config.configDirectory = input.parent_path();
  if (const char* paper = std::getenv("CORVPAPER"); paper != nullptr) {
    config.paper = DosConfig::ParsePaper(paper).value_or(Paper::A4);
  }
  HeadlessHost host;
  Dos dos(std::move(config), host);

  const std::string inName = "C:\\" + input.filename().string();
  const std::string outName = discard ? "NUL" : "D:\\" + output.filename().string();
  auto in = DosFile::Open(dos, inName, OpenMode::Read);
  if (!in) {
    return Fail("cannot open", inName);
  }
  auto out = discard ? DosFile::Open(dos, outName, OpenMode::Write) : DosFile::Create(dos, outName);
  if (!out) {
    return Fail("cannot create", outName);
  }

  SettingsRecord settings;
  PrintJobState job;
  job.request.kind = JobKind::Redirect;  // the engine driven as a redirect job drives it
  InspectionResult inspection;
  PrintHooks hooks;
  auto jobOutput = JobOutput::Open(dos, out->handle(), settings, RendersPdf(outName));
  if (!jobOutput) {
    return Fail("cannot render", outName);
  }
  PrintOutput printOutput(job, settings, (*jobOutput)->Sink(), hooks);
  LineFormatter formatter(job, settings, inspection, printOutput, hooks);

  const PageBytes blockBytes = AllocatePageBytes(kBlockBytes);
  const std::span<uint8_t> block(blockBytes.get(), kBlockBytes);
  // A UTF-8 file is decoded on the way, as the print job does; a PDF draws
  // the characters behind the replacement bytes, as a redirect's does.
  TextReader text(*in, FileTextEncoding(dos, inName), (*jobOutput)->Sink().Replacements());
  formatter.StartFile();
  job.format.pageLineCount = 1;
  // A UTF-8 file's text is formatted where the reader decoded it, as the
  // job's chunk reader takes it.
  for (;;) {
    auto got = text.ReadText(block);
    if (!got) {
      return Fail("cannot read", inName);
    }
    const std::span<const uint8_t> chunk = *got;
    if (chunk.empty()) {
      break;
    }
    formatter.FormatChunk(chunk);
    if (job.writeError) {
      return Fail("cannot write", outName);
    }
  }
  formatter.FinishFile();
  // The end of the last page, as the job sends it.
  printOutput.PutByte('\r');
  if (!job.format.pageEmpty) {
    printOutput.SendFormFeed();
  }
  printOutput.FlushOutput();
  if (!(*jobOutput)->Finish() || !out->Close()) {
    return Fail("cannot finish", outName);
  }
  std::fprintf(stderr, "pages %u peak-rss-kib %ld anon-kib %ld\n", job.pageNumber,
               StatusKib("VmHWM:"), StatusKib("RssAnon:"));
  return job.writeError ? 1 : 0;
}
