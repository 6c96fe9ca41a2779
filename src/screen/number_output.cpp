// The printer-side number, date and time writers.
#include "screen/number_output.h"

#include <string_view>

namespace corv {

namespace {
// Renders numbers, dates and times through the text formatters and passes the characters to the
// caller's sink one byte at a time, in order.
void Emit(std::string_view text, ByteSink out) {
  for (char c : text) {
    out(static_cast<uint8_t>(c));
  }
}
}  // namespace

// Of f, only digitCount and keepZeros count here.
void NumberToPrinter(uint16_t value, const NumberFormat& f, ByteSink out) {
  Emit(DecimalField(value, PrinterPlaces(f)), out);
}

void DateToPrinter(const UnpackedDate& d, ByteSink out) { Emit(PrinterDateText(d), out); }

void TimeToPrinter(const UnpackedDate& d, ByteSink out) { Emit(TimeText(d), out); }

}  // namespace corv
