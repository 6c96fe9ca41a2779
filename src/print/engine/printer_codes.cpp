// The code strings a reader of the printer byte stream recognises.
#include "print/engine/printer_codes.h"

#include <algorithm>
#include <cstring>

#include "print/engine/code_strings.h"

namespace corv {
namespace {

// Collects the code strings that begin with a control byte, then matches the front of a byte
// stream against them. The constructor fills the list and the first-byte table; MatchAt only reads
// the list.
std::vector<uint8_t> CodeOf(std::span<const uint8_t, SettingsRecord::kCodeStringSize> slot) {
  const std::span<const uint8_t> code = CodeBytes(slot);
  return {code.begin(), code.end()};
}

}  // namespace

PrinterCodes::PrinterCodes(const SettingsRecord& settings) {
  auto add = [this](std::vector<uint8_t> code) {
    if (!code.empty() && IsPrinterControl(code[0])) {
      first_[code[0]] = true;
      codes_.push_back(std::move(code));
      return true;
    }
    return false;
  };
  // Added first because MatchAt knows the FormFeed code by index 0; if it is rejected, the flag
  // stays false and index 0 is an ordinary code.
  formFeedCode_ = add(CodeOf(settings.codeFormFeed()));
  for (auto slot : {settings.codeInit(), settings.codeSpecial(), settings.codePica(),
                    settings.codeCompress(), settings.codeNlq(), settings.codeEnd()}) {
    add(CodeOf(slot));
  }
  add(std::vector<uint8_t>(kLandscapeCode.begin(), kLandscapeCode.end()));
}

PrinterCodes::Match PrinterCodes::MatchAt(std::span<const uint8_t> bytes) const {
  Match best;
  for (size_t i = 0; i < codes_.size(); ++i) {
    const std::vector<uint8_t>& code = codes_[i];
    // With codes 1B 40 and 1B 40 31, the input 1B 40 gives length 2 and partial.
    const size_t n = std::min(code.size(), bytes.size());
    if (std::memcmp(code.data(), bytes.data(), n) != 0) {
      continue;
    }
    if (n < code.size()) {
      best.partial = true;  // may match once more bytes come
    } else if (code.size() > best.length) {
      // On equal lengths the earlier entry stays, so a duplicate of the FormFeed code still
      // reports formFeed.
      best.length = code.size();
      best.formFeed = formFeedCode_ && i == 0;
    }
  }
  return best;
}

}  // namespace corv
