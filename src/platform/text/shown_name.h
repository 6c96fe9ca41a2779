// A name as the program shows it on standard error and in the lines of
// --preview and --inspect: a name is the host's bytes, and a control
// character in it (an escape sequence, a line feed) must not act on the
// terminal or split the line. They are shown escaped, as `ls -b` shows
// them: \n, \t and the other C escapes, \033 and the like for the rest of
// the controls (C1 ones too), the bytes that are no UTF-8 as \377, and a
// backslash as \\.
#pragma once

#include <string>
#include <string_view>

namespace corv {

std::string ShownName(std::string_view name);

}  // namespace corv
