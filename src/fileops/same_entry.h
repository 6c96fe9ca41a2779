// Whether two names reach one host entry.
#pragma once

#include "platform/dos/dos.h"

namespace corv::fileops {

// Two names (DOS paths, or host names in a directory) of one file or
// directory: the same name, or another route to it (a second drive letter
// over it, a link, a bind mount). False when either cannot be examined.
template <typename First, typename Second>
bool SameEntry(Dos& dos, const First& first, const Second& second) {
  const auto a = dos.IdentityOf(first);
  const auto b = dos.IdentityOf(second);
  return a && b && *a == *b;
}

}  // namespace corv::fileops
