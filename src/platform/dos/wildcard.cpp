// Matching 8.3 names against DOS patterns.
#include "platform/dos/wildcard.h"

namespace corv {
namespace {

// Lays patterns and names out in the same eleven blank-padded places, so that matching is one
// comparison place by place; case is compared exactly.
void LayOut(std::string_view part, char* out, size_t width) {
  for (size_t i = 0; i < width; ++i) {
    if (i < part.size() && part[i] == '*') {
      // This loop uses up the outer `i`, so text after the star is dropped: "A*B" becomes "A" and
      // seven "?".
      for (; i < width; ++i) {
        out[i] = '?';
      }
      return;
    }
    out[i] = i < part.size() ? part[i] : ' ';
  }
}

}  // namespace

FcbName FcbForm(std::string_view upper) {
  FcbName fcb;
  fcb.fill(' ');
  // Splitting at the dot would leave these two names a blank base.
  if (upper == "." || upper == "..") {
    LayOut(upper, fcb.data(), 8);
    return fcb;
  }
  const size_t dot = upper.find('.');
  LayOut(upper.substr(0, dot), fcb.data(), 8);
  if (dot != std::string_view::npos) {
    LayOut(upper.substr(dot + 1), fcb.data() + 8, 3);
  }
  return fcb;
}

bool FcbMatches(const FcbName& pattern, const FcbName& name) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) {
      return false;
    }
  }
  return true;
}

bool WildcardMatches(std::string_view upperPattern, std::string_view dosName) {
  return FcbMatches(FcbForm(upperPattern), FcbForm(dosName));
}

}  // namespace corv
