// Host names and typed paths. Any set of byte names in a directory gives
// every entry one 8.3 name, unique in the directory and the same in every
// scan and every run; each 8.3 name and each host name opens its own entry.
// Then any sequence of typed paths (changing, making and removing
// directories, creating, renaming and deleting files) stays inside the
// drive: nothing beside the drive's root folder changes.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/dos/dos.h"
#include "platform/pc/headless_host.h"
#include "fuzz_drive.h"

namespace corv::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxNames = 24;
constexpr size_t kMaxNameBytes = 255;
constexpr size_t kMaxPathOps = 32;
constexpr uint8_t kAllEntries = kAttrDirectory | kAttrHidden | kAttrSystem;

struct Entry {
  std::string hostName;
  bool directory = false;
};

std::string Marker(size_t i) { return "M" + std::to_string(i); }

// The host names of the input: up to kMaxNames, each ended by a 0 byte,
// its first byte telling a directory (odd) from a file.
std::vector<Entry> ReadNames(FuzzInput& in) {
  std::vector<Entry> entries;
  std::set<std::string> seen;
  const size_t count = in.Byte() % (kMaxNames + 1);
  while (entries.size() < count && !in.Empty()) {
    const bool directory = (in.Byte() & 1) != 0;
    std::string name = in.Until(0);
    for (char& c : name) {
      if (c == '/') {
        c = '_';
      }
    }
    if (name.size() > kMaxNameBytes) {
      name.resize(kMaxNameBytes);
    }
    if (name.empty() || name == "." || name == ".." || !seen.insert(name).second) {
      continue;
    }
    entries.push_back(Entry{name, directory});
  }
  return entries;
}

// Which entry an 8.3 name (or host name) `name` opens: its index, or -1.
int EntryOpenedBy(Dos& dos, const std::string& name, bool directory) {
  if (directory) {
    auto found = dos.FindFirst(name + "\\M*", 0);
    if (!found) {
      return -1;
    }
    return std::stoi(std::string(found->Name().substr(1)));
  }
  auto h = dos.Open(name, OpenMode::Read);
  if (!h) {
    return -1;
  }
  std::array<uint8_t, 16> buf{};
  auto n = dos.Read(*h, buf);
  (void)dos.Close(*h);  // read-only: nothing of it can be lost
  if (!n || *n < 2 || buf[0] != 'M') {
    return -1;
  }
  return std::stoi(std::string(buf.begin() + 1, buf.begin() + static_cast<long>(*n)));
}

// Every 8.3 name of the drive's root, with the entry it opens.
std::map<std::string, int> Aliases(Dos& dos) {
  std::map<std::string, int> out;
  std::vector<std::pair<std::string, bool>> names;
  for (auto r = dos.FindFirst("C:\\*.*", kAllEntries); r; r = dos.FindNext()) {
    const std::string name(r->Name());
    if (name == "." || name == "..") {
      continue;
    }
    Check(!name.empty() && name.size() <= 12, "an 8.3 name of 1 to 12 characters");
    Check(names.size() < 1000, "a listing that ends");
    names.emplace_back(name, (r->attributes & kAttrDirectory) != 0);
  }
  for (const auto& [name, directory] : names) {
    Check(!out.contains(name), "8.3 names unique in a directory");
    out[name] = EntryOpenedBy(dos, "C:\\" + name, directory);
  }
  return out;
}

bool PlainAscii(const std::string& name) {
  for (unsigned char c : name) {
    if (c <= ' ' || c >= 0x7F || std::string_view("\\/:*?\"<>|+,;=[]").find(static_cast<char>(c)) !=
                                     std::string_view::npos) {
      return false;
    }
  }
  return !name.empty() && name.back() != '.' && name.front() != '.';
}

// A device's name, with any extension, opens the device in every directory.
bool DeviceName(const std::string& name) {
  std::string base = name.substr(0, name.find('.'));
  for (char& c : base) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  static const std::set<std::string> kDevices = {"PRN",  "AUX",  "NUL",  "LPT1", "LPT2", "LPT3",
                                                 "COM1", "COM2", "COM3", "COM4"};
  return kDevices.contains(base);
}

std::string Lower(std::string s) {
  for (char& c : s) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return s;
}

void CheckNames(TempTree& outer, const DosConfig& config, const std::vector<Entry>& entries) {
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string path = "drive/" + entries[i].hostName;
    if (entries[i].directory) {
      outer.Dir(path);
      outer.File(path + "/" + Marker(i));
    } else {
      outer.File(path, Marker(i));
    }
  }
  HeadlessHost host;
  Dos dos(config, host);
  const std::map<std::string, int> aliases = Aliases(dos);
  std::set<int> opened;
  for (const auto& [alias, index] : aliases) {
    Check(index >= 0 && static_cast<size_t>(index) < entries.size(), "an 8.3 name opens an entry");
    Check(opened.insert(index).second, "no two 8.3 names open the same entry");
  }
  Check(opened.size() == entries.size(), "every entry has an 8.3 name");
  Check(Aliases(dos) == aliases, "the same 8.3 names in a second scan");
  {
    HeadlessHost host2;
    Dos again(config, host2);
    Check(Aliases(again) == aliases, "the same 8.3 names in another run");
  }
  // A host name that could be typed, and that no other entry's host name
  // or 8.3 name matches in another case, opens its own entry.
  std::map<std::string, int> lowerNames;
  for (const auto& [alias, index] : aliases) {
    ++lowerNames[Lower(alias)];
  }
  for (const Entry& e : entries) {
    ++lowerNames[Lower(e.hostName)];
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (!PlainAscii(e.hostName) || DeviceName(e.hostName) || lowerNames[Lower(e.hostName)] > 1 || e.hostName.size() > 60) {
      continue;
    }
    Check(EntryOpenedBy(dos, "C:\\" + e.hostName, e.directory) == static_cast<int>(i),
          "a host name opens its own entry");
  }
}

void CheckPaths(FuzzInput& in, const DriveBeside& drive) {
  HeadlessHost host;
  Dos dos(drive.config, host);
  for (size_t op = 0; op < kMaxPathOps && !in.Empty(); ++op) {
    const uint8_t kind = in.Byte();
    const std::string path = in.Until(0);
    switch (kind % 9) {
      case 0: (void)dos.ChangeDirectory(path); break;
      case 1: (void)dos.MakeDirectory(path); break;
      case 2: (void)dos.RemoveDirectory(path); break;
      case 3:
        if (auto h = dos.Create(path)) {
          const uint8_t x[] = {'x'};
          (void)dos.Write(*h, x);
          (void)dos.Close(*h);
        }
        break;
      case 4: (void)dos.Delete(path); break;
      case 5: (void)dos.Rename(path, in.Until(0)); break;
      case 6:
        if (auto h = dos.Open(path, OpenMode::ReadWrite)) {
          const uint8_t x[] = {'y'};
          (void)dos.Write(*h, x);
          (void)dos.Close(*h);
        }
        break;
      case 7:
        for (auto r = dos.FindFirst(path, kAllEntries); r; r = dos.FindNext()) {
        }
        break;
      default: dos.SelectDrive(static_cast<uint8_t>(path.empty() ? 2 : path[0] % 26)); break;
    }
    Check(drive.BesideUntouched(), "typed paths stay inside the drive");
  }
  dos.CloseAll();
  Check(drive.BesideUntouched(), "typed paths stay inside the drive");
}

}  // namespace
}  // namespace corv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corv;
  using namespace corv::fuzz;
  FuzzInput in(data, size);
  DriveBeside drive;
  CheckNames(drive.outer, drive.config, ReadNames(in));
  CheckPaths(in, drive);
  return 0;
}
