// The drive map.
#include "platform/dos/drive_map.h"

#include <system_error>

namespace corv {
namespace fs = std::filesystem;
namespace {

// The components of `path` below `root`, when `root` is a prefix of it
// component by component.
std::optional<HostComponents> ComponentsBelow(const fs::path& root, const fs::path& path) {
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty()) {
      continue;  // the empty last element of a root ending in "/"
    }
    // Whole elements are compared, so a root "/data" is no prefix of "/database". A path that ends
    // before the root does is not below it either.
    if (p == path.end() || *r != *p) {
      return std::nullopt;
    }
  }
  HostComponents below;
  for (; p != path.end(); ++p) {
    if (!p->empty() && *p != ".") {
      below.push_back(p->string());
    }
  }
  return below;
}

// Counts the non-empty elements, so a trailing slash does not make a root look deeper; Locate
// ranks roots by this.
size_t Depth(const fs::path& p) {
  size_t n = 0;
  for (const auto& part : p) {
    n += part.empty() ? 0 : 1;
  }
  return n;
}

}  // namespace

DriveMap::DriveMap(const std::vector<DriveMapping>& drives) {
  for (const auto& mapping : drives) {
    char letter = mapping.letter;
    if (letter >= 'a' && letter <= 'z') {
      letter = static_cast<char>(letter - 'a' + 'A');
    }
    if (letter < 'A' || letter > 'Z') {
      continue;
    }
    std::error_code ec;
    fs::path root = fs::absolute(mapping.root, ec).lexically_normal();
    // A root given as "/srv/dos/" normalizes with an empty last element; its parent path is
    // "/srv/dos". The file system root has no file name either and stays as it is.
    if (!root.has_filename() && root != root.root_path()) {
      root = root.parent_path();
    }
    // When a letter is mapped twice, the later mapping replaces the earlier one.
    roots_[static_cast<size_t>(letter - 'A')] = root;
  }
  if (auto first = FirstMapped()) {
    current = *first;
  }
}

uint8_t DriveMap::Count() const {
  uint8_t count = kMinimumDrives;
  for (uint8_t d = 0; d < kLetters; ++d) {
    // With only C mapped (index 2) the count stays 5; with G mapped (index 6) it becomes 7.
    if (roots_[d] && d + 1 > count) {
      count = static_cast<uint8_t>(d + 1);
    }
  }
  return count;
}

std::optional<uint8_t> DriveMap::FirstMapped() const {
  for (uint8_t d = 0; d < kLetters; ++d) {
    if (roots_[d]) {
      return d;
    }
  }
  return std::nullopt;
}

fs::path DriveMap::HostPath(uint8_t drive, const HostComponents& components) const {
  // The drive must be mapped: Root reads the optional without checking it.
  fs::path p = Root(drive);
  for (const auto& c : components) {
    p /= c;
  }
  return p;
}

std::optional<DriveLocation> DriveMap::Locate(const fs::path& hostPath) const {
  std::error_code ec;
  const fs::path path = fs::absolute(hostPath, ec).lexically_normal();
  std::optional<DriveLocation> best;
  size_t bestDepth = 0;
  for (uint8_t d = 0; d < kLetters; ++d) {
    if (!roots_[d]) {
      continue;
    }
    auto below = ComponentsBelow(*roots_[d], path);
    const size_t depth = Depth(*roots_[d]);
    // The deepest root wins: with C on "/srv" and D on "/srv/dos", "/srv/dos/a" is on D. Of equal
    // roots the lowest letter is kept, since only a greater depth replaces it.
    if (below && (!best || depth > bestDepth)) {
      best = DriveLocation{d, std::move(*below)};
      bestDepth = depth;
    }
  }
  return best;
}

}  // namespace corv
