// A fresh virtual PC with a toolkit on it, on the scripted host, with five
// colours that tell the roles apart.
#pragma once

#include <memory>

#include "platform/pc/headless_host.h"
#include "platform/pc/pc.h"
#include "platform/pc/screen_text.h"
#include "screen/toolkit.h"
#include "record/settings_record.h"

namespace corv::testing {

inline constexpr Attr kNormal = 0x1F, kHighlite = 0x70, kMark = 0x30, kCursor = 0x4E, kToday = 0x0A;

struct ToolkitRig {
  explicit ToolkitRig(bool withMouse = true) {
    host.SetMouseAttached(withMouse);
    settings.NORMAL() = kNormal;
    settings.HIGHLITE() = kHighlite;
    settings.MARK() = kMark;
    settings.CURSOR() = kCursor;
    settings.TODAY() = kToday;
    pc = std::make_unique<Pc>(host);
    tk = std::make_unique<Toolkit>(*pc, settings);
    tk->ResetMouse();
  }

  std::string Text(int row, int col, int length) const {
    return ScreenText(pc->screen, row, col, length);
  }
  Attr AttrAt(int row, int col) const { return pc->screen.At(row, col).attr; }
  // Fills the screen with a pattern, so that restored cells can be told apart.
  void FillPattern() {
    for (int r = 0; r < kScreenRows; ++r) {
      for (int c = 0; c < kScreenCols; ++c) {
        pc->screen.Put(r, c, Cell{static_cast<uint8_t>('a' + (r + c) % 26), static_cast<Attr>(r)});
      }
    }
  }

  HeadlessHost host;
  SettingsRecord settings;
  std::unique_ptr<Pc> pc;
  std::unique_ptr<Toolkit> tk;
};

}  // namespace corv::testing
