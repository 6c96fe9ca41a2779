// Forming the 8.3 names and aliases of a directory.
#include "platform/dos/short_names.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos/dos_name.h"

namespace corv {
namespace {

constexpr size_t kStemChars = 6;
constexpr size_t kExtensionChars = 3;
constexpr size_t kBaseChars = 8;

// Appends the alias characters of a host name part: valid characters in
// capitals, blanks and dots left out, anything else (a character DOS
// refuses, or one non-ASCII character of the UTF-8 name) as "_".
void AppendAliasChars(std::string& out, std::string_view part, size_t limit) {
  for (size_t i = 0; i < part.size() && out.size() < limit; ++i) {
    const auto c = static_cast<unsigned char>(part[i]);
    if (c == ' ' || c == '.') {
      continue;
    }
    if (c >= 0x80) {
      // Skip the continuation bytes of this UTF-8 character.
      while (i + 1 < part.size() && (static_cast<unsigned char>(part[i + 1]) & 0xC0) == 0x80) {
        ++i;
      }
      out += '_';
      continue;
    }
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    out += IsShortNameChar(static_cast<unsigned char>(upper)) ? upper : '_';
  }
}

struct AliasParts {
  std::string stem;       // up to six characters
  std::string extension;  // up to three, without the dot
};

AliasParts AliasPartsOf(std::string_view hostName) {
  // Leading dots belong to the host's hidden-file convention, not the name.
  while (!hostName.empty() && hostName.front() == '.') {
    hostName.remove_prefix(1);
  }
  const size_t dot = hostName.rfind('.');
  AliasParts parts;
  AppendAliasChars(parts.stem, hostName.substr(0, dot), kStemChars);
  if (dot != std::string_view::npos) {
    AppendAliasChars(parts.extension, hostName.substr(dot + 1), kExtensionChars);
  }
  if (parts.stem.empty()) {
    parts.stem.push_back('_');
  }
  return parts;
}

std::string AliasWithNumber(const AliasParts& parts, unsigned number) {
  const std::string digits = std::to_string(number);
  const size_t stemChars = kBaseChars - 1 - std::min(digits.size(), kBaseChars - 1);
  std::string alias(parts.stem, 0, stemChars);
  alias += '~';
  alias += digits;
  if (!parts.extension.empty()) {
    alias += '.';
    alias += parts.extension;
  }
  return alias;
}

}  // namespace

std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames,
                                        const std::unordered_map<std::string, std::string>& earlier) {
  std::vector<std::string> dosNames(hostNames.size());
  // How many host names fold to each upper-case name: two or more clash.
  std::unordered_map<std::string, int> folded;
  folded.reserve(hostNames.size());
  for (const auto& name : hostNames) {
    ++folded[AsciiUpper(name)];
  }
  std::unordered_set<std::string> taken;
  taken.reserve(hostNames.size());
  std::vector<bool> needsAlias(hostNames.size(), false);
  for (size_t i = 0; i < hostNames.size(); ++i) {
    std::string upper = AsciiUpper(hostNames[i]);
    if (IsShortName(upper) && folded[upper] == 1) {
      taken.insert(upper);
      dosNames[i] = std::move(upper);
    } else {
      needsAlias[i] = true;
    }
  }
  // Aliases from before a change stay with their names.
  for (size_t i = 0; i < hostNames.size() && !earlier.empty(); ++i) {
    if (!needsAlias[i]) {
      continue;
    }
    if (auto it = earlier.find(hostNames[i]); it != earlier.end() && !taken.contains(it->second)) {
      taken.insert(it->second);
      dosNames[i] = it->second;
      needsAlias[i] = false;
    }
  }
  // The next number to try for each stem and extension, so a directory of
  // many similar names is numbered in one pass.
  std::unordered_map<std::string, unsigned> nextNumber;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    if (!needsAlias[i]) {
      continue;
    }
    const AliasParts parts = AliasPartsOf(hostNames[i]);
    unsigned& number = nextNumber[parts.stem + '.' + parts.extension];
    std::string alias;
    do {
      alias = AliasWithNumber(parts, ++number);
    } while (taken.contains(alias));
    taken.insert(alias);
    dosNames[i] = std::move(alias);
  }
  return dosNames;
}

}  // namespace corv
