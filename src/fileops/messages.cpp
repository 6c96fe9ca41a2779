// The message boxes and questions of copy, move and delete.
#include "fileops/messages.h"

#include "screen/mouse_pace.h"
#include "browser/status_line.h"
#include "fileops/fileops_layout.h"
#include "platform/dos/dos_errno.h"
#include "screen/screen_keeper.h"

namespace corv::fileops {
namespace {

// A framed box cleared in `attr` with one text in it, kept open while the
// object lives.
class MessageBox {
 public:
  // `keep_` is built before this body runs, so the keeper exists before the window opens, and it
  // is destroyed only after the destructor's body has closed the window. If the window cannot be
  // opened, `open_` stays false: nothing is drawn or closed, and the caller still goes on to its
  // wait or question.
  MessageBox(Toolkit& tk, Rect box, Attr attr, int row, int col, std::string_view text)
      : tk_(tk), keep_(tk) {
    open_ = tk.OpenWindow(box, attr);
    if (open_) {
      tk.DrawFrame();
      WriteIn(tk, row, col, attr, text);
    }
  }
  ~MessageBox() {
    if (open_) {
      tk_.CloseWindow();
    }
  }
  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;

 private:
  Toolkit& tk_;
  ScreenKeeper keep_;
  bool open_ = false;
};

// Only `ch` is tested, so a key without a character takes the wait for released buttons too, not
// just a click.
void WaitKeyOrButton(Toolkit& tk) {
  if (tk.WaitKeyOrClick().ch == 0) {
    tk.WaitButtonsReleased();
  }
}

// `text` and after it, where the box's row has room, the file it is about
// (`shownPath`, as the screen shows it), cut from the left to fit.
std::string WithPath(std::string_view text, int col, std::string_view shownPath) {
  std::string line(text);
  // `used` is the column where the path would start. With a text of 20 characters at column 4 and
  // a gap of 2 it would be 26, and a last column of 77 would leave 52 cells. The test adds instead
  // of subtracting, so the unsigned subtraction below cannot wrap.
  const size_t used = static_cast<size_t>(col) + line.size() + kNameGap.size();
  if (shownPath.empty() || used + kLeastNameRoom > kNameLastCol + 1) {
    return line;
  }
  line += kNameGap;
  line += FitPath(shownPath, kNameLastCol + 1 - used);
  return line;
}

void ShowInWriteErrorWindow(Toolkit& tk, std::string_view text, std::string_view shownPath = {}) {
  MessageBox box(tk, kWriteErrorBox, tk.settings().HIGHLITE(), kWriteErrorRow, kWriteErrorCol,
                 WithPath(text, kWriteErrorCol, shownPath));
  WaitKeyOrButton(tk);
}

}  // namespace

Answer WaitForAnswer(Toolkit& tk, uint8_t yes, uint8_t no) {
  for (;;) {
    const Key key = tk.WaitKeyOrClick();
    if (key.ch == 0 && key.scan == 0) {
      // Read before the wait for release, so the answer depends on the click itself and not on
      // what the wait leaves behind.
      const bool right = tk.rightButton != 0;
      tk.WaitButtonsReleased();
      if (right) {
        return Answer::Escape;
      }
      continue;
    }
    // Only the typed character is raised to upper case; `yes` and `no` are compared as given, so a
    // lower-case argument would never match.
    const uint8_t ch = UpperCase(key.ch);
    if (ch == keys::kEsc.ch) {
      return Answer::Escape;
    }
    if (ch == yes) {
      return Answer::Yes;
    }
    if (ch == no) {
      return Answer::No;
    }
  }
}

Answer AskOverwrite(Toolkit& tk) {
  MessageBox box(tk, kOverwriteBox, tk.settings().HIGHLITE(), kOverwriteRow, kOverwriteCol,
                 kOverwritePrompt);
  return WaitForAnswer(tk, 'Y', 'N');
}

Answer AskOverwrite(Toolkit& tk, Dos& dos, const HostEntryName& destination) {
  const auto there = dos.NamesOf(destination);
  // Without a name for the file there, or when it bears exactly the destination's host name, the
  // plain question is enough.
  if (!there || there->hostName == destination.hostName) {
    return AskOverwrite(tk);
  }
  std::string path = destination.directory;
  // A directory such as "D:\" already ends in the separator and gets no second one; an empty one
  // gets none, so the name is not turned into a root path.
  if (!path.empty() && path.back() != '\\') {
    path += '\\';
  }
  path += there->dosName;
  std::string text(kOverwritePrompt);
  text += kOverwriteNameGap;
  text += FitPath(path, kOverwriteNameWidth);
  MessageBox box(tk, kOverwriteBox, tk.settings().HIGHLITE(), kOverwriteRow, kOverwriteCol, text);
  return WaitForAnswer(tk, 'Y', 'N');
}

bool AskNextFile(Toolkit& tk, DosError error, std::string_view shownPath) {
  const Attr attr = tk.settings().HIGHLITE();
  // Every error but FileNotFound is worded as a path that was not found.
  std::string text(error == DosError::FileNotFound ? kCantFindFile : kPathNotFound);
  text += kNextOrQuit;
  MessageBox box(tk, kNotFoundBox, attr, kNotFoundRow, kNotFoundCol, WithPath(text, kNotFoundCol, shownPath));
  // 'N' for Next takes the place of yes here, so Q, Esc and the right button all come out as
  // false.
  return WaitForAnswer(tk, 'N', 'Q') == Answer::Yes;
}

void ShowWriteError(Toolkit& tk, DosError error, std::string_view shownPath) {
  ShowInWriteErrorWindow(tk, error == DosError::AccessDenied ? kWriteProtect : kWriteError, shownPath);
}

void ShowTrashError(Toolkit& tk, Dos& dos, DosError error, std::string_view source) {
  // The trash's own account wins over the error's words. Whichever is used goes in as the path of
  // ShowWriteError, so it is cut to fit like one, or left out where the row has too little room.
  std::string cause = dos.TrashTrouble();
  if (cause.empty()) {
    cause = source.empty() ? std::string(DosErrorWords(error))
                           : std::string(source) + ": " + std::string(DosErrorWords(error));
  }
  ShowWriteError(tk, error, cause);
}

void ShowSourceChanged(Toolkit& tk) { ShowInWriteErrorWindow(tk, kSourceChanged); }

void ShowSourceKept(Toolkit& tk) { ShowInWriteErrorWindow(tk, kSourceKept); }

void ShowNoRoom(Toolkit& tk, CopyMode mode) {
  // No key is awaited: the box closes when the pause ends.
  MessageBox box(tk, kNoRoomBox, tk.settings().HIGHLITE(), kNoRoomRow, kNoRoomCol,
                 mode == CopyMode::Copy ? kNoRoomCopy : kNoRoomMove);
  tk.Beep(BeepKind::Error);
  tk.Delay(kMessagePause);
}

void ShowSameFile(Toolkit& tk) {
  ScreenKeeper keep(tk);
  WriteIn(tk, kStatusTextRow, kStatusTextCol, tk.settings().HIGHLITE(), kSameFile);
  tk.Beep(BeepKind::Error);
  tk.Delay(kMessagePause);
}

}  // namespace corv::fileops

namespace corv {

// Unlike ShowNoRoom, this box stays until a key or a button is pressed.
void ShowDiskFull(Toolkit& tk) {
  using namespace fileops;
  fileops::MessageBox box(tk, kDiskFullBox, tk.settings().HIGHLITE(), kDiskFullRow, kDiskFullCol,
                          kDiskFull);
  tk.Beep(BeepKind::Error);
  MousePace(tk);
  WaitKeyOrButton(tk);
}

}  // namespace corv
