// The printer bytes of a file's start and end.
#include "print/job/file_steps.h"

#include "platform/text/utf8_text.h"
#include "print/text/text_controls.h"
#include "screen/toolkit.h"

namespace corv {
// Gathers the facts of a file's header and puts the printer bytes before and after its text.
// HeaderFacts carries the name and clock values from FileHeaderFacts to PutFileHeader, while
// job.format carries the line count and page state on to EndFileText. The name in the facts is
// only a view, of nameStore or of the caller's name, so that text must outlive them.
HeaderFacts FileHeaderFacts(Dos& dos, Handle file, std::string_view name, std::string& nameStore) {
  HeaderFacts facts;
  if (const DosResult<std::string> host = dos.HostNameOf(name)) {
    // For "a:x\menu.txt" the prefix kept is "A:X\", and the host's name follows it; with neither
    // separator the prefix is empty.
    const size_t cut = name.find_last_of("\\:");
    nameStore.clear();
    for (const char c : name.substr(0, cut == std::string_view::npos ? 0 : cut + 1)) {
      nameStore.push_back(static_cast<char>(UpperCase(static_cast<uint8_t>(c))));  // a DOS path as typed
    }
    nameStore += Cp437TextOfUtf8(*host);
    facts.fileName = nameStore;
    facts.hostSpelling = true;
  } else {
    facts.fileName = name;
  }
  facts.printedAt = UnpackClock(DosDateTime{dos.GetDate(), dos.GetTime()});
  // When the stamp cannot be had, fileDate keeps its default and the header is still made.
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
  // The formatter finishes first, so the line it holds back goes out ahead of the carriage return
  // and the tests on job.format below.
  formatter.FinishFile();
  if (!job.redirectMode()) {
    output.PutByte(text::kReturn);
    output.FlushOutput();
  }
  const bool plain = job.redirectMode() && settings.plainRedirect() != 0;
  const bool closingFeed = job.format.lastChar != text::kFormFeed && !job.format.pageEmpty &&
                           job.abortRequest != AbortRequest::sheetEsc && job.format.pageLineCount != 0 &&
                           !plain;
  if (closingFeed) {
    output.SendFormFeed();
    output.FlushOutput();
  }
}

}  // namespace corv
