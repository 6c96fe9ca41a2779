// Loading the terminal library.
#include "term/curses_library.h"

#include <dlfcn.h>

namespace corv {
namespace {

// The run-time name of Debian's libncursesw6 package; tinfo, which it
// brings along, holds the terminal descriptions' functions and stdscr.
constexpr const char* kCursesName = "libncursesw.so.6";

}  // namespace

std::shared_ptr<const CursesLibrary> CursesLibrary::Load() {
  // RTLD_NODELETE: the library is never unloaded, so the handle may go.
  void* curses = dlopen(kCursesName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (curses == nullptr) {
    return nullptr;
  }
  auto library = std::make_shared<CursesLibrary>();
  bool complete = true;
  // dlsym on the handle also finds the names of the libraries it loaded.
#define CORV_RESOLVE(name)                                                       \
  library->name = reinterpret_cast<decltype(&::name)>(dlsym(curses, #name));    \
  complete = complete && library->name != nullptr;
  CORV_CURSES_FUNCTIONS(CORV_RESOLVE)
#undef CORV_RESOLVE
  library->screenWindow = static_cast<WINDOW* const*>(dlsym(curses, "stdscr"));
  library->colours = static_cast<const int*>(dlsym(curses, "COLORS"));
  library->colourPairs = static_cast<const int*>(dlsym(curses, "COLOR_PAIRS"));
  dlclose(curses);
  if (!complete || library->screenWindow == nullptr || library->colours == nullptr ||
      library->colourPairs == nullptr) {
    return nullptr;
  }
  return library;
}

}  // namespace corv
