// The page view: the print engine's pages of a file (print/job/page_text.h)
// handed to the viewer as a text, with the page keys.
#include "shell/page_view.h"

#include <string>
#include <string_view>

#include "browser/file_list_loop.h"
#include "platform/pc/busy_poll_scope.h"
#include "print/job/page_text.h"
#include "print/job/parse_number.h"
#include "print/job/printer_device.h"
#include "screen/entry_buffer.h"
#include "screen/large_screen.h"
#include "screen/screen_keeper.h"
#include "shell/print_paths.h"
#include "shell/program.h"
#include "viewer/text_source.h"
#include "viewer/text_view.h"
#include "viewer/viewer.h"

namespace corv {
namespace {

constexpr std::string_view kKeyLineWord = "PAGES";
constexpr std::string_view kGoToPage = "Go to page: ";
constexpr int kGoToCol = 1;
constexpr uint8_t kPageDigits = kNumberDigitsMax;

std::string PageLabel(uint32_t number) { return "page " + std::to_string(number); }

// The formatted pages as the viewer reads a text.
class PagesAsText : public TextSource {
 public:
  explicit PagesAsText(PageText& pages) : pages_(pages) {}
  TextEncoding Encoding() const override { return TextEncoding::Cp437; }
  uint64_t Size() override { return pages_.SizeKnown(); }
  size_t ReadAt(uint64_t offset, std::span<uint8_t> into) override {
    return pages_.Read(offset, into);
  }
  std::string RuleAt(uint64_t lineStart) override {
    const std::optional<size_t> page = pages_.RuleAt(lineStart);
    return page ? PageLabel(Number(*page)) : std::string();
  }
  // Pages a channel draws show the characters it draws.
  bool KeepsReplaced() const override { return pages_.DrawsReplaced(); }
  char32_t ReplacedAt(uint64_t offset) override { return pages_.ReplacedAt(offset); }
  uint32_t Number(size_t index) const {
    return pages_.FirstPageNumber() + static_cast<uint32_t>(index);
  }

 private:
  PageText& pages_;
};

class PageKeys : public ViewExtras {
 public:
  PageKeys(Program& p, PageText& pages, PagesAsText& text)
      : p_(p), tk_(p.toolkit()), pages_(pages), text_(text) {}

  std::string_view KeyLinePrefix() const override { return kKeyLineWord; }

  bool OnKey(Key key, TextView& view) override {
    switch (UpperCase(key.ch)) {
      case ']': return ToPage(view, pages_.PageIndexAt(view.topLine) + 1);
      case '[': {
        const size_t here = pages_.PageIndexAt(view.topLine);
        return ToPage(view, here == 0 ? 0 : here - 1);
      }
      case 'G': return GoToPage(view);
      case '=': return ShowWhere(view);
      case 'P': {
        // The print menu is an 80 x 25 screen, over the view's.
        const StandardScreenWhile standard(tk_);
        PrintFiles(p_, PrintStart::Shown);
      }
        view.Repaint();
        return true;
      case 'R': {
        const StandardScreenWhile standard(tk_);
        RedirectFiles(p_, RedirectStart::Shown);
      }
        view.Repaint();
        return true;
      default: return false;
    }
  }

  // The pages are formatted to the end first, with the reading box; Esc
  // there leaves the view as it was.
  bool ReadyForEnd(TextView& view) override {
    if (pages_.EndKnown()) {
      return true;
    }
    view.ShowReadingBox();
    // The host is asked for keys at every check: one comes a block apart.
    BusyPollScope poll(tk_.pc(), 1);
    if (pages_.FormatToEnd([this] { return EscWaiting(); })) {
      return true;
    }
    view.Repaint();
    return false;
  }

 private:
  // While the pages are formatted: Esc stops it; other keys are dropped.
  bool EscWaiting() {
    while (tk_.pc().KeyWaiting()) {
      if (tk_.ReadKey().ch == keys::kEsc.ch) {
        return true;
      }
    }
    return false;
  }

  // The first line of page `index`, or of the last page when there are
  // fewer; a single screen stays as it is.
  bool ToPage(TextView& view, size_t index) {
    if (view.singleScreen) {
      return true;
    }
    if (index >= pages_.PagesBegun() && !pages_.EndKnown()) {
      view.ShowReadingBox();
      BusyPollScope poll(tk_.pc(), 1);
      if (!pages_.ReachPage(index, [this] { return EscWaiting(); })) {
        view.Repaint();
        return true;
      }
    }
    if (index >= pages_.PagesBegun()) {
      tk_.Beep(BeepKind::Error);  // there is no such page
      index = pages_.PagesBegun() - 1;
    }
    if (index == 0) {
      view.ViewHome();
    } else {
      view.JumpTo(pages_.PageStart(index), std::nullopt);
    }
    return true;
  }

  bool GoToPage(TextView& view) {
    EntryBuffer entry(kPageDigits);
    {
      ScreenKeeper keep(tk_);
      const view::Geometry& screen = view.Screen();
      if (!tk_.OpenWindow(screen.KeyLine(), tk_.settings().MARK())) {
        return true;
      }
      WritePlain(tk_, screen.KeyLineRow(), kGoToCol, tk_.settings().HIGHLITE(), kGoToPage);
      tk_.textAttr = tk_.settings().HIGHLITE();
      tk_.MoveTo(screen.KeyLineRow(), kGoToCol + static_cast<int>(kGoToPage.size()));
      tk_.SetCursor();
      tk_.ShowTextCursor();
      tk_.LineEntry(entry);
      tk_.HideTextCursor();
      tk_.CloseWindow();
    }
    if (entry.Abandoned() || entry.Text().empty()) {
      return true;
    }
    const std::optional<uint16_t> number = ParseNumber(tk_, entry.Text());
    if (!number) {
      return true;  // the error tone has sounded
    }
    const uint32_t first = pages_.FirstPageNumber();
    return ToPage(view, *number <= first ? 0 : *number - first);
  }

  // Until the next key, the key line's row says which page the top line is on and how
  // many pages there are (so far, until the end has been formatted).
  bool ShowWhere(const TextView& view) {
    const uint32_t page = text_.Number(pages_.PageIndexAt(view.topLine));
    const uint32_t last = text_.Number(pages_.PagesBegun() - 1);
    const std::string words =
        pages_.EndKnown()
            ? " Page " + std::to_string(page) + " of " + std::to_string(last) + " "
            : " Page " + std::to_string(page) + " of " + std::to_string(last) + " so far ";
    ScreenKeeper keep(tk_);
    const view::Geometry& screen = view.Screen();
    if (!tk_.OpenWindow(screen.KeyLine(), tk_.settings().MARK())) {
      return true;
    }
    WritePlain(tk_, screen.KeyLineRow(), kGoToCol, tk_.settings().HIGHLITE(), words);
    // The key or the click itself is left for the view.
    for (;;) {
      tk_.ReadMouse();
      if (tk_.PeekKey() || (tk_.mousePresent && tk_.anyButton != 0)) {
        break;
      }
      tk_.pc().WaitForInput();
    }
    tk_.CloseWindow();
    return true;
  }

  Program& p_;
  Toolkit& tk_;
  PageText& pages_;
  PagesAsText& text_;
};

}  // namespace

void PageView(Program& p) {
  if (RedirectRefused(p.browser().context())) {
    return;
  }
  const std::string name(p.run().CurrentName());
  // The pages as the channel a Print goes to takes them: the printer's
  // bytes, or drawn (PDF) with the characters CP437 lacks as themselves.
  const PagesGoTo goTo = CurrentDeviceTakesPdf(p.dos(), p.settings()) ? PagesGoTo::DrawingChannel
                                                                      : PagesGoTo::Printer;
  auto pages = PageText::Open(p.dos(), name, p.settings(), p.printJob(), {}, {}, goTo);
  if (!pages) {
    p.toolkit().Beep(BeepKind::Error);
    return;
  }
  PagesAsText text(**pages);
  PageKeys keys(p, **pages, text);
  ViewText(p.toolkit(), text, name, keys);
}

}  // namespace corv
