// Lays the printer byte stream of a job out on pages, as a character
// printer would print it: text on a fixed-pitch grid, CR back to the line's
// start, LF down one line, a new page at each form feed (the FormFeed code,
// or a form feed byte), at each page end the formatter marks, and when the
// sheet's `pageLength` lines are full. Every page's first line stands at
// the top of its sheet. The printer code strings of the
// settings are recognised and not drawn (their modes are the layout's);
// other control bytes are dropped. A backspace moves the head back one
// cell, and a cell struck again keeps its ink as paper would: the same
// character over itself is bold, an underscore under or over a character
// underlines it, and a blank adds nothing. A replacement byte of a file's text is
// drawn as the character behind it, when the feed says where those are kept.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/pdf/page_canvas.h"
#include "print/engine/printer_codes.h"
#include "print/text/replaced_chars.h"
#include "record/settings_record.h"

namespace corv {

class PageRenderer {
 public:
  PageRenderer(const SettingsRecord& settings, uint32_t linesPerPage, PageCanvas& canvas);

  // `replaced`: the bytes are a file's text, and each replacement byte
  // among them takes its character from there; nullptr: other bytes.
  void Feed(std::span<const uint8_t> bytes, ReplacedChars* replaced = nullptr);
  // A page end without a form feed: the page is done, as at a form feed.
  void PageEnd();
  // The end of the job: the last page, when anything was printed on it.
  void Finish();

  uint32_t PagesEnded() const { return pages_; }

 private:
  // `last`: no more bytes follow, so a code cut short is not waited for.
  void Process(std::span<const uint8_t> bytes, bool last, ReplacedChars* replaced);
  void Control(uint8_t b);
  void LineFeed();
  void NewPage();
  void FlushLine();
  void Put(std::span<const uint8_t> text, ReplacedChars* replaced);
  // Byte `b` (character `c`, or 0 for the byte's own) printed over a cell
  // of the line that was printed on before.
  void StrikeOver(size_t column, uint8_t b, char32_t c, bool tracked);

  PageCanvas& canvas_;
  uint32_t lines_;
  PrinterCodes codes_;
  std::vector<uint8_t> pending_;  // the start of a code string cut off at the end of a Feed
  std::vector<uint8_t> line_;     // the cells of the line under the head
  std::vector<char32_t> chars_;   // their characters where not the cell's own (0), or empty
  std::vector<uint8_t> strikes_;  // how each cell was struck (CellStrike), or empty
  size_t column_ = 0;
  int64_t row_ = 0;  // -1: after a page break, above the first line of the sheet
  bool pageInk_ = false;  // something was printed on the current page
  bool lineInk_ = false;
  uint32_t pages_ = 0;
};

}  // namespace corv
