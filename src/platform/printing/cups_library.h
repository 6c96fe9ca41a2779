// The CUPS client library, loaded the first time a printer channel needs
// it. A run that never prints does not load it (nor the many libraries it
// brings along), which keeps the program small and its start quick.
#pragma once

#include <cups/cups.h>

#include <memory>

namespace corv {

// The library's functions the printer channels and the printer service
// (the destinations, what they offer, the user's instances, their jobs) call.
#define CORV_CUPS_FUNCTIONS(X)                                                              \
  X(cupsCancelDestJob) X(cupsCopyDestInfo) X(cupsCreateDestJob) X(cupsDoRequest)            \
  X(cupsEncryption) X(cupsFinishDestDocument) X(cupsFreeDestInfo) X(cupsFreeDests)          \
  X(cupsGetNamedDest) X(cupsGetOption) X(cupsServer) X(cupsStartDestDocument) X(cupsUser)   \
  X(cupsWriteRequestData) X(httpAssembleURIf) X(httpClose) X(httpConnect2) X(ippAddString)  \
  X(ippDelete) X(ippFindAttribute) X(ippGetInteger) X(ippNewRequest) X(ippPort)             \
  X(cupsLastError) X(cupsLastErrorString) X(ippAddStrings) X(ippAddInteger)                 \
  X(ippFirstAttribute) X(ippNextAttribute) X(ippGetName) X(ippGetString) X(ippGetCount)     \
  X(ippGetValueTag) X(ippGetBoolean) X(ippGetStatusCode) X(ippFindNextAttribute)           \
  X(cupsCancelJob2) X(cupsFindDestSupported)                                              \
  X(cupsGetDests2) X(ippGetRange) X(cupsGetDestMediaByName)

struct CupsLibrary {
#define CORV_CUPS_POINTER(name) decltype(&::name) name = nullptr;
  CORV_CUPS_FUNCTIONS(CORV_CUPS_POINTER)
#undef CORV_CUPS_POINTER

  // Loads the library; nothing when it is not installed or lacks a
  // function. The library stays loaded for the rest of the process (its
  // own exit handlers may still run), so there is nothing to release.
  static std::shared_ptr<const CupsLibrary> Load();
};

}  // namespace corv
