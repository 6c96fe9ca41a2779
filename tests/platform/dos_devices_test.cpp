// Device names in every directory, printer channels that are paths, and
// the faults tests inject into writes.
#include <fcntl.h>
#include <unistd.h>

#include "dos_fixture.h"
#include "platform/dos/unique_fd.h"

namespace corv {
namespace {

class DosDeviceTest : public DosTest {
 protected:
  Dos& StartWithPrinters() {
    tree.Dir("c/SUB").Dir("d").File("lpt2.out", "earlier job\n");
    DosConfig config = tree.Config({{'C', "c"}, {'D', "d"}});
    config.printers[0] = DosConfig::ParsePrinterChannel(tree.Path("lpt1.out").string());
    config.printers[1] = DosConfig::ParsePrinterChannel(tree.Path("lpt2.out").string());
    return Start(config);
  }

  DosResult<void> Print(std::string_view device, std::string_view bytes) {
    auto h = dos->Open(device, OpenMode::Write);
    if (!h) {
      return Fail(h.error());
    }
    auto n = dos->Write(*h, Bytes(bytes));
    auto closed = dos->Close(*h);
    if (!n) {
      return Fail(n.error());
    }
    return closed;
  }
};

TEST_F(DosDeviceTest, DeviceNamesInAnyDirectoryCaseAndExtension) {
  Dos& d = StartWithPrinters();
  ASSERT_TRUE(d.ChangeDirectory("SUB"));
  EXPECT_TRUE(Print("PRN", "one "));
  EXPECT_TRUE(Print("lpt1", "two "));
  EXPECT_TRUE(Print("C:\\SUB\\prn.txt", "three "));
  EXPECT_TRUE(Print("D:\\NOSUCH\\Lpt1.Doc", "four "));
  EXPECT_TRUE(Print("LPT1:", "five"));
  EXPECT_EQ(tree.Read("lpt1.out"), "one two three four five");
  // A path channel that is a file is appended to.
  EXPECT_TRUE(Print("LPT2", "next job\n"));
  EXPECT_EQ(tree.Read("lpt2.out"), "earlier job\nnext job\n");
  // Not connected: the printer is not ready.
  EXPECT_EQ(d.Open("LPT3", OpenMode::Write).error(), DosError::NotReady);
  // Device names are never files in the directory.
  EXPECT_EQ(d.GetAttributes("PRN"), 0);
  EXPECT_EQ(d.GetAttributes("nul.txt"), 0);
  EXPECT_EQ(d.Delete("PRN").error(), DosError::AccessDenied);
  EXPECT_EQ(d.MakeDirectory("AUX").error(), DosError::AccessDenied);
  EXPECT_EQ(Names("*.*"), (Strings{".", ".."}));
  // Create on a device opens it, as DOS does.
  auto h = d.Create("PRN");
  ASSERT_TRUE(h);
  EXPECT_EQ(d.Write(*h, Bytes("!")), 1u);
  EXPECT_EQ(d.Seek(*h, 0, SeekFrom::End), 0u);
  EXPECT_TRUE(d.Close(*h));
  EXPECT_EQ(tree.Read("lpt1.out"), "one two three four five!");
}

// Whether a job on a device would get the pages drawn (PDF), for each kind
// of printer channel, asked without opening it: no file is made. A CUPS
// queue with no kept choice of PDF takes the printer's bytes; a file, a
// serial port and NUL always do.
TEST_F(DosDeviceTest, WhetherADeviceTakesPdfIsAskedWithoutOpeningIt) {
  struct Case {
    std::string lpt1;
    bool pdf;
  };
  const std::vector<Case> cases = {
      {"pdffile:" + tree.Path("d/out.pdf").string(), true},
      {"pdf:", true},
      {"pdf:office", true},
      {"cups", false},
      {"cups:office", false},
      {tree.Path("d/lpt1.out").string(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpt1);
    Dos& d = StartWith(DosConfig::ParsePrinterChannel(c.lpt1));
    for (std::string_view name : {"LPT1", "prn", "C:\\SUB\\lpt1.txt"}) {
      EXPECT_EQ(d.DeviceTakesPdf(name), c.pdf) << name;
    }
    for (std::string_view name : {"LPT2", "LPT3", "COM1", "NUL", "C:\\OUT.PDF", ""}) {
      EXPECT_FALSE(d.DeviceTakesPdf(name)) << name;
    }
    EXPECT_FALSE(tree.Exists("d/out.pdf"));
    EXPECT_FALSE(tree.Exists("d/lpt1.out"));
  }
}

TEST_F(DosDeviceTest, NulDiscardsAndReadsNothing) {
  Dos& d = StartWithPrinters();
  auto h = d.Open("nul", OpenMode::ReadWrite);
  ASSERT_TRUE(h);
  EXPECT_EQ(d.Write(*h, Bytes("gone")), 4u);
  std::array<uint8_t, 8> buf{};
  EXPECT_EQ(d.Read(*h, buf), 0u);
  EXPECT_TRUE(d.Close(*h));
}

TEST_F(DosDeviceTest, APrinterFifoWithoutReaderIsNotReadyAndNeverBlocks) {
  tree.Fifo("printer.fifo").Dir("c").Dir("d");
  DosConfig config = tree.Config({{'C', "c"}, {'D', "d"}});
  config.printers[0] = DosConfig::ParsePrinterChannel(tree.Path("printer.fifo").string());
  Dos& d = Start(config);
  EXPECT_EQ(d.Open("PRN", OpenMode::Write).error(), DosError::NotReady);
  // With a reader the bytes arrive unchanged.
  UniqueFd reader(::open(tree.Path("printer.fifo").c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_TRUE(reader);
  EXPECT_TRUE(Print("PRN", "\x1B@\r\n\x0C"));
  std::array<char, 16> got{};
  EXPECT_EQ(::read(reader.Get(), got.data(), got.size()), 5);
  EXPECT_EQ(std::string(got.data(), 5), "\x1B@\r\n\x0C");
  // A reader that went away makes the write fail, not the program end.
  auto h = d.Open("PRN", OpenMode::Write);
  ASSERT_TRUE(h);
  reader.Reset();
  EXPECT_EQ(d.Write(*h, Bytes("lost")).error(), DosError::NotReady);
  (void)d.Close(*h);
}

TEST_F(DosDeviceTest, SerialPortsNeverHang) {
  Dos& d = StartWithPrinters();
  for (const char* port : {"COM1", "COM2", "COM3", "COM4", "AUX"}) {
    auto h = d.Open(port, OpenMode::Write);
    if (h) {
      EXPECT_TRUE(d.Close(*h));
    } else {
      EXPECT_TRUE(h.error() == DosError::NotReady || h.error() == DosError::AccessDenied) << port;
    }
  }
}

TEST_F(DosDeviceTest, FaultsHitTheNthWriteAfterThePlanIsSet) {
  Dos& d = StartWithPrinters();
  auto h = d.Create("OUT.TXT");
  ASSERT_TRUE(h);
  EXPECT_EQ(d.Write(*h, Bytes("before ")), 7u);  // not counted: the plan comes later
  d.Faults().failWrite = 2;
  d.Faults().shortenWrite = 3;
  d.Faults().shortenTo = 2;
  EXPECT_EQ(d.Write(*h, Bytes("one ")), 4u);
  EXPECT_EQ(d.Write(*h, Bytes("two ")).error(), DosError::WriteFault);
  EXPECT_EQ(d.Write(*h, Bytes("three ")), 2u);
  EXPECT_EQ(d.Write(*h, Bytes("four")), 4u);
  EXPECT_TRUE(d.Close(*h));
  EXPECT_EQ(tree.Read("c/OUT.TXT"), "before one thfour");

  d.Faults() = FaultPlan{};
  d.Faults().diskFull = true;
  h = d.Open("OUT.TXT", OpenMode::Write);
  ASSERT_TRUE(h);
  EXPECT_EQ(d.Write(*h, Bytes("xyz")), 0u);  // a full disk: fewer bytes, no error
  EXPECT_TRUE(d.Close(*h));
  EXPECT_TRUE(Print("PRN", "devices still work"));
  EXPECT_EQ(tree.Read("lpt1.out"), "devices still work");

  d.Faults() = FaultPlan{};
  d.Faults().refuseOpen = true;
  EXPECT_EQ(d.Open("OUT.TXT", OpenMode::Read).error(), DosError::AccessDenied);
  EXPECT_EQ(d.Open("PRN", OpenMode::Write).error(), DosError::AccessDenied);
  EXPECT_TRUE(d.Create("NEW.TXT"));
  d.Faults() = FaultPlan{};
  d.Faults().refuseCreate = true;
  EXPECT_EQ(d.Create("NEW2.TXT").error(), DosError::AccessDenied);
  EXPECT_TRUE(d.Open("OUT.TXT", OpenMode::Read));
  d.CloseAll();
  EXPECT_FALSE(tree.Exists("c/NEW2.TXT"));
}

}  // namespace
}  // namespace corv
