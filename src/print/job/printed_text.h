// The printer byte stream read back as the text it prints: what the page
// view shows. Each line the printer starts ends with a line feed; the code
// strings it acts on are left out, as are the other control bytes it
// prints nothing for; each page break (the FormFeed code, a form feed byte,
// or a page end that sends no byte) ends the line under the head and is one
// line of its own, the rule the page view draws. The line feed that starts
// the next page's first line belongs to the rule.
//
// It is an output sink, so the print job's own writer feeds it: the view's
// text is never formatted a second way. For a job whose pages are drawn
// (a channel that takes PDF), it keeps the characters behind the
// replacement bytes of a UTF-8 file's text as the page renderer does
// (Replacements, TextDropped) and hands each with its byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "print/engine/printer_codes.h"
#include "print/engine/printer_sink.h"
#include "record/settings_record.h"

namespace corv {

// Where the decoded text goes.
class PrintedTextOut {
 public:
  virtual ~PrintedTextOut() = default;
  // The next bytes of the text: printed characters and line feeds.
  // `replaced`: a character for each replacement byte among them, what a
  // page printer draws there (0: the byte's own '¿'); empty when every
  // one of them is its own.
  virtual void Text(std::span<const uint8_t> bytes, std::span<const char32_t> replaced) = 0;
  // A page has ended; its rule line (one line feed) comes next.
  virtual void PageRule() = 0;
  // True while only the amount of text matters: the bytes then come as
  // counts (Skip), in as few calls as the page breaks allow.
  virtual bool CountOnly() const { return false; }
  virtual void Skip(uint64_t bytes) { (void)bytes; }
};

class PrintedText : public OutputSink {
 public:
  // `keepReplaced`: the pages are drawn, so the characters behind the
  // replacement bytes are kept (the file's reader appends them to
  // Replacements()).
  PrintedText(const SettingsRecord& settings, PrintedTextOut& out, bool keepReplaced = false);

  // The file's text; WriteOther's bytes take no character of Replacements().
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override { return Feed(bytes, true); }
  DosResult<size_t> WriteOther(std::span<const uint8_t> bytes) override {
    return Feed(bytes, false);
  }
  ReplacedChars* Replacements() override { return keepReplaced_ ? &replaced_ : nullptr; }
  void TextDropped(std::span<const uint8_t> text) override {
    if (keepReplaced_) {
      replaced_.Pass(text);
    }
  }
  bool WantsPageEnds() const override { return true; }
  void PageEnd() override { PageBreak(); }
  // The end of the stream: a code string cut short by it is no code.
  void Finish();

  // What the decoder carries from one write to the next.
  struct State {
    std::array<uint8_t, 16> pending{};  // the start of a code string cut off by a write's end
    size_t pendingBytes = 0;
    bool afterBreak = false;  // a page broke and the head has not yet moved onto the next line
  };
  const State& state() const { return state_; }
  void Restore(const State& state) { state_ = state; }

 private:
  DosResult<size_t> Feed(std::span<const uint8_t> bytes, bool fileText);
  // `last`: no more bytes follow, so a code cut short is not waited for.
  // `fileText`: the replacement bytes among them take their characters.
  void Process(std::span<const uint8_t> bytes, bool last, bool fileText);
  // The characters of the replacement bytes of `text` (see Text); passed
  // over when only the text's amount matters (PassReplaced).
  std::span<const char32_t> TakeReplaced(std::span<const uint8_t> text, bool fileText);
  void PassReplaced(std::span<const uint8_t> text, bool fileText) {
    if (keepReplaced_ && fileText) {
      replaced_.Pass(text);
    }
  }
  void PageBreak();
  // From `i`, gives `emit` the text up to the first form feed or byte that
  // may begin a code string (or the end): every byte but the control bytes
  // that print nothing, line feeds included. Returns where it stopped.
  template <typename Emit>
  size_t PlainStretch(std::span<const uint8_t> bytes, size_t i, Emit&& emit) const;

  // The same stretch when only its length matters: added to `counted`.
  size_t CountStretch(std::span<const uint8_t> bytes, size_t i, uint64_t& counted) const;

  PrinterCodes codes_;
  std::array<bool, 256> stops_{};  // a form feed, and the first bytes of code strings
  PrintedTextOut& out_;
  State state_;
  bool keepReplaced_;
  ReplacedChars replaced_;
  std::vector<char32_t> taken_;  // TakeReplaced's
};

}  // namespace corv
