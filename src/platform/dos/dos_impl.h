// The state behind a Dos object: drive map, listings, open handles, the
// search in progress and the fault plan.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/printing/channel.h"
#include "platform/dos/devices.h"
#include "platform/dos/directory_cache.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/path_resolver.h"
#include "platform/printing/printer_choices.h"
#include "platform/printing/printer_offers.h"
#include "platform/printing/printer_service.h"
#include "platform/trash/trash_places.h"
#include "platform/dos/unique_fd.h"
#include "platform/dos/wildcard.h"

namespace corv {

// The directory search that find next continues.
struct FindState {
  bool active = false;
  std::shared_ptr<const Listing> listing;
  // The entries the search goes through; for a listing held in part, those
  // held, after which it goes on through the whole listing (`further`).
  std::span<const DirEntry> entries;
  bool further = false;
  std::filesystem::path hostDir;
  UniqueFd dirFd;
  FcbName pattern{};
  uint8_t searchAttributes = 0;
  FindDetail detail = FindDetail::Full;
  size_t next = 0;  // 0 and 1 are "." and "..", then the entries; a count for `single`
  const DirEntry* single = nullptr;  // a pattern without wildcards names one entry
};

struct Dos::Impl {
  // DOS hands out handles from 5 up: 0 to 4 are its standard devices.
  static constexpr Handle kFirstHandle = 5;
  static constexpr size_t kMaxHandles = 250;

  Impl(DosConfig c, Host& h);

  DosResult<Handle> AddHandle(std::unique_ptr<Channel> channel);
  DosResult<Handle> OpenDeviceHandle(Device device, OpenMode mode);
  Channel* ChannelOf(Handle h);
  // The DOS name of a host entry, through its directory's listing.
  std::string DosNameOf(const std::filesystem::path& dir, const std::string& hostName);
  std::string DosFormOf(const DriveLocation& where);  // "SUB\DIR" (no drive, no leading "\")
  // The operations on an entry once its name is resolved, whether from a
  // DOS path or from a host name (dos_entries.cpp).
  DosResult<Handle> CreateAt(DosResult<Resolved> r, uint8_t attributes);
  DosResult<void> DeleteAt(DosResult<Resolved> r);
  // A replacement of the host file `named` (replace_file.cpp).
  DosResult<Replacement> BeginReplacementAt(const std::filesystem::path& named);
  // Renames `from` to what `resolveTo` gives, asked only once the source is
  // found and the target drive (`toDrive`) is the source's.
  // With `replaceFile` an existing file there (not a directory) is replaced
  // in the same step, so it stays whole until the source takes its place.
  DosResult<void> RenameAt(std::string_view from, uint8_t toDrive,
                           const std::function<DosResult<Resolved>()>& resolveTo,
                           bool replaceFile = false);
  // Whether a host directory is a trash can: the home trash's files/, or
  // that of a file system's own trash; and which trash it is.
  bool InTrashCan(const std::filesystem::path& hostDir) const { return TrashOfCan(hostDir).has_value(); }
  std::optional<TrashPlace> TrashOfCan(const std::filesystem::path& hostDir) const;
  // The file systems' trashes this run made or used: the trash view lists
  // them whatever the mount table says.
  std::vector<TrashPlace> trashesUsed;
  // An entry of the can deleted (`toDir` empty) or renamed: its record in
  // the trash's info/ goes too, or follows a rename inside the can
  // (trash_can.cpp).
  void EntryLeftTrashCan(const std::filesystem::path& fromDir, const std::string& fromName,
                         const std::filesystem::path& toDir = {}, const std::string& toName = {});
  // Whether a write takes part in a fault, counting it.
  DosResult<std::span<const uint8_t>> ApplyFaults(const Channel& channel, std::span<const uint8_t> bytes);
  // The bytes of a write of `size` that the fault plan lets through.
  DosResult<uint64_t> AllowedBytes(const Channel& channel, uint64_t size);
  // Whether a read takes part in a fault, counting it.
  DosResult<void> ApplyReadFaults(const Channel& channel);

  DosConfig config;
  Host& host;
  DriveMap drives;
  DirectoryCache cache;
  PathResolver resolver;
  std::vector<std::unique_ptr<Channel>> handles;
  FindState find;
  FaultPlan faults;
  FaultCounts reached;
  Dos::WaitCheck waitCheck;  // every channel asks it through a pointer
  PrinterReports printerReports;
  std::unique_ptr<PrinterChoices> printerChoices;
  OneOffOptions oneOffOptions;
  std::unique_ptr<PrinterService> printerService;
  // Made on first use: a run that never asks about printers carries none.
  PrinterChoices& Choices() {
    if (!printerChoices) {
      printerChoices = std::make_unique<PrinterChoices>();
    }
    return *printerChoices;
  }
  // Counts one more fault point of a kind; true when the plan fails this one.
  bool Reach(int FaultCounts::*counter, int failAt) { return ++(reached.*counter) == failAt; }
};

// The last component of a DOS path, where a device name is looked for.
std::string_view LastComponent(std::string_view path);

}  // namespace corv
