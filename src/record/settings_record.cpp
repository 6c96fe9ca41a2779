// The settings record's built-in defaults.
#include "record/settings_record.h"

#include <algorithm>
#include <cstring>

namespace corv {
namespace {

// Copies the text alone, with no closing zero and no length check: the text must fit its field, or
// it runs into the bytes after it.
void PutText(SettingsRecord::Image& b, size_t offset, std::string_view text) {
  std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Low byte first, whatever the host's byte order: 0x1234 is stored as 0x34, 0x12.
void PutWord(SettingsRecord::Image& b, size_t offset, uint16_t v) {
  b[offset] = static_cast<uint8_t>(v & 0xFF);
  b[offset + 1] = static_cast<uint8_t>(v >> 8);
}

// A text that fills its area has no zero behind it; the view then spans the whole area. It points
// into the area and copies nothing.
std::string_view ZeroEnded(std::span<const uint8_t> area) {
  const auto* begin = reinterpret_cast<const char*>(area.data());
  const auto* end = static_cast<const char*>(std::memchr(begin, 0, area.size()));
  return std::string_view(begin, end ? static_cast<size_t>(end - begin) : area.size());
}

}  // namespace

SettingsRecord::Image SettingsRecord::DefaultImage() {
  Image b{};  // every byte no field holds is zero
  for (const SettingsField& f : kSettingsFields) {
    switch (f.kind) {
      case SettingsField::Kind::Byte:
        b[f.offset] = static_cast<uint8_t>(f.value);
        break;
      case SettingsField::Kind::Word:
        PutWord(b, f.offset, f.value);
        break;
      case SettingsField::Kind::Area:
      case SettingsField::Kind::Held:
        // The fill comes before the text, which overwrites only its own length; the rest of the
        // field keeps the fill value.
        std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(f.offset), f.size, static_cast<uint8_t>(f.value));
        PutText(b, f.offset, f.text);
        break;
    }
  }
  return b;
}

std::string_view SettingsFieldAt(size_t offset) {
  for (const SettingsField& f : kSettingsFields) {
    if (offset >= f.offset && offset < f.offset + f.size) {
      return f.kind == SettingsField::Kind::Held ? "held" : f.name;
    }
  }
  return "free";
}

// Marks the bytes of every field, held ones included, then gathers the unmarked ones into runs in
// rising order.
std::vector<SettingsRun> FreeSettingsBytes() {
  std::array<bool, SettingsRecord::kSize> held{};
  for (const SettingsField& f : kSettingsFields) {
    std::fill_n(held.begin() + static_cast<std::ptrdiff_t>(f.offset), f.size, true);
  }
  std::vector<SettingsRun> runs;
  for (size_t i = 0; i < held.size(); ++i) {
    if (held[i]) {
      continue;
    }
    // A free byte right behind the last run lengthens it: after {5, 2}, byte 7 makes {5, 3}, while
    // byte 9 starts {9, 1}.
    if (!runs.empty() && runs.back().first + runs.back().size == i) {
      ++runs.back().size;
    } else {
      runs.push_back({i, 1});
    }
  }
  return runs;
}

SettingsRecord::CodeString SettingsRecord::CodeSlot(Code code) {
  switch (code) {
    case Code::Init: return codeInit();
    case Code::FormFeed: return codeFormFeed();
    case Code::Special: return codeSpecial();
    case Code::Pica: return codePica();
    case Code::Compress: return codeCompress();
    case Code::Nlq: return codeNlq();
    case Code::End: return codeEnd();
  }
  // Reached only by a value that matches no case above.
  return codeEnd();
}

std::string_view SettingsRecord::FileMaskText() const { return ZeroEnded(fileMask()); }
std::string_view SettingsRecord::DeviceNameText() const { return ZeroEnded(deviceName()); }

}  // namespace corv
