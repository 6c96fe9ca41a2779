// Inputs that can be read only once (standard input, a pipe named as a
// file) are copied into files of their own before a print job reads them:
// the job reads a file's head to choose its encoding and again for every
// copy, and the page preview may count it four times. The files live in a
// private directory under $TMPDIR, else /var/tmp (on disk, where /tmp may
// be memory), so an input larger than memory fits; the directory and its
// files go with the spool. An input is held only while its file system
// keeps a twentieth of its size free (at least 1 MiB, at most 256 MiB):
// an endless one stops with the reason before the disk fills.
//
//   InputSpool spool;
//   auto file = spool.Take(0, "STDIN", stopRequested);   // host path, or why not
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace corv {

// A file named on the command line as the host finds it: `given` taken
// from `workingDirectory`, its directory with links resolved (as drives
// map directories), its own name kept.
std::filesystem::path ResolveHostFile(const std::filesystem::path& given,
                                      const std::filesystem::path& workingDirectory);

// What of a file system of `fileSystemBytes` the spool leaves free.
inline constexpr uint64_t kSpoolKeepsFreeLeast = uint64_t{1} << 20;
inline constexpr uint64_t kSpoolKeepsFreeMost = uint64_t{256} << 20;
uint64_t SpoolKeepsFree(uint64_t fileSystemBytes);

class InputSpool {
 public:
  // `parent` is where the private directory is made (empty: $TMPDIR, else
  // /var/tmp, else /tmp).
  explicit InputSpool(std::filesystem::path parent = {}) : parent_(std::move(parent)) {}
  ~InputSpool();
  InputSpool(const InputSpool&) = delete;
  InputSpool& operator=(const InputSpool&) = delete;

  // Whether a host path is an input that can be read only once: a pipe, a
  // socket or a character device (not a regular file, not a directory).
  static bool ReadOnlyOnce(const std::filesystem::path& path);

  // Copies everything `fd` delivers into the spool's file `name` (one name
  // once): its host path, or the reason it could not be held (nothing of
  // it is left then). Stops early, with the reason "interrupted", when
  // `stop` says so, and with a reason that says how much stays free when
  // the input would leave its file system less than SpoolKeepsFree.
  std::expected<std::filesystem::path, std::string> Take(int fd, std::string_view name,
                                                         const std::function<bool()>& stop);
  // The same for the input a host path names, under its own name.
  std::expected<std::filesystem::path, std::string> TakeFile(const std::filesystem::path& path,
                                                             const std::function<bool()>& stop);

 private:
  std::expected<std::filesystem::path, std::string> Directory();

  std::filesystem::path parent_;
  std::filesystem::path dir_;
};

}  // namespace corv
