// A UTF-8 file of many read-ahead blocks: the decoding threads hand the
// text back whole and in the file's order, whatever the reads' size and
// wherever a block boundary cuts a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/headless_host.h"
#include "print/text/text_reader.h"
#include "support/temp_tree.h"

namespace corv {
namespace {

// A drive whose files are all read as UTF-8.
struct Utf8Drive {
  Utf8Drive() : dos(Config(tree), host) {}
  static DosConfig Config(TempTree& tree) {
    DosConfig config = tree.Config();
    config.textEncoding = EncodingChoice::Utf8;
    return config;
  }
  TempTree tree;
  HeadlessHost host;
  Dos dos;
};

TEST(TextReaderBlocks, ManyBlocksComeBackWholeAndInOrder) {
  Utf8Drive drive;
  TempTree& tree = drive.tree;
  Dos& dos = drive.dos;

  // Lines of one to four bytes a character, shifted by a growing run of
  // letters so that the block boundaries fall inside every kind of
  // character; each line carries its number, so a lost, doubled or
  // swapped block shows.
  std::string text = "\xEF\xBB\xBF";
  std::string want;
  for (int line = 0; text.size() < (size_t{5} << 20) / 4; ++line) {
    const std::string shift(static_cast<size_t>(line % 7), 'x');
    text += shift + std::to_string(line) + " caf\xC3\xA9 \xE2\x94\x80\xF0\x9F\x98\x80\n";
    want += shift + std::to_string(line) + " caf\x82 \xC4\xA8\n";
  }
  tree.File("MANY.TXT", text);

  // Read copies into the caller's room; ReadInPlace hands out the text
  // where the reader keeps it, no more than asked for.
  for (const bool inPlace : {false, true}) {
    for (const size_t room : {size_t{2304}, size_t{4099}, (size_t{256} << 10) + 3, size_t{1} << 20}) {
      auto file = DosFile::Open(dos, "C:\\MANY.TXT", OpenMode::Read);
      ASSERT_TRUE(file.has_value());
      TextReader reader(*file, TextEncoding::Utf8);
      std::string got;
      std::vector<uint8_t> into(room);
      for (;;) {
        std::span<const uint8_t> piece;
        if (inPlace) {
          const auto held = reader.ReadInPlace(room);
          ASSERT_TRUE(held.has_value());
          ASSERT_LE(held->size(), room);
          piece = *held;
        } else {
          const DosResult<size_t> n = reader.Read(into);
          ASSERT_TRUE(n.has_value());
          piece = std::span<const uint8_t>(into.data(), *n);
        }
        if (piece.empty()) {
          break;
        }
        got.append(piece.begin(), piece.end());
      }
      EXPECT_TRUE(got == want) << inPlace << " " << room << ": " << got.size() << " of " << want.size();
    }
  }
}

// A reader dropped in the middle of a file leaves no thread behind
// waiting: its end joins the decoders while blocks are still queued.
TEST(TextReaderBlocks, AReaderLeftHalfWayEndsCleanly) {
  Utf8Drive drive;
  TempTree& tree = drive.tree;
  Dos& dos = drive.dos;
  std::string text;
  while (text.size() < (size_t{3} << 20)) {
    text += "\xC3\xA9t\xC3\xA9 \xE2\x94\x80\n";
  }
  tree.File("HALF.TXT", text);
  for (int round = 0; round < 20; ++round) {
    auto file = DosFile::Open(dos, "C:\\HALF.TXT", OpenMode::Read);
    ASSERT_TRUE(file.has_value());
    TextReader reader(*file, TextEncoding::Utf8);
    std::vector<uint8_t> into(static_cast<size_t>(round) * 1000 + 1);
    ASSERT_TRUE(reader.Read(into).has_value());
  }
}

}  // namespace
}  // namespace corv
