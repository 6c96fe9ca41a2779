// The byte-count fields of row 1.
#include "browser/byte_count_field.h"

#include <array>
#include <cstdio>

namespace corv {
namespace {

constexpr uint64_t kGroup = 10000;
constexpr int kLowPlaces = 4;

uint64_t PowerOfTen(int n) {
  uint64_t p = 1;
  for (int i = 0; i < n; ++i) {
    p *= 10;
  }
  return p;
}

// The smallest binary unit in which the count is below 1,000, so the number
// keeps at most four digits and its decimal.
std::string ScaledField(uint64_t count, int places) {
  static constexpr std::array<char, 6> kUnits{'K', 'M', 'G', 'T', 'P', 'E'};
  double value = static_cast<double>(count) / 1024.0;
  size_t unit = 0;
  while (value >= 1000.0 && unit + 1 < kUnits.size()) {
    value /= 1024.0;
    ++unit;
  }
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%*.1f %c", places - 2, value, kUnits[unit]);
  return std::string(text.data());
}

}  // namespace

std::string ByteCountField(uint64_t count, int places) {
  if (count >= PowerOfTen(places)) {
    return ScaledField(count, places);
  }
  const int highPlaces = places - kLowPlaces;
  std::string field;
  const uint64_t high = count / kGroup;
  if (high == 0) {
    field.assign(static_cast<size_t>(highPlaces), ' ');
  } else {
    const std::string digits = std::to_string(high);
    field.assign(static_cast<size_t>(highPlaces) - digits.size(), ' ');
    field += digits;
  }
  const std::string low = std::to_string(count % kGroup);
  field.append(static_cast<size_t>(kLowPlaces) - low.size(), '0');
  field += low;
  return field;
}

}  // namespace corv
