// A small program for the terminal host's end-to-end tests: a fixed picture
// (CP437 box characters, the 16 colours) and, below it, every key and mouse
// button the host delivers, so a test in tmux can read them off the screen.
//
//   corv_term_probe [--pid FILE] [--status FILE]
//
// F2 starts a busy phase (keyboard checks only, a counter on screen) that a
// key ends, F3 beeps, F6 switches the mouse pointer between the software
// pointer and the hardware cursor, F7 shows the text cursor at row 6,
// column 40, F10 quits. The status file receives "quit" after F10 and
// "ended" when the host ended the input (a signal, the terminal closed).
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/pc/pc.h"
#include "term/terminal_host.h"

namespace {

using corv::Attr;
using corv::Cell;
using corv::Key;
using corv::MouseButton;
using corv::Pc;

constexpr Attr kTitle = 0x1F, kBox = 0x1E, kText = 0x07, kLog = 0x0A;
constexpr int kMouseRow = 6, kBusyRow = 7;
constexpr corv::Rect kLogArea{9, 0, 22, 79};
constexpr int kCursorRow = 6, kCursorCol = 40;

void Put(Pc& pc, int row, int col, std::string_view cp437, Attr attr) {
  for (char c : cp437) {
    pc.screen.Put(row, col++, Cell{static_cast<uint8_t>(c), attr});
  }
}

std::string Hex(uint8_t v) {
  std::array<char, 3> buf{};
  std::snprintf(buf.data(), buf.size(), "%02X", v);
  return std::string(buf.data(), 2);
}

class Probe {
 public:
  explicit Probe(Pc& pc) : pc_(pc) {}

  void Run() {
    DrawPicture();
    int buttons = 0;
    pc_.mouse.Reset(buttons);
    pc_.mouse.Show();
    for (;;) {
      pc_.WaitForInput();
      ShowMouse();
      while (auto key = pc_.keyboard.Take()) {
        Log("key " + Hex(key->ch) + ":" + Hex(key->scan));
        if (!Act(*key)) {
          return;
        }
      }
    }
  }

 private:
  void DrawPicture() {
    pc_.screen.SetCursorShape(0x20, 0);  // hidden until F7
    Put(pc_, 0, 0, " CORV TERM PROBE  F2 busy  F3 beep  F6 pointer  F7 cursor  F10 quit ", kTitle);
    Put(pc_, 1, 2, "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB", kBox);
    // Shades, block, smileys, then the two blanks 0x00 and 0xFF between brackets.
    Put(pc_, 2, 2, std::string_view("\xBA\xB0\xB1\xB2\xDB\x01\x02[\x00][\xFF]\xBA", 14), kBox);
    Put(pc_, 3, 2, "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC", kBox);
    // Foregrounds 0 to 15 on black, then backgrounds 0 to 15 under white.
    Put(pc_, 4, 0, "fg:", kText);
    Put(pc_, 5, 0, "bg:", kText);
    for (int i = 0; i < 16; ++i) {
      pc_.screen.Put(4, 4 + i,
                     Cell{static_cast<uint8_t>("0123456789ABCDEF"[i]), static_cast<Attr>(i)});
      pc_.screen.Put(5, 4 + i, Cell{'X', static_cast<Attr>(i << 4 | 0x0F)});
    }
  }

  // False when the probe should end.
  bool Act(Key key) {
    switch (key.scan) {
      case corv::scan::kF10:
        return false;
      case corv::scan::kF1 + 1:
        Busy();
        break;
      case corv::scan::kF1 + 2:
        // A long first tone: what was written before it must be on view
        // while it sounds.
        Log("beeping");
        pc_.Tone(523, 150, corv::ToneStart::NewSound);
        pc_.Tone(261, 10, corv::ToneStart::Continues);
        Log("beeped");
        break;
      case corv::scan::kF1 + 5: {
        auto p = pc_.mouse.Pointer();
        const bool hardware = p.kind == corv::TextPointer::Kind::Software;
        p.kind = hardware ? corv::TextPointer::Kind::Hardware : corv::TextPointer::Kind::Software;
        p.startLine = 0;
        p.endLine = 7;
        pc_.mouse.DefineTextPointer(p);
        Log(hardware ? "pointer hardware" : "pointer software");
        break;
      }
      case corv::scan::kF1 + 6:
        pc_.screen.SetCursor(kCursorRow, kCursorCol);
        pc_.screen.SetCursorShape(6, 7);
        Log("cursor shown");
        break;
      default:
        break;
    }
    return true;
  }

  // Works without waiting: only the keyboard checks reach the host, so the
  // counter moves on screen only through the host's busy repaints.
  void Busy() {
    Log("busy started");
    uint32_t count = 0;
    while (!pc_.KeyWaiting()) {
      ++count;
      if (count % 1000 == 0) {
        Put(pc_, kBusyRow, 0, "busy " + std::to_string(count / 1000) + "    ", kText);
      }
      // Long enough a pause per step that the counter moves visibly.
      if (count % 1000 == 0) {
        usleep(1000);
      }
    }
    const Key key = *pc_.keyboard.Take();
    Log("busy ended by " + Hex(key.ch) + ":" + Hex(key.scan));
  }

  void ShowMouse() {
    Put(pc_, kMouseRow, 0,
        "mouse " + std::to_string(pc_.mouse.Row()) + "," + std::to_string(pc_.mouse.Col()) + "   ",
        kText);
    const auto state = pc_.mouse.GetState();
    struct Named {
      MouseButton button;
      const char* name;
    };
    static constexpr std::array<Named, 3> kButtons{{{MouseButton::Left, "left"},
                                                    {MouseButton::Right, "right"},
                                                    {MouseButton::Middle, "middle"}}};
    for (const auto& b : kButtons) {
      const auto i = static_cast<size_t>(b.button);
      const auto info = pc_.mouse.GetPressInfo(b.button);
      const bool down = (state.buttons & (1u << i)) != 0;
      for (int n = 0; n < info.count; ++n) {
        Log(std::string("press ") + b.name + " " + std::to_string(info.y / 8) + "," +
            std::to_string(info.x / 8));
      }
      if ((wasDown_[i] || info.count > 0) && !down) {
        Log(std::string("release ") + b.name);
      }
      wasDown_[i] = down;
    }
  }

  void Log(const std::string& line) {
    pc_.screen.ScrollUp(kLogArea, 1, kLog);
    Put(pc_, kLogArea.bottom, 0, line, kLog);
  }

  Pc& pc_;
  std::array<bool, 3> wasDown_{};
};

void WriteFile(const char* path, const std::string& text) {
  if (path != nullptr) {
    std::ofstream(path) << text << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* pidFile = nullptr;
  const char* statusFile = nullptr;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view opt = argv[i];
    if (opt == "--pid") {
      pidFile = argv[i + 1];
    } else if (opt == "--status") {
      statusFile = argv[i + 1];
    }
  }
  WriteFile(pidFile, std::to_string(getpid()));
  try {
    corv::TerminalHost host(corv::TerminalOptionsFromEnvironment());
    Pc pc(host);
    std::string status;
    try {
      Probe(pc).Run();
      status = "quit";
    } catch (const corv::InputEnded&) {
      status = "ended";
    }
    // Written while the host still holds the terminal (and its signals), as
    // the program writes its settings at the end of a run.
    WriteFile(statusFile, status);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corv_term_probe: %s\n", e.what());
    return 2;
  }
  return 0;
}
