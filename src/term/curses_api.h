// The terminal library, included the same way everywhere in the front end:
// the wide-character interface, and functions rather than the library's
// macro versions, so that names such as erase() and move() stay plain C++.
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS 1
#endif
#include <curses.h>
