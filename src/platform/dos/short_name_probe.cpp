// Asking a directory for each spelling of an 8.3 name.
#include "platform/dos/short_name_probe.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "platform/dos/dos_name.h"

namespace corv {
namespace {

// The spellings are counted in 64 bits; an 8.3 name has at most eleven letters.
constexpr uint64_t kMaxLetters = 11;

EntryType TypeOfMode(mode_t mode) {
  if (S_ISDIR(mode)) {
    return EntryType::Directory;
  }
  if (S_ISREG(mode)) {
    return EntryType::Regular;
  }
  if (S_ISLNK(mode)) {
    return EntryType::Link;
  }
  return EntryType::Other;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

uint64_t ShortNameSpellings(std::string_view name) {
  if (name.find('~') != std::string_view::npos || !IsShortName(AsciiUpper(name))) {
    return 0;
  }
  uint64_t letters = 0;
  for (const char c : name) {
    letters += IsLetter(c) ? 1 : 0;
  }
  return letters > kMaxLetters ? 0 : uint64_t{1} << letters;
}

std::optional<ProbedEntry> ProbeShortName(int dirFd, std::string_view name) {
  const uint64_t spellings = ShortNameSpellings(name);
  if (spellings == 0) {
    return std::nullopt;
  }
  const std::string upper = AsciiUpper(name);
  std::vector<size_t> letters;
  for (size_t i = 0; i < upper.size(); ++i) {
    if (IsLetter(upper[i])) {
      letters.push_back(i);
    }
  }
  std::string spelling = upper;
  std::optional<ProbedEntry> found;
  for (uint64_t lower = 0; lower < spellings; ++lower) {
    // Bit b of `lower`: the b-th letter in small letters.
    for (size_t b = 0; b < letters.size(); ++b) {
      const char c = upper[letters[b]];
      spelling[letters[b]] = ((lower >> b) & 1) != 0 ? static_cast<char>(c - 'A' + 'a') : c;
    }
    struct stat st {};
    if (::fstatat(dirFd, spelling.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) {
        continue;
      }
      return std::nullopt;  // the host cannot say: the listing decides
    }
    if (found) {
      return std::nullopt;  // two spellings: both show as aliases
    }
    found = ProbedEntry{spelling, TypeOfMode(st.st_mode)};
  }
  return found;
}

}  // namespace corv
