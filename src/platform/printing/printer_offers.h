// What a printer offers a PDF job: the sides, pages per sheet and paper it
// lists (the scheduler's sides-supported, number-up-supported and
// media-supported), so that a choice it cannot do is neither offered nor
// sent. A printer that lists nothing for an option is taken to do any
// value of it: the job's own answer then tells.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printing/pdf_job_options.h"

namespace corv {

struct PrinterOffers {
  std::vector<std::string> sides;  // keywords: "one-sided", "two-sided-long-edge" ...
  std::vector<int> numberUp;       // 1, 2, 4 ...
  std::vector<std::string> media;  // keywords: "iso_a4_210x297mm", "na_letter_8.5x11in" ...

  bool Offers(Sides s) const;
  bool OffersNumberUp(int n) const;
  // The printer's own paper is always offered.
  bool Offers(MediaChoice m) const;

  // What the printer takes of an option, in its keywords ("one-sided";
  // "1, 2, 4"; "iso_a4_210x297mm, na_letter_8.5x11in"): the words of a
  // refusal.
  std::string SidesTaken() const;
  std::string NumberUpTaken() const;
  std::string MediaTaken() const;

  friend bool operator==(const PrinterOffers&, const PrinterOffers&) = default;
};

// How many pages per sheet a printer may list at most: a range of
// number-up values is read this far.
inline constexpr int kMostPagesPerSheet = 100;

// The choices of `options` the printer does not offer go back to the
// defaults (one-sided, 1 page per sheet, the printer's paper); `dropped`
// gets one line for each ("two-sided, long edge").
PdfJobOptions FitToOffers(PdfJobOptions options, const PrinterOffers& offers,
                          std::vector<std::string>* dropped = nullptr);

// The words the screens use for the choices: "one-sided", "two-sided,
// long edge", "two-sided, short edge"; "2 pages per sheet"; "A4", "Letter",
// "the printer's paper".
std::string_view SidesWords(Sides s);
std::string NumberUpWords(int n);
std::string_view MediaWords(MediaChoice m);

// One-off job options of a run (`-o NAME=VALUE` on the command line): the
// three a PDF job is made of, checked against the printer, and any other,
// passed to the scheduler as given.
struct OneOffOptions {
  std::optional<Sides> sides;
  std::optional<uint8_t> numberUp;
  std::optional<MediaChoice> media;
  std::vector<std::pair<std::string, std::string>> others;

  bool Empty() const { return !sides && !numberUp && !media && others.empty(); }
  // Takes one NAME=VALUE; the text of a usage error when it cannot be one.
  std::optional<std::string> Take(std::string_view nameValue);
  // Why the printer cannot take these ("sides=two-sided-long-edge: office
  // takes one-sided"); nothing when it can.
  std::optional<std::string> Refusal(const PrinterOffers& offers, std::string_view printer) const;
  PdfJobOptions AppliedTo(PdfJobOptions options) const;
};

// The options of the user's lpoptions file (or an instance's) that make a
// PDF job, over `options`: "sides", "number-up" and "media" where their
// values are ones a PDF job can take.
PdfJobOptions WithUserOptions(PdfJobOptions options,
                              const std::vector<std::pair<std::string, std::string>>& user);

// A media name as the user may write it ("A4", "a4", "iso_a4_210x297mm",
// "Letter", "na_letter_8.5x11in"); nothing for any other paper.
std::optional<MediaChoice> MediaNamed(std::string_view name);
std::optional<Sides> SidesNamed(std::string_view keyword);

}  // namespace corv
