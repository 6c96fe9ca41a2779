// The printer byte stream read back as the text it prints: what the page
// view shows. Each line the printer starts ends with a line feed; the code
// strings it acts on are left out, as are the other control bytes it
// prints nothing for; each page break (the FormFeed code, a form feed byte,
// or a page end that sends no byte) ends the line under the head and is one
// line of its own, the rule the page view draws. The line feed that starts
// the next page's first line belongs to the rule.
//
// It is an output sink, so the print job's own writer feeds it: the view's
// text is never formatted a second way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "print/engine/printer_codes.h"
#include "print/engine/printer_sink.h"
#include "record/settings_record.h"

namespace corv {

// Where the decoded text goes.
class PrintedTextOut {
 public:
  virtual ~PrintedTextOut() = default;
  // The next bytes of the text: printed characters and line feeds.
  virtual void Text(std::span<const uint8_t> bytes) = 0;
  // A page has ended; its rule line (one line feed) comes next.
  virtual void PageRule() = 0;
  // True while only the amount of text matters: the bytes then come as
  // counts (Skip), in as few calls as the page breaks allow.
  virtual bool CountOnly() const { return false; }
  virtual void Skip(uint64_t bytes) { (void)bytes; }
};

class PrintedText : public OutputSink {
 public:
  PrintedText(const SettingsRecord& settings, PrintedTextOut& out);

  DosResult<size_t> Write(std::span<const uint8_t> bytes) override;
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
  // `last`: no more bytes follow, so a code cut short is not waited for.
  void Process(std::span<const uint8_t> bytes, bool last);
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
};

}  // namespace corv
