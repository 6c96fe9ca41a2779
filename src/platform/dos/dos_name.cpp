// Character rules of DOS names.
#include "platform/dos/dos_name.h"

#include "platform/dos/devices.h"

namespace corv {
namespace {

// Byte-by-byte rules decide which names are valid and how they are capitalised, without regard to
// the locale. IsShortName is the strict test, eight characters and three, and accepts capitals
// only, so ShortNameCapitals converts before asking it. IsCreatableName is the looser test, with
// no length limit. Bytes above 127 change only in DosUpper.
constexpr std::string_view kShortNamePunctuation = "!#$%&'()-@^_`{}~";
constexpr std::string_view kRefusedInNames = "\"*+,/:;<=>?[\\]|";

}  // namespace

std::string AsciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

std::string DosUpper(std::string_view cp437) {
  // The lower-case letters of CP437 above 127 and their capitals.
  static constexpr std::string_view kLower = "\x87\x81\x82\x84\x86\x91\x94\xA4";
  // Paired with kLower by position, so both strings must keep the same length and order.
  static constexpr std::string_view kUpper = "\x80\x9A\x90\x8E\x8F\x92\x99\xA5";
  std::string out = AsciiUpper(cp437);
  for (char& c : out) {
    if (const size_t i = kLower.find(c); i != std::string_view::npos) {
      c = kUpper[i];
    }
  }
  return out;
}

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool IsShortNameChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         kShortNamePunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsShortName(std::string_view upper) {
  const size_t dot = upper.find('.');
  const std::string_view base = upper.substr(0, dot);
  // Only the first dot splits the name: "A.B.C" leaves "B.C" as extension, which fits in three
  // characters but fails below on its dot.
  const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : upper.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) {
    return false;
  }
  if (dot != std::string_view::npos && ext.empty()) {
    return false;
  }
  for (const std::string_view part : {base, ext}) {
    for (const char c : part) {
      if (!IsShortNameChar(static_cast<unsigned char>(c))) {
        return false;
      }
    }
  }
  return !IsDeviceBase(base);
}

// `out` needs room for 12 characters and gets no terminating null. A result of 0 means no short
// name, though `out` may have been overwritten by then.
size_t ShortNameCapitals(std::string_view hostName, char* out) {
  constexpr size_t kLongest = 12;  // eight characters, a dot and three
  if (hostName.size() > kLongest) {
    return 0;
  }
  for (size_t i = 0; i < hostName.size(); ++i) {
    const char c = hostName[i];
    out[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return IsShortName(std::string_view(out, hostName.size())) ? hostName.size() : 0;
}

std::string_view TrimTypedName(std::string_view name) {
  // Trimming would leave nothing of these two. Other names lose every trailing dot and space: "A.
  // ." becomes "A", and "..." becomes empty.
  if (name == "." || name == "..") {
    return name;
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) {
    name.remove_suffix(1);
  }
  return name;
}

bool IsCreatableName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") {
    return false;
  }
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || kRefusedInNames.find(c) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

}  // namespace corv
