// Loading cairo and fontconfig on demand.
#include "platform/pdf/cairo_library.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace corv {
namespace {

// The run-time names of Debian's libcairo2 and libfontconfig1 packages.
constexpr const char* kCairoName = "libcairo.so.2";
constexpr const char* kFontconfigName = "libfontconfig.so.1";

void* OpenLibrary(const char* name) {
  // RTLD_NODELETE: the library is never unloaded, so the handle may go.
  return dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

// Whether the process has loaded the library `name` already: a look at the
// loader's own list, which touches no file (a dlopen asking the same, even
// one that loads nothing, searches the library path and opens the file).
bool AlreadyLoaded(const char* name) {
  struct Search {
    const char* name;
    bool found;
  } search{name, false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        const char* path = info->dlpi_name == nullptr ? "" : info->dlpi_name;
        const char* slash = std::strrchr(path, '/');
        s.found = std::strcmp(slash == nullptr ? path : slash + 1, s.name) == 0;
        return s.found ? 1 : 0;
      },
      &search);
  return search.found;
}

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
  if (!AlreadyLoaded(kCairoName) || !AlreadyLoaded(kFontconfigName)) {
    return;
  }
  if (auto library = Load()) {
    library->cairo_debug_reset_static_data();
    library->FcFini();
  }
}

}  // namespace corv
