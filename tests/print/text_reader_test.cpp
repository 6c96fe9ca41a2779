// The print engine's decoding step: a file's encoding from one read of
// its window, its text read in pieces of any size, and the inspection of
// a UTF-8 file counting characters.
#include "print/text/text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/pc/headless_host.h"
#include "print/engine/inspection.h"
#include "support/temp_tree.h"

namespace corv {
namespace {

const std::string kCafe = "caf\xC3\xA9";

struct ReaderRig {
  explicit ReaderRig(EncodingChoice choice = EncodingChoice::Auto) {
    DosConfig config = tree.Config();
    config.textEncoding = choice;
    dos.emplace(std::move(config), host);
  }
  TextEncoding Encoding(const std::string& name, const std::string& content) {
    tree.File(name, content);
    return FileTextEncoding(*dos, "C:\\" + name);
  }
  // The text of the file, read with reads of `room` bytes.
  std::string ReadAll(const std::string& name, size_t room, ReplacedChars* replaced = nullptr) {
    auto file = DosFile::Open(*dos, "C:\\" + name, OpenMode::Read);
    EXPECT_TRUE(file.has_value());
    TextReader reader(*file, FileTextEncoding(*dos, "C:\\" + name), replaced);
    std::string text;
    std::vector<uint8_t> into(room);
    for (int reads = 0; reads < 100000; ++reads) {
      const DosResult<size_t> got = reader.Read(into);
      EXPECT_TRUE(got.has_value());
      if (!got || *got == 0) {
        break;
      }
      text.append(into.begin(), into.begin() + static_cast<long>(*got));
    }
    return text;
  }

  TempTree tree;
  HeadlessHost host;
  std::optional<Dos> dos;
};

TEST(TextReader, TheWindowDecidesTheEncodingOnceForTheWholeFile) {
  ReaderRig rig;
  // A character cut at the window's end: the rest lies beyond it.
  std::string cut(kEncodingWindowBytes - 1, 'a');
  cut += "\xC3\xA9 and more";
  cut[0] = '\xC3';
  cut[1] = '\xA9';
  EXPECT_EQ(rig.Encoding("CUT.TXT", cut), TextEncoding::Utf8);
  // The same cut at the file's real end is a broken character.
  EXPECT_EQ(rig.Encoding("END.TXT", kCafe + "\xC3"), TextEncoding::Cp437);
  // Past the window nothing counts: a CP437 byte there does not undo it,
  // and a UTF-8 character there does not make it.
  const std::string plain(kEncodingWindowBytes, 'a');
  EXPECT_EQ(rig.Encoding("LATE.TXT", kCafe + plain + "\x82"), TextEncoding::Utf8);
  EXPECT_EQ(rig.Encoding("PLAIN.TXT", plain + kCafe), TextEncoding::Cp437);
  EXPECT_EQ(rig.Encoding("OLD.TXT", "caf\x82 \xDA\xC4\xBF"), TextEncoding::Cp437);
  EXPECT_EQ(FileTextEncoding(*rig.dos, "C:\\MISSING.TXT"), TextEncoding::Cp437);

  ReaderRig forced(EncodingChoice::Cp437);
  EXPECT_EQ(forced.Encoding("CAFE.TXT", kCafe), TextEncoding::Cp437);
  ReaderRig utf8(EncodingChoice::Utf8);
  EXPECT_EQ(utf8.Encoding("OLD.TXT", "caf\x82"), TextEncoding::Utf8);
}

TEST(TextReader, ReadsOfAnySizeGiveTheSameText) {
  ReaderRig rig;
  std::string text = "\xEF\xBB\xBF";  // a byte-order mark, skipped
  std::string want;
  for (int k = 0; k < 3000; ++k) {
    text += kCafe + " \xE2\x94\x80\xF0\x9F\x98\x80\n";  // café ─ and an emoji
    want += "caf\x82 \xC4\xA8\n";
  }
  text += "\xE2\x94";  // cut by the end of the file: one replacement
  want += "\xA8";
  rig.tree.File("LONG.TXT", text);
  for (const size_t room : {size_t{5}, size_t{7}, size_t{4100}, size_t{256} << 10}) {
    EXPECT_EQ(rig.ReadAll("LONG.TXT", room), want) << room;
  }
  // A file of a byte-order mark alone has no text; a CP437 file is read
  // as it stands.
  rig.tree.File("BOM.TXT", "\xEF\xBB\xBF");
  EXPECT_EQ(rig.ReadAll("BOM.TXT", 16), "");
  rig.tree.File("OLD.TXT", "caf\x82\n");
  EXPECT_EQ(rig.ReadAll("OLD.TXT", 16), "caf\x82\n");
}

// The characters behind the replacement bytes come in the text's order
// across the blocks the threads decode, one for each replacement byte: a
// real '¿', a character CP437 lacks, an ill-formed byte, a character the
// file's end cuts.
TEST(TextReader, KeepsTheCharacterBehindEachReplacementInOrder) {
  ReaderRig rig(EncodingChoice::Utf8);
  std::string text = "\xEF\xBB\xBF";
  std::u32string want;
  for (char32_t k = 0; k < 160000; ++k) {
    const char32_t c = 0x4E00 + k % 5000;  // CJK, 3 bytes each, none in CP437
    text += "ab";
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
    text += k % 7 == 0 ? "\xC2\xBF" : k % 11 == 0 ? "\xFF" : "\xC3\xA9";
    want += c;
    if (k % 7 == 0 || k % 11 == 0) {
      want += kReplacementChar;
    }
  }
  text += "\xE2\x94";
  want += kReplacementChar;
  rig.tree.File("WIDE.TXT", text);
  ASSERT_GT(text.size(), size_t{4} << 18);  // more blocks than the reader's slots
  ReplacedChars replaced;
  const std::string read = rig.ReadAll("WIDE.TXT", 4100, &replaced);
  ASSERT_EQ(replaced.Kept(), want.size());
  EXPECT_EQ(static_cast<size_t>(std::count(read.begin(), read.end(), '\xA8')), want.size());
  std::u32string got;
  while (replaced.Kept() > 0) {
    got += replaced.Take();
  }
  EXPECT_TRUE(got == want);
  EXPECT_EQ(replaced.Take(), kReplacementChar);  // none kept: the byte's own
}

TEST(TextReader, TheInspectionCountsCharacters) {
  ReaderRig rig;
  // "  naïve café" is twelve characters in fourteen bytes.
  rig.tree.File("NAIVE.TXT", "head\nline\n  na\xC3\xAFve " + kCafe + "\n  \xC3\xA9\n  x\n");
  const InspectionResult r = InspectDosFile(*rig.dos, "C:\\NAIVE.TXT");
  EXPECT_EQ(r.longestLine, 12);
  EXPECT_EQ(r.fileLeftMargin, 2);
  EXPECT_TRUE(r.hasLeftMargin);
}

}  // namespace
}  // namespace corv
