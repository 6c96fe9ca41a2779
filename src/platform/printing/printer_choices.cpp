// The printer choices and their text.
#include "platform/printing/printer_choices.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/printing/printer_offers.h"

namespace corv {
namespace {

// Turns the choices file into ports and printers and back again without disturbing what the user
// wrote. Parse splits the text into lines, keeps each one in `source`, and has TakeLine read it
// into the choices. Text later compares each kept line's choice with the present one to decide
// whether the line is copied, replaced or dropped. PortLine and PrinterLine give the one fixed
// form that both sides compare, so spacing and option order in the file do not count as changes.
constexpr std::string_view kHeading =
    "# Corvantis printers: the CUPS printer of each port, and how it is sent to.\n";
constexpr std::string_view kPortWords[PrinterChoices::kPorts] = {"lpt1", "lpt2"};
constexpr std::string_view kPrinterWord = "printer";
constexpr std::string_view kSidesKey = "sides=", kNumberUpKey = "number-up=", kMediaKey = "media=";
// The media choices by their words in the file.
constexpr std::string_view kMediaWords[] = {"default", "a4", "letter"};
// The words stand in the order of the SendAs values, since SendOf casts the index to the enum and
// the line writers index by the enum. The media words follow MediaChoice in the same way;
// reordering either list or enum alone would change what a file means.
constexpr std::string_view kSendWords[] = {"raw", "pdf"};

// Splits at runs of spaces, tabs and carriage returns, so a file with CR LF line ends reads the
// same. The views point into `line` and must not outlive its text.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) {
      break;
    }
    const size_t end = line.find_first_of(" \t\r", start);
    words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    at = end == std::string_view::npos ? line.size() : end;
  }
  return words;
}

std::optional<SendAs> SendOf(std::string_view word) {
  for (size_t i = 0; i < std::size(kSendWords); ++i) {
    if (word == kSendWords[i]) {
      return static_cast<SendAs>(i);
    }
  }
  return std::nullopt;
}

std::optional<MediaChoice> MediaOf(std::string_view word) {
  for (size_t i = 0; i < std::size(kMediaWords); ++i) {
    if (word == kMediaWords[i]) {
      return static_cast<MediaChoice>(i);
    }
  }
  return std::nullopt;
}

// One option of a printer line; false for one that cannot be read.
bool TakeOption(std::string_view word, PrinterChoice& c) {
  if (word.starts_with(kSidesKey)) {
    const auto sides = SidesNamed(word.substr(kSidesKey.size()));
    c.options.sides = sides.value_or(c.options.sides);
    return sides.has_value();
  }
  if (word.starts_with(kNumberUpKey)) {
    const std::string_view n = word.substr(kNumberUpKey.size());
    // The whole word is compared, so "12" is refused and n[0] below is known to be the only digit.
    if (n != "1" && n != "2" && n != "4") {
      return false;
    }
    c.options.numberUp = static_cast<uint8_t>(n[0] - '0');
    return true;
  }
  if (word.starts_with(kMediaKey)) {
    const auto media = MediaOf(word.substr(kMediaKey.size()));
    c.options.media = media.value_or(c.options.media);
    return media.has_value();
  }
  if (word == "auto") {
    c.sendAs.reset();
    return true;
  }
  const auto send = SendOf(word);
  c.sendAs = send ? send : c.sendAs;
  return send.has_value();
}

// One line into the choices; false when it cannot be read.
bool TakeLine(const std::vector<std::string_view>& words, PrinterChoices& choices) {
  // words[0] is read unchecked: the caller must not pass an empty list, and Parse skips blank
  // lines first.
  for (int port = 0; port < PrinterChoices::kPorts; ++port) {
    if (words[0] == kPortWords[port]) {
      if (words.size() != 3) {
        return false;
      }
      const auto send = SendOf(words[2]);
      if (!send) {
        return false;
      }
      choices.ports[port] = PortConnection{std::string(words[1]), *send};
      return true;
    }
  }
  if (words[0] != kPrinterWord || words.size() < 2) {
    return false;
  }
  // Options are gathered in a local choice, so a line with one bad option returns false and leaves
  // `choices` untouched.
  PrinterChoice c{std::string(words[1]), std::nullopt, {}};
  for (size_t i = 2; i < words.size(); ++i) {
    if (!TakeOption(words[i], c)) {
      return false;
    }
  }
  // The whole entry is replaced, not merged: after "printer office pdf number-up=2", a later
  // "printer office raw" puts number-up back to 1.
  choices.Of(c.queue) = c;
  return true;
}

std::string PortKey(int port) { return std::string(kPortWords[port]); }
std::string PrinterKey(std::string_view queue) { return std::string(kPrinterWord) + " " + std::string(queue); }

std::string PortLine(int port, const PortConnection& p) {
  return std::string(kPortWords[port]) + " " + p.queue + " " +
         std::string(kSendWords[static_cast<size_t>(p.sendAs)]);
}

std::string PrinterLine(const PrinterChoice& c) {
  return std::string(kPrinterWord) + " " + c.queue + " " +
         std::string(c.sendAs ? kSendWords[static_cast<size_t>(*c.sendAs)] : "auto") + " " +
         std::string(kSidesKey) + std::string(SidesKeyword(c.options.sides)) + " " +
         std::string(kNumberUpKey) + std::to_string(c.options.numberUp) + " " +
         std::string(kMediaKey) + std::string(kMediaWords[static_cast<size_t>(c.options.media)]);
}

}  // namespace

const PrinterChoice* PrinterChoices::Find(std::string_view queue) const {
  const auto it = std::find_if(printers.begin(), printers.end(),
                               [queue](const PrinterChoice& c) { return c.queue == queue; });
  return it == printers.end() ? nullptr : &*it;
}

PrinterChoice* PrinterChoices::Find(std::string_view queue) {
  // The cast is sound because this overload runs only on a non-const object.
  return const_cast<PrinterChoice*>(std::as_const(*this).Find(queue));
}

PrinterChoice& PrinterChoices::Of(std::string_view queue) {
  if (PrinterChoice* c = Find(queue)) {
    return *c;
  }
  // Growing the vector can move its elements, so a reference from an earlier Of or Find must not
  // be used after a call that adds a printer.
  printers.push_back(PrinterChoice{std::string(queue), std::nullopt, {}});
  return printers.back();
}

std::optional<PrinterChannel> PrinterChoices::ChannelOfPort(int port) const {
  if (port < 0 || port >= kPorts || !ports[port]) {
    return std::nullopt;
  }
  const PortConnection& p = *ports[port];
  // The port's own `sendAs` decides here; the one in the printer's entry is not looked at, only
  // its options are.
  if (p.sendAs == SendAs::Raw) {
    return PrinterChannel{PrinterChannel::Kind::CupsQueue, p.queue, {}};
  }
  const PrinterChoice* c = Find(p.queue);
  return PrinterChannel{PrinterChannel::Kind::PdfQueue, p.queue, c != nullptr ? c->options : PdfJobOptions{}};
}

PrinterChoices PrinterChoices::Parse(std::string_view text) {
  PrinterChoices choices;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // With no line feed left, `end` is npos and the rest of the text is the last line. A closing
    // line feed adds no empty line: "a\n" gives one line.
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    SourceLine& kept = choices.source.emplace_back(SourceLine{std::string(line), {}, {}});
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0].starts_with('#')) {
      continue;
    }
    // What this line gives, read on its own.
    PrinterChoices alone;
    // Read into an empty set first, so that `kept` records this line's choice alone, apart from
    // what earlier lines gave. The result depends on the words only, so the second call below
    // succeeds too.
    if (!TakeLine(words, alone)) {
      choices.unreadLines.push_back(std::to_string(number) + ": " + std::string(line));
      continue;
    }
    TakeLine(words, choices);
    for (int port = 0; port < kPorts; ++port) {
      if (alone.ports[port]) {
        kept.key = PortKey(port);
        kept.given = PortLine(port, *alone.ports[port]);
      }
    }
    if (!alone.printers.empty()) {
      kept.key = PrinterKey(alone.printers.front().queue);
      kept.given = PrinterLine(alone.printers.front());
    }
  }
  return choices;
}

std::string PrinterChoices::Text() const {
  // Each choice as it stands now; none for a port no longer connected.
  const auto now = [this](const std::string& key) -> std::string {
    for (int port = 0; port < kPorts; ++port) {
      if (key == PortKey(port)) {
        return ports[port] ? PortLine(port, *ports[port]) : std::string();
      }
    }
    for (const PrinterChoice& c : printers) {
      if (key == PrinterKey(c.queue)) {
        return PrinterLine(c);
      }
    }
    return {};
  };
  // Each choice as the file gave it: what its last line said.
  std::map<std::string, std::string> asRead;
  // Later lines overwrite earlier ones, as they do in Parse, so `asRead` holds the choices that
  // were in force after reading.
  for (const SourceLine& line : source) {
    if (!line.key.empty()) {
      asRead[line.key] = line.given;
    }
  }
  std::string text(source.empty() ? kHeading : std::string_view{});
  std::set<std::string> written;
  for (const SourceLine& line : source) {
    if (line.key.empty()) {
      text += line.text + "\n";
      continue;
    }
    const std::string current = now(line.key);
    // Two lines "lpt1 a raw" and "lpt1 b raw" put b in force. If it still is, both lines are
    // copied. If the port now goes to c, the first line becomes "lpt1 c raw" and the second is
    // dropped, as its key is already in `written`. If the port is no longer connected, `current`
    // is empty and both go.
    if (current == asRead[line.key]) {
      text += line.text + "\n";  // unchanged: as the user wrote it
      written.insert(line.key);
    } else if (!current.empty() && written.insert(line.key).second) {
      text += current + "\n";  // changed: in the place of its first line
    }
  }
  // What is left has no line in the source; insert fails for keys written above, so no choice
  // comes out twice.
  for (int port = 0; port < kPorts; ++port) {
    if (ports[port] && written.insert(PortKey(port)).second) {
      text += PortLine(port, *ports[port]) + "\n";
    }
  }
  for (const PrinterChoice& c : printers) {
    if (written.insert(PrinterKey(c.queue)).second) {
      text += PrinterLine(c) + "\n";
    }
  }
  return text;
}

}  // namespace corv
