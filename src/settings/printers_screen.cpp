// The printers screen.
#include "settings/printers_screen.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printing/printer_choices.h"
#include "platform/printing/printer_offers.h"
#include "platform/printing/printer_service.h"
#include "screen/markup.h"
#include "screen/screen_keeper.h"
#include "settings/bar_list.h"
#include "settings/keys_end_waits.h"

namespace corv {
namespace {

// ------------------------------------------------------------ the layout
constexpr Rect kBox{1, 0, 23, 79};
constexpr int kTitleRow = 1, kTitleCol = 3;
constexpr std::string_view kTitle = " PRINTERS  ::: [Esc] to leave ";
constexpr ListScreen::Frame kFrame{kBox, kTitleRow, kTitleCol, kTitle, 19, 21};

// The list: a heading, then one row a destination.
constexpr int kHeadingRow = 2;
// Ten rows, 3 to 12, end just above the rule on row 13.
constexpr int kListTop = 3, kListRows = 10;
constexpr int kFirstCol = 1, kLastCol = 78;  // inside the frame
constexpr int kDefaultCol = 2, kNameCol = 3, kStateCol = 24, kAcceptsCol = 45, kSendsCol = 54,
              kPortCol = 61;
// Twenty cells from column 3 end at 22 and from column 24 at 43, so a blank stays before the next
// column.
constexpr size_t kNameWidth = 20, kStateWidth = 20;
constexpr std::string_view kHeading =
    "  Printer              State                Accepts  Sends  Port";
constexpr char kDefaultMark = '*';

// Under the list: the printer under the bar, a note, the keys.
constexpr int kRuleRow = 13, kKeysRuleRow = 19;
constexpr int kDescriptionRow = 14, kLocationRow = 15, kReasonsRow = 16, kSendingRow = 17;
constexpr int kNoteRow = 18;
constexpr int kDetailCol = 2, kDetailValueCol = 16;
constexpr std::array<std::string_view, 3> kKeyLines{{
    "Up Down: choose   1 2: connect to Lpt1 or Lpt2   K: raw or PDF   J: jobs",
    "PDF pages:  T: two-sided   N: pages per sheet   P: paper       Esc: leave",
    "* the default printer; a port set by CORVLPT1 or CORVLPT2 keeps it at start",
}};
constexpr int kKeysRow = 20;
constexpr uint8_t kRule = 0xC4;

constexpr std::string_view kNoScheduler =
    "No CUPS scheduler answers: printing goes on to devices and files.";
constexpr std::string_view kNoLibrary =
    "CUPS is not installed (libcups2): printing goes on to devices and files.";
constexpr std::string_view kNoPrinters = "No printer is set up in CUPS.";
constexpr std::string_view kRawOptions = "Raw jobs take no options: their printer codes rule them.";

// The choices T, N and P step through, each to the next one the printer
// offers.
struct OptionChoice {
  // Put in front of kNotOffered to make a whole sentence.
  std::string_view name;  // "Two-sided printing": the note when nothing else is offered
  void (*step)(PdfJobOptions&);
};
constexpr OptionChoice kSidesChoice{"Two-sided printing", [](PdfJobOptions& o) {
                                      // Counts on the Sides values being 0, 1 and 2. One more
                                      // value would need a new divisor here and a higher
                                      // kMostSteps; the same goes for MediaChoice below.
                                      o.sides = static_cast<Sides>((static_cast<int>(o.sides) + 1) % 3);
                                    }};
constexpr OptionChoice kNumberUpChoice{"More pages per sheet", [](PdfJobOptions& o) {
                                         // Goes 1, 2, 4 and back to 1; any other number also leads
                                         // to 1.
                                         o.numberUp = o.numberUp == 1 ? 2 : o.numberUp == 2 ? 4 : 1;
                                       }};
constexpr OptionChoice kMediaChoice{"Another paper", [](PdfJobOptions& o) {
                                      o.media = static_cast<MediaChoice>((static_cast<int>(o.media) + 1) % 3);
                                    }};
// The most steps of a choice before it comes round again.
constexpr int kMostSteps = 3;
constexpr std::string_view kNotOffered = " is not offered by this printer.";

// Ports count from 0 in the code and from 1 on the screen: port 0 is "Lpt1".
std::string PortName(int port) { return "Lpt" + std::to_string(port + 1); }

std::string_view SendWords(SendAs s) { return s == SendAs::Pdf ? "PDF" : "raw"; }

std::string OptionsText(const PdfJobOptions& o) {
  return std::string(SidesWords(o.sides)) + ", " + NumberUpWords(o.numberUp) + ", " +
         std::string(MediaWords(o.media));
}

// Joins two sources: dests_, the destinations as last fetched by Load, and choices_, the user's
// kept choices, which belong to the Dos object and outlive the screen. A key handler changes
// choices_, marks it changed, reconnects the ports concerned, sets note_ and draws again. The note
// stays until another replaces or clears it.
class Screen : public ListScreen {
 public:
  explicit Screen(SettingsContext& ctx)
      : ListScreen(ctx.tk, kFrame, kListTop, kListRows),
        ctx_(ctx),
        dos_(ctx.dos),
        s_(ctx.settings()),
        choices_(ctx.dos.PrinterSetup()) {
    // Only the first unread line is named, as the note has a single row.
    if (!choices_.unreadLines.empty()) {
      note_ = "Left out of " + std::string(kPrinterChoicesFile) + ", line " + choices_.unreadLines.front();
    }
  }

  void Run() { RunScreen(); }

 private:
  void DrawFixed() override {
    WritePlain(tk_, kHeadingRow, kFirstCol, s_.HIGHLITE(), FitText(kHeading, kLastCol - kFirstCol + 1));
    for (int row : {kRuleRow, kKeysRuleRow}) {
      WritePlain(tk_, row, kFirstCol, s_.MARK(), std::string(kLastCol - kFirstCol + 1, char(kRule)));
    }
    for (size_t i = 0; i < kKeyLines.size(); ++i) {
      WritePlain(tk_, kKeysRow + static_cast<int>(i), kDetailCol, s_.MARK(), kKeyLines[i]);
    }
  }

  void OnKey(Key key) override {
    switch (UpperCase(key.ch)) {
      case '1': return Connect(0);
      case '2': return Connect(1);
      case 'K': return SwitchSending();
      case 'T': return ChangeOption(kSidesChoice);
      case 'N': return ChangeOption(kNumberUpChoice);
      case 'P': return ChangeOption(kMediaChoice);
      case 'J':
        // Printer states may have changed while the jobs screen was up, so the destinations are
        // fetched again before the redraw.
        JobsScreen(ctx_);
        Load();
        return Draw();
      default: return;
    }
  }

  void Load() override {
    auto list = dos_.Printers().Destinations();
    // The old trouble and the old list both go first: after a failure the list is empty and
    // trouble_ tells why, and after a success no earlier trouble is left.
    trouble_.reset();
    dests_.clear();
    if (list) {
      dests_ = std::move(*list);
    } else {
      trouble_ = list.error();
    }
    // Needs the new dests_. The bar is adjusted last, because the new list may be shorter than the
    // old one.
    DropWhatIsNotOffered();
    bar_.count = dests_.size();
    bar_.Keep();
  }

  // Null when the list is empty. The pointer leads into dests_ and holds only until the next Load.
  const Destination* UnderBar() const {
    return bar_.selected < dests_.size() ? &dests_[bar_.selected] : nullptr;
  }

  // A kept choice may hold PDF options and no way of sending; the destination's own default then
  // counts, as it does without any choice.
  SendAs SendingOf(const Destination& d) const {
    const PrinterChoice* c = choices_.Find(d.name);
    return c != nullptr && c->sendAs ? *c->sendAs : d.DefaultSendAs();
  }

  // Reads the channels in use, not choices_.ports, so a port that was set by other means than this
  // screen shows up too. A channel to the default printer is credited to the destination marked as
  // default. Both ports on one printer give "Lpt1 Lpt2".
  std::string PortsOf(const Destination& d) const {
    std::string ports;
    for (int port = 0; port < PrinterChoices::kPorts; ++port) {
      const PrinterChannel& c = dos_.PortChannel(port);
      const bool named = (c.kind == PrinterChannel::Kind::CupsQueue ||
                          c.kind == PrinterChannel::Kind::PdfQueue) && c.target == d.name;
      const bool standard = (c.kind == PrinterChannel::Kind::CupsDefault ||
                             c.kind == PrinterChannel::Kind::PdfDefault) && d.isDefault;
      if (named || standard) {
        ports += (ports.empty() ? "" : " ") + PortName(port);
      }
    }
    return ports;
  }

  // 1 and 2: the port prints to the printer under the bar, as it is sent to.
  void Connect(int port) {
    const Destination* d = UnderBar();
    if (d == nullptr) {
      return;
    }
    const SendAs sending = SendingOf(*d);
    // Stored before ConnectPort, which is given only the port number and so cannot learn the new
    // connection from this call.
    choices_.ports[port] = PortConnection{d->name, sending};
    choices_.changed = true;
    dos_.ConnectPort(port);
    note_ = PortName(port) + " prints to " + d->name +
            (sending == SendAs::Pdf ? " as PDF pages." : " as raw bytes.");
    // The connection made here holds for now, but the environment variable takes the port back at
    // the next start, and the note says so.
    if (dos_.PortSetByEnvironment(port)) {
      note_ += " CORVLPT" + std::to_string(port + 1) + " wins again at the next start.";
    }
    Draw();
  }

  // The ports that print to `name` follow its new choices.
  void Reconnect(const std::string& name) {
    for (int port = 0; port < PrinterChoices::kPorts; ++port) {
      // Ports without a kept connection, or with one to another queue, are left alone.
      if (choices_.ports[port] && choices_.ports[port]->queue == name) {
        // The connection has its own copy of the way of sending, so it must be brought up to date.
        // The port is connected again even when that did not change, since the PDF options may
        // have.
        if (const PrinterChoice* c = choices_.Find(name); c != nullptr && c->sendAs) {
          choices_.ports[port]->sendAs = *c->sendAs;
        }
        dos_.ConnectPort(port);
      }
    }
  }

  // K: raw bytes or PDF pages, whatever the printer's default.
  void SwitchSending() {
    const Destination* d = UnderBar();
    if (d == nullptr) {
      return;
    }
    // Turns round what is in effect now, default included: a printer that gets raw bytes by
    // default gets an explicit PDF choice at the first press.
    const SendAs now = SendingOf(*d) == SendAs::Pdf ? SendAs::Raw : SendAs::Pdf;
    choices_.Of(d->name).sendAs = now;
    choices_.changed = true;
    // Comes after the choice is stored, because Reconnect looks it up by name.
    Reconnect(d->name);
    note_ = d->name + (now == SendAs::Pdf ? " gets PDF pages." : " gets raw bytes.");
    Draw();
  }

  // T, N and P: the next value the printer offers.
  void ChangeOption(const OptionChoice& choice) {
    const Destination* d = UnderBar();
    if (d == nullptr) {
      return;
    }
    // Options apply to PDF pages only; in raw sending the key changes nothing but the note.
    if (SendingOf(*d) != SendAs::Pdf) {
      note_ = kRawOptions;
      return Draw();
    }
    PdfJobOptions& options = choices_.Of(d->name).options;
    PdfJobOptions next = options;
    // Steps a copy until the printer can take it or it is back at the present value. With 1 page
    // per sheet and a printer that offers 1 and 4, the first step gives 2, which FitToOffers
    // alters, and the second gives 4, which is taken. If only 1 is offered, the third step is back
    // at 1.
    for (int step = 0; step < kMostSteps; ++step) {
      choice.step(next);
      if (next == options || FitToOffers(next, d->offers) == next) {
        break;
      }
    }
    // Round again without a hit, so nothing is stored and no port is reconnected.
    if (next == options) {
      note_ = std::string(choice.name) + std::string(kNotOffered);
      return Draw();
    }
    // `options` refers into choices_, so this assignment is what keeps the new value. Reconnect
    // must come after it.
    options = next;
    choices_.changed = true;
    Reconnect(d->name);
    note_.clear();
    Draw();
  }

  // A kept choice the printer no longer offers is left out, and said so.
  void DropWhatIsNotOffered() {
    // Runs at each Load, as a printer's offers can change between two of them. Printers without a
    // kept choice are passed over.
    for (const Destination& d : dests_) {
      PrinterChoice* kept = choices_.Find(d.name);
      if (kept == nullptr) {
        continue;
      }
      std::vector<std::string> dropped;
      kept->options = FitToOffers(kept->options, d.offers, &dropped);
      // Ports are reconnected only if something was really dropped. The note names the first
      // option dropped, and with several such printers the last one's note stands.
      if (!dropped.empty()) {
        choices_.changed = true;
        Reconnect(d.name);
        note_ = d.name + " does not offer " + dropped.front() + ": left out.";
      }
    }
  }

  void Draw() override {
    ScreenKeeper keep(tk_);
    Toolkit::PointerHidden hidden(tk_);
    // Holds the mouse pointer off the screen until the function ends, so the rows are not written
    // underneath it.
    DrawRows(kFirstCol, kLastCol - kFirstCol + 1,
             EmptyListAnswer(trouble_, EmptyListTexts{kNoScheduler, kNoLibrary, kNoPrinters}));
    DrawDetails();
    WritePlain(tk_, kNoteRow, kDetailCol, s_.HIGHLITE(), FitText(note_, kLastCol - kDetailCol));
  }

  void PutColumns(size_t entry, RowText& line) override {
    const Destination& d = dests_[entry];
    if (d.isDefault) {
      line.Put(kDefaultCol, std::string(1, kDefaultMark));
    }
    line.Put(kNameCol, FitText(d.name, kNameWidth));
    std::string state(StateWords(d.state));
    // The column has 20 cells, so only the first reason goes in, cut if need be; DrawDetails gives
    // them all.
    if (!d.reasons.empty()) {
      state += ", " + d.reasons.front();
    }
    line.Put(kStateCol, FitText(state, kStateWidth));
    line.Put(kAcceptsCol, d.accepting ? "yes" : "no");
    line.Put(kSendsCol, SendWords(SendingOf(d)));
    line.Put(kPortCol, PortsOf(d));
  }

  void DrawDetails() {
    const Destination* d = UnderBar();
    // Labels take columns 2 to 15 and values 16 to 78.
    const auto detail = [this](int row, std::string_view label, std::string_view value) {
      WritePlain(tk_, row, kDetailCol, s_.MARK(), FitText(label, kDetailValueCol - kDetailCol));
      WritePlain(tk_, row, kDetailValueCol, s_.MARK(), FitText(value, kLastCol - kDetailValueCol + 1));
    };
    if (d == nullptr) {
      // With no printer under the bar the four rows are overwritten with empty texts, or the
      // details of an earlier one would stay.
      for (int row = kDescriptionRow; row <= kSendingRow; ++row) {
        detail(row, "", "");
      }
      return;
    }
    detail(kDescriptionRow, "Description:", d->description);
    detail(kLocationRow, "Location:", d->location);
    std::string reasons;
    // Reasons are parted by commas and the message follows a semicolon: reasons a and b with
    // message m end up as "(a, b; m)".
    for (const std::string& r : d->reasons) {
      reasons += (reasons.empty() ? "" : ", ") + r;
    }
    if (!d->stateMessage.empty()) {
      reasons += (reasons.empty() ? "" : "; ") + d->stateMessage;
    }
    detail(kReasonsRow, "State:", std::string(StateWords(d->state)) +
                                      (d->accepting ? ", accepts jobs" : ", does not accept jobs") +
                                      (reasons.empty() ? "" : " (" + reasons + ")"));
    // A printer without a kept choice shows the default options; Find is used so that merely
    // drawing does not add a choice.
    const PrinterChoice* c = choices_.Find(d->name);
    detail(kSendingRow, "Sent as:",
           SendingOf(*d) == SendAs::Pdf
               ? "PDF pages: " + OptionsText(c != nullptr ? c->options : PdfJobOptions{})
               : std::string("raw bytes: the printer codes rule the printer"));
  }

  SettingsContext& ctx_;
  Dos& dos_;
  SettingsRecord& s_;
  PrinterChoices& choices_;
  std::vector<Destination> dests_;
  std::optional<PrinterTrouble> trouble_;
  std::string note_;
};

}  // namespace

void PrintersScreen(SettingsContext& ctx) {
  // A named object, so it lasts until the screen has finished running.
  const KeysEndWaits keys(ctx.tk, ctx.dos);
  Screen(ctx).Run();
}

}  // namespace corv
