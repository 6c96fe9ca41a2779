// Drive letters over host directories, and each drive's current directory.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace corv {

// A directory on a drive: the host names from the drive's root down, so
// that ".." is one step up the list and can never leave the root.
using HostComponents = std::vector<std::string>;

struct DriveLocation {
  uint8_t drive = 0;  // 0 = A
  HostComponents components;
};

class DriveMap {
 public:
  static constexpr uint8_t kLetters = 26;
  static constexpr uint8_t kMinimumDrives = 5;

  explicit DriveMap(const std::vector<DriveMapping>& drives);

  bool Mapped(uint8_t drive) const { return drive < kLetters && roots_[drive].has_value(); }
  const std::filesystem::path& Root(uint8_t drive) const { return *roots_[drive]; }
  // The highest mapped letter (1 = A), at least 5.
  uint8_t Count() const;
  std::optional<uint8_t> FirstMapped() const;

  uint8_t current = 0;
  HostComponents& CurrentDirectory(uint8_t drive) { return currentDirs_[drive]; }
  const HostComponents& CurrentDirectory(uint8_t drive) const { return currentDirs_[drive]; }

  std::filesystem::path HostPath(uint8_t drive, const HostComponents& components) const;
  // The drive whose root is the longest prefix of a host path, and the
  // components below it.
  std::optional<DriveLocation> Locate(const std::filesystem::path& hostPath) const;

 private:
  std::array<std::optional<std::filesystem::path>, kLetters> roots_;
  std::array<HostComponents, kLetters> currentDirs_;
};

}  // namespace corv
