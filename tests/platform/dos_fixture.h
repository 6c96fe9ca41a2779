// A DOS layer over a temporary tree, for the DOS layer's own tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/pc/headless_host.h"
#include "support/temp_tree.h"

namespace corv {

class DosTest : public ::testing::Test {
 protected:
  // The tree's "c" and "d" folders as drives C: and D:, started in C:\.
  Dos& Start() { return Start(tree.Config({{'C', "c"}, {'D', "d"}})); }
  Dos& Start(DosConfig config) {
    dos = std::make_unique<Dos>(std::move(config), host);
    return *dos;
  }
  // As Start(), with LPT1 and LPT2 going where the test says.
  Dos& StartWith(PrinterChannel lpt1, PrinterChannel lpt2 = {}) {
    tree.Dir("c").Dir("d");
    DosConfig config = tree.Config({{'C', "c"}, {'D', "d"}});
    config.printers[0] = std::move(lpt1);
    config.printers[1] = std::move(lpt2);
    return Start(config);
  }

  // The whole content of a file, read through the layer.
  DosResult<std::string> ReadAll(std::string_view path) {
    auto h = dos->Open(path, OpenMode::Read);
    if (!h) {
      return Fail(h.error());
    }
    std::string out;
    std::vector<uint8_t> buf(4096);
    for (;;) {
      auto n = dos->Read(*h, buf);
      if (!n || *n == 0) {
        break;
      }
      out.append(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(*n));
    }
    (void)dos->Close(*h);
    return out;
  }

  DosResult<void> WriteAll(std::string_view path, std::string_view content) {
    auto h = dos->Create(path);
    if (!h) {
      return Fail(h.error());
    }
    auto n = dos->Write(*h, std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
    auto closed = dos->Close(*h);
    if (!n) {
      return Fail(n.error());
    }
    return closed;
  }

  // Every name a search finds, in order.
  std::vector<std::string> Names(std::string_view pattern, uint8_t attributes = kAttrDirectory) {
    std::vector<std::string> names;
    for (auto r = dos->FindFirst(pattern, attributes); r; r = dos->FindNext()) {
      names.emplace_back(r->Name());
    }
    return names;
  }

  TempTree tree;
  HeadlessHost host;
  std::unique_ptr<Dos> dos;
};

using Strings = std::vector<std::string>;

inline std::span<const uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace corv
