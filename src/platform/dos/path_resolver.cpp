// Walking DOS paths through the listings.
#include "platform/dos/path_resolver.h"

#include <sys/stat.h>

#include "platform/dos/dos_name.h"
#include "platform/dos/dos_path.h"

namespace corv {

// Turns path text into a drive, a list of host directory names and, where asked, the entry the
// last name matches. Step moves a location by one component and serves both Resolve for text and
// ResolveDirectory; Resolve for a host entry name goes through ResolveDirectory first. A failed
// Step leaves the location as it was and ends the walk.
DosResult<void> PathResolver::Step(DriveLocation& at, const std::string& component) {
  if (component == ".") {
    return {};
  }
  if (component == "..") {
    // At the root ".." stays at the root: no path leaves the drive.
    if (!at.components.empty()) {
      at.components.pop_back();
    }
    return {};
  }
  if (component.empty() || HasWildcards(component)) {
    return Fail(DosError::PathNotFound);
  }
  const std::filesystem::path dir = drives_.HostPath(at.drive, at.components);
  // A null result settles nothing, so the full listing is tried next. `listing` keeps the entry
  // alive for the stat below.
  std::shared_ptr<const Listing> listing = cache_.ShortNameEntry(dir, component);
  const DirEntry* entry = nullptr;
  if (listing) {
    entry = &listing->Entries().front();
  } else {
    auto read = cache_.Get(dir);
    if (!read) {
      return Fail(DosError::PathNotFound);
    }
    listing = std::move(*read);
    entry = listing->Find(component);
  }
  if (entry == nullptr) {
    return Fail(DosError::PathNotFound);
  }
  struct stat st {};
  // stat follows links, so a link to a directory can be walked through.
  if (::stat((dir / entry->HostName()).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return Fail(DosError::PathNotFound);
  }
  // The host's spelling is kept, not the typed one, since later host paths are built from these
  // names.
  at.components.emplace_back(entry->HostName());
  return {};
}

DosResult<Resolved> PathResolver::Resolve(std::string_view text) {
  if (UpToNul(text).empty()) {
    return Fail(DosError::FileNotFound);
  }
  const DosPath path = ParseDosPath(text);
  const uint8_t drive = path.drive.value_or(drives_.current);
  if (!drives_.Mapped(drive)) {
    return Fail(DosError::PathNotFound);
  }
  Resolved r;
  r.where.drive = drive;
  if (!path.rooted) {
    // A path that is not rooted starts from that drive's own current directory, even when another
    // drive is current.
    r.where.components = drives_.CurrentDirectory(drive);
  }
  size_t walk = path.components.size();
  // With components X and B.TXT, X is walked and B.TXT is looked up; a trailing separator or a
  // last ".." makes every component a directory to walk, and `name` stays empty.
  const bool lastIsName = walk > 0 && !path.endsWithSeparator &&
                          path.components.back() != "." && path.components.back() != "..";
  if (lastIsName) {
    if (path.components.back().empty()) {
      return Fail(DosError::FileNotFound);  // a name of only blanks or dots
    }
    --walk;
  }
  for (size_t i = 0; i < walk; ++i) {
    CORV_RETURN_IF_FAILED(Step(r.where, path.components[i]));
  }
  r.hostDir = drives_.HostPath(drive, r.where.components);
  if (lastIsName) {
    // A large directory is asked for an 8.3 name rather than read.
    if (auto one = cache_.ShortNameEntry(r.hostDir, path.components.back())) {
      r.listing = std::move(one);
      r.name = path.components.back();
      r.entry = &r.listing->Entries().front();
      return r;
    }
  }
  auto listing = cache_.Get(r.hostDir);
  if (!listing) {
    return Fail(DosError::PathNotFound);
  }
  r.listing = std::move(*listing);
  if (lastIsName) {
    r.name = path.components.back();
    if (!HasWildcards(r.name)) {
      r.entry = r.listing->Find(r.name);
    }
  }
  return r;
}

namespace {

bool IsHostFileName(std::string_view name) {
  // The explicit length of 2 puts the NUL into the search set.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

bool Resolved::Creatable() const {
  return hostSpelling ? IsHostFileName(name) : IsCreatableName(name);
}

DosResult<Resolved> PathResolver::Resolve(const HostEntryName& n) {
  if (!IsHostFileName(n.hostName)) {
    return Fail(DosError::PathNotFound);
  }
  auto where = ResolveDirectory(n.directory);
  CORV_RETURN_IF_FAILED(where);
  Resolved r;
  r.where = std::move(*where);
  r.hostDir = drives_.HostPath(r.where.drive, r.where.components);
  auto listing = cache_.Get(r.hostDir);
  if (!listing) {
    return Fail(DosError::PathNotFound);
  }
  r.listing = std::move(*listing);
  r.name = n.hostName;
  r.hostSpelling = true;
  // No match still succeeds, with `entry` null and `name` set for Creatable to judge.
  r.entry = r.listing->FindSameName(n.hostName);
  return r;
}

DosResult<DriveLocation> PathResolver::ResolveDirectory(std::string_view text) {
  if (UpToNul(text).empty()) {
    return Fail(DosError::PathNotFound);
  }
  const DosPath path = ParseDosPath(text);
  const uint8_t drive = path.drive.value_or(drives_.current);
  if (!drives_.Mapped(drive)) {
    return Fail(DosError::PathNotFound);
  }
  DriveLocation at{drive, path.rooted ? HostComponents{} : drives_.CurrentDirectory(drive)};
  for (const auto& component : path.components) {
    CORV_RETURN_IF_FAILED(Step(at, component));
  }
  // Step checks that a component is a directory, not that it can be listed, and a bare root takes
  // no step at all.
  if (!cache_.Readable(drives_.HostPath(drive, at.components))) {
    return Fail(DosError::PathNotFound);
  }
  return at;
}

}  // namespace corv
