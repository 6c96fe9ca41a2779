// Following a viewed file as it grows (F): each look tells whether the file
// grew since the last one, or was cut shorter or replaced by another file
// under its name (a log rotated), in which case the source reads the file
// that has the name now, from its start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos_file.h"
#include "viewer/file_text_source.h"

namespace corv {

enum class FollowChange : uint8_t { None, Grew, ReadAgain };

// What the viewer's F asks of its text; a text that cannot grow has none.
class TextFollow {
 public:
  virtual ~TextFollow() = default;
  // Starts following: the text's size now is where the next look compares.
  virtual void Start() = 0;
  virtual FollowChange Look() = 0;
};

class FileFollow : public TextFollow {
 public:
  FileFollow(Dos& dos, std::string_view name, FileTextSource& text)
      : dos_(dos), name_(name), text_(text) {}

  void Start() override { shownSize_ = text_.Size(); }
  FollowChange Look() override;

 private:
  // Whether the name now opens another file than the one being read.
  bool Replaced();

  Dos& dos_;
  std::string name_;
  FileTextSource& text_;
  uint64_t shownSize_ = 0;
  std::optional<DosFile> reopened_;  // the file under the name, once replaced
};

}  // namespace corv
