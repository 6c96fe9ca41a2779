// The DOS date and time as the program reads them.
#pragma once

#include <cstdint>

namespace corv {

struct DosDate {
  uint16_t year = 1980;
  uint8_t month = 1;  // 1 to 12
  uint8_t day = 1;    // 1 to 31
  friend bool operator==(const DosDate&, const DosDate&) = default;
};

struct DosTime {
  uint8_t hour = 0, minute = 0, second = 0, hundredths = 0;
  friend bool operator==(const DosTime&, const DosTime&) = default;
};

struct DosDateTime {
  DosDate date;
  DosTime time;
};

inline constexpr int32_t kHundredthsPerDay = 24 * 60 * 60 * 100;

constexpr int32_t HundredthsOfDay(DosTime t) {
  return ((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths;
}

constexpr DosTime TimeFromHundredths(int32_t h) {
  h %= kHundredthsPerDay;
  if (h < 0) {
    h += kHundredthsPerDay;
  }
  return DosTime{static_cast<uint8_t>(h / 360000), static_cast<uint8_t>(h / 6000 % 60),
                 static_cast<uint8_t>(h / 100 % 60), static_cast<uint8_t>(h % 100)};
}

// The host's wall clock in local time, as the DOS clock shows it.
DosDateTime LocalNow();

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int year, int month, int day);
DosDate CivilFromDays(int64_t days);

}  // namespace corv
