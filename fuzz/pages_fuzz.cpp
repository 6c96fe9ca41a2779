// The page view: any text with any settings record (as a configuration
// file may hold it), opened with Alt-V in the whole program and given any
// keys, the page keys among them (] [ g = End P R). The run neither crashes
// nor hangs and ends through its exit, the viewed file is untouched, and
// nothing beside the drive changes. The page text is then read through
// once from the front and once from the back in the viewer's steps: the
// same bytes both ways; and so for pages a channel draws (PDF), with the
// same character behind each replacement byte both ways.
//
// Input: the 368-byte settings record (a shorter input replaces only the
// record's first bytes), two bytes of text length (little-endian), the
// text, a byte of which page keys go first, then keys (see ScriptUserInput).
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_drive.h"
#include "fuzz_input.h"
#include "fuzz_program.h"
#include "platform/pc/headless_host.h"
#include "print/job/page_text.h"

namespace corv::fuzz {
namespace {

constexpr size_t kStep = 4608;

// The characters a drawing channel draws for the replacement bytes of
// `room`'s first `n` bytes, read at `at`, into `shown` (one per byte).
void LookUpReplaced(PageText& pages, uint64_t at, std::span<const uint8_t> room,
                    std::u32string& shown) {
  for (size_t k = 0; k < room.size(); ++k) {
    if (room[k] == kReplacementCp437) {
      shown[at + k] = pages.ReplacedAt(at + k);
    }
  }
}

// The page text read from the front in the viewer's steps, and from the
// back, must be one text, with the same characters behind its replacement
// bytes; the text is the same whatever the channel, unless the file or the
// printer codes have backspaces, which a drawing channel strikes over the
// cell before and a printer's page text leaves out.
void ReadBothWays(const std::string& text, const SettingsRecord& settings, PagesGoTo goTo,
                  std::string& forward) {
  DriveBeside drive;
  drive.File("TEXT.TXT", text);
  HeadlessHost host;
  Dos dos(drive.config, host);
  auto pages = PageText::Open(dos, "TEXT.TXT", settings, {}, {}, {}, goTo);
  Check(pages.has_value(), "the page text opens");
  const std::string before = std::move(forward);
  forward.clear();
  std::vector<uint8_t> room(kStep);
  std::u32string shownForward;
  for (;;) {
    const size_t n = (*pages)->Read(forward.size(), room);
    shownForward.resize(forward.size() + n, 0);
    LookUpReplaced(**pages, forward.size(), std::span<const uint8_t>(room.data(), n), shownForward);
    forward.append(reinterpret_cast<const char*>(room.data()), n);
    if (n < kStep) {
      break;
    }
  }
  constexpr uint8_t kBackspace = 0x08;
  const bool struckOver = text.find(static_cast<char>(kBackspace)) != std::string::npos ||
                          std::ranges::find(settings.Bytes(), kBackspace) != settings.Bytes().end();
  Check(before.empty() || struckOver || before == forward, "the same text on every channel");
  Check((*pages)->EndKnown() && (*pages)->SizeKnown() == forward.size(), "the end is known");
  std::string backward(forward.size(), '\0');
  std::u32string shownBackward(forward.size(), 0);
  for (uint64_t end = forward.size(); end > 0;) {
    const uint64_t start = end > kStep ? end - kStep : 0;
    const size_t n = (*pages)->Read(start, std::span<uint8_t>(room.data(), end - start));
    Check(n == end - start, "a read inside the text is whole");
    std::copy_n(room.begin(), n, backward.begin() + static_cast<ptrdiff_t>(start));
    LookUpReplaced(**pages, start, std::span<const uint8_t>(room.data(), n), shownBackward);
    end = start;
  }
  Check(backward == forward, "the same text both ways");
  Check(shownBackward == shownForward, "the same characters both ways");
  Check(goTo == PagesGoTo::DrawingChannel ||
            std::all_of(shownForward.begin(), shownForward.end(), [](char32_t c) { return c == 0; }),
        "a printer's replacement bytes are their own");
}

}  // namespace
}  // namespace corv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corv;
  using namespace corv::fuzz;
  FuzzInput in(data, size);
  SettingsRecord::Image record = SettingsRecord::DefaultImage();
  const auto head = in.Take(SettingsRecord::kSize);
  std::copy(head.begin(), head.end(), record.begin());
  const size_t length = in.Word();
  const auto textBytes = in.Take(length);
  const std::string text(textBytes.begin(), textBytes.end());
  const uint8_t keys = in.Byte();

  DriveBeside drive;
  drive.File("TEXT.TXT", text);
  SettingsRecord settings;
  settings.Bytes() = record;
  settings.titlePause() = 1;  // so that the first key is the title's
  // The margins menu takes margins of up to three digits. A record with
  // wider ones, which no screen makes, puts tens of thousands of blanks
  // before every line: its pages are right but run to hundreds of
  // megabytes, slower than the fuzzer's time-out under its counters.
  constexpr uint16_t kWidestMargin = 1000;
  settings.leftMargin() = static_cast<uint16_t>(settings.leftMargin() % kWidestMargin);
  settings.rightMargin() = static_cast<uint16_t>(settings.rightMargin() % kWidestMargin);
  settings.compressLeftMargin() = static_cast<uint16_t>(settings.compressLeftMargin() % kWidestMargin);
  settings.compressRightMargin() = static_cast<uint16_t>(settings.compressRightMargin() % kWidestMargin);
  drive.SettingsFile(settings);
  TempTree printer;
  drive.PrintToFileIn(printer);

  HeadlessHost host;
  host.Press("x").Press("Alt-V");
  constexpr const char* kPageKeys[] = {"]", "]", "[", "=", "x", "g", "3", "Enter", "End", "Home"};
  for (size_t i = 0; i < std::size(kPageKeys); ++i) {
    if ((keys >> (i % 8) & 1) != 0) {
      host.Press(kPageKeys[i]);
    }
  }
  ScriptUserInput(in, host);
  RunToTheExit(host, drive);
  std::string pages;
  ReadBothWays(text, settings, PagesGoTo::Printer, pages);
  ReadBothWays(text, settings, PagesGoTo::DrawingChannel, pages);
  return 0;
}
