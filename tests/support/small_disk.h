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

// A mount over `at` that goes with the object.
class TestMount {
 public:
  ~TestMount() {
    if (mounted_) {
      ::umount2(at_.c_str(), MNT_DETACH);
    }
  }
  TestMount(const TestMount&) = delete;
  TestMount& operator=(const TestMount&) = delete;
  bool Mounted() const { return mounted_; }
  std::string Why() const { return std::strerror(error_); }

 protected:
  TestMount(const std::filesystem::path& at, int result) : at_(at), mounted_(result == 0), error_(errno) {}

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  int error_ = 0;
};

// A tmpfs of `size` ("64k") over `at`.
class SmallDisk : public TestMount {
 public:
  SmallDisk(const std::filesystem::path& at, const char* size)
      : TestMount(at, ::mount("tmpfs", at.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str())) {}
};

// The folder `from` mounted over `at` as well.
class BindMount : public TestMount {
 public:
  BindMount(const std::filesystem::path& from, const std::filesystem::path& at)
      : TestMount(at, ::mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr)) {}
};

}  // namespace corv::testing
