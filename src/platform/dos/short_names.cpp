// Forming the 8.3 names and aliases of a directory.
#include "platform/dos/short_names.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/dos/dos_name.h"
#include "platform/dos/listing.h"

namespace corv {
namespace {

constexpr size_t kBaseChars = 8;

// Appends the alias characters of a host name part: valid characters in
// capitals, blanks and dots left out, anything else (a character DOS
// refuses, or one non-ASCII character of the UTF-8 name) as "_".
template <size_t N>
void AppendAliasChars(char (&out)[N], uint8_t& size, std::string_view part) {
  for (size_t i = 0; i < part.size() && size < N; ++i) {
    const auto c = static_cast<unsigned char>(part[i]);
    if (c == ' ' || c == '.') {
      continue;
    }
    if (c >= 0x80) {
      // Skip the continuation bytes of this UTF-8 character.
      while (i + 1 < part.size() && (static_cast<unsigned char>(part[i + 1]) & 0xC0) == 0x80) {
        ++i;
      }
      out[size++] = '_';
      continue;
    }
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    out[size++] = IsShortNameChar(static_cast<unsigned char>(upper)) ? upper : '_';
  }
}

}  // namespace

uint64_t AliasParts::Key() const {
  // Seven bits a character (the characters are ASCII), a stem of six and
  // an extension of three, unused places 0, which no character is.
  uint64_t key = 0;
  for (size_t i = 0; i < sizeof stem; ++i) {
    key = (key << 7) | (i < stemSize ? static_cast<uint64_t>(stem[i] & 0x7F) : 0);
  }
  for (size_t i = 0; i < sizeof extension; ++i) {
    key = (key << 7) | (i < extensionSize ? static_cast<uint64_t>(extension[i] & 0x7F) : 0);
  }
  return key;
}

AliasParts AliasPartsOf(std::string_view hostName) {
  // Leading dots belong to the host's hidden-file convention, not the name.
  while (!hostName.empty() && hostName.front() == '.') {
    hostName.remove_prefix(1);
  }
  const size_t dot = hostName.rfind('.');
  AliasParts parts;
  AppendAliasChars(parts.stem, parts.stemSize, hostName.substr(0, dot));
  if (dot != std::string_view::npos) {
    AppendAliasChars(parts.extension, parts.extensionSize, hostName.substr(dot + 1));
  }
  if (parts.stemSize == 0) {
    parts.stem[parts.stemSize++] = '_';
  }
  return parts;
}

size_t AliasWithNumber(const AliasParts& parts, unsigned number, char* out) {
  char digits[16];
  size_t digitCount = 0;
  do {
    digits[digitCount++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  const size_t stemChars = std::min<size_t>(parts.stemSize, kBaseChars - 1 - std::min(digitCount, kBaseChars - 1));
  size_t n = 0;
  for (size_t i = 0; i < stemChars; ++i) {
    out[n++] = parts.stem[i];
  }
  out[n++] = '~';
  while (digitCount > 0) {
    out[n++] = digits[--digitCount];
  }
  if (parts.extensionSize > 0) {
    out[n++] = '.';
    for (size_t i = 0; i < parts.extensionSize; ++i) {
      out[n++] = parts.extension[i];
    }
  }
  return n;
}

std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames,
                                        const std::unordered_map<std::string, std::string>& earlier) {
  std::vector<HostName> names;
  names.reserve(hostNames.size());
  for (const std::string& name : hostNames) {
    names.push_back(HostName{name, EntryType::Unknown});
  }
  const Listing listing(std::move(names), [&](std::string_view hostName) -> std::string_view {
    const auto it = earlier.find(std::string(hostName));
    return it == earlier.end() ? std::string_view{} : std::string_view(it->second);
  });
  // The listing's entries are the names in the order given.
  std::vector<std::string> dosNames;
  dosNames.reserve(hostNames.size());
  for (const DirEntry& e : listing.Entries()) {
    dosNames.emplace_back(e.DosName());
  }
  return dosNames;
}

}  // namespace corv
