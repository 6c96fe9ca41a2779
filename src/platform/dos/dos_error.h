// DOS error numbers: the one error channel of every file, directory, drive
// and device operation.
#pragma once

#include <cstdint>
#include <expected>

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

template <class T>
using DosResult = std::expected<T, DosError>;

inline std::unexpected<DosError> Fail(DosError e) { return std::unexpected<DosError>(e); }

}  // namespace corv
