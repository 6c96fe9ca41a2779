// Owning handles for the objects of the CUPS client library, each released
// through the library that made it, and the scheduler connection the
// printer channels and the printer service open for themselves.
#pragma once

#include <memory>

#include "platform/printing/cups_library.h"

namespace corv {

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

// How long the scheduler may take to accept a connection before it counts
// as not running.
inline constexpr int kSchedulerConnectTimeoutMs = 1'000;

// A connection of the caller's own. The library's default connection
// cannot tell a stopped scheduler from a missing queue; connecting first
// can.
inline HttpPtr ConnectToScheduler(const CupsLibrary& cups) {
  return HttpPtr(cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                   cups.cupsEncryption(), 1, kSchedulerConnectTimeoutMs, nullptr),
                 HttpClose{&cups});
}

// Whether a request's status is a success.
inline bool IppOk(ipp_status_t status) { return status <= IPP_STATUS_OK_CONFLICTING; }

}  // namespace corv
