// Raw print jobs through libcups.
#include "platform/printing/cups_channel.h"

#include "platform/printing/cups_handles.h"
#include "platform/printing/cups_offers.h"
#include "platform/printing/printer_choices.h"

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
  PrinterReports* reports = nullptr;
};

CupsChannel::CupsChannel(std::unique_ptr<Destination> destination)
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
  auto destination = std::make_unique<Destination>();
  destination->cups = CupsLibrary::Load();
  if (!destination->cups) {
    return Fail(Report(reports, DosError::NotReady, Kind::NoCupsLibrary).error());
  }
  const CupsLibrary& cups = *destination->cups;
  destination->queue = request.queue;
  destination->reports = reports;
  destination->http = ConnectToScheduler(cups);
  if (!destination->http) {
    return Fail(Report(reports, DosError::NotReady, Kind::NoScheduler).error());
  }
  destination->dest = FindDest(cups, destination->http.get(), request.queue);
  if (!destination->dest) {
    return Fail(Report(reports, request.queue ? DosError::FileNotFound : DosError::NotReady,
                       Kind::NoSuchPrinter, request.queue.value_or(""))
                    .error());
  }
  // A stopped queue or one that refuses jobs would hold a job and never
  // print it, or refuse it: either way the printer is not ready.
  cups_dest_t* dest = destination->dest.get();
  const bool stopped = OptionOf(cups, dest, "printer-state") == "5";
  if (stopped || OptionOf(cups, dest, "printer-is-accepting-jobs") == "false") {
    return Fail(Report(reports, DosError::NotReady, stopped ? Kind::Stopped : Kind::NotAccepting,
                       PrinterWhy(cups, destination->http.get(), dest->name))
                    .error());
  }
  destination->info = std::unique_ptr<cups_dinfo_t, DestInfoFree>(
      cups.cupsCopyDestInfo(destination->http.get(), dest), DestInfoFree{&cups});
  if (!destination->info) {
    return Fail(Report(reports, DosError::NotReady, Kind::NoScheduler).error());
  }
  // The printer's options: as kept for it, else the port's over the
  // user's; a kept choice it no longer offers is left out, a one-off one it
  // does not offer refused.
  const std::string name = DestName(*dest);
  const PrinterChoice* kept = request.choices != nullptr ? request.choices->Find(name) : nullptr;
  const PrinterOffers offers = OffersOfDest(cups, destination->http.get(), dest, destination->info.get());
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

void CupsChannel::NameJob(std::string_view title) {
  if (jobId_ == 0 && title_.empty()) {
    title_ = title;
  }
}

DosResult<void> CupsChannel::Refused(PrinterTrouble::Kind kind) {
  const std::string message = destination_->cups->cupsLastErrorString();
  return Report(destination_->reports, DosError::WriteFault, kind, message);
}

DosResult<void> CupsChannel::StartJob() {
  const CupsLibrary& cups = *destination_->cups;
  http_t* http = destination_->http.get();
  cups_dest_t* dest = destination_->dest.get();
  cups_dinfo_t* info = destination_->info.get();
  const bool pdf = destination_->format == Format::Pdf;
  // A PDF job carries the printer's options; raw bytes carry their own
  // codes. The user's other options go with either, as they would with
  // any job of theirs.
  const std::string sides(SidesKeyword(destination_->options.sides));
  const std::string numberUp = std::to_string(destination_->options.numberUp);
  const std::string media(MediaKeyword(destination_->options.media));
  std::vector<cups_option_t> options;
  const auto add = [&options](const char* name, const std::string& value) {
    options.push_back(cups_option_t{const_cast<char*>(name), const_cast<char*>(value.c_str())});
  };
  for (const auto& [name, value] : destination_->extra) {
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
  const char* title = title_.empty() ? kDefaultTitle : title_.c_str();
  int jobId = 0;
  if (!IppOk(cups.cupsCreateDestJob(http, dest, info, &jobId, title, static_cast<int>(options.size()),
                                    options.empty() ? nullptr : options.data())) ||
      jobId == 0) {
    failed_ = true;
    return Refused(PrinterTrouble::Kind::JobRefused);
  }
  jobId_ = jobId;
  const char* format = pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW;
  if (cups.cupsStartDestDocument(http, dest, info, jobId_, title, format, 0, nullptr, 1) !=
      HTTP_STATUS_CONTINUE) {
    auto refused = Refused(PrinterTrouble::Kind::JobRefused);
    CancelJob();
    return refused;
  }
  return {};
}

void CupsChannel::CancelJob() {
  // A job that failed half-way is cancelled, so that what the program
  // reported as not printed does not come out later. The channel's own
  // connection may be broken by the failure: a fresh one is used.
  failed_ = true;
  const CupsLibrary& cups = *destination_->cups;
  if (HttpPtr http = ConnectToScheduler(cups)) {
    cups.cupsCancelDestJob(http.get(), destination_->dest.get(), jobId_);
  }
}

DosResult<void> CupsChannel::Send(std::span<const uint8_t> bytes) {
  if (jobId_ == 0) {
    if (auto started = StartJob(); !started) {
      return started;
    }
  }
  if (destination_->cups->cupsWriteRequestData(destination_->http.get(),
                                              reinterpret_cast<const char*>(bytes.data()),
                                              bytes.size()) != HTTP_STATUS_CONTINUE) {
    auto aborted = Refused(PrinterTrouble::Kind::JobAborted);
    CancelJob();
    return aborted;
  }
  return {};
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

DosResult<void> CupsChannel::AwaitJobEnd() {
  using Kind = PrinterTrouble::Kind;
  const CupsLibrary& cups = *destination_->cups;
  PrinterReports* reports = destination_->reports;
  const auto deadline = std::chrono::steady_clock::now() + kJobWait;
  for (;;) {
    const auto job = AskJob(cups, destination_->http.get(), jobId_);
    if (!job) {
      return Report(reports, DosError::WriteFault, Kind::NoScheduler);
    }
    switch (job->state) {
      case IPP_JSTATE_COMPLETED:
        return {};
      case IPP_JSTATE_CANCELED:
      case IPP_JSTATE_ABORTED:
      case IPP_JSTATE_STOPPED:
        return Report(reports, DosError::WriteFault, Kind::JobAborted, job->why);
      case IPP_JSTATE_PENDING:
      case IPP_JSTATE_HELD: {
        // A job waiting on a stopped printer would come out whenever the
        // printer is started again, long after the program said it failed.
        DestPtr now = FindDest(cups, destination_->http.get(), destination_->queue);
        if (now && OptionOf(cups, now.get(), "printer-state") == "5") {
          const std::string why = PrinterWhy(cups, destination_->http.get(), now->name);
          CancelJob();
          return Report(reports, DosError::NotReady, Kind::Stopped, why);
        }
        break;
      }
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
  } else if (!IppOk(destination_->cups->cupsFinishDestDocument(
                 destination_->http.get(), destination_->dest.get(), destination_->info.get()))) {
    auto refused = Refused(PrinterTrouble::Kind::JobRefused);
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
