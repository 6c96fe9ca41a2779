// A UTF-8 file in the viewer: every move shows what the same move shows on
// the file's decoded CP437 text, with characters across the window's
// steps at 4,608, 9,216 and 13,824 bytes, forward and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/utf8_text.h"
#include "platform/dos/dos_file.h"
#include "viewer/file_text_source.h"
#include "viewer/view_window.h"
#include "viewer_rig.h"

namespace corv::testing {
namespace {

const std::string kBox = "\xE2\x95\x90";          // ═, three bytes
const std::string kAcute = "\xC3\xA9";            // é, two
const std::string kEmoji = "\xF0\x9F\x98\x80";    // four, not in CP437

// Lines of accented words until the text is `size` bytes long.
void FillTo(std::string& text, size_t size, int& line) {
  while (text.size() < size) {
    std::string next = "l" + std::to_string(++line) + " caf" + kAcute + " " + kBox + kBox + " x\n";
    if (text.size() + next.size() > size) {
      next = std::string(size - text.size() - 1, 'a') + "\n";
      if (text.size() + 1 == size) {
        next = "\n";
      }
    }
    text += next;
  }
}

// A UTF-8 file with a byte-order mark, and a character across each of the
// first three steps.
std::string Utf8File() {
  std::string text = "\xEF\xBB\xBF";
  int line = 0;
  FillTo(text, 4607, line);
  text += kBox;  // 4,607 to 4,609
  FillTo(text, 9215, line);
  text += kAcute;  // 9,215 and 9,216
  FillTo(text, 13822, line);
  text += kEmoji;  // 13,822 to 13,825
  FillTo(text, 20000, line);
  return text;
}

std::string Decoded(const std::string& utf8) {
  Utf8Decoder d;
  std::vector<uint8_t> out(utf8.size() + kMaxSequenceBytes);
  size_t n = d.Decode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(utf8.data()),
                                               utf8.size()),
                      out.data());
  n += d.Finish(out.data() + n);
  return std::string(out.begin(), out.begin() + static_cast<long>(n));
}

// The screens after each key of `keys`, viewing `text` as `choice` reads it.
std::vector<TextScreen> Screens(const std::string& text, EncodingChoice choice,
                                const std::vector<std::string>& keys) {
  ViewerRig v;
  DosConfig config = v.tree.Config();
  config.textEncoding = choice;
  v.dos = std::make_unique<Dos>(std::move(config), v.host());
  v.tree.File("A.TXT", text);
  std::vector<TextScreen> shown(keys.size() + 1);
  v.host().Capture(shown[0]);
  for (size_t k = 0; k < keys.size(); ++k) {
    v.host().Press(keys[k]).Capture(shown[k + 1]);
  }
  v.host().Press("Esc");
  v.View("A.TXT");
  return shown;
}

TEST(Utf8View, EveryMoveShowsTheDecodedText) {
  const std::string utf8 = Utf8File();
  ASSERT_EQ(utf8.substr(4607, 3), kBox);
  ASSERT_EQ(utf8.substr(9215, 2), kAcute);
  ASSERT_EQ(utf8.substr(13822, 4), kEmoji);
  std::vector<std::string> keys;
  // Line by line forward over the first step and back over it, then page
  // by page over the others and back, End and Home.
  for (int i = 0; i < 200; ++i) {
    keys.push_back("Down");
  }
  for (int i = 0; i < 200; ++i) {
    keys.push_back("Up");
  }
  for (const char* key : {"PageDown", "PageDown", "PageDown", "PageDown", "PageDown", "PageDown",
                          "PageDown", "PageDown", "PageDown", "PageDown", "PageDown", "PageDown",
                          "Up", "PageUp", "PageUp", "PageUp", "PageUp", "PageUp", "PageUp",
                          "End", "PageUp", "PageUp", "Up", "Down", "Home", "End", "Up"}) {
    keys.push_back(key);
  }
  const std::vector<TextScreen> fromUtf8 = Screens(utf8, EncodingChoice::Auto, keys);
  const std::vector<TextScreen> fromCp437 = Screens(Decoded(utf8), EncodingChoice::Cp437, keys);
  for (size_t k = 0; k < fromUtf8.size(); ++k) {
    ASSERT_EQ(ScreenDump(fromUtf8[k]), ScreenDump(fromCp437[k]))
        << "after key " << k << (k > 0 ? " " + keys[k - 1] : "");
  }
  // The first screen starts after the byte-order mark, with é and ═ as
  // their CP437 bytes.
  EXPECT_EQ(RowText(fromUtf8[0], 0), "l1 caf\x82 \xCD\xCD x");
}

// The window itself: a character across a step comes whole, forward and
// back, and a position is always its first byte.
TEST(Utf8View, TheWindowTakesACharacterAcrossAStepWhole) {
  ViewerRig v;
  const std::string utf8 = Utf8File();
  v.tree.File("A.TXT", utf8);
  auto file = DosFile::Open(*v.dos, "A.TXT", OpenMode::Read);
  ASSERT_TRUE(file.has_value());
  FileTextSource text(*v.dos, file->handle(), TextEncoding::Utf8);
  ViewWindow w(text);
  w.encoding = TextEncoding::Utf8;

  // Forward over 9,216: é starts in the buffer's last byte.
  w.LoadAt(0);
  uint64_t pos = 9215;
  EXPECT_EQ(w.NextChar(pos), uint8_t{0x82});
  EXPECT_EQ(pos, 9217u);
  EXPECT_EQ(w.bufferFileOffset, 4608u);
  // Back over 4,608 from the buffer at 4,608: ═ starts in the half before.
  pos = 4610;
  EXPECT_EQ(w.PrevChar(pos), uint8_t{0xCD});
  EXPECT_EQ(pos, 4607u);
  EXPECT_EQ(w.bufferFileOffset, 0u);
  // Back over 13,824, where the four bytes of a character CP437 lacks
  // straddle the step: one replacement.
  w.LoadAt(13824);
  pos = 13826;
  EXPECT_EQ(w.PrevChar(pos), kReplacementCp437);
  EXPECT_EQ(pos, 13822u);
  // And forward from its first byte, with the buffer ending inside it.
  w.LoadAt(4608);
  EXPECT_EQ(w.NextChar(pos), kReplacementCp437);
  EXPECT_EQ(pos, 13826u);
  // The byte-order mark is no character: the text starts after it.
  pos = 0;
  EXPECT_EQ(w.NextChar(pos), uint8_t{'l'});
  EXPECT_EQ(pos, 4u);
  pos = 3;
  EXPECT_EQ(w.PrevChar(pos), std::nullopt);
}

TEST(Utf8View, ACp437FileViewsAsItsBytes) {
  const std::string cp437 = "caf\x82 \xC9\xCD\xBB \x84\n";
  const std::vector<TextScreen> shown = Screens(cp437, EncodingChoice::Auto, {});
  EXPECT_EQ(RowText(shown[0], 0), "caf\x82 \xC9\xCD\xBB \x84");
}

}  // namespace
}  // namespace corv::testing
