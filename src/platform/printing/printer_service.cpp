// The CUPS destinations and their jobs, asked of the scheduler.
#include "platform/printing/printer_service.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/printing/cups_handles.h"
#include "platform/printing/cups_offers.h"
#include "platform/printing/scheduler_line.h"

namespace corv {
namespace {

// What the list asks of every destination, in one request.
constexpr std::array<const char*, 13> kPrinterAttributes{
    "printer-name",          "printer-info",          "printer-location",
    "printer-make-and-model", "printer-state",         "printer-state-reasons",
    "printer-state-message", "printer-is-accepting-jobs", "document-format-supported",
    "printer-type",          "sides-supported",       "number-up-supported",
    "media-supported",
};

// The make and model the scheduler gives a queue that has no driver.
constexpr std::string_view kRawModel = "Local Raw Printer";
// A listed format has to equal this text exactly; another spelling or added parameters would not
// count.
constexpr std::string_view kPdfFormat = "application/pdf";
// The severity endings of a state reason, left out of the words.
constexpr std::array<std::string_view, 3> kSeverities{"-report", "-warning", "-error"};

// The characters belong to the response, so they are copied: the lists built here outlive it. A
// value that is no text, or an index past the last value, comes out as an empty string.
std::string TextOf(const CupsLibrary& cups, ipp_attribute_t* a, int i = 0) {
  const char* text = cups.ippGetString(a, i, nullptr);
  return text == nullptr ? std::string() : std::string(text);
}

// At most one ending is cut: "toner-low-warning", 17 characters, loses the 8 of "-warning" and
// becomes "toner-low". A reason that consists of nothing but an ending stays whole, so the result
// is not empty unless the input was.
std::string Reason(std::string reason) {
  for (std::string_view ending : kSeverities) {
    if (reason.size() > ending.size() && reason.ends_with(ending)) {
      reason.resize(reason.size() - ending.size());
      break;
    }
  }
  return reason;
}

// Fills the field of one attribute of a destination.
void Take(const CupsLibrary& cups, ipp_attribute_t* a, Destination& d) {
  // The name is not null here: EachGroup keeps nameless attributes to itself, and a string_view
  // must not be built from null.
  const std::string_view name = cups.ippGetName(a);
  if (name == "printer-name") {
    d.name = TextOf(cups, a);
  } else if (name == "printer-info") {
    d.description = TextOf(cups, a);
  } else if (name == "printer-location") {
    d.location = TextOf(cups, a);
  } else if (name == "printer-make-and-model") {
    d.makeAndModel = TextOf(cups, a);
  } else if (name == "printer-state-message") {
    d.stateMessage = TextOf(cups, a);
  } else if (name == "printer-state") {
    const int state = cups.ippGetInteger(a, 0);
    // Any value other than stopped or processing reads as idle.
    d.state = state == IPP_PSTATE_STOPPED      ? PrinterState::Stopped
              : state == IPP_PSTATE_PROCESSING ? PrinterState::Printing
                                               : PrinterState::Idle;
  } else if (name == "printer-is-accepting-jobs") {
    d.accepting = cups.ippGetBoolean(a, 0) != 0;
  } else if (name == "printer-state-reasons") {
    for (int i = 0; i < cups.ippGetCount(a); ++i) {
      // "none" is the keyword for having no reason, so it is dropped; a list with that one value
      // leaves `reasons` empty.
      if (std::string reason = TextOf(cups, a, i); !reason.empty() && reason != "none") {
        d.reasons.push_back(Reason(std::move(reason)));
      }
    }
  } else if (name == "document-format-supported") {
    for (int i = 0; i < cups.ippGetCount(a); ++i) {
      // One match among the formats is enough, and later values cannot undo it.
      d.takesPdf = d.takesPdf || TextOf(cups, a, i) == kPdfFormat;
    }
  } else {
    // Every attribute not named above ends up here, the attributes of the answer's opening group
    // too; that group has no printer name and is dropped by EachGroup.
    TakeOffer(cups, a, d.offers);
  }
}

// The user's instances of the queues in `list`, each after its queue: the
// queue's facts with the instance's name and options.
void AddInstances(const CupsLibrary& cups, http_t* http, std::vector<Destination>& list) {
  cups_dest_t* dests = nullptr;
  const int count = cups.cupsGetDests2(http, &dests);
  // Collected apart from `list`, which therefore does not change while it is searched and while
  // `queue` points into it.
  std::vector<Destination> instances;
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests[i];
    // Entries without an instance name are the queues themselves, which `list` already has.
    if (dest.instance == nullptr || *dest.instance == '\0') {
      continue;
    }
    const auto queue = std::find_if(list.begin(), list.end(),
                                    [&dest](const Destination& d) { return d.name == dest.name; });
    // An instance is a copy of its queue's facts, so one whose queue did not come with the answer
    // has nothing to be built from.
    if (queue == list.end()) {
      continue;
    }
    Destination instance = *queue;
    instance.name = DestName(dest);
    instance.instanceOptions = UserOptionsOf(dest);
    // Only what the instance sets differs from its queue.
    cups_dest_t* own = cups.cupsGetNamedDest(http, dest.name, nullptr);
    // Without the queue's own entry there is nothing to compare with, and the instance keeps all
    // its options.
    if (own != nullptr) {
      const UserOptions queueOptions = UserOptionsOf(*own);
      // An option goes when both name and value match: with sides=one-sided on the queue, an
      // instance with sides=one-sided and cpi=17 keeps cpi=17. The same name with another value
      // stays.
      std::erase_if(instance.instanceOptions, [&queueOptions](const auto& option) {
        return std::find(queueOptions.begin(), queueOptions.end(), option) != queueOptions.end();
      });
      cups.cupsFreeDests(1, own);
    }
    std::string options;
    for (const auto& [name, value] : instance.instanceOptions) {
      options += (options.empty() ? "" : " ") + name + "=" + value;
    }
    // Replaces the description copied from the queue: "instance of office: cpi=17", or "instance
    // of office" when no option differs.
    instance.description = "instance of " + queue->name + (options.empty() ? "" : ": " + options);
    instances.push_back(std::move(instance));
  }
  if (count > 0) {
    cups.cupsFreeDests(count, dests);
  }
  list.insert(list.end(), std::make_move_iterator(instances.begin()),
              std::make_move_iterator(instances.end()));
}

// A destination is complete when its group of attributes ends.
void Finish(Destination& d) {
  // Decided here and not in Take, since the attributes of a group may come in any order and the
  // model may be absent altogether.
  d.raw = d.makeAndModel.empty() || d.makeAndModel == kRawModel;
  // A description that repeats the name tells nothing new, so the make and model stands in for it;
  // a raw queue has none worth showing and gets an empty text.
  if (d.description.empty() || d.description == d.name) {
    d.description = d.raw ? std::string() : d.makeAndModel;
  }
}

// A missing, zero or negative time gives the empty date and time. tm counts years from 1900 and
// months from 0, so 124 and 0 become 2024 and 1. localtime_r fills a tm of the caller's, which
// matters because this runs on the scheduler line's thread.
DosDateTime LocalTime(time_t t) {
  tm local{};
  if (t <= 0 || ::localtime_r(&t, &local) == nullptr) {
    return {};
  }
  return DosDateTime{
      DosDate{static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
              static_cast<uint8_t>(local.tm_mday)},
      DosTime{static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
              static_cast<uint8_t>(local.tm_sec), 0}};
}

JobState JobStateOf(ipp_jstate_t state) {
  switch (state) {
    case IPP_JSTATE_PENDING: return JobState::Pending;
    case IPP_JSTATE_HELD: return JobState::Held;
    case IPP_JSTATE_PROCESSING: return JobState::Printing;
    case IPP_JSTATE_STOPPED: return JobState::Stopped;
    case IPP_JSTATE_CANCELED: return JobState::Cancelled;
    case IPP_JSTATE_ABORTED: return JobState::Aborted;
    case IPP_JSTATE_COMPLETED: return JobState::Completed;
  }
  // The state is cast from a plain integer, so it may be none of the values above; it then counts
  // as pending.
  return JobState::Pending;
}

PrinterTrouble Trouble(PrinterTrouble::Kind kind, std::string detail = {}) {
  return PrinterTrouble{kind, std::move(detail)};
}

// The groups of an answer (one a printer, or one a job), each taken
// attribute by attribute into a T and handed to `done` when complete.
template <typename T, typename TakeOne, typename Done>
void EachGroup(const CupsLibrary& cups, ipp_t* response, TakeOne take, Done done) {
  T current{};
  // Whether the current group is worth handing on. It stays false for a group in which `take`
  // recognises nothing, such as the charset and language that open an answer.
  bool any = false;
  for (ipp_attribute_t* a = cups.ippFirstAttribute(response); a != nullptr;
       a = cups.ippNextAttribute(response)) {
    if (cups.ippGetName(a) == nullptr) {  // the end of one group
      if (any) {
        done(std::move(current));
      }
      current = T{};
      any = false;
      continue;
    }
    // `take` stands first so that it runs for every attribute; with `any` in front, the short
    // circuit would skip all those after the first one recognised.
    any = take(a, current) || any;
  }
  // No separator follows the last group, so it is handed on here; without this the last printer or
  // job would be lost.
  if (any) {
    done(std::move(current));
  }
}

// What the jobs list asks of every job, in one request.
constexpr std::array<const char*, 8> kJobAttributes{
    "job-id",        "job-printer-uri",   "job-name",          "job-state",
    "job-k-octets",  "time-at-creation",  "job-state-reasons", "job-printer-state-message",
};

// Fills the field of one attribute of a job; true when it was one of them.
bool TakeJob(const CupsLibrary& cups, ipp_attribute_t* a, QueueJob& j) {
  const std::string_view name = cups.ippGetName(a);
  if (name == "job-id") {
    j.id = cups.ippGetInteger(a, 0);
  } else if (name == "job-printer-uri") {
    const std::string uri = TextOf(cups, a);
    j.printer = uri.substr(uri.rfind('/') + 1);
  } else if (name == "job-name") {
    j.title = TextOf(cups, a);
  } else if (name == "job-state") {
    j.state = JobStateOf(static_cast<ipp_jstate_t>(cups.ippGetInteger(a, 0)));
  } else if (name == "job-k-octets") {
    j.kilobytes = cups.ippGetInteger(a, 0);
  } else if (name == "time-at-creation") {
    j.created = LocalTime(static_cast<time_t>(cups.ippGetInteger(a, 0)));
  } else if (name == "job-printer-state-message") {
    j.message = TextOf(cups, a);
  } else if (name == "job-state-reasons") {
    for (int i = 0; i < cups.ippGetCount(a); ++i) {
      // Job reasons keep their full keyword; the severity endings are cut from printer reasons
      // alone.
      if (std::string reason = TextOf(cups, a, i); !reason.empty() && reason != "none") {
        j.reasons.push_back(std::move(reason));
      }
    }
  } else {
    return false;
  }
  return true;
}

// A request about one job, as its owner.
ipp_t* JobRequest(const CupsLibrary& cups, ipp_op_t op, int jobId) {
  // The caller owns the request until it passes it to cupsDoRequest, which frees it.
  ipp_t* request = cups.ippNewRequest(op);
  char uri[HTTP_MAX_URI];
  cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                        "/jobs/%d", jobId);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups.cupsUser());
  return request;
}

// How long the scheduler may take to answer one of the screens' questions,
// and how long before the wait check may give one up: an answer that is
// only slow is not lost to a key typed meanwhile.
constexpr auto kQuestionLimit = std::chrono::milliseconds(3'000);
// Up to 1 second the wait check is not asked at all, from 1 to 3 seconds it may end the question,
// and at 3 seconds the limit ends it anyway.
constexpr auto kQuestionPatience = std::chrono::milliseconds(1'000);

// A connection of the question's own.
PrinterResult<HttpPtr> Connect(const CupsLibrary& cups) {
  HttpPtr http = ConnectToScheduler(cups);
  if (!http) {
    return std::unexpected(Trouble(PrinterTrouble::Kind::NoScheduler));
  }
  return http;
}

// The order of steps matters: the queues are complete before AddInstances copies them, and the
// instances are in the list before the default is looked for, as it may be one of them. The sort
// comes last and sets the final order.
PrinterResult<std::vector<Destination>> AskDestinations(const CupsLibrary& cups) {
  auto http = Connect(cups);
  if (!http) {
    return std::unexpected(http.error());
  }
  ipp_t* request = cups.ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                     static_cast<int>(kPrinterAttributes.size()), nullptr, kPrinterAttributes.data());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups.cupsUser());
  // cupsDoRequest takes the request over and frees it even when it fails, so just the response
  // needs an owner.
  IppPtr response(cups.cupsDoRequest(http->get(), request, "/"), IppFree{&cups});
  std::vector<Destination> list;
  if (!response) {
    // No printer set up is an answer of its own ("not found"); anything
    // else is a scheduler that did not answer the question.
    if (cups.cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
      return list;
    }
    // libcups keeps its last error per thread, so the text has to be read here, on the thread that
    // made the request, and copied into the trouble.
    return std::unexpected(Trouble(PrinterTrouble::Kind::NoScheduler, cups.cupsLastErrorString()));
  }
  EachGroup<Destination>(
      cups, response.get(),
      [&cups](ipp_attribute_t* a, Destination& d) {
        Take(cups, a, d);
        // A group counts from the moment it has a printer name; one that never gets a name is
        // dropped.
        return !d.name.empty();
      },
      [&list](Destination d) {
        Finish(d);
        list.push_back(std::move(d));
      });
  AddInstances(cups, http->get(), list);
  // The default as this user's programs see it (lpoptions, PRINTER), an
  // instance perhaps.
  if (DestPtr standard{cups.cupsGetNamedDest(http->get(), nullptr, nullptr), DestFree{&cups}}) {
    const std::string name = DestName(*standard);
    for (Destination& d : list) {
      // Full names are compared: when "office/wide" is the default, that entry is marked and
      // "office" is not. Without a default no entry is marked.
      d.isDefault = d.name == name;
    }
  }
  // By queue, each queue's instances after it ("raw-b" after "raw/wide").
  const auto key = [](const Destination& d) {
    // A plain comparison would put "raw-b" between "raw" and "raw/wide", since '-' sorts before
    // '/'. The pairs ("raw", ""), ("raw", "/wide") and ("raw-b", "") keep the instance next to its
    // queue.
    const size_t slash = d.name.find('/');
    return std::pair(std::string_view(d.name).substr(0, slash),
                     slash == std::string::npos ? std::string_view() : std::string_view(d.name).substr(slash));
  };
  // The keys are views into the two names being compared and live just for that comparison, so
  // moving entries during the sort does not upset them.
  std::sort(list.begin(), list.end(),
            [&key](const Destination& a, const Destination& b) { return key(a) < key(b); });
  return list;
}

PrinterResult<std::vector<QueueJob>> AskJobs(const CupsLibrary& cups) {
  auto http = Connect(cups);
  if (!http) {
    return std::unexpected(http.error());
  }
  ipp_t* request = cups.ippNewRequest(IPP_OP_GET_JOBS);
  // A URI that names no queue asks for the jobs of all of them.
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups.cupsUser());
  // Without this the scheduler would list just the jobs that are not finished yet.
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                     static_cast<int>(kJobAttributes.size()), nullptr, kJobAttributes.data());
  IppPtr response(cups.cupsDoRequest(http->get(), request, "/"), IppFree{&cups});
  std::vector<QueueJob> list;
  if (!response) {
    if (cups.cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
      return list;  // no job at all
    }
    return std::unexpected(Trouble(PrinterTrouble::Kind::NoScheduler, cups.cupsLastErrorString()));
  }
  EachGroup<QueueJob>(
      cups, response.get(), [&cups](ipp_attribute_t* a, QueueJob& j) { return TakeJob(cups, a, j); },
      [&list](QueueJob j) {
        // Cancel and Release find a job by its id, so an entry without one is of no use to the
        // screens.
        if (j.id != 0) {
          list.push_back(std::move(j));
        }
      });
  // The scheduler numbers jobs upwards, so the highest id is the newest job.
  std::sort(list.begin(), list.end(), [](const QueueJob& a, const QueueJob& b) { return a.id > b.id; });
  return list;
}

PrinterResult<void> AskCancel(const CupsLibrary& cups, int jobId) {
  auto http = Connect(cups);
  if (!http) {
    return std::unexpected(http.error());
  }
  // No queue is named, as the id alone identifies a job. The final 0 cancels without purging, so
  // the scheduler may still list the job as cancelled.
  if (!IppOk(cups.cupsCancelJob2(http->get(), nullptr, jobId, 0))) {
    return std::unexpected(Trouble(PrinterTrouble::Kind::JobRefused, cups.cupsLastErrorString()));
  }
  return {};
}

PrinterResult<void> AskRelease(const CupsLibrary& cups, int jobId) {
  auto http = Connect(cups);
  if (!http) {
    return std::unexpected(http.error());
  }
  IppPtr response(cups.cupsDoRequest(http->get(), JobRequest(cups, IPP_OP_RELEASE_JOB, jobId), "/jobs"),
                  IppFree{&cups});
  // A failure shows in two ways: no response at all, or a response whose status is an error. Both
  // become JobRefused.
  if (!response || !IppOk(cups.ippGetStatusCode(response.get()))) {
    return std::unexpected(Trouble(PrinterTrouble::Kind::JobRefused, cups.cupsLastErrorString()));
  }
  return {};
}

}  // namespace

// What the service keeps between questions: the loaded library and the wait check. Connections are
// not kept; each question opens its own.
struct PrinterService::State {
  std::shared_ptr<const CupsLibrary> cups;
  // Loading is attempted once. After a failure every later question of this service answers
  // NoCupsLibrary without trying again.
  bool tried = false;
  // Borrowed from the constructor's caller, so the function must outlive the service. The pointer
  // may be null and the function empty; both mean that nothing but the time limit ends a wait.
  const std::function<bool()>* waitCheck = nullptr;

  // Asks `question` of the scheduler with the library loaded, on a line of
  // its own: a scheduler that does not answer in time, or before the wait
  // check gives the question up, does not answer.
  template <typename Question>
  auto Ask(Question question) -> decltype(question(std::declval<const CupsLibrary&>())) {
    if (!tried) {
      tried = true;
      cups = CupsLibrary::Load();
    }
    if (!cups) {
      return std::unexpected(Trouble(PrinterTrouble::Kind::NoCupsLibrary));
    }
    // A line that has lost a call refuses all later ones, so each question gets a fresh line and
    // one unanswered question does not spoil the next.
    SchedulerLine line;
    const auto asked = std::chrono::steady_clock::now();
    // Called by the waiting side between its short waits, not on the line's thread, so the wait
    // check runs on the thread that asked.
    const auto ends = [check = waitCheck, asked] {
      return check != nullptr && *check &&
             std::chrono::steady_clock::now() - asked >= kQuestionPatience && (*check)();
    };
    // The library pointer and the question are captured by value: after a timeout the line's
    // detached thread may still be inside the call, and this copy keeps the library loaded until
    // it returns.
    auto answer =
        line.Ask([cups = cups, question] { return question(*cups); }, kQuestionLimit, ends);
    // Running out of time and being given up look the same to the caller. The abandoned call is
    // not stopped, so a cancel or release reported this way may still take effect.
    if (!answer) {
      return std::unexpected(Trouble(PrinterTrouble::Kind::NoScheduler));
    }
    return std::move(*answer);
  }
};

PrinterService::PrinterService(const std::function<bool()>* waitCheck)
    : state_(std::make_unique<State>()) {
  state_->waitCheck = waitCheck;
}
// Defined here, where State is a complete type, which unique_ptr needs in order to delete it.
PrinterService::~PrinterService() = default;

PrinterResult<std::vector<Destination>> PrinterService::Destinations() {
  return state_->Ask(AskDestinations);
}

PrinterResult<std::vector<QueueJob>> PrinterService::Jobs() { return state_->Ask(AskJobs); }

PrinterResult<void> PrinterService::Cancel(int jobId) {
  // The id is captured by value, since the line's thread may still use it after this method has
  // returned.
  return state_->Ask([jobId](const CupsLibrary& cups) { return AskCancel(cups, jobId); });
}

PrinterResult<void> PrinterService::Release(int jobId) {
  return state_->Ask([jobId](const CupsLibrary& cups) { return AskRelease(cups, jobId); });
}

std::string QueueJob::Why() const {
  std::string joined;
  for (const std::string& reason : reasons) {
    joined += (joined.empty() ? "" : ", ") + reason;
  }
  // With one of the two empty, the sum is simply the other, without brackets:
  // "job-hold-until-specified" alone. With both empty it is an empty text.
  if (message.empty() || joined.empty()) {
    return message + joined;
  }
  return message + " (" + joined + ")";
}

std::string_view StateWords(PrinterState state) {
  switch (state) {
    case PrinterState::Printing: return "printing";
    case PrinterState::Stopped: return "stopped";
    case PrinterState::Idle: break;
  }
  return "idle";
}

std::string_view JobStateWords(JobState state) {
  switch (state) {
    case JobState::Pending: return "pending";
    case JobState::Held: return "held";
    case JobState::Printing: return "printing";
    case JobState::Stopped: return "stopped";
    case JobState::Cancelled: return "cancelled";
    case JobState::Aborted: return "aborted";
    case JobState::Completed: return "completed";
  }
  // Reached for a value outside the enumeration, with the same fallback as JobStateOf.
  return "pending";
}

std::string PrinterTrouble::Words() const {
  // Adds the detail after a colon, or leaves the words bare when there is none. Kinds that do not
  // use it, such as NoScheduler, keep their detail out of the words.
  const auto with = [this](std::string_view words) {
    return detail.empty() ? std::string(words) : std::string(words) + ": " + detail;
  };
  switch (kind) {
    case Kind::None: return {};
    case Kind::NotConnected: return "no printer is connected to this port";
    case Kind::NoCupsLibrary: return "the CUPS library (libcups2) is not installed";
    case Kind::NoScheduler: return "the CUPS scheduler does not answer";
    // An empty detail means no name was asked for, so it was the default printer that could not be
    // found.
    case Kind::NoSuchPrinter: return detail.empty() ? "no default printer" : "no such printer: " + detail;
    case Kind::Stopped: return with("the printer is stopped");
    case Kind::NotAccepting: return with("not accepting jobs");
    case Kind::JobRefused: return with("the job was refused");
    case Kind::JobAborted: return with("the job was aborted");
    case Kind::CancelledOutside: return "the job was cancelled from outside";
    case Kind::NoFont: return "no monospace font for PDF pages";
    case Kind::NoDrawingLibrary: return "the drawing library (libcairo2) is not installed";
    // Here the detail is the whole message, so whoever reports this kind must fill it in, or the
    // words are empty.
    case Kind::UnsupportedOption: return detail;
  }
  return {};
}

}  // namespace corv
