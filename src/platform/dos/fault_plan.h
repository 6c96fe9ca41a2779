// Faults a test makes the DOS layer meet (Dos::Faults), and the points an
// operation passed where one could be met (Dos::FaultPointsReached).
#pragma once

#include <cstddef>
#include <functional>

namespace corv {

// Fault injection for tests. Counts are 1-based over the writes to files
// and devices made after the plan was set (each call of Dos::Faults()
// starts the count again); 0 means never. A CopyBetween counts as one read
// and one write.
struct FaultPlan {
  int failRead = 0;          // the Nth read of a file fails with ReadFault
  int failWrite = 0;         // the Nth write fails with WriteFault
  int shortenWrite = 0;      // the Nth write writes only `shortenTo` bytes
  size_t shortenTo = 0;
  bool refuseOpen = false;   // every open fails with AccessDenied
  bool refuseCreate = false; // every create fails with AccessDenied
  bool diskFull = false;     // every write to a file writes 0 bytes
  // The Nth operation of its kind fails, counted as FaultCounts counts them.
  int failOpen = 0;           // AccessDenied
  int failClose = 0;          // WriteFault, the handle closed all the same
  int failRename = 0;         // AccessDenied, nothing renamed
  int failDelete = 0;         // AccessDenied, nothing removed
  int failMakeDirectory = 0;  // AccessDenied, nothing made
  int diskFullFrom = 0;       // from the Nth write on, writes to files write 0 bytes
  // Runs just before the Nth write (a test's cancel of a print job from
  // outside, at exactly that point of the job).
  int callBeforeWrite = 0;
  std::function<void()> beforeWrite = nullptr;
};

// The operations that can take a fault, counted since the plan was last
// asked for: a test runs an operation once to learn which points it
// reaches, then once with a fault at each of them.
struct FaultCounts {
  int opens = 0;            // opens and creates of files and devices, replacements begun
  int reads = 0;            // reads of files
  int writes = 0;           // writes to files and devices
  int closes = 0;
  int renames = 0;          // a replacement's commit included
  int deletes = 0;          // files deleted, directories removed
  int makeDirectories = 0;
  friend bool operator==(const FaultCounts&, const FaultCounts&) = default;
};

}  // namespace corv
