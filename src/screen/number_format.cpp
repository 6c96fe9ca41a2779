// Fixed-width decimal fields and the date and time texts.
#include "screen/number_format.h"

#include "screen/number_output.h"

namespace corv {

namespace {
// Turns numbers, dates and times into fixed-width text. Each Places function reads a NumberFormat
// by its own rule, and DecimalField then writes the digits. The date and time texts are built on
// DecimalField with places of their own, so the caller's NumberFormat doesn't affect them. The two
// unpackers fill the UnpackedDate those texts take and check no ranges, so an impossible month
// gets as far as the date texts.
constexpr int kMaxPlaces = 5;
constexpr std::string_view kScreenBogusDate = "BOGUS DATE!";
constexpr std::string_view kPrinterBogusDate = "BOGUS DATE   ";
constexpr int kYearPlaces = 4, kDayPlaces = 2;

bool KnownMonth(uint8_t month) { return month >= 1 && month <= 12; }

// "Mar." or nothing, a blank, the day in two places, a blank, the year, a blank.
std::string DateBody(std::string_view monthName, const UnpackedDate& d) {
  std::string text(monthName);
  text += ' ';
  text += DecimalField(d.dateDay, Places{kDayPlaces, true});
  text += ' ';
  text += DecimalField(d.dateYear, Places{kYearPlaces, false});
  text += ' ';
  return text;
}
}  // namespace

// A digitCount of 0 or above 4 gives five places, enough for any 16-bit value.
Places ScreenPlaces(const NumberFormat& f) {
  const int n = f.digitCount >= 1 && f.digitCount <= 4 ? f.digitCount : kMaxPlaces;
  return Places{n, f.keepZeros == 0};
}

// Counts 0 and 3 widen to four places; 5 and above give five.
Places ScreenBPlaces(const NumberFormat& f) {
  int n = kMaxPlaces;
  if (f.digitCount == 1 || f.digitCount == 2) {
    n = f.digitCount;
  } else if (f.digitCount <= 4) {
    n = 4;
  }
  return Places{n, f.keepZeros == 0 && f.zeroBlanking == 2};
}

// A count of 3 becomes five places here. Output to anything but the display blanks leading zeros
// even when zeroBlanking isn't 2.
Places OutputPlaces(const NumberFormat& f) {
  const int n =
      f.digitCount == 1 || f.digitCount == 2 || f.digitCount == 4 ? f.digitCount : kMaxPlaces;
  return Places{n, f.keepZeros == 0 && (f.zeroBlanking == 2 || f.outputService != kDisplayOutput)};
}

Places PrinterPlaces(const NumberFormat& f) {
  const int n = f.digitCount == 2 || f.digitCount == 4 ? f.digitCount : kMaxPlaces;
  return Places{n, f.keepZeros == 0};
}

// With blanking, 305 in four places gives " 305": the first nonzero digit ends the blanking, so
// the inner zero stays. A value of 0 comes out as blanks only.
std::string DecimalField(uint16_t value, Places places) {
  int place = 1;
  for (int i = 1; i < places.count; ++i) {
    place *= 10;
  }
  // Drops the digits above the field, so that each division below gives a single digit: 1234 in
  // two places leaves 34.
  int v = value % (place * 10);
  std::string text;
  bool leading = true;
  for (; place >= 1; place /= 10) {
    const int digit = v / place;
    v %= place;
    if (digit != 0) {
      leading = false;
    }
    text += leading && places.blanking ? ' ' : static_cast<char>('0' + digit);
  }
  return text;
}

std::string ScreenDateText(const UnpackedDate& d) {
  if (!KnownMonth(d.dateMonth)) {
    return std::string(kScreenBogusDate);
  }
  return DateBody(MonthNames[d.dateMonth - 1], d);
}

// Month 0 must be caught before the table lookup, where it would index element -1.
std::string PrinterDateText(const UnpackedDate& d) {
  if (d.dateMonth > 12) {
    return std::string(kPrinterBogusDate);
  }
  return DateBody(d.dateMonth == 0 ? std::string_view{} : MonthNames[d.dateMonth - 1], d);
}

std::string TimeText(const UnpackedDate& d) {
  int hour = d.timeHour % 12;
  if (hour == 0) {
    hour = 12;
  }
  std::string text = " ";
  text += DecimalField(static_cast<uint16_t>(hour), Places{2, true});
  text += ':';
  text += DecimalField(d.timeMinute, Places{2, false});
  // Tests the 24-hour value, not the reduced one, so hour 12 reads PM and hour 0 reads AM.
  text += d.timeHour < 12 ? " AM" : " PM";
  return text;
}

// The date packs years since 1980, month and day in 7, 4 and 5 bits. The time 0x6BC0 gives hour
// 13, minute 30; its low five bits, the seconds, are dropped.
UnpackedDate UnpackFileStamp(FileStamp stamp) {
  UnpackedDate d;
  d.dateDay = static_cast<uint8_t>(stamp.date & 0x1F);
  d.dateMonth = static_cast<uint8_t>(stamp.date >> 5 & 0x0F);
  d.dateYear = static_cast<uint16_t>(1980 + (stamp.date >> 9));
  d.timeHour = static_cast<uint8_t>(stamp.time >> 11);
  d.timeMinute = static_cast<uint8_t>(stamp.time >> 5 & 0x3F);
  return d;
}

UnpackedDate UnpackClock(const DosDateTime& now) {
  // Filled by position, so the order must match the fields of UnpackedDate.
  return UnpackedDate{now.date.year, now.date.month, now.date.day, now.time.hour, now.time.minute};
}

}  // namespace corv
