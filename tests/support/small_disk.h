// Mounts for a test, where the machine allows mounting (as root): a small
// tmpfs over a folder, or one folder over another; tests skip cleanly
// elsewhere.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace corv::testing {

class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& at, const char* size) : at_(at) {
    const std::string options = std::string("size=") + size;
    mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
    error_ = errno;
  }
  ~SmallDisk() {
    if (mounted_) {
      ::umount2(at_.c_str(), MNT_DETACH);
    }
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool Mounted() const { return mounted_; }
  std::string Why() const { return std::strerror(error_); }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  int error_ = 0;
};

// A folder mounted over another (a bind mount), where the machine allows it.
class BindMount {
 public:
  BindMount(const std::filesystem::path& from, const std::filesystem::path& at) : at_(at) {
    mounted_ = ::mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0;
    error_ = errno;
  }
  ~BindMount() {
    if (mounted_) {
      ::umount2(at_.c_str(), MNT_DETACH);
    }
  }
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;
  bool Mounted() const { return mounted_; }
  std::string Why() const { return std::strerror(error_); }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  int error_ = 0;
};

}  // namespace corv::testing
