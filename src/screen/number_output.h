// Where the number formatters write: the DOS output service a number goes
// to (NumberFormat::outputService), and the printer-side writers that put
// the texts of number_format.h into a ByteSink.
#pragma once

#include <cstdint>

#include "screen/byte_sink.h"
#include "screen/number_format.h"

namespace corv {

inline constexpr uint8_t kDisplayOutput = 2;
inline constexpr uint8_t kPrinterOutput = 9;

void NumberToPrinter(uint16_t value, const NumberFormat& f, ByteSink out);
void DateToPrinter(const UnpackedDate& d, ByteSink out);
void TimeToPrinter(const UnpackedDate& d, ByteSink out);

}  // namespace corv
