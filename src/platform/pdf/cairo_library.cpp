// Loading cairo and fontconfig on demand.
#include "platform/pdf/cairo_library.h"

#include <dlfcn.h>

namespace corv {
namespace {

// The run-time names of Debian's libcairo2 and libfontconfig1 packages.
constexpr const char* kCairoName = "libcairo.so.2";
constexpr const char* kFontconfigName = "libfontconfig.so.1";

void* OpenLibrary(const char* name, int more = 0) {
  // RTLD_NODELETE: the library is never unloaded, so the handle may go.
  return dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE | more);
}

// The handle of a library only when the process has loaded it already.
struct LoadedLibrary {
  explicit LoadedLibrary(const char* name) : handle(OpenLibrary(name, RTLD_NOLOAD)) {}
  ~LoadedLibrary() {
    if (handle != nullptr) {
      dlclose(handle);
    }
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  void* handle;
};

}  // namespace

std::shared_ptr<const CairoLibrary> CairoLibrary::Load() {
  void* cairo = OpenLibrary(kCairoName);
  void* fontconfig = cairo == nullptr ? nullptr : OpenLibrary(kFontconfigName);
  auto library = std::make_shared<CairoLibrary>();
  bool complete = cairo != nullptr && fontconfig != nullptr;
  if (complete) {
#define CORV_RESOLVE_IN(handle, name)                                              \
  library->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));      \
  complete = complete && library->name != nullptr;
#define CORV_RESOLVE_CAIRO(name) CORV_RESOLVE_IN(cairo, name)
#define CORV_RESOLVE_FONTCONFIG(name) CORV_RESOLVE_IN(fontconfig, name)
    CORV_CAIRO_FUNCTIONS(CORV_RESOLVE_CAIRO)
    CORV_FONTCONFIG_FUNCTIONS(CORV_RESOLVE_FONTCONFIG)
#undef CORV_RESOLVE_FONTCONFIG
#undef CORV_RESOLVE_CAIRO
#undef CORV_RESOLVE_IN
  }
  if (fontconfig != nullptr) {
    dlclose(fontconfig);
  }
  if (cairo != nullptr) {
    dlclose(cairo);
  }
  return complete ? library : nullptr;
}

void CairoLibrary::ReleaseCaches() {
  // A run that never drew a page has nothing to let go, and loads nothing.
  const LoadedLibrary cairo(kCairoName), fontconfig(kFontconfigName);
  if (cairo.handle == nullptr || fontconfig.handle == nullptr) {
    return;
  }
  if (auto library = Load()) {
    library->cairo_debug_reset_static_data();
    library->FcFini();
  }
}

}  // namespace corv
