// errno to DOS error numbers, for every host call of the DOS layer.
#include "platform/dos/dos_errno.h"

#include <cerrno>

namespace corv {

// One switch turns an errno value into a DOS error number, and `call` matters only where the same
// errno has several meanings: a missing name, a full disk, an I/O error. LastDosError feeds it the
// current errno, so it must run before anything else that may set errno. DosErrorWords then maps
// the DOS number to text, which loses detail, since several numbers share one phrase. Values
// without a case end as GeneralFailure.
DosError DosErrorFromErrno(int error, HostCall call) {
  switch (error) {
    case ENOENT:
      return call == HostCall::FileName ? DosError::FileNotFound : DosError::PathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return call == HostCall::FileName ? DosError::FileNotFound : DosError::PathNotFound;
    // A read-only file system is the write-protected disk of DOS; callers
    // report it the way DOS programs do, as access denied.
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case ENOTEMPTY:
    case EISDIR:
    case EBUSY:
    case EINVAL:
      return DosError::AccessDenied;
    case ETXTBSY:
      return DosError::SharingViolation;
    case EMFILE:
    case ENFILE:
      return DosError::TooManyOpenFiles;
    case ENOMEM:
      return DosError::InsufficientMemory;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      // Only a write reports a full disk as such: ENOSPC while creating a file comes out as
      // AccessDenied.
      return call == HostCall::Write ? DosError::HandleDiskFull : DosError::AccessDenied;
    case EXDEV:
      return DosError::NotSameDevice;
    case EBADF:
      return DosError::InvalidHandle;
    case ENXIO:
    case ENODEV:
    case EAGAIN:
    case ETIMEDOUT:
      return DosError::NotReady;
    case EIO:
      if (call == HostCall::Read) {
        return DosError::ReadFault;
      }
      return call == HostCall::Write ? DosError::WriteFault : DosError::GeneralFailure;
    default:
      return DosError::GeneralFailure;
  }
}

DosError LastDosError(HostCall call) { return DosErrorFromErrno(errno, call); }

// The words follow the DOS number, not the first errno: EROFS became AccessDenied and reads
// "Permission denied", while EBADF became InvalidHandle and falls to the default. The views point
// at literals, so they stay valid.
std::string_view DosErrorWords(DosError error) {
  switch (error) {
    case DosError::FileNotFound:
    case DosError::PathNotFound: return "No such file or directory";
    case DosError::AccessDenied:
    case DosError::WriteProtect: return "Permission denied";
    case DosError::TooManyOpenFiles: return "Too many open files";
    case DosError::InsufficientMemory: return "Cannot allocate memory";
    case DosError::NotSameDevice: return "Invalid cross-device link";
    case DosError::HandleDiskFull: return "No space left on device";
    case DosError::NotReady: return "No such device or address";
    case DosError::SharingViolation: return "Text file busy";
    case DosError::FileExists: return "File exists";
    default: return "Input/output error";
  }
}

}  // namespace corv
