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
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;
using IppPtr = std::unique_ptr<ipp_t, IppFree>;

bool SchedulerReachable() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectTimeoutMs, nullptr);
  if (http == nullptr) {
    return false;
  }
  httpClose(http);
  return true;
}

DestPtr FindDest(const std::optional<std::string>& queue) {
  return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue ? queue->c_str() : nullptr, nullptr));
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

std::optional<ipp_jstate_t> JobState(int jobId) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d",
                   jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "job-state");
  IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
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
  DestPtr dest;
  std::unique_ptr<cups_dinfo_t, DestInfoFree> info;
  std::optional<std::string> queue;
};

CupsChannel::CupsChannel(std::unique_ptr<Destination> destination)
    : destination_(std::move(destination)) {}

CupsChannel::~CupsChannel() {
  if (jobId_ != 0 && !failed_) {
    (void)Close();
  }
}

DosResult<std::unique_ptr<Channel>> CupsChannel::Open(const std::optional<std::string>& queue) {
  auto destination = std::make_unique<Destination>();
  destination->queue = queue;
  destination->dest = FindDest(queue);
  if (!destination->dest) {
    // The library says the same for a stopped scheduler and a missing
    // queue; a connection attempt tells them apart.
    if (!SchedulerReachable() || !queue) {
      return Fail(DosError::NotReady);
    }
    return Fail(DosError::FileNotFound);
  }
  if (!DestReady(destination->dest.get())) {
    return Fail(DosError::NotReady);
  }
  destination->info.reset(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destination->dest.get()));
  if (!destination->info) {
    return Fail(DosError::NotReady);
  }
  return std::unique_ptr<Channel>(std::make_unique<CupsChannel>(std::move(destination)));
}

DosResult<void> CupsChannel::StartJob() {
  cups_dest_t* dest = destination_->dest.get();
  cups_dinfo_t* info = destination_->info.get();
  int jobId = 0;
  if (!IppOk(cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &jobId, "Corvantis", 0, nullptr)) ||
      jobId == 0) {
    return Fail(DosError::WriteFault);
  }
  jobId_ = jobId;
  if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, jobId_, "Corvantis", CUPS_FORMAT_RAW, 0,
                            nullptr, 1) != HTTP_STATUS_CONTINUE) {
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, jobId_);
    failed_ = true;
    return Fail(DosError::WriteFault);
  }
  documentOpen_ = true;
  return {};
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
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(bytes.data()),
                           bytes.size()) != HTTP_STATUS_CONTINUE) {
    failed_ = true;
    return Fail(DosError::WriteFault);
  }
  return bytes.size();
}

DosResult<void> CupsChannel::AwaitJobEnd() {
  const auto deadline = std::chrono::steady_clock::now() + kJobWait;
  for (;;) {
    const auto state = JobState(jobId_);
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
        DestPtr now = FindDest(destination_->queue);
        if (now && OptionOf(now.get(), "printer-state") == "5") {
          cupsCancelDestJob(CUPS_HTTP_DEFAULT, destination_->dest.get(), jobId_);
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
    return {};
  }
  const int jobId = jobId_;
  jobId_ = 0;
  if (failed_) {
    return Fail(DosError::WriteFault);
  }
  if (documentOpen_) {
    documentOpen_ = false;
    if (!IppOk(cupsFinishDestDocument(CUPS_HTTP_DEFAULT, destination_->dest.get(),
                                      destination_->info.get()))) {
      failed_ = true;
      return Fail(DosError::WriteFault);
    }
  }
  jobId_ = jobId;
  auto ended = AwaitJobEnd();
  jobId_ = 0;
  return ended;
}

}  // namespace corv
