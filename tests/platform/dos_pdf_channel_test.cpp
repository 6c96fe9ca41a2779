// The printer channel that writes the job's PDF to a file: the earlier
// file is replaced in one step when a whole document has been written, and
// left as it was otherwise.
#include <sys/stat.h>

#include "dos_fixture.h"

namespace corv {
namespace {

// Sends jobs to LPT2 while its channel writes a PDF file, and checks that file on the host
// afterwards. StartWith makes the folders and sets the channel, Job writes the parts and hands
// back what Close says, and OutDirectory shows what lies beside the target. StartWith has to run
// first, because the other steps use the layer and folders it sets up. The text here is a short
// document with a header and an end mark, which the tests cut at chosen places.
constexpr std::string_view kDocument = "%PDF-1.5\n1 0 obj\n<< >>\nendobj\ntrailer\n%%EOF\n";

class DosPdfFileTest : public DosTest {
 protected:
  // Hides the base class's StartWith, which takes channels. The target is a host path; of the
  // directories it may name, only out is made here.
  Dos& StartWith(const std::string& target) {
    tree.Dir("c").Dir("d").Dir("out");
    DosConfig config = tree.Config({{'C', "c"}, {'D', "d"}});
    config.printers[1] = DosConfig::ParsePrinterChannel("pdffile:" + target);
    return Start(config);
  }
  // Opens LPT2, writes the parts, closes; the close's result.
  DosResult<void> Job(std::initializer_list<std::string_view> parts) {
    auto h = dos->Open("LPT2", OpenMode::Write);
    if (!h) {
      return Fail(h.error());
    }
    // EXPECT and not ASSERT: a fatal check returns without a value, which a function with a result
    // cannot do.
    EXPECT_TRUE(dos->TakesPdf(*h));
    for (std::string_view part : parts) {
      auto n = dos->Write(*h, Bytes(part));
      // Writes must succeed even for a document cut short; that failure comes from Close.
      EXPECT_TRUE(n.has_value());
    }
    return dos->Close(*h);
  }
  static std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
  }
  // Nothing but the target is left in its directory (no temporary file).
  std::vector<std::string> OutDirectory() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(tree.Path("out"))) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }
};

TEST_F(DosPdfFileTest, AWholeDocumentReplacesTheFileOtherwiseItStays) {
  StartWith(tree.Path("out/job.pdf").string());
  tree.File("out/job.pdf", "earlier");
  ::chmod(tree.Path("out/job.pdf").c_str(), 0640);
  // Seven characters off the end are "%%EOF" with its newline (6) and the newline before it, so
  // the text stops after "trailer".
  const std::string_view cut = kDocument.substr(0, kDocument.size() - 7);
  struct Row {
    const char* what;
    std::initializer_list<std::string_view> parts;
    bool ok;
    std::string after;
  };
  // The target is not reset between rows, so their order matters: the last row expects the
  // document the one before it left.
  const Row rows[] = {
      {"opened and closed: nothing written", {}, true, "earlier"},
      {"printer bytes are no document (a lone form feed)", {"\x0c"}, true, "earlier"},
      {"a document cut short fails and leaves the file", {cut}, false, "earlier"},
      {"a whole document in parts replaces it", {kDocument.substr(0, 9), kDocument.substr(9)}, true,
       std::string(kDocument)},
      {"the header in pieces (a device that took a byte at a time)",
       {kDocument.substr(0, 1), kDocument.substr(1, 2), kDocument.substr(3)}, true, std::string(kDocument)},
      {"a start of the header that goes on otherwise is no document", {"%P", "lain text\n"}, true,
       std::string(kDocument)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Job(row.parts).has_value(), row.ok);
    EXPECT_EQ(tree.Read("out/job.pdf"), row.after);
    EXPECT_EQ(OutDirectory(), std::vector<std::string>{"job.pdf"});
  }
  struct stat st {};
  ASSERT_EQ(::stat(tree.Path("out/job.pdf").c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions, set to 0640 before the first
  // job.
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its mode
}

TEST_F(DosPdfFileTest, AFullDiskFailsTheJobAndKeepsTheFile) {
  StartWith(tree.Path("out/job.pdf").string());
  tree.File("out/job.pdf", "earlier");
  // The first write goes through and the second fails, like a disk that fills up in mid-document.
  dos->Faults().failWrite = 2;
  auto h = dos->Open("LPT2", OpenMode::Write);
  ASSERT_TRUE(h);
  EXPECT_TRUE(dos->Write(*h, Bytes(kDocument.substr(0, 9))));
  EXPECT_FALSE(dos->Write(*h, Bytes(kDocument.substr(9))));
  // Close fails too, so a program that ignored the failed write still learns that the job was
  // lost.
  EXPECT_FALSE(dos->Close(*h));
  EXPECT_EQ(tree.Read("out/job.pdf"), "earlier");
  EXPECT_EQ(OutDirectory(), std::vector<std::string>{"job.pdf"});
}

TEST_F(DosPdfFileTest, AMissingDirectoryIsNotReady) {
  Dos& d = StartWith(tree.Path("no/such/dir/job.pdf").string());
  // The missing directory shows at Open, before any data is sent. NUL still opens, as it does not
  // depend on the printer's target.
  EXPECT_EQ(d.Open("LPT2", OpenMode::Write).error(), DosError::NotReady);
  auto other = d.Open("NUL", OpenMode::Write);
  ASSERT_TRUE(other);
  EXPECT_FALSE(d.TakesPdf(*other));
}

}  // namespace
}  // namespace corv
