// Whether the processor running the program has the wide (256-bit)
// vector registers' integer instructions, with the bit-counting and
// bit-finding instructions every such processor has, and the system saves
// those registers: a loop built for them (with the target attribute
// CORV_WIDE_TARGET) is chosen by this at run time over its baseline build.
#pragma once

// What a loop built for the wide vectors may use (an attribute takes a
// literal, hence a macro).
#define CORV_WIDE_TARGET "avx2,popcnt,bmi,bmi2"

namespace corv {

// Asked of the processor itself (cpuid, and xgetbv for the saved register
// state); cheap enough for a loop to ask once, at its first use.
bool HasWideVectors();

}  // namespace corv
