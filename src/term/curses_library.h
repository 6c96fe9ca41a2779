// The terminal library (ncursesw), loaded when the full-screen program
// takes over a terminal. A print from the command line never draws a
// screen, so its start neither loads the library nor binds its names.
#pragma once

#include <memory>

#include "term/curses_api.h"

namespace corv {

#define CORV_CURSES_FUNCTIONS(X)                                                          \
  X(assume_default_colors) X(beep) X(curs_set) X(delscreen) X(doupdate) X(endwin)          \
  X(getmaxx) X(getmaxy) X(getmouse) X(has_colors) X(init_pair) X(intrflush) X(keypad)     \
  X(mouseinterval) X(mousemask) X(mvwadd_wchnstr) X(mvwaddnstr) X(newterm) X(noecho)      \
  X(nonl) X(raw) X(set_escdelay) X(set_term) X(setcchar) X(start_color) X(tigetstr)       \
  X(wattrset) X(wclear) X(wget_wch) X(wmove) X(wrefresh) X(wtimeout)

struct CursesLibrary {
#define CORV_CURSES_POINTER(name) decltype(&::name) name = nullptr;
  CORV_CURSES_FUNCTIONS(CORV_CURSES_POINTER)
#undef CORV_CURSES_POINTER
  // The library's own variables: the screen's window (stdscr) once a
  // terminal is set up, and the terminal's colours and colour pairs.
  WINDOW* const* screenWindow = nullptr;
  const int* colours = nullptr;
  const int* colourPairs = nullptr;

  WINDOW* Window() const { return *screenWindow; }

  // Loads the library (it stays loaded for the rest of the process);
  // nullptr when it is not installed or lacks one of the names.
  static std::shared_ptr<const CursesLibrary> Load();
};

}  // namespace corv
