// Packing and unpacking DOS file stamps.
#include "platform/dos/file_stamp.h"

#include <algorithm>

namespace corv {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;

}  // namespace

FileStamp PackStamp(int year, int month, int day, int hour, int minute, int second) {
  // A date before 1980 shows as the first moment a DOS date can hold, a date
  // after 2107 as the last: never as a wrapped, meaningless number.
  if (year < kFirstYear) {
    return PackStamp(kFirstYear, 1, 1, 0, 0, 0);
  }
  if (year > kLastYear) {
    return PackStamp(kLastYear, 12, 31, 23, 59, 58);
  }
  FileStamp s;
  s.date = static_cast<uint16_t>(((year - kFirstYear) << 9) | (month << 5) | day);
  s.time = static_cast<uint16_t>((hour << 11) | (minute << 5) | (std::min(second, 59) / 2));
  return s;
}

FileStamp StampFromTime(std::time_t t) {
  std::tm tm{};
  if (::localtime_r(&t, &tm) == nullptr) {
    return PackStamp(kFirstYear, 1, 1, 0, 0, 0);
  }
  return PackStamp(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                   tm.tm_sec);
}

std::time_t TimeFromStamp(FileStamp stamp) {
  std::tm tm{};
  tm.tm_year = (stamp.date >> 9) + kFirstYear - 1900;
  tm.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
  tm.tm_mday = stamp.date & 0x1F;
  tm.tm_hour = stamp.time >> 11;
  tm.tm_min = (stamp.time >> 5) & 0x3F;
  tm.tm_sec = (stamp.time & 0x1F) * 2;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace corv
