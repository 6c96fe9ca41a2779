// The Dos object: drives, directories, the clock and the mapping to host
// paths. Entries, handles and searches have files of their own.
#include "platform/dos/dos.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include "platform/dos/devices.h"
#include "platform/dos/dos_impl.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/short_names.h"
#include "platform/pc/host.h"

namespace corv {

// Answers questions about drives, directories, the clock and paths from the drive map, resolver
// and listing cache held in Impl. Incoming DOS paths go through the resolver; outgoing ones go
// through DosFormOf, which asks DosNameOf for each component. Current directories are kept as host
// names, so their DOS form is worked out anew at each call.
std::string_view FindRecord::Name() const {
  const auto* chars = reinterpret_cast<const char*>(name.data());
  size_t n = 0;
  while (n < name.size() && name[n] != 0) {
    ++n;
  }
  return std::string_view(chars, n);
}

std::string_view LastComponent(std::string_view path) {
  path = UpToNul(path);
  const size_t cut = path.find_last_of("\\/");
  std::string_view last = cut == std::string_view::npos ? path : path.substr(cut + 1);
  // Only a colon in second place marks a drive, so "LPT1:" keeps its colon for DeviceNamed. After
  // a separator nothing is stripped.
  if (cut == std::string_view::npos && last.size() >= 2 && last[1] == ':') {
    last.remove_prefix(2);  // "C:PRN"
  }
  return last;
}

Dos::Impl::Impl(DosConfig c, Host& h)
    : config(std::move(c)), host(h), drives(config.drives), cache(config.listingLimits), resolver(drives, cache) {
  // Start where the process was started: the drive whose root holds the
  // working directory most closely, in that directory.
  if (auto start = drives.Locate(config.workingDirectory)) {
    struct stat st {};
    // When this fails, the current drive and its directory stay as the drive map set them.
    if (::stat(drives.HostPath(start->drive, start->components).c_str(), &st) == 0 &&
        S_ISDIR(st.st_mode)) {
      drives.current = start->drive;
      drives.CurrentDirectory(start->drive) = std::move(start->components);
    }
  }
}

std::string Dos::Impl::DosNameOf(const std::filesystem::path& dir, const std::string& hostName) {
  // The name asked may match an entry with another host name, so the answer counts only when the
  // host names are identical. Otherwise the full listing decides, and a name it lacks gets an
  // alias made without regard to its neighbours.
  if (auto one = cache.ShortNameEntry(dir, hostName); one && one->Entries().front().HostName() == hostName) {
    return std::string(one->Entries().front().DosName());
  }
  if (auto listing = cache.Get(dir)) {
    if (const DirEntry* e = (*listing)->FindHostName(hostName)) {
      return std::string(e->DosName());
    }
  }
  return AssignDosNames({hostName}).front();
}

// Two paths grow side by side: `dir` in host names, because the next look-up needs the real
// directory, and `out` in DOS names. No components give "", two give "A\B" with no leading
// backslash.
std::string Dos::Impl::DosFormOf(const DriveLocation& where) {
  std::string out;
  std::filesystem::path dir = drives.Root(where.drive);
  for (const auto& component : where.components) {
    if (!out.empty()) {
      out += '\\';
    }
    out += DosNameOf(dir, component);
    dir /= component;
  }
  return out;
}

Dos::Dos(DosConfig config, Host& host) : impl_(std::make_unique<Impl>(std::move(config), host)) {}

Dos::~Dos() { CloseAll(); }

// An unmapped drive changes nothing and returns the same count, so only CurrentDrive shows whether
// the switch took place.
uint8_t Dos::SelectDrive(uint8_t drive) {
  if (impl_->drives.Mapped(drive)) {
    impl_->drives.current = drive;
  }
  return impl_->drives.Count();
}

uint8_t Dos::CurrentDrive() const { return impl_->drives.current; }

DosResult<std::string> Dos::CurrentDirectory(uint8_t drive) const {
  // Callers count from 1 and the drive map from 0: 3 becomes 2, which is C.
  const uint8_t d = drive == 0 ? impl_->drives.current : static_cast<uint8_t>(drive - 1);
  if (!impl_->drives.Mapped(d)) {
    return Fail(DosError::InvalidDrive);
  }
  return impl_->DosFormOf(DriveLocation{d, impl_->drives.CurrentDirectory(d)});
}

DosResult<void> Dos::ChangeDirectory(std::string_view path) {
  auto at = impl_->resolver.ResolveDirectory(path);
  CORV_RETURN_IF_FAILED(at);
  // Only the directory of the drive the path resolved to changes; the current drive stays, even
  // for a path on another one.
  impl_->drives.CurrentDirectory(at->drive) = std::move(at->components);
  return {};
}

DosResult<uint64_t> Dos::FreeSpace(uint8_t drive) {
  const uint8_t d = drive == 0 ? impl_->drives.current : static_cast<uint8_t>(drive - 1);
  if (!impl_->drives.Mapped(d)) {
    return Fail(DosError::InvalidDrive);
  }
  // The file system of the drive's current directory: a drive mapped over
  // a tree with mounts in it has the room of the place it is used in.
  struct statvfs vfs {};
  // The root is asked only when the current directory cannot be, for instance because it was
  // removed meanwhile.
  if (::statvfs(impl_->drives.HostPath(d, impl_->drives.CurrentDirectory(d)).c_str(), &vfs) != 0 &&
      ::statvfs(impl_->drives.Root(d).c_str(), &vfs) != 0) {
    return Fail(DosError::InvalidDrive);
  }
  // Both factors are widened before multiplying, so the product is formed in 64 bits: 1000 blocks
  // of 4096 bytes give 4096000.
  return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}

DosDate Dos::GetDate() { return impl_->host.Now().date; }

DosTime Dos::GetTime() { return impl_->host.Now().time; }

std::optional<std::string> Dos::DosPathOf(const std::filesystem::path& hostPath) const {
  auto where = impl_->drives.Locate(hostPath);
  if (!where) {
    return std::nullopt;
  }
  return std::string(1, static_cast<char>('A' + where->drive)) + ":\\" + impl_->DosFormOf(*where);
}

std::optional<std::filesystem::path> Dos::HostPathOf(std::string_view dosPath) const {
  if (DeviceNamed(LastComponent(dosPath))) {
    return std::nullopt;
  }
  auto r = impl_->resolver.Resolve(dosPath);
  // A path can resolve although its last name matches no entry; that gives nothing here, while a
  // directory itself, such as a root, needs no entry.
  if (!r || (!r->NamesDirectoryItself() && r->entry == nullptr)) {
    return std::nullopt;
  }
  return r->HostPath();
}

Paper Dos::PaperSize() const {
  const DosConfig& c = impl_->config;
  return c.paperLocale ? DosConfig::PaperOfLocale(*c.paperLocale).value_or(c.paper) : c.paper;
}
EncodingChoice Dos::TextEncodingChoice() const { return impl_->config.textEncoding; }

// Each call zeroes the counts, so read FaultPointsReached before calling this again.
FaultPlan& Dos::Faults() {
  impl_->reached = FaultCounts{};
  return impl_->faults;
}

FaultCounts Dos::FaultPointsReached() const { return impl_->reached; }

}  // namespace corv
