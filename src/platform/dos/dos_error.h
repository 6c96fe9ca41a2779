// DOS error numbers: the one error channel of every file, directory, drive
// and device operation.
#pragma once

#include <cstdint>
#include <expected>
#include <utility>

namespace corv {

enum class DosError : uint16_t {
  InvalidFunction = 1,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  InsufficientMemory = 8,
  InvalidAccess = 12,
  InvalidDrive = 15,
  CurrentDirectory = 16,  // removing the current directory
  NotSameDevice = 17,     // rename across drives
  NoMoreFiles = 18,
  WriteProtect = 19,
  NotReady = 21,
  WriteFault = 29,
  ReadFault = 30,
  GeneralFailure = 31,
  SharingViolation = 32,
  HandleDiskFull = 39,
  FileExists = 80,
  CannotMake = 82,
};

// A result of the DOS layer: the value, or the DOS error number. It is
// std::expected in all but one thing: a call that drops it is a warning, so
// an error cannot be lost by forgetting to look.
template <class T>
class [[nodiscard]] DosResult : public std::expected<T, DosError> {
 public:
  using std::expected<T, DosError>::expected;
};

inline std::unexpected<DosError> Fail(DosError e) { return std::unexpected<DosError>(e); }

// Leaves the function with the error of `result` (a std::expected, or an
// expression that gives one) when it holds an error; the function returns
// a std::expected of the same error type.
//
//   CORV_RETURN_IF_FAILED(dos.Seek(handle, 0, SeekFrom::Start));
//   const DosResult<size_t> got = dos.Read(handle, buffer);
//   CORV_RETURN_IF_FAILED(got);  // then *got
#define CORV_RETURN_IF_FAILED(result)                        \
  do {                                                       \
    if (auto&& corv_result_ = (result); !corv_result_) {     \
      return std::unexpected(std::move(corv_result_).error()); \
    }                                                        \
  } while (false)

// The value of `result` (a std::expected, or an expression that gives one),
// or else leaves the function with its error as CORV_RETURN_IF_FAILED does:
// one statement where a call's value is wanted.
//
//   const size_t got = CORV_TRY(dos.Read(handle, buffer));
#define CORV_TRY(result)                                      \
  ({                                                          \
    auto&& corv_try_ = (result);                              \
    if (!corv_try_) {                                         \
      return std::unexpected(std::move(corv_try_).error());   \
    }                                                         \
    std::move(corv_try_).value();                             \
  })

}  // namespace corv
