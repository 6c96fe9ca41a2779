// Loading the CUPS client library on demand.
#include "platform/printing/cups_library.h"

#include <dlfcn.h>

namespace corv {
namespace {

// The run-time name of the library of Debian's libcups2 package.
constexpr const char* kLibraryName = "libcups.so.2";

}  // namespace

std::shared_ptr<const CupsLibrary> CupsLibrary::Load() {
  // RTLD_NODELETE: the library is never unloaded, so the handle may go.
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) {
    return nullptr;
  }
  auto library = std::make_shared<CupsLibrary>();
  bool complete = true;
#define CORV_CUPS_RESOLVE(name)                                                   \
  library->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));      \
  complete = complete && library->name != nullptr;
  CORV_CUPS_FUNCTIONS(CORV_CUPS_RESOLVE)
#undef CORV_CUPS_RESOLVE
  dlclose(handle);
  if (!complete) {
    return nullptr;
  }
  return library;
}

}  // namespace corv
