// Terminal input: any byte stream (keys, escape sequences cut anywhere,
// mouse reports, UTF-8 and stray bytes) sent by a terminal to the terminal
// host, which decodes it through the terminal library and the key and mouse
// maps into the PC's keyboard and mouse. The host runs on a pseudo-terminal
// of 80 x 25 under TERM=tmux-256color. Whatever arrives: no crash, no hang,
// the pointer stays on the screen, and a key sent afterwards still arrives.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>

#include "fuzz_input.h"
#include "platform/pc/pc.h"
#include "term/curses_api.h"
#include "term/terminal_host.h"

namespace corv::fuzz {
namespace {

constexpr size_t kPiece = 256;       // written at a time, well inside the terminal's buffer
constexpr int kQuietLooks = 3;       // empty looks in a row that end the reading
constexpr int kMaxLooks = 4096;
constexpr useconds_t kQuietMicroseconds = 1500;

struct Rig {
  int master = -1;
  std::unique_ptr<TerminalHost> host;
  std::unique_ptr<Pc> pc;
  size_t keys = 0;
};

Rig* gRig = nullptr;

// Reads and drops what the host paints, so its writes never block.
void DrainOutput(int master) {
  std::array<char, 4096> buf{};
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, -1) < 0) {
      continue;
    }
    if (read(master, buf.data(), buf.size()) <= 0 && (p.revents & POLLHUP) != 0) {
      usleep(1000);
    }
  }
}

void WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, p, n);
    if (w <= 0) {
      return;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

size_t Pending() {
  int n = 0;
  ioctl(STDIN_FILENO, FIONREAD, &n);
  return static_cast<size_t>(n);
}

// Lets the host take everything sent, then empties the keyboard.
void ReadEverything(Rig& rig) {
  int quiet = 0;
  for (int look = 0; look < kMaxLooks && quiet < kQuietLooks; ++look) {
    rig.host->Pump(*rig.pc, PumpKind::Wait, 0);
    const bool took = !rig.pc->keyboard.Empty();
    while (rig.pc->keyboard.Take()) {
      ++rig.keys;
    }
    quiet = Pending() == 0 && !took ? quiet + 1 : 0;
    if (quiet > 0) {
      usleep(kQuietMicroseconds);  // past the escape delay
    }
    const MouseDriver& m = rig.pc->mouse;
    Check(m.Row() >= 0 && m.Row() < kScreenRows && m.Col() >= 0 && m.Col() < kScreenCols,
          "the pointer on the screen");
  }
  Check(quiet >= kQuietLooks, "the host reads its input to the end");
}

Rig& MakeRig() {
  auto* rig = new Rig;  // for the whole process: the terminal is taken once
  int slave = -1;
  winsize size{25, 80, 0, 0};
  if (openpty(&rig->master, &slave, nullptr, nullptr, &size) != 0) {
    Broken("no pseudo-terminal");
  }
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  close(slave);
  setenv("TERM", "tmux-256color", 1);
  std::thread(DrainOutput, rig->master).detach();
  // The fuzzer's own signal handling (its time-outs, its end) stays as it was.
  std::array<struct sigaction, NSIG> before{};
  for (int s = 1; s < NSIG; ++s) {
    sigaction(s, nullptr, &before[static_cast<size_t>(s)]);
  }
  rig->host = std::make_unique<TerminalHost>();
  for (int s = 1; s < NSIG; ++s) {
    sigaction(s, &before[static_cast<size_t>(s)], nullptr);
  }
  set_escdelay(1);  // a cut escape sequence is given up at once
  rig->pc = std::make_unique<Pc>(*rig->host);
  return *rig;
}

}  // namespace
}  // namespace corv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corv;
  using namespace corv::fuzz;
  if (gRig == nullptr) {
    gRig = &MakeRig();
  }
  Rig& rig = *gRig;
  // A terminal sends a mouse report whole: the library waits for the rest
  // of one that was cut, so three blanks follow every piece, which would
  // complete a report cut at its end.
  static constexpr uint8_t kBlanks[] = {' ', ' ', ' '};
  for (size_t at = 0; at < size; at += kPiece) {
    WriteAll(rig.master, data + at, std::min(kPiece, size - at));
    WriteAll(rig.master, kBlanks, sizeof kBlanks);
    ReadEverything(rig);
  }
  // Whatever came before, a plain key still arrives as itself.
  const uint8_t probe[] = {'\r'};
  WriteAll(rig.master, probe, sizeof probe);
  bool arrived = false;
  for (int look = 0; look < kMaxLooks && !arrived; ++look) {
    rig.host->Pump(*rig.pc, PumpKind::Wait, 0);
    usleep(kQuietMicroseconds);
    while (auto key = rig.pc->keyboard.Take()) {
      arrived = arrived || (key->ch == 13);
    }
  }
  Check(arrived, "Enter arrives after any input");
  return 0;
}
