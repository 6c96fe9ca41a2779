// A temporary directory tree for tests: files with given content,
// directories, times, modes, fifos and links, all removed again when the
// tree goes out of scope.
//
//   TempTree tree;
//   tree.File("LETTERS/a.txt", "Dear Ann").Dir("EMPTY").Fifo("pipe");
//   Dos dos(tree.Config(), host);   // the tree mapped as C:
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/dos.h"

namespace corv {

class TempTree {
 public:
  // A fresh directory under $TMPDIR (or /tmp), or under `parent`.
  TempTree();
  explicit TempTree(const std::filesystem::path& parent);
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // The host path of `relative` ("LETTERS/a.txt") inside the tree.
  std::filesystem::path Path(std::string_view relative) const;

  // Each creates the missing parent directories first.
  TempTree& File(std::string_view relative, std::string_view content = {});
  TempTree& Dir(std::string_view relative);
  // A file of `size` bytes that occupies no disk space.
  TempTree& Sparse(std::string_view relative, uint64_t size);
  TempTree& Fifo(std::string_view relative);
  TempTree& Symlink(std::string_view relative, const std::filesystem::path& target);
  TempTree& Chmod(std::string_view relative, mode_t mode);
  // The last-write time, in local time.
  TempTree& SetTime(std::string_view relative, int year, int month, int day, int hour = 0,
                    int minute = 0, int second = 0);
  TempTree& SetTime(std::string_view relative, std::time_t when);

  bool Exists(std::string_view relative) const;  // without following a link
  std::string Read(std::string_view relative) const;
  // Names in one directory of the tree, in byte order.
  std::vector<std::string> List(std::string_view relative = {}) const;

  // The tree (or the given folders of it) mapped as drives, started in the
  // first drive's root, with the configuration directory at the tree's root
  // and no printer connected.
  DosConfig Config(char letter = 'C') const;
  DosConfig Config(const std::vector<std::pair<char, std::string>>& drives) const;

 private:
  std::filesystem::path root_;
};

// The local time_t of a civil date and time.
std::time_t LocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace corv
