// From a DOS path to the host: the drive, the directory (as host names from
// the drive's root) and the entry a name stands for. Every component is
// looked up in its directory's listing, by 8.3 name, alias or host name in
// any case; ".." stops at the drive's root.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/directory_cache.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "platform/text/cp437.h"

namespace corv {

struct Resolved {
  DriveLocation where;                     // the directory that holds the entry
  std::filesystem::path hostDir;
  std::shared_ptr<const Listing> listing;  // of hostDir
  // The last name as typed (CP437), or as the host spells it when the entry
  // was named by its host name; empty when the path names the directory itself.
  std::string name;
  bool hostSpelling = false;  // `name` is a host name
  const DirEntry* entry = nullptr;  // the existing entry of that name, if any (lives as long as `listing`)

  bool NamesDirectoryItself() const { return name.empty(); }
  // Whether `name` may become a new entry's name, and the host name it gets:
  // a typed name is kept as typed, its CP437 letters in their UTF-8 form.
  bool Creatable() const;
  std::string NewHostName() const { return hostSpelling ? name : Cp437ToUtf8(name); }
  std::filesystem::path HostPath() const {
    return entry != nullptr ? hostDir / entry->HostName() : hostDir;
  }
};

class PathResolver {
 public:
  PathResolver(const DriveMap& drives, DirectoryCache& cache) : drives_(drives), cache_(cache) {}

  // The directory part must exist (else PathNotFound; an empty path is
  // FileNotFound); the last name is looked up but need not exist. A last
  // name with wildcards is never found.
  DosResult<Resolved> Resolve(std::string_view path);
  // An entry by its host name in a directory that must exist; a host name
  // that no host file can have (empty, "." or "..", holding "/" or NUL) is
  // PathNotFound.
  DosResult<Resolved> Resolve(const HostEntryName& name);
  // A path that names a directory, every component of it.
  DosResult<DriveLocation> ResolveDirectory(std::string_view path);

 private:
  DosResult<void> Step(DriveLocation& at, const std::string& component);

  const DriveMap& drives_;
  DirectoryCache& cache_;
};

}  // namespace corv
