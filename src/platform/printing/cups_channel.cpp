// Raw print jobs through libcups.
#include "platform/printing/cups_channel.h"

#include "platform/printing/cups_handles.h"
#include "platform/printing/cups_offers.h"
#include "platform/printing/printer_choices.h"
#include "platform/printing/scheduler_line.h"

#include <chrono>
#include <span>
#include <vector>
#include <string_view>
#include <thread>

namespace corv {
namespace {

// How long close waits for a job to reach its end.
constexpr auto kJobWait = std::chrono::seconds(5);
constexpr auto kJobPoll = std::chrono::milliseconds(20);
// How long the scheduler may take to answer: finding the destination (the
// print menu asks for each port as it opens), a question about a job, a
// piece of the job's data (as long as a device's write may wait), and the
// cancel of a job given up (on the command line the job ends within a
// second of a stop signal).
constexpr auto kLookupLimit = std::chrono::milliseconds(1'000);
constexpr auto kQuestionLimit = std::chrono::milliseconds(2'000);
constexpr auto kSendLimit = std::chrono::milliseconds(30'000);
constexpr auto kCancelLimit = std::chrono::milliseconds(500);
// While a job is sent, how often the scheduler is asked whether the job
// still stands: one cancelled from outside is sent no further.
constexpr auto kStateCheck = std::chrono::seconds(1);

// A queue's name or an instance's ("office/wide"); none, the default
// destination.
DestPtr FindDest(const CupsLibrary& cups, http_t* http, const std::optional<std::string>& queue) {
  if (!queue) {
    return DestPtr(cups.cupsGetNamedDest(http, nullptr, nullptr), DestFree{&cups});
  }
  const size_t slash = queue->find('/');
  const std::string name = queue->substr(0, slash);
  const std::string instance = slash == std::string::npos ? std::string() : queue->substr(slash + 1);
  return DestPtr(cups.cupsGetNamedDest(http, name.c_str(), instance.empty() ? nullptr : instance.c_str()),
                 DestFree{&cups});
}

// The names of the options a PDF job carries of its own.
constexpr const char* kSidesOption = "sides";
constexpr const char* kNumberUpOption = "number-up";
constexpr const char* kMediaOption = "media";

std::string_view OptionOf(const CupsLibrary& cups, const cups_dest_t* dest, const char* name) {
  const char* value = cups.cupsGetOption(name, dest->num_options, dest->options);
  return value == nullptr ? std::string_view{} : std::string_view(value);
}

// What the scheduler says of a job, and why it ended as it did.
struct JobReport {
  ipp_jstate_t state = IPP_JSTATE_PENDING;
  std::string why;  // the printer's message, else the job's state reasons
};

// The texts of an attribute, joined with ", ", without "none".
std::string Joined(const CupsLibrary& cups, ipp_t* response, const char* name) {
  std::string text;
  if (ipp_attribute_t* a = cups.ippFindAttribute(response, name, IPP_TAG_ZERO)) {
    for (int i = 0; i < cups.ippGetCount(a); ++i) {
      const char* value = cups.ippGetString(a, i, nullptr);
      if (value != nullptr && *value != '\0' && std::string_view(value) != "none") {
        text += text.empty() ? "" : ", ";
        text += value;
      }
    }
  }
  return text;
}

// The printer's message, else its state reasons.
std::string WhyOf(const CupsLibrary& cups, ipp_t* response, const char* message, const char* reasons) {
  std::string why = Joined(cups, response, message);
  return why.empty() ? Joined(cups, response, reasons) : why;
}

// Asks the scheduler for some attributes of a job ("job-uri", "/jobs/12")
// or a printer ("printer-uri", "/printers/office").
IppPtr AskAttributes(const CupsLibrary& cups, http_t* http, ipp_op_t op, const char* uriName,
                     const std::string& path, std::span<const char* const> asked) {
  ipp_t* request = cups.ippNewRequest(op);
  char uri[HTTP_MAX_URI];
  cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "%s",
                        path.c_str());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups.cupsUser());
  cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                     static_cast<int>(asked.size()), nullptr, asked.data());
  return IppPtr(cups.cupsDoRequest(http, request, "/"), IppFree{&cups});
}

std::optional<JobReport> AskJob(const CupsLibrary& cups, http_t* http, int jobId) {
  static constexpr const char* kAsked[] = {"job-state", "job-state-reasons",
                                           "job-printer-state-message"};
  IppPtr response = AskAttributes(cups, http, IPP_OP_GET_JOB_ATTRIBUTES, "job-uri",
                                  "/jobs/" + std::to_string(jobId), kAsked);
  if (!response) {
    return std::nullopt;
  }
  ipp_attribute_t* state = cups.ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
  if (state == nullptr) {
    return std::nullopt;
  }
  return JobReport{static_cast<ipp_jstate_t>(cups.ippGetInteger(state, 0)),
                   WhyOf(cups, response.get(), "job-printer-state-message", "job-state-reasons")};
}

// Why a destination is stopped or refuses jobs, in the scheduler's words.
std::string PrinterWhy(const CupsLibrary& cups, http_t* http, const char* name) {
  static constexpr const char* kAsked[] = {"printer-state-message", "printer-state-reasons"};
  IppPtr response = AskAttributes(cups, http, IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri",
                                  std::string("/printers/") + name, kAsked);
  return response ? WhyOf(cups, response.get(), "printer-state-message", "printer-state-reasons")
                  : std::string();
}

}  // namespace

struct CupsChannel::Destination {
  // Declared first, so the library outlives the objects it made.
  std::shared_ptr<const CupsLibrary> cups;
  HttpPtr http{nullptr, HttpClose{nullptr}};
  DestPtr dest{nullptr, DestFree{nullptr}};
  std::unique_ptr<cups_dinfo_t, DestInfoFree> info{nullptr, DestInfoFree{nullptr}};
  std::optional<std::string> queue;
  CupsChannel::Format format = CupsChannel::Format::Raw;
  PdfJobOptions options;
  // Sent with the job as they are: the user's lpoptions options and the
  // one-off ones of other names.
  UserOptions extra;
  PrinterReports* reports = nullptr;  // the caller's: never touched by a call on the line
  // Every call to the scheduler goes through it; each call holds the
  // destination, so one given up keeps what it uses.
  SchedulerLine line;
};

namespace {

// What finding a destination came to: the channel's error and its trouble,
// and what the printer offers.
struct Found {
  DosError error = DosError::NotReady;
  PrinterTrouble::Kind kind = PrinterTrouble::Kind::None;
  std::string detail;
  PrinterOffers offers;
};

// On the line: the connection, the destination, what it takes and offers.
Found LookUp(CupsChannel::Destination& d) {
  using Kind = PrinterTrouble::Kind;
  const CupsLibrary& cups = *d.cups;
  Found found;
  d.http = ConnectToScheduler(cups);
  if (!d.http) {
    found.kind = Kind::NoScheduler;
    return found;
  }
  d.dest = FindDest(cups, d.http.get(), d.queue);
  if (!d.dest) {
    found.error = d.queue ? DosError::FileNotFound : DosError::NotReady;
    found.kind = Kind::NoSuchPrinter;
    found.detail = d.queue.value_or("");
    return found;
  }
  // A stopped queue or one that refuses jobs would hold a job and never
  // print it, or refuse it: either way the printer is not ready.
  cups_dest_t* dest = d.dest.get();
  const bool stopped = OptionOf(cups, dest, "printer-state") == "5";
  if (stopped || OptionOf(cups, dest, "printer-is-accepting-jobs") == "false") {
    found.kind = stopped ? Kind::Stopped : Kind::NotAccepting;
    found.detail = PrinterWhy(cups, d.http.get(), dest->name);
    return found;
  }
  d.info = std::unique_ptr<cups_dinfo_t, DestInfoFree>(cups.cupsCopyDestInfo(d.http.get(), dest),
                                                       DestInfoFree{&cups});
  if (!d.info) {
    found.kind = Kind::NoScheduler;
    return found;
  }
  found.offers = OffersOfDest(cups, d.http.get(), dest, d.info.get());
  return found;
}

}  // namespace

CupsChannel::CupsChannel(std::shared_ptr<Destination> destination)
    : destination_(std::move(destination)) {}

CupsChannel::~CupsChannel() { (void)Close(); }

bool CupsChannel::TakesPdf() const { return destination_->format == Format::Pdf; }

namespace {

DosResult<void> Report(PrinterReports* reports, DosError error, PrinterTrouble::Kind kind,
                       std::string detail = {}) {
  if (reports != nullptr) {
    reports->trouble = PrinterTrouble{kind, std::move(detail)};
  }
  return Fail(error);
}

}  // namespace

DosResult<std::unique_ptr<Channel>> CupsChannel::Open(const Request& request, PrinterReports* reports) {
  using Kind = PrinterTrouble::Kind;
  auto destination = std::make_shared<Destination>();
  destination->cups = CupsLibrary::Load();
  if (!destination->cups) {
    return Fail(Report(reports, DosError::NotReady, Kind::NoCupsLibrary).error());
  }
  destination->queue = request.queue;
  destination->reports = reports;
  // A scheduler that does not answer is a printer that is not ready.
  const std::optional<Found> found =
      destination->line.Ask([d = destination] { return LookUp(*d); }, kLookupLimit);
  if (!found) {
    return Fail(Report(reports, DosError::NotReady, Kind::NoScheduler).error());
  }
  if (found->kind != Kind::None) {
    return Fail(Report(reports, found->error, found->kind, found->detail).error());
  }
  cups_dest_t* dest = destination->dest.get();
  // The printer's options: as kept for it, else the port's over the
  // user's; a kept choice it no longer offers is left out, a one-off one it
  // does not offer refused.
  const std::string name = DestName(*dest);
  const PrinterChoice* kept = request.choices != nullptr ? request.choices->Find(name) : nullptr;
  const PrinterOffers& offers = found->offers;
  if (request.oneOff != nullptr) {
    if (auto refusal = request.oneOff->Refusal(offers, name)) {
      return Fail(Report(reports, DosError::NotReady, Kind::UnsupportedOption, *refusal).error());
    }
  }
  const UserOptions user = UserOptionsOf(*dest);
  destination->format = request.format.value_or(
      kept != nullptr && kept->sendAs == SendAs::Pdf ? Format::Pdf : Format::Raw);
  // The port's options where it carries some, else the user's own (the
  // printer's defaults among them).
  const PdfJobOptions base = kept != nullptr                  ? kept->options
                             : request.options != PdfJobOptions{} ? request.options
                                                                  : WithUserOptions({}, user);
  std::vector<std::string> dropped;
  PdfJobOptions options = FitToOffers(base, offers, kept != nullptr && reports != nullptr ? &dropped : nullptr);
  if (request.oneOff != nullptr) {
    options = request.oneOff->AppliedTo(options);
  }
  if (destination->format == Format::Pdf) {
    for (const std::string& choice : dropped) {
      reports->notes.push_back(name + " does not offer " + choice + ": left out");
    }
  }
  destination->options = options;
  destination->extra = user;
  if (request.oneOff != nullptr) {
    destination->extra.insert(destination->extra.end(), request.oneOff->others.begin(),
                              request.oneOff->others.end());
  }
  return std::unique_ptr<Channel>(std::make_unique<CupsChannel>(std::move(destination)));
}

std::optional<Paper> CupsChannel::PaperChoice() const {
  if (!TakesPdf()) {
    return std::nullopt;
  }
  switch (destination_->options.media) {
    case MediaChoice::A4: return Paper::A4;
    case MediaChoice::Letter: return Paper::Letter;
    case MediaChoice::PrinterDefault: break;
  }
  return std::nullopt;
}

std::optional<SheetMargins> CupsChannel::Margins(Paper paper) {
  // The printer's own words on the paper: its size with the margins of
  // its imageable area (from the printer's media-col-database, or the
  // PPD's ImageableArea), in hundredths of a millimetre; none when the
  // scheduler does not say in time.
  const char* media = paper == Paper::Letter ? "na_letter_8.5x11in" : "iso_a4_210x297mm";
  const auto size = destination_->line.Ask(
      [d = destination_, media]() -> std::optional<cups_size_t> {
        cups_size_t found{};
        if (!d->cups->cupsGetDestMediaByName(d->http.get(), d->dest.get(), d->info.get(), media,
                                             CUPS_MEDIA_FLAGS_DEFAULT, &found)) {
          return std::nullopt;
        }
        return found;
      },
      kQuestionLimit, [this] { return WaitEnds(); });
  if (!size || !*size) {
    return std::nullopt;
  }
  constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;
  const cups_size_t& sheet = **size;
  return SheetMargins{sheet.left * kPointsPerHundredthMm, sheet.right * kPointsPerHundredthMm,
                      sheet.top * kPointsPerHundredthMm, sheet.bottom * kPointsPerHundredthMm};
}

void CupsChannel::NameJob(std::string_view title) {
  if (jobId_ == 0 && title_.empty()) {
    title_ = title;
  }
}

DosResult<void> CupsChannel::Refused(PrinterTrouble::Kind kind, const std::string& message) {
  return Report(destination_->reports, DosError::WriteFault, kind, message);
}

DosResult<void> CupsChannel::Unanswered() {
  failed_ = true;
  // The user's stop (Esc, a stop signal) is no trouble of the printer's.
  const PrinterTrouble::Kind kind = destination_->line.TimedOut() ? PrinterTrouble::Kind::NoScheduler
                                                                  : PrinterTrouble::Kind::JobAborted;
  return Report(destination_->reports, DosError::WriteFault, kind);
}

namespace {

// A job created and its document begun, or the scheduler's message.
struct Started {
  int jobId = 0;
  bool begun = false;
  std::string message;
};

}  // namespace

DosResult<void> CupsChannel::StartJob() {
  const bool pdf = destination_->format == Format::Pdf;
  const std::string title = title_.empty() ? kDefaultTitle : title_;
  const auto started = destination_->line.Ask(
      [d = destination_, pdf, title] {
        const CupsLibrary& cups = *d->cups;
        // A PDF job carries the printer's options; raw bytes carry their
        // own codes. The user's other options go with either, as they
        // would with any job of theirs.
        const std::string sides(SidesKeyword(d->options.sides));
        const std::string numberUp = std::to_string(d->options.numberUp);
        const std::string media(MediaKeyword(d->options.media));
        std::vector<cups_option_t> options;
        const auto add = [&options](const char* name, const std::string& value) {
          options.push_back(cups_option_t{const_cast<char*>(name), const_cast<char*>(value.c_str())});
        };
        for (const auto& [name, value] : d->extra) {
          // A PDF job's paper is the user's own where it takes the printer's.
          const bool own = name == kSidesOption || name == kNumberUpOption ||
                           (name == kMediaOption && !(pdf && media.empty()));
          if (!own) {
            add(name.c_str(), value);
          }
        }
        if (pdf) {
          add(kSidesOption, sides);
          add(kNumberUpOption, numberUp);
          if (!media.empty()) {
            add(kMediaOption, media);
          }
        }
        Started result;
        if (!IppOk(cups.cupsCreateDestJob(d->http.get(), d->dest.get(), d->info.get(), &result.jobId,
                                          title.c_str(), static_cast<int>(options.size()),
                                          options.empty() ? nullptr : options.data())) ||
            result.jobId == 0) {
          result.jobId = 0;
          result.message = cups.cupsLastErrorString();
          return result;
        }
        const char* format = pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW;
        result.begun = cups.cupsStartDestDocument(d->http.get(), d->dest.get(), d->info.get(),
                                                  result.jobId, title.c_str(), format, 0, nullptr,
                                                  1) == HTTP_STATUS_CONTINUE;
        if (!result.begun) {
          result.message = cups.cupsLastErrorString();
        }
        return result;
      },
      kSendLimit, [this] { return WaitEnds(); });
  if (!started) {
    return Unanswered();
  }
  if (started->jobId == 0) {
    failed_ = true;
    return Refused(PrinterTrouble::Kind::JobRefused, started->message);
  }
  jobId_ = started->jobId;
  nextStateCheck_ = std::chrono::steady_clock::now() + kStateCheck;
  if (!started->begun) {
    auto refused = Refused(PrinterTrouble::Kind::JobRefused, started->message);
    CancelJob();
    return refused;
  }
  return {};
}

void CupsChannel::CancelJob() {
  // A job that failed half-way is cancelled, so that what the program
  // reported as not printed does not come out later. The channel's own
  // connection may be broken by the failure, or its line lost to a call
  // the scheduler never answered: a fresh connection on a line of its own
  // is used, and a scheduler that does not answer it is asked no more.
  failed_ = true;
  if (cancelGivenUp_) {
    return;
  }
  SchedulerLine line;
  const bool answered = line.Run(
      [d = destination_, jobId = jobId_] {
        if (HttpPtr http = ConnectToScheduler(*d->cups)) {
          d->cups->cupsCancelDestJob(http.get(), d->dest.get(), jobId);
        }
      },
      kCancelLimit);
  cancelGivenUp_ = !answered;
}

DosResult<void> CupsChannel::Send(std::span<const uint8_t> bytes) {
  if (jobId_ == 0) {
    if (auto started = StartJob(); !started) {
      return started;
    }
  }
  // The call keeps a copy: a call given up may still be sending it.
  const auto sent = destination_->line.Ask(
      [d = destination_, data = std::vector<char>(bytes.begin(), bytes.end())]()
          -> std::optional<std::string> {
        if (d->cups->cupsWriteRequestData(d->http.get(), data.data(), data.size()) ==
            HTTP_STATUS_CONTINUE) {
          return std::nullopt;
        }
        return d->cups->cupsLastErrorString();
      },
      kSendLimit, [this] { return WaitEnds(); });
  if (!sent) {
    auto unanswered = Unanswered();
    CancelJob();
    return unanswered;
  }
  if (*sent) {
    auto aborted = Refused(PrinterTrouble::Kind::JobAborted, **sent);
    CancelJob();
    return aborted;
  }
  // The scheduler takes the bytes of a job that was cancelled meanwhile
  // and throws them away: the job is asked after now and then.
  if (std::optional<PrinterTrouble> ended = EndedMeanwhile()) {
    failed_ = true;
    return Report(destination_->reports, DosError::WriteFault, ended->kind, ended->detail);
  }
  return {};
}

std::optional<PrinterTrouble> CupsChannel::EndedMeanwhile() {
  const auto now = std::chrono::steady_clock::now();
  if (now < nextStateCheck_) {
    return std::nullopt;
  }
  nextStateCheck_ = now + kStateCheck;
  // The channel's own connection is busy with the job's document: a fresh
  // one, on a line of its own.
  SchedulerLine line;
  const auto job = line.Ask(
      [d = destination_, jobId = jobId_]() -> std::optional<JobReport> {
        const HttpPtr http = ConnectToScheduler(*d->cups);
        return http ? AskJob(*d->cups, http.get(), jobId) : std::nullopt;
      },
      kQuestionLimit);
  if (!job || !*job) {
    return std::nullopt;
  }
  if ((*job)->state == IPP_JSTATE_CANCELED) {
    return PrinterTrouble{PrinterTrouble::Kind::CancelledOutside, {}};
  }
  if ((*job)->state == IPP_JSTATE_ABORTED) {
    return PrinterTrouble{PrinterTrouble::Kind::JobAborted, (*job)->why};
  }
  return std::nullopt;
}

DosResult<void> CupsChannel::SendHeldBack() {
  if (held_.empty()) {
    return {};
  }
  const std::vector<uint8_t> held = std::move(held_);
  held_.clear();
  return Send(held);
}

DosResult<size_t> CupsChannel::Write(std::span<const uint8_t> bytes) {
  if (bytes.empty()) {
    return 0;
  }
  if (failed_) {
    return Fail(DosError::WriteFault);
  }
  if (TakesPdf() && !document_.Accept(bytes)) {
    return bytes.size();  // not part of a document: nothing for a page printer
  }
  // The job is created once it has a title (the first printed file's
  // name, given before that file's text) or once the bytes held back for
  // it grow large; the start codes sent before wait for it.
  if (jobId_ == 0 && title_.empty() && held_.size() + bytes.size() <= kHeldBackBytes) {
    held_.insert(held_.end(), bytes.begin(), bytes.end());
    return bytes.size();
  }
  CORV_RETURN_IF_FAILED(SendHeldBack());
  CORV_RETURN_IF_FAILED(Send(bytes));
  return bytes.size();
}

namespace {

// What the scheduler says of a job: its report, and for a job waiting on
// its printer whether that printer is stopped (and why).
struct JobLook {
  std::optional<JobReport> job;
  bool printerStopped = false;
  std::string printerWhy;
};

JobLook LookAtJob(const CupsChannel::Destination& d, int jobId) {
  const CupsLibrary& cups = *d.cups;
  JobLook look;
  look.job = AskJob(cups, d.http.get(), jobId);
  if (look.job && (look.job->state == IPP_JSTATE_PENDING || look.job->state == IPP_JSTATE_HELD)) {
    DestPtr now = FindDest(cups, d.http.get(), d.queue);
    if (now && OptionOf(cups, now.get(), "printer-state") == "5") {
      look.printerStopped = true;
      look.printerWhy = PrinterWhy(cups, d.http.get(), now->name);
    }
  }
  return look;
}

}  // namespace

DosResult<void> CupsChannel::AwaitJobEnd() {
  using Kind = PrinterTrouble::Kind;
  PrinterReports* reports = destination_->reports;
  const auto deadline = std::chrono::steady_clock::now() + kJobWait;
  for (;;) {
    const auto look = destination_->line.Ask(
        [d = destination_, jobId = jobId_] { return LookAtJob(*d, jobId); }, kQuestionLimit,
        [this] { return WaitEnds(); });
    if (!look || !look->job) {
      return Report(reports, DosError::WriteFault, Kind::NoScheduler);
    }
    switch (look->job->state) {
      case IPP_JSTATE_COMPLETED:
        return {};
      case IPP_JSTATE_CANCELED:
        // Nobody here cancels a job it goes on to finish.
        return Report(reports, DosError::WriteFault, Kind::CancelledOutside);
      case IPP_JSTATE_ABORTED:
      case IPP_JSTATE_STOPPED:
        return Report(reports, DosError::WriteFault, Kind::JobAborted, look->job->why);
      case IPP_JSTATE_PENDING:
      case IPP_JSTATE_HELD:
        // A job waiting on a stopped printer would come out whenever the
        // printer is started again, long after the program said it failed.
        if (look->printerStopped) {
          CancelJob();
          return Report(reports, DosError::NotReady, Kind::Stopped, look->printerWhy);
        }
        break;
      case IPP_JSTATE_PROCESSING:
        break;
    }
    if (std::chrono::steady_clock::now() >= deadline || WaitEnds()) {
      // Still printing, or queued behind other jobs on a printer that
      // works (or the user does not want to wait): the job is on its way.
      return {};
    }
    std::this_thread::sleep_for(kJobPoll);
  }
}

void CupsChannel::Abandon() {
  if (jobId_ != 0) {
    CancelJob();
  }
  jobId_ = 0;
  document_ = PdfDocumentCheck{};
}

DosResult<void> CupsChannel::Cancel() {
  if (jobId_ != 0 && destination_->reports != nullptr) {
    destination_->reports->sent = SentJob{jobId_, DestName(*destination_->dest), true};
  }
  Abandon();
  held_.clear();
  title_.clear();
  failed_ = false;
  return {};
}

DosResult<void> CupsChannel::Close() {
  if (jobId_ == 0 && !failed_) {
    (void)SendHeldBack();  // a job of start codes only, or too short to be named
  }
  if (jobId_ == 0) {
    // Nothing was written (no job), or the job could not be created, which
    // its write reported.
    const bool failed = failed_;
    failed_ = false;
    title_.clear();
    held_.clear();
    return failed ? DosResult<void>(Fail(DosError::WriteFault)) : DosResult<void>{};
  }
  DosResult<void> result;
  if (failed_) {
    result = Fail(DosError::WriteFault);
  } else if (TakesPdf() && !document_.Complete()) {
    // A document cut short would print as nothing, or as garbage.
    CancelJob();
    result = Report(destination_->reports, DosError::WriteFault, PrinterTrouble::Kind::JobAborted,
                    "the document was cut short");
  } else if (const auto finished = destination_->line.Ask(
                 [d = destination_]() -> std::optional<std::string> {
                   if (IppOk(d->cups->cupsFinishDestDocument(d->http.get(), d->dest.get(),
                                                             d->info.get()))) {
                     return std::nullopt;
                   }
                   return d->cups->cupsLastErrorString();
                 },
                 kSendLimit, [this] { return WaitEnds(); });
             !finished) {
    result = Unanswered();
    CancelJob();
  } else if (*finished) {
    auto refused = Refused(PrinterTrouble::Kind::JobRefused, **finished);
    CancelJob();
    result = refused;
  } else {
    result = AwaitJobEnd();
  }
  if (result && destination_->reports != nullptr) {
    destination_->reports->sent = SentJob{jobId_, DestName(*destination_->dest)};
  }
  jobId_ = 0;
  failed_ = false;
  title_.clear();
  document_ = PdfDocumentCheck{};
  return result;
}

}  // namespace corv
