// Following a viewed file.
#include "viewer/file_follow.h"

namespace corv {

bool FileFollow::Replaced() {
  const DosResult<EntryIdentity> named = dos_.IdentityOf(name_);
  const DosResult<EntryIdentity> reading = dos_.IdentityOf(text_.File());
  // A name that is gone for a moment (between a rotation's rename and the
  // new file) is no replacement yet.
  return named && reading && *named != *reading;
}

FollowChange FileFollow::Look() {
  if (Replaced()) {
    DosResult<DosFile> file = DosFile::Open(dos_, name_, OpenMode::Read);
    if (!file) {
      return FollowChange::None;
    }
    reopened_.reset();
    reopened_.emplace(std::move(*file));
    text_.Use(reopened_->handle());
    shownSize_ = text_.Size();
    return FollowChange::ReadAgain;
  }
  const uint64_t size = text_.Size();
  if (size == shownSize_) {
    return FollowChange::None;
  }
  const FollowChange change = size < shownSize_ ? FollowChange::ReadAgain : FollowChange::Grew;
  shownSize_ = size;
  return change;
}

}  // namespace corv
