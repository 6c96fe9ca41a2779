// A whole program that prints: drive C: holds the files to print, drive D:
// the settings file and what the printer channel LPT1 received, so the
// printed bytes can be compared exactly.
//
//   PrintScenario s;
//   s.File("A.TXT", "text\n");
//   s.settings.headerOff() = 0;        // written as the settings file
//   s.host.Press("p").Press("p").Press("Enter").Press("Esc").Press("y");
//   s.Run();
//   EXPECT_EQ(s.Printed(), ...);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/headless_host.h"
#include "platform/pc/screen_text.h"
#include "shell/config_file.h"
#include "shell/program.h"
#include "record/settings_record.h"
#include "support/temp_tree.h"

namespace corv::testing {

struct PrintScenario {
  PrintScenario() {
    // Codes that tell each slot apart in the printed bytes.
    SetCode(settings.codeInit(), "<I>");
    SetCode(settings.codeFormFeed(), "\f");
    SetCode(settings.codeEnd(), "<E>");
    SetCode(settings.codePica(), "<P>");
    SetCode(settings.codeCompress(), "<C>");
    SetCode(settings.codeNlq(), "<N>");
    SetCode(settings.codeSpecial(), "<S>");
    settings.titlePause() = 0;
    settings.soundOff() = 0;
  }

  static void SetCode(std::span<uint8_t, SettingsRecord::kCodeStringSize> slot,
                      std::string_view code) {
    std::fill(slot.begin(), slot.end(), uint8_t{0xFF});
    std::copy(code.begin(), code.end(), slot.begin());
  }
  void SetDeviceName(std::string_view name) {
    auto field = settings.deviceName();
    std::fill(field.begin(), field.end(), uint8_t{0});
    std::copy(name.begin(), name.end(), field.begin());
  }

  PrintScenario& File(std::string_view name, std::string_view content) {
    tree.File(std::string("c/") + std::string(name), content);
    return *this;
  }

  // The drives, printer and settings file of the run; the settings are
  // written as the settings file.
  DosConfig MakeConfig() {
    DosConfig config = tree.Config({{'C', "c"}, {'D', "d"}});
    config.configDirectory = tree.Path("d");
    config.printers[0] = lpt1 ? *lpt1 : PrinterChannel{PrinterChannel::Kind::Path, tree.Path("d/lpt1.out").string()};
    config.paper = paper;
    config.textEncoding = encoding;
    tree.File("d/corv6.cfg", std::string_view(reinterpret_cast<const char*>(settings.Bytes().data()),
                                              settings.Bytes().size()));
    return config;
  }

  Program& Build() {
    if (!program) {
      program = std::make_unique<Program>(host, MakeConfig());
    }
    return *program;
  }
  RunEnd Run() { return Build().Run(); }

  // What LPT1 received ("" when nothing).
  std::string Printed() const { return tree.Exists("d/lpt1.out") ? tree.Read("d/lpt1.out") : ""; }

  TempTree tree;
  HeadlessHost host;
  SettingsRecord settings;
  std::optional<PrinterChannel> lpt1;  // LPT1 elsewhere than d/lpt1.out
  Paper paper = Paper::A4;
  EncodingChoice encoding = EncodingChoice::Auto;  // CORVENCODING
  std::unique_ptr<Program> program;
};

}  // namespace corv::testing
