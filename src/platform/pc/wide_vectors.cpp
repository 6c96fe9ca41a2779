// Asking the processor for its wide vectors.
#include "platform/pc/wide_vectors.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
// The C library asked the processor at the start already and keeps the
// answers; every cpuid costs a virtual machine microseconds. The header is
// C, so the build of the fuzz targets (clang) asks the processor itself.
#if !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define CORV_FEATURES_OF_THE_C_LIBRARY 1
#endif
#endif

namespace corv {

bool HasWideVectors() {
#if defined(CORV_FEATURES_OF_THE_C_LIBRARY)
  // "Active": the processor has it and the system saves its registers.
  return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(POPCNT) && CPU_FEATURE_ACTIVE(BMI1) &&
         CPU_FEATURE_ACTIVE(BMI2);
#elif defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0 ||
      (c & bit_POPCNT) == 0) {
    return false;
  }
  unsigned saved = 0, savedHigh = 0;
  __asm__("xgetbv" : "=a"(saved), "=d"(savedHigh) : "c"(0));
  constexpr unsigned kWideStateSaved = 0x6;  // the SSE and AVX register states
  if ((saved & kWideStateSaved) != kWideStateSaved) {
    return false;
  }
  return __get_cpuid_count(7, 0, &a, &b, &c, &d) != 0 && (b & bit_AVX2) != 0 &&
         (b & bit_BMI) != 0 && (b & bit_BMI2) != 0;
#else
  return false;
#endif
}

}  // namespace corv
