// Operations on open handles, and the faults tests can inject into writes.
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/dos/dos_impl.h"

namespace corv {

// Each operation finds its channel in a table, where slot i belongs to handle kFirstHandle + i,
// and passes the work on to it. AddHandle takes ownership of a channel and puts it in the first
// empty slot or a new one; Close, Cancel and Abandon move it out again, so a number is reused and
// must not be kept after that. Reads, writes and closes also step the counters in `reached`, which
// the fault plan is compared with.
DosResult<Handle> Dos::Impl::AddHandle(std::unique_ptr<Channel> channel) {
  channel->WatchWaits(&waitCheck);
  for (size_t i = 0; i < handles.size(); ++i) {
    if (!handles[i]) {
      handles[i] = std::move(channel);
      return static_cast<Handle>(kFirstHandle + i);
    }
  }
  // With 250 slots taken the highest handle is 254. The channel is already owned here, so it is
  // closed before the error goes back.
  if (handles.size() >= kMaxHandles) {
    (void)channel->Close();
    return Fail(DosError::TooManyOpenFiles);
  }
  handles.push_back(std::move(channel));
  return static_cast<Handle>(kFirstHandle + handles.size() - 1);
}

// Gives null for a number outside the table and for an emptied slot alike. The table keeps
// ownership, so the pointer is good only until the handle is closed.
Channel* Dos::Impl::ChannelOf(Handle h) {
  if (h < kFirstHandle || static_cast<size_t>(h - kFirstHandle) >= handles.size()) {
    return nullptr;
  }
  return handles[h - kFirstHandle].get();
}

DosResult<uint64_t> Dos::Impl::AllowedBytes(const Channel& channel, uint64_t size) {
  // Counts from 1 and includes writes to devices, so a plan number of 0 matches no write. The hook
  // below runs before any fault is decided.
  const int n = ++reached.writes;
  if (faults.callBeforeWrite == n && faults.beforeWrite) {
    faults.beforeWrite();
  }
  if (faults.failWrite == n) {
    return Fail(DosError::WriteFault);
  }
  if (faults.shortenWrite == n) {
    size = std::min<uint64_t>(size, faults.shortenTo);
  }
  // With diskFullFrom at 3, writes 1 and 2 pass and every later one finds the disk full.
  const bool full = faults.diskFull || (faults.diskFullFrom != 0 && n >= faults.diskFullFrom);
  // A full disk stops files only, and overrides a shortened size. It is no error here: Dos::Write
  // returns 0, and the caller sees the short count.
  if (full && channel.IsFile()) {
    size = 0;
  }
  return size;
}

DosResult<std::span<const uint8_t>> Dos::Impl::ApplyFaults(const Channel& channel,
                                                           std::span<const uint8_t> bytes) {
  auto allowed = AllowedBytes(channel, bytes.size());
  CORV_RETURN_IF_FAILED(allowed);
  return bytes.first(static_cast<size_t>(*allowed));
}

DosResult<void> Dos::Impl::ApplyReadFaults(const Channel& channel) {
  // Unlike writes, reads from devices are not counted, so failRead numbers file reads alone.
  if (!channel.IsFile()) {
    return {};
  }
  if (Reach(&FaultCounts::reads, faults.failRead)) {
    return Fail(DosError::ReadFault);
  }
  return {};
}

DosResult<size_t> Dos::Read(Handle h, std::span<uint8_t> into) {
  Channel* channel = impl_->ChannelOf(h);
  if (channel == nullptr) {
    return Fail(DosError::InvalidHandle);
  }
  CORV_RETURN_IF_FAILED(impl_->ApplyReadFaults(*channel));
  return channel->Read(into);
}

std::optional<MappedWindow> Dos::MapForReading(Handle h, uint64_t offset, size_t length) {
  const Channel* channel = impl_->ChannelOf(h);
  // Mapped bytes would bypass the read counter, so a plan with a read fault gets no mapping and
  // the caller has to use Read.
  if (channel == nullptr || !channel->IsFile() || impl_->faults.failRead != 0) {
    return std::nullopt;
  }
  const int fd = channel->HostFd();
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    return std::nullopt;
  }
  return MappedWindow::Map(fd, offset, length, static_cast<uint64_t>(st.st_size));
}

DosResult<size_t> Dos::Write(Handle h, std::span<const uint8_t> bytes) {
  Channel* channel = impl_->ChannelOf(h);
  if (channel == nullptr) {
    return Fail(DosError::InvalidHandle);
  }
  auto allowed = impl_->ApplyFaults(*channel, bytes);
  CORV_RETURN_IF_FAILED(allowed);
  if (allowed->empty()) {
    // A write of nothing writes nothing (DOS would cut the file here; no
    // caller wants that).
    return 0;
  }
  return channel->Write(*allowed);
}

// An unknown handle gives 0, so ask for the cause before closing it.
int Dos::WriteCause(Handle h) {
  const Channel* channel = impl_->ChannelOf(h);
  return channel != nullptr ? channel->WriteCause() : 0;
}

DosResult<uint64_t> Dos::Seek(Handle h, int64_t offset, SeekFrom from) {
  Channel* channel = impl_->ChannelOf(h);
  if (channel == nullptr) {
    return Fail(DosError::InvalidHandle);
  }
  return channel->Seek(offset, from);
}

DosResult<void> Dos::Close(Handle h) {
  if (impl_->ChannelOf(h) == nullptr) {
    return Fail(DosError::InvalidHandle);
  }
  // The slot is empty before the close runs, so the handle is gone even when closing fails, and a
  // second Close gives InvalidHandle.
  std::unique_ptr<Channel> channel = std::move(impl_->handles[h - Impl::kFirstHandle]);
  auto closed = channel->Close();
  // The channel has really been closed by now; a planned fault only replaces its result.
  if (impl_->Reach(&FaultCounts::closes, impl_->faults.failClose)) {
    return Fail(DosError::WriteFault);
  }
  return closed;
}

DosResult<void> Dos::Cancel(Handle h) {
  if (impl_->ChannelOf(h) == nullptr) {
    return Fail(DosError::InvalidHandle);
  }
  std::unique_ptr<Channel> channel = std::move(impl_->handles[h - Impl::kFirstHandle]);
  return channel->Cancel();
}

void Dos::Abandon(Handle h) {
  if (impl_->ChannelOf(h) == nullptr) {
    return;
  }
  std::unique_ptr<Channel> channel = std::move(impl_->handles[h - Impl::kFirstHandle]);
  channel->Abandon();
}

bool Dos::TakesPdf(Handle h) {
  Channel* channel = impl_->ChannelOf(h);
  return channel != nullptr && channel->TakesPdf();
}

DosResult<FileStamp> Dos::GetFileTime(Handle h) {
  Channel* channel = impl_->ChannelOf(h);
  if (channel == nullptr) {
    return Fail(DosError::InvalidHandle);
  }
  return channel->GetStamp();
}

DosResult<void> Dos::SetFileTime(Handle h, FileStamp stamp) {
  Channel* channel = impl_->ChannelOf(h);
  if (channel == nullptr) {
    return Fail(DosError::InvalidHandle);
  }
  return channel->SetStamp(stamp);
}

// Goes straight to the channels, so these closes are not counted and their results are dropped.
// The emptied slots stay in the table for reuse.
void Dos::CloseAll() {
  for (auto& channel : impl_->handles) {
    if (channel) {
      (void)channel->Close();
      channel.reset();
    }
  }
}

// Returns the previous check so the caller can put it back. Channels hold the address of
// `waitCheck`, so open ones see the new check too.
Dos::WaitCheck Dos::SetWaitCheck(WaitCheck check) {
  return std::exchange(impl_->waitCheck, std::move(check));
}

}  // namespace corv
