// The printer bytes of a file's start and end.
#include "print/job/file_steps.h"

#include "print/text/text_controls.h"

namespace corv {
HeaderFacts FileHeaderFacts(Dos& dos, Handle file, std::string_view name) {
  HeaderFacts facts;
  facts.fileName = name;
  facts.printedAt = UnpackClock(DosDateTime{dos.GetDate(), dos.GetTime()});
  if (auto stamp = dos.GetFileTime(file)) {
    facts.fileDate = UnpackFileStamp(*stamp);
  }
  return facts;
}

void PutFileHeader(PrintJobState& job, const SettingsRecord& settings, PrintOutput& output,
                   const HeaderFacts& facts) {
  job.format.pageLineCount = 1;
  if (settings.headerOff() == 0) {
    HeaderBlock(facts, settings, [&output](uint8_t b) { output.PutByte(b); });
    job.format.pageLineCount = kLineCountAfterHeader;
  }
}

void BeginFileText(PrintJobState& job, PrintOutput& output) {
  job.format.firstLineOfFile = true;
  output.FlushOutput();
  job.format.wrappedLine = false;
}

void EndFileText(PrintJobState& job, const SettingsRecord& settings, LineFormatter& formatter,
                 PrintOutput& output) {
  formatter.FinishFile();
  if (!job.redirectMode) {
    output.PutByte(text::kReturn);
    output.FlushOutput();
  }
  const bool plain = job.redirectMode && settings.plainRedirect() != 0;
  const bool closingFeed = job.format.lastChar != text::kFormFeed && !job.format.pageEmpty &&
                           job.abortRequest != AbortRequest::sheetEsc && job.format.pageLineCount != 0 &&
                           !plain;
  if (closingFeed) {
    output.SendFormFeed();
    output.FlushOutput();
  }
}

}  // namespace corv
