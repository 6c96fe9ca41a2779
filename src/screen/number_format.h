// Fixed-width decimal fields, the date and time texts and the unpacking of a
// file's DOS date and time: texts only. Writing them to an output is
// number_output.h; the screen-side writers are Toolkit members.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/clock.h"
#include "platform/dos/dos.h"

namespace corv {

// The parameters every number formatter reads; a caller sets them before
// the call, and they stay as last set.
struct NumberFormat {
  uint8_t digitCount = 5;     // how many places (each formatter reads it its own way)
  uint8_t keepZeros = 0;      // 1: leading zeros stay '0'; 0: they become blanks
  uint8_t zeroBlanking = 0;   // blanking in NumberToScreenB and NumberToOutput only while 2
  uint8_t outputService = 2;  // NumberToOutput: kDisplayOutput or kPrinterOutput (number_output.h)
};

// The unpacked date and time that the date and time texts show.
struct UnpackedDate {
  uint16_t dateYear = 1980;
  uint8_t dateMonth = 1;  // 1 to 12; anything else is a bogus date
  uint8_t dateDay = 1;
  uint8_t timeHour = 0;  // 0 to 23
  uint8_t timeMinute = 0;
};

inline constexpr std::array<std::string_view, 12> MonthNames{
    "Jan.", "Feb.", "Mar.", "Apr.", "May ", "June", "July", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

// How many places a formatter writes and whether leading zeros blank.
struct Places {
  int count;
  bool blanking;
};
Places ScreenPlaces(const NumberFormat& f);   // NumberToScreen
Places ScreenBPlaces(const NumberFormat& f);  // NumberToScreenB
Places OutputPlaces(const NumberFormat& f);   // NumberToOutput
Places PrinterPlaces(const NumberFormat& f);  // NumberToPrinter

// The characters of `value` in `places` places, right-aligned. A value too
// big for its places shows its lowest places.
std::string DecimalField(uint16_t value, Places places);

// The 13-character date text as the screen shows it ("BOGUS DATE!" for a
// month outside 1 to 12), and as the printer gets it ("BOGUS DATE   " for a
// month above 12; month 0 prints without a month name).
std::string ScreenDateText(const UnpackedDate& d);
std::string PrinterDateText(const UnpackedDate& d);
// The 9-character 12-hour time text, " 12:07 AM", "  1:30 PM".
std::string TimeText(const UnpackedDate& d);

// The date and time of a DOS packed stamp, and of a clock reading.
UnpackedDate UnpackFileStamp(FileStamp stamp);
UnpackedDate UnpackClock(const DosDateTime& now);

}  // namespace corv
