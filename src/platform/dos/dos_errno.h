// The one translation of host errors (errno) into DOS error numbers.
#pragma once

#include <string_view>

#include "platform/dos/dos_error.h"

namespace corv {

// What the failed host call was doing: a missing name is "file not found"
// for a file, "path not found" for a directory, and an I/O error is a read
// or a write fault depending on the direction.
enum class HostCall : uint8_t { FileName, DirectoryName, Read, Write, Other };

DosError DosErrorFromErrno(int error, HostCall call);

// The current errno, translated.
DosError LastDosError(HostCall call);

// A DOS error in the words the host's tools use for its usual cause
// ("Permission denied", "No such file or directory").
std::string_view DosErrorWords(DosError error);

}  // namespace corv
