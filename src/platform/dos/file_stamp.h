// Host times as DOS file dates and times: local time, packed, and clamped to
// the years a packed date can hold (1980 to 2107).
#pragma once

#include <ctime>

#include "platform/dos/dos.h"

namespace corv {

FileStamp PackStamp(int year, int month, int day, int hour, int minute, int second);
FileStamp StampFromTime(std::time_t t);
std::time_t TimeFromStamp(FileStamp stamp);

}  // namespace corv
