// DOS services over the host file system: drives, 8.3 names, handles,
// devices, printer channels and the DOS clock. Every file, directory,
// drive, clock and device operation of the program goes through here.
// Paths are DOS paths in CP437 ("C:\LETTERS\A.TXT", "..\B", "PRN").
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/clock.h"
#include "platform/dos/dos_config.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/fault_plan.h"
#include "platform/dos/mapped_window.h"
#include "platform/printing/pdf_job_options.h"
#include "platform/printing/printer_reports.h"
#include "platform/text/utf8_text.h"
#include "platform/trash/trash_entries.h"

namespace corv {

class Host;

using Handle = uint16_t;

// Attribute bits.
inline constexpr uint8_t kAttrReadOnly = 0x01;
inline constexpr uint8_t kAttrHidden = 0x02;
inline constexpr uint8_t kAttrSystem = 0x04;
inline constexpr uint8_t kAttrDirectory = 0x10;
inline constexpr uint8_t kAttrArchive = 0x20;

enum class OpenMode : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };

// How much a directory search reports of each entry. Names and kinds is
// what a listing needs: the name and the directory, hidden and system
// bits, found from the directory alone for most entries; the date, the
// size and the read-only bit are then 0. Directory names is names and
// kinds with the entries left out that the directory itself says are
// not directories (a regular file, a device): what a listing's pass over
// the directories needs.
enum class FindDetail : uint8_t { Full, NamesAndKinds, DirectoryNames };
enum class SeekFrom : uint8_t { Start = 0, Current = 1, End = 2 };

// A file's last-write date and time, packed as DOS packs them.
struct FileStamp {
  uint16_t date = 0;  // bits 9-15 year - 1980, 5-8 month, 0-4 day
  uint16_t time = 0;  // bits 11-15 hour, 5-10 minute, 0-4 seconds / 2
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// What find first / find next return of one directory entry.
struct FindRecord {
  // The name field as DOS writes it over a blank-filled buffer: the 8.3
  // name in capitals ("README", "A.TXT", "MEETIN~1.TXT"), a NUL, then
  // blanks. A 12-character name fills bytes 0 to 11; byte 12 is then NUL.
  std::array<uint8_t, 13> name{};
  uint8_t attributes = 0;
  FileStamp stamp;
  uint64_t size = 0;
  std::string_view Name() const;  // up to the NUL
};

// Which host file or directory an entry is: two paths with the same device
// and inode name the same thing, whatever drive letter, link or mount
// leads to it.
struct EntryIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  friend bool operator==(const EntryIdentity&, const EntryIdentity&) = default;
};

// One version of a file: which file it is, its size and its last change
// to the nanosecond. A file replaced under its name, or written to, since
// the version was taken has another.
struct FileVersion {
  EntryIdentity identity;
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// What one CopyBetween moved: the bytes, and whether the source ended or
// the destination ran out of room (DOS's short write) before `upTo`.
struct Transfer {
  uint64_t bytes = 0;
  bool endOfSource = false;
  bool destinationFull = false;
};

// An entry named by its host name (the bytes of the host file name, as the
// directory holds them) in a DOS directory, rather than by a DOS name: how
// a copy, a move and the trash can name their destination, so that it
// keeps the source's own name ("Meeting notes.txt", not "MEETIN~1.TXT").
// The existing entry it names is the one of exactly that host name; for a
// host name that is a valid 8.3 name, also one of the same name in another
// case (to DOS the same file). Another file whose alias happens to be the
// same is never it.
struct HostEntryName {
  std::string directory;  // a DOS path of a directory ("D:\", "C:\LETTERS")
  std::string hostName;
};

struct DosVersion {
  uint8_t major = 6, minor = 22;
};

class PrinterService;
struct PrinterChoices;
struct OneOffOptions;

class Dos {
 public:
  Dos(DosConfig config, Host& host);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // --- drives and directories ---
  // 0 = A. Makes the drive current when it is mapped; returns the number of
  // drives (the highest mapped letter, at least 5).
  uint8_t SelectDrive(uint8_t drive);
  uint8_t CurrentDrive() const;  // 0 = A
  // The current directory of a drive (0 = current, 1 = A) without drive
  // letter and leading backslash, in capitals ("" at the root).
  DosResult<std::string> CurrentDirectory(uint8_t drive = 0) const;
  DosResult<void> ChangeDirectory(std::string_view path);
  DosResult<void> MakeDirectory(std::string_view path);
  DosResult<void> RemoveDirectory(std::string_view path);
  // Free bytes on a drive (0 = current, 1 = A); InvalidDrive when unmapped.
  DosResult<uint64_t> FreeSpace(uint8_t drive = 0);

  // --- files and devices ---
  // Names are looked up in every path component by 8.3 name, alias or host
  // name, in any case. Devices (PRN, LPT1-3, COM1-4, AUX, NUL, any case,
  // any extension) are found in every directory. Directories and system
  // entries are never opened (AccessDenied), nor are read-only files for
  // writing. A printer channel that is not connected, a CUPS scheduler
  // that cannot be reached, a stopped or refusing queue: NotReady; a CUPS
  // queue that does not exist: FileNotFound.
  DosResult<Handle> Open(std::string_view path, OpenMode mode);
  // Creates or truncates; a name that exists in another case is the same file.
  DosResult<Handle> Create(std::string_view path, uint8_t attributes = 0);
  DosResult<size_t> Read(Handle h, std::span<uint8_t> into);
  // Fewer bytes than asked when the disk is full. A CUPS job is created
  // with the first byte written; WriteFault when it cannot be.
  DosResult<size_t> Write(Handle h, std::span<const uint8_t> bytes);
  // The host error (errno) behind the handle's last failed or short write
  // ("No space left on device", "Broken pipe"); 0 when none is known.
  int WriteCause(Handle h);
  DosResult<uint64_t> Seek(Handle h, int64_t offset, SeekFrom from);
  // Up to `length` bytes of an open file from `offset`, read in place
  // (mapped_window.h), as far as the file reaches now; nothing where the
  // handle is no file on a drive, reads are to fail (Faults), or the host
  // does not map it: then Read serves.
  std::optional<MappedWindow> MapForReading(Handle h, uint64_t offset, size_t length);
  // Hands a print job over and waits (a few seconds at most) for its end:
  // WriteFault for a job that failed or was aborted, NotReady for one held
  // by a stopped printer (it is cancelled). The handle is closed either way.
  DosResult<void> Close(Handle h);
  // Closes a handle whose output was given up, without finishing it: a
  // print job is cancelled, a PDF file channel's document removed, and a
  // file (a printer's file, a named device) cut back to the size it had
  // before the handle first wrote to it.
  void Abandon(Handle h);
  // Closes a handle whose job the user stopped: a print job is cancelled
  // (TakeSentJob then names it as cancelled), a PDF file channel's
  // document removed; a file or device keeps what it was sent and closes
  // as Close does, with its result.
  DosResult<void> Cancel(Handle h);
  // Copies up to `upTo` bytes from the position of `from` to that of `to`,
  // by the host's own in-kernel copy where both are files on drives (as the
  // host's copy command does), otherwise through a buffer. A failed read of
  // the source is an error, never data.
  DosResult<Transfer> CopyBetween(Handle from, Handle to, uint64_t upTo);
  // Gives a new copy the source's permission bits as the host's copy
  // command does (less the process's umask), always writable by its owner.
  DosResult<void> CopyPermissions(Handle from, Handle to);
  // Gives a copy the source's modification time exactly, as the host's
  // copy command keeps it (a DOS stamp holds only even seconds). Fails
  // where either handle is no host file; SetFileTime serves there.
  DosResult<void> CopyModificationTime(Handle from, Handle to);
  // Of what an open handle reads or writes: a file, a printer channel's
  // file or device node; InvalidFunction for NUL and a CUPS job.
  DosResult<EntryIdentity> IdentityOf(Handle h);
  // Of a file or a directory ("C:\LETTERS", "C:\LETTERS\A.TXT", "A.TXT").
  DosResult<EntryIdentity> IdentityOf(std::string_view path);
  // Whether the handle's channel takes the job as one PDF document (the
  // rendered pages) rather than as the printer's bytes.
  bool TakesPdf(Handle h);
  DosResult<FileStamp> GetFileTime(Handle h);
  DosResult<void> SetFileTime(Handle h, FileStamp stamp);
  // A device name gives 0 (a plain device); "." and ".." are directories.
  DosResult<uint8_t> GetAttributes(std::string_view path);
  DosResult<void> Delete(std::string_view path);
  // Also into another directory of the same drive; NotSameDevice across drives.
  DosResult<void> Rename(std::string_view from, std::string_view to);
  // Search in the directory of `pattern` ("*.*", "\DOCS\*.TXT", "A?C.*").
  // `searchAttributes` 0 finds ordinary files; with kAttrDirectory also
  // directories (with kAttrHidden/kAttrSystem those too). NoMoreFiles ends.
  DosResult<FindRecord> FindFirst(std::string_view pattern, uint8_t searchAttributes,
                                  FindDetail detail = FindDetail::Full);
  DosResult<FindRecord> FindNext();

  // --- entries by host name (see HostEntryName; dos_entries.cpp) ---
  // The host name of the entry a DOS path names ("MEETIN~1.TXT" gives
  // "Meeting notes.txt"); FileNotFound when it names none, a device or a
  // directory itself ("C:\", "..").
  DosResult<std::string> HostNameOf(std::string_view path);
  // As their DOS-path forms, with the last name given by its host name: a
  // new entry gets exactly that host name. Devices are never looked for.
  DosResult<uint8_t> GetAttributes(const HostEntryName& name);
  DosResult<Handle> Create(const HostEntryName& name, uint8_t attributes = 0);
  DosResult<void> Delete(const HostEntryName& name);
  DosResult<void> Rename(std::string_view from, const HostEntryName& to);
  // As Rename, but a file that `to` stands for is replaced by the source in
  // one step (a move answered "Overwrite? Y"): until then it is whole, and a
  // rename that fails leaves it as it was. A directory there is not replaced.
  DosResult<void> RenameOver(std::string_view from, const HostEntryName& to);
  DosResult<EntryIdentity> IdentityOf(const HostEntryName& name);
  // The names of the existing entry a host name stands for: itself, or the
  // same 8.3 name in other capitals ("UPPER.TXT" for "upper.txt"), which a
  // copy or move under that host name would replace. FileNotFound for none.
  struct EntryNames {
    std::string hostName, dosName;
  };
  DosResult<EntryNames> NamesOf(const HostEntryName& name);
  // The version of an open file, or of the file a host name names now.
  DosResult<FileVersion> VersionOf(Handle h);
  DosResult<FileVersion> VersionOf(const HostEntryName& name);

  // --- the trash can: the desktop trash (trash_can.cpp, trash_restore.cpp) ---
  // The DOS form of the home trash's can, its files/
  // ("C:\LOCAL~1\SHARE\TRASH\FILES"); nullopt when the run has no trash.
  std::optional<std::string> TrashCanPath() const;
  // Its host path (made or not yet); empty when the run has no trash.
  std::filesystem::path TrashCanHostPath() const;
  // Whether a DOS directory is a can (the home trash's files/ or that of a
  // file system's own trash), by whatever route it is named.
  bool IsTrashCan(std::string_view dosDirectory);
  // Makes the home trash (files/ and info/, the user's alone) where it is
  // missing. AccessDenied when something else stands in its place.
  DosResult<void> PrepareTrash();
  // The can that entries of the DOS directory `dosDirectory` go into, made
  // ready: on the home's file system the home trash's; on another, that
  // file system's own trash ($topdir/.Trash/$uid when an administrator made
  // $topdir/.Trash, sticky and no link; else $topdir/.Trash-$uid, made
  // 0700), where it can be made and a drive reaches it; else the home
  // trash's, which such an entry then reaches by a copy. Its DOS form.
  DosResult<std::string> PrepareTrashFor(std::string_view dosDirectory);
  // Before an entry goes into the can `canDirectory` (the home trash's when
  // empty): writes its record (its path, percent-encoded: absolute in the
  // home trash, from the top directory in a file system's own; and the
  // deletion date) into that trash's info/ under a name that neither files/
  // nor info/ holds yet (made exclusively, so two programs never take the
  // same one), and returns where in the can the entry goes under that name.
  // An entry already in a can is refused (AccessDenied).
  DosResult<HostEntryName> ReserveTrashEntry(std::string_view source, std::string_view canDirectory = {});
  // Removes the record of a reservation whose entry did not get in.
  void CancelTrashEntry(const HostEntryName& entry);
  // Takes back an entry copied into the can under `entry`, with its record
  // (trash_trouble.cpp): a move whose source could not be removed.
  void TakeBackTrashEntry(const HostEntryName& entry);
  // What keeps the trash from taking entries now, as "PATH: cause" in the
  // host's words ("…/Trash/files: Not a directory"); empty when nothing
  // is found wrong.
  std::string TrashTrouble() const;
  // Deleting, removing or renaming an entry of a can out of it removes its
  // record; a rename inside the can takes the record along.
  // Every entry of every trash the user has (the home trash, each mounted
  // file system's own, and those this run used), newest first.
  std::vector<TrashEntry> TrashEntries();
  // Puts an entry back where its record says it was, making the folders
  // that are missing on the way. A file there already: FileExists, unless
  // `replace`, when the entry replaces it in one step (a directory there is
  // never replaced: AccessDenied); until that step it is whole. The record
  // goes once the entry is back. A file that the rename cannot take to
  // another file system is copied there (under a hidden name until whole)
  // and leaves the trash after. An entry without its record or its file,
  // or a record whose path is not a plain absolute one: FileNotFound.
  DosResult<void> RestoreTrashEntry(const TrashEntry& entry, bool replace);
  // Deletes an entry for good: its file (a directory with all it holds)
  // and its record, whichever of them is there.
  DosResult<void> DeleteTrashEntry(const TrashEntry& entry);

 private:
  // A file copied to `to` through a new file beside it that takes the name
  // once whole (or, where the name is free, only while it still is).
  DosResult<void> CopyBack(const std::filesystem::path& from, const std::filesystem::path& to);

 public:

  // --- replacing a file's whole content in one step (replace_file.cpp) ---
  // The settings file is saved this way: the new content goes into a file
  // of its own beside the file's final target (symbolic links are followed,
  // so a link keeps pointing at the saved file), created exclusively without
  // following links, with the target's mode and owner; Commit renames it
  // over the target, Abandon removes it. A target that exists but is not a
  // regular file, is write-protected or cannot be read is refused
  // (AccessDenied) and stays as it was. When the owner cannot be kept the
  // target itself is written (`inPlace`).
  // The new file's name is a hidden one, so a run ended by force leaves
  // only a hidden file behind, never a partial one under the target's name.
  // A target that did not exist when the replacement began is taken only
  // while its name is still free.
  struct Replacement {
    Handle handle = 0;
    std::filesystem::path temporary, target;
    bool inPlace = false;
    bool replacesFile = false;  // the target existed when it began
    bool durable = true;        // the content is synced to the disk before the rename
  };
  DosResult<Replacement> BeginReplacement(std::string_view path);
  // The same for an entry named by its host name: the entry of that host
  // name (or the same 8.3 name in other capitals), else a new one of it.
  DosResult<Replacement> BeginReplacement(const HostEntryName& name);
  // The same for a host path as a shell names it: that exact name, never
  // another entry of the same letters or its 8.3 alias.
  DosResult<Replacement> BeginHostReplacement(const std::filesystem::path& host);
  DosResult<void> CommitReplacement(const Replacement& r);  // closes the handle
  void AbandonReplacement(const Replacement& r);            // closes the handle

  // --- printers (dos_printers.cpp) ---
  // The CUPS destinations and their jobs.
  PrinterService& Printers();
  // The user's printer choices (printer_choices.h): read at start, changed
  // by the printers screen, written at the exit.
  PrinterChoices& PrinterSetup();
  // Connects every port that CORVLPTn did not set to the printer the
  // choices give it.
  void UsePrinterChoices();
  // Connects port `port` (0 = LPT1) as the choices say, whatever CORVLPTn
  // said: the user chose it in the program.
  void ConnectPort(int port);
  const PrinterChannel& PortChannel(int port) const;
  // Whether a job on the device `path` names would go to a channel that
  // takes PDF (PrinterTakesPdf), asked without opening it for a job; a
  // file takes the printer's bytes.
  bool DeviceTakesPdf(std::string_view path);
  bool PortSetByEnvironment(int port) const;
  // Names the print job of a printer channel (the printed file's own
  // name); nothing for other handles.
  void NameJob(Handle h, std::string_view title);
  // Job options of this run only (`-o` on the command line), over the kept
  // ones of every CUPS job; never written.
  void UseOneOffOptions(const OneOffOptions& options);
  // Why the last printer channel opened, written or closed failed.
  const PrinterTrouble& LastPrinterTrouble() const;
  // What the last CUPS channel's open left out of its job (kept choices the
  // printer no longer offers), a line each.
  const std::vector<std::string>& PrinterNotes() const;
  // The CUPS job the last print job became, once; nothing after.
  std::optional<SentJob> TakeSentJob();

  // --- clock and version ---
  DosDate GetDate();
  DosTime GetTime();
  DosVersion Version() const { return DosVersion{}; }

  // --- mapping to the host ---
  // The DOS form ("C:\CORV") of a host directory, through the drive map.
  std::optional<std::string> DosPathOf(const std::filesystem::path& hostPath) const;
  // The host path a DOS path names now (for messages and tests).
  std::optional<std::filesystem::path> HostPathOf(std::string_view dosPath) const;
  Paper PaperSize() const;
  // The paper of the pages a handle's job is drawn on: the printer's paper
  // option where one was chosen for it, else PaperSize().
  Paper PaperSize(Handle h);
  // The borders the printer behind a handle cannot print on, for `paper`,
  // where it reports them (a printer asked through CUPS); none otherwise.
  std::optional<SheetMargins> PrinterMargins(Handle h, Paper paper);
  FaultPlan& Faults();
  // The fault points reached since Faults() was last called.
  FaultCounts FaultPointsReached() const;
  // How the user wants file text read (CORVENCODING).
  EncodingChoice TextEncodingChoice() const;
  // Closes every open handle (files, devices, print jobs).
  void CloseAll();

  // What a device that stops taking bytes (a write to a device node or a
  // fifo) and a print job's close (which waits for the job's end) ask
  // while they wait, every few milliseconds: true ends the wait at once, as
  // its time-out would (the write reports what got through, else
  // NotReady; the close reports the job as handed over). Without a check
  // they wait their whole time.
  using WaitCheck = std::function<bool()>;
  // Sets the check (an empty one for none) and returns the one it replaces.
  WaitCheck SetWaitCheck(WaitCheck check);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace corv
