// Raw print jobs through libcups.
#include "platform/dos/cups_channel.h"

#include <cups/cups.h>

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

struct DestFree {
  void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
struct DestInfoFree {
  void operator()(cups_dinfo_t* i) const { cupsFreeDestInfo(i); }
};
struct IppFree {
  void operator()(ipp_t* i) const { ippDelete(i); }
};
struct HttpClose {
  void operator()(http_t* h) const { httpClose(h); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;
using IppPtr = std::unique_ptr<ipp_t, IppFree>;
using HttpPtr = std::unique_ptr<http_t, HttpClose>;

// Each channel talks to the scheduler over a connection of its own, so a
// job being sent on one channel is never disturbed by another channel's
// requests. The library's default connection cannot tell a stopped
// scheduler from a missing queue; connecting first can.
HttpPtr ConnectToScheduler() {
  return HttpPtr(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectTimeoutMs, nullptr));
}

DestPtr FindDest(http_t* http, const std::optional<std::string>& queue) {
  return DestPtr(cupsGetNamedDest(http, queue ? queue->c_str() : nullptr, nullptr));
}

std::string_view OptionOf(const cups_dest_t* dest, const char* name) {
  const char* value = cupsGetOption(name, dest->num_options, dest->options);
  return value == nullptr ? std::string_view{} : std::string_view(value);
}

// A stopped queue or one that refuses jobs would take a job and never
// print it, or refuse it: either way the printer is not ready.
bool DestReady(const cups_dest_t* dest) {
  return OptionOf(dest, "printer-is-accepting-jobs") != "false" &&
         OptionOf(dest, "printer-state") != "5";
}

bool IppOk(ipp_status_t status) { return status <= IPP_STATUS_OK_CONFLICTING; }

std::optional<ipp_jstate_t> JobState(http_t* http, int jobId) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d",
                   jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "job-state");
  IppPtr response(cupsDoRequest(http, request, "/"));
  if (!response) {
    return std::nullopt;
  }
  ipp_attribute_t* state = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
  if (state == nullptr) {
    return std::nullopt;
  }
  return static_cast<ipp_jstate_t>(ippGetInteger(state, 0));
}

}  // namespace

struct CupsChannel::Destination {
  HttpPtr http;
  DestPtr dest;
  std::unique_ptr<cups_dinfo_t, DestInfoFree> info;
  std::optional<std::string> queue;
};

CupsChannel::CupsChannel(std::unique_ptr<Destination> destination)
    : destination_(std::move(destination)) {}

CupsChannel::~CupsChannel() { (void)Close(); }

DosResult<std::unique_ptr<Channel>> CupsChannel::Open(const std::optional<std::string>& queue) {
  auto destination = std::make_unique<Destination>();
  destination->queue = queue;
  destination->http = ConnectToScheduler();
  if (!destination->http) {
    return Fail(DosError::NotReady);
  }
  destination->dest = FindDest(destination->http.get(), queue);
  if (!destination->dest) {
    return Fail(queue ? DosError::FileNotFound : DosError::NotReady);
  }
  if (!DestReady(destination->dest.get())) {
    return Fail(DosError::NotReady);
  }
  destination->info.reset(cupsCopyDestInfo(destination->http.get(), destination->dest.get()));
  if (!destination->info) {
    return Fail(DosError::NotReady);
  }
  return std::unique_ptr<Channel>(std::make_unique<CupsChannel>(std::move(destination)));
}

DosResult<void> CupsChannel::StartJob() {
  http_t* http = destination_->http.get();
  cups_dest_t* dest = destination_->dest.get();
  cups_dinfo_t* info = destination_->info.get();
  int jobId = 0;
  if (!IppOk(cupsCreateDestJob(http, dest, info, &jobId, "Corvantis", 0, nullptr)) ||
      jobId == 0) {
    return Fail(DosError::WriteFault);
  }
  jobId_ = jobId;
  if (cupsStartDestDocument(http, dest, info, jobId_, "Corvantis", CUPS_FORMAT_RAW, 0,
                            nullptr, 1) != HTTP_STATUS_CONTINUE) {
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
  if (HttpPtr http = ConnectToScheduler()) {
    cupsCancelDestJob(http.get(), destination_->dest.get(), jobId_);
  }
}

DosResult<size_t> CupsChannel::Write(std::span<const uint8_t> bytes) {
  if (bytes.empty()) {
    return 0;
  }
  if (failed_) {
    return Fail(DosError::WriteFault);
  }
  if (jobId_ == 0) {
    if (auto started = StartJob(); !started) {
      return Fail(started.error());
    }
  }
  if (cupsWriteRequestData(destination_->http.get(), reinterpret_cast<const char*>(bytes.data()),
                           bytes.size()) != HTTP_STATUS_CONTINUE) {
    CancelJob();
    return Fail(DosError::WriteFault);
  }
  return bytes.size();
}

DosResult<void> CupsChannel::AwaitJobEnd() {
  const auto deadline = std::chrono::steady_clock::now() + kJobWait;
  for (;;) {
    const auto state = JobState(destination_->http.get(), jobId_);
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
        DestPtr now = FindDest(destination_->http.get(), destination_->queue);
        if (now && OptionOf(now.get(), "printer-state") == "5") {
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

DosResult<void> CupsChannel::Close() {
  if (jobId_ == 0) {
    return {};  // nothing was written: no job
  }
  DosResult<void> result;
  if (failed_) {
    result = Fail(DosError::WriteFault);
  } else if (!IppOk(cupsFinishDestDocument(destination_->http.get(), destination_->dest.get(),
                                           destination_->info.get()))) {
    CancelJob();
    result = Fail(DosError::WriteFault);
  } else {
    result = AwaitJobEnd();
  }
  jobId_ = 0;
  return result;
}

}  // namespace corv
