// Raw print jobs through libcups.
#include "platform/dos/cups_channel.h"

#include "platform/dos/cups_library.h"

#include <chrono>
#include <string_view>
#include <thread>

namespace corv {
namespace {

// How long the scheduler may take to accept a connection before it counts
// as not running, and how long close waits for a job to reach its end.
constexpr int kConnectTimeoutMs = 1'000;
constexpr auto kJobWait = std::chrono::seconds(5);
constexpr auto kJobPoll = std::chrono::milliseconds(20);

// The library's objects are released through the library that made them.
struct DestFree {
  const CupsLibrary* cups;
  void operator()(cups_dest_t* d) const { cups->cupsFreeDests(1, d); }
};
struct DestInfoFree {
  const CupsLibrary* cups;
  void operator()(cups_dinfo_t* i) const { cups->cupsFreeDestInfo(i); }
};
struct IppFree {
  const CupsLibrary* cups;
  void operator()(ipp_t* i) const { cups->ippDelete(i); }
};
struct HttpClose {
  const CupsLibrary* cups;
  void operator()(http_t* h) const { cups->httpClose(h); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;
using IppPtr = std::unique_ptr<ipp_t, IppFree>;
using HttpPtr = std::unique_ptr<http_t, HttpClose>;

// Each channel talks to the scheduler over a connection of its own, so a
// job being sent on one channel is never disturbed by another channel's
// requests. The library's default connection cannot tell a stopped
// scheduler from a missing queue; connecting first can.
HttpPtr ConnectToScheduler(const CupsLibrary& cups) {
  return HttpPtr(cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                   cups.cupsEncryption(), 1, kConnectTimeoutMs, nullptr),
                 HttpClose{&cups});
}

DestPtr FindDest(const CupsLibrary& cups, http_t* http, const std::optional<std::string>& queue) {
  return DestPtr(cups.cupsGetNamedDest(http, queue ? queue->c_str() : nullptr, nullptr),
                 DestFree{&cups});
}

std::string_view OptionOf(const CupsLibrary& cups, const cups_dest_t* dest, const char* name) {
  const char* value = cups.cupsGetOption(name, dest->num_options, dest->options);
  return value == nullptr ? std::string_view{} : std::string_view(value);
}

// A stopped queue or one that refuses jobs would take a job and never
// print it, or refuse it: either way the printer is not ready.
bool DestReady(const CupsLibrary& cups, const cups_dest_t* dest) {
  return OptionOf(cups, dest, "printer-is-accepting-jobs") != "false" &&
         OptionOf(cups, dest, "printer-state") != "5";
}

bool IppOk(ipp_status_t status) { return status <= IPP_STATUS_OK_CONFLICTING; }

std::optional<ipp_jstate_t> JobState(const CupsLibrary& cups, http_t* http, int jobId) {
  ipp_t* request = cups.ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                        "/jobs/%d", jobId);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups.cupsUser());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                    "job-state");
  IppPtr response(cups.cupsDoRequest(http, request, "/"), IppFree{&cups});
  if (!response) {
    return std::nullopt;
  }
  ipp_attribute_t* state = cups.ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
  if (state == nullptr) {
    return std::nullopt;
  }
  return static_cast<ipp_jstate_t>(cups.ippGetInteger(state, 0));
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
};

CupsChannel::CupsChannel(std::unique_ptr<Destination> destination)
    : destination_(std::move(destination)) {}

CupsChannel::~CupsChannel() { (void)Close(); }

bool CupsChannel::TakesPdf() const { return destination_->format == Format::Pdf; }

DosResult<std::unique_ptr<Channel>> CupsChannel::Open(const std::optional<std::string>& queue,
                                                      Format format) {
  auto destination = std::make_unique<Destination>();
  destination->cups = CupsLibrary::Load();
  if (!destination->cups) {
    return Fail(DosError::NotReady);  // CUPS is not installed
  }
  const CupsLibrary& cups = *destination->cups;
  destination->queue = queue;
  destination->format = format;
  destination->http = ConnectToScheduler(cups);
  if (!destination->http) {
    return Fail(DosError::NotReady);
  }
  destination->dest = FindDest(cups, destination->http.get(), queue);
  if (!destination->dest) {
    return Fail(queue ? DosError::FileNotFound : DosError::NotReady);
  }
  if (!DestReady(cups, destination->dest.get())) {
    return Fail(DosError::NotReady);
  }
  destination->info = std::unique_ptr<cups_dinfo_t, DestInfoFree>(
      cups.cupsCopyDestInfo(destination->http.get(), destination->dest.get()), DestInfoFree{&cups});
  if (!destination->info) {
    return Fail(DosError::NotReady);
  }
  return std::unique_ptr<Channel>(std::make_unique<CupsChannel>(std::move(destination)));
}

DosResult<void> CupsChannel::StartJob() {
  const CupsLibrary& cups = *destination_->cups;
  http_t* http = destination_->http.get();
  cups_dest_t* dest = destination_->dest.get();
  cups_dinfo_t* info = destination_->info.get();
  int jobId = 0;
  if (!IppOk(cups.cupsCreateDestJob(http, dest, info, &jobId, "Corvantis", 0, nullptr)) ||
      jobId == 0) {
    return Fail(DosError::WriteFault);
  }
  jobId_ = jobId;
  const char* format = destination_->format == Format::Pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW;
  if (cups.cupsStartDestDocument(http, dest, info, jobId_, "Corvantis", format, 0, nullptr, 1) !=
      HTTP_STATUS_CONTINUE) {
    CancelJob();
    return Fail(DosError::WriteFault);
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
  if (jobId_ == 0) {
    if (auto started = StartJob(); !started) {
      return Fail(started.error());
    }
  }
  if (destination_->cups->cupsWriteRequestData(destination_->http.get(),
                                              reinterpret_cast<const char*>(bytes.data()),
                                              bytes.size()) != HTTP_STATUS_CONTINUE) {
    CancelJob();
    return Fail(DosError::WriteFault);
  }
  return bytes.size();
}

DosResult<void> CupsChannel::AwaitJobEnd() {
  const CupsLibrary& cups = *destination_->cups;
  const auto deadline = std::chrono::steady_clock::now() + kJobWait;
  for (;;) {
    const auto state = JobState(cups, destination_->http.get(), jobId_);
    if (!state) {
      return Fail(DosError::WriteFault);
    }
    switch (*state) {
      case IPP_JSTATE_COMPLETED:
        return {};
      case IPP_JSTATE_CANCELED:
      case IPP_JSTATE_ABORTED:
      case IPP_JSTATE_STOPPED:
        return Fail(DosError::WriteFault);
      case IPP_JSTATE_PENDING:
      case IPP_JSTATE_HELD: {
        // A job waiting on a stopped printer would come out whenever the
        // printer is started again, long after the program said it failed.
        DestPtr now = FindDest(cups, destination_->http.get(), destination_->queue);
        if (now && OptionOf(cups, now.get(), "printer-state") == "5") {
          CancelJob();
          return Fail(DosError::NotReady);
        }
        break;
      }
      case IPP_JSTATE_PROCESSING:
        break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      // Still printing, or queued behind other jobs on a printer that
      // works: the job is on its way.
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
  if (jobId_ == 0) {
    return {};  // nothing was written: no job
  }
  DosResult<void> result;
  if (failed_) {
    result = Fail(DosError::WriteFault);
  } else if (TakesPdf() && !document_.Complete()) {
    // A document cut short would print as nothing, or as garbage.
    CancelJob();
    result = Fail(DosError::WriteFault);
  } else if (!IppOk(destination_->cups->cupsFinishDestDocument(
                 destination_->http.get(), destination_->dest.get(), destination_->info.get()))) {
    CancelJob();
    result = Fail(DosError::WriteFault);
  } else {
    result = AwaitJobEnd();
  }
  jobId_ = 0;
  document_ = PdfDocumentCheck{};
  return result;
}

}  // namespace corv
