// What a printer offers, and the choices fitted to it.
#include "platform/printing/printer_offers.h"

#include <algorithm>
#include <charconv>

namespace corv {
namespace {

// Matches job options against what a printer lists and reads options given as NAME=VALUE text.
// Saved choices go through FitToOffers, which swaps an option the printer lacks for a plain one,
// while one-off options go through Take and then Refusal, which answer with a message instead.
// AppliedTo lays the one-off values over a set of options, and WithUserOptions does the same from
// name and value pairs. An empty list of offers means no limit throughout.
constexpr Sides kAllSides[] = {Sides::OneSided, Sides::LongEdge, Sides::ShortEdge};
constexpr std::string_view kSidesName = "sides", kNumberUpName = "number-up", kMediaName = "media";

template <typename T>
bool Listed(const std::vector<T>& list, const T& value) {
  // A printer that lists nothing for an option is taken to accept any value; Joined words the same
  // case as "anything".
  return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

template <typename T>
std::string Joined(const std::vector<T>& list) {
  std::string text;
  for (const T& value : list) {
    text += text.empty() ? "" : ", ";
    if constexpr (std::is_same_v<T, int>) {
      text += std::to_string(value);
    } else {
      text += value;
    }
  }
  return text.empty() ? std::string("anything") : text;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return lower;
}

std::optional<int> NumberOf(std::string_view text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be the number: "2x" stops early and is refused, as are "", "0", "-1" and a
  // number too large for int.
  if (error != std::errc{} || end != text.data() + text.size() || n < 1 || n > kMostPagesPerSheet) {
    return std::nullopt;
  }
  return n;
}

}  // namespace

bool PrinterOffers::Offers(Sides s) const { return Listed(sides, std::string(SidesKeyword(s))); }
bool PrinterOffers::OffersNumberUp(int n) const { return Listed(numberUp, n); }
bool PrinterOffers::Offers(MediaChoice m) const {
  // The printer's default has an empty keyword that no list would hold, so it is let through
  // without a look.
  return m == MediaChoice::PrinterDefault || Listed(media, std::string(MediaKeyword(m)));
}

std::string PrinterOffers::SidesTaken() const { return Joined(sides); }
std::string PrinterOffers::NumberUpTaken() const { return Joined(numberUp); }
std::string PrinterOffers::MediaTaken() const { return Joined(media); }

// Each option is fitted on its own, and the fallbacks are not checked against the offers. With
// sides listing only "one-sided", LongEdge becomes OneSided and "two-sided, long edge" is added to
// `dropped`, which may be null when the caller needs no report.
PdfJobOptions FitToOffers(PdfJobOptions options, const PrinterOffers& offers,
                          std::vector<std::string>* dropped) {
  const auto drop = [dropped](std::string words) {
    if (dropped != nullptr) {
      dropped->push_back(std::move(words));
    }
  };
  if (!offers.Offers(options.sides)) {
    drop(std::string(SidesWords(options.sides)));
    options.sides = Sides::OneSided;
  }
  if (!offers.OffersNumberUp(options.numberUp)) {
    drop(NumberUpWords(options.numberUp));
    options.numberUp = 1;
  }
  if (!offers.Offers(options.media)) {
    drop(std::string(MediaWords(options.media)));
    options.media = MediaChoice::PrinterDefault;
  }
  return options;
}

std::string_view SidesWords(Sides s) {
  switch (s) {
    case Sides::LongEdge: return "two-sided, long edge";
    case Sides::ShortEdge: return "two-sided, short edge";
    case Sides::OneSided: break;
  }
  return "one-sided";
}

std::string NumberUpWords(int n) { return std::to_string(n) + (n == 1 ? " page" : " pages") + " per sheet"; }

std::string_view MediaWords(MediaChoice m) {
  switch (m) {
    case MediaChoice::A4: return "A4";
    case MediaChoice::Letter: return "Letter";
    case MediaChoice::PrinterDefault: break;
  }
  return "the printer's paper";
}

std::optional<Sides> SidesNamed(std::string_view keyword) {
  for (Sides s : kAllSides) {
    if (keyword == SidesKeyword(s)) {
      return s;
    }
  }
  return std::nullopt;
}

std::optional<MediaChoice> MediaNamed(std::string_view name) {
  // Both spellings match in any letter case: "a4" and "ISO_A4_210x297mm" both give A4.
  // MediaKeyword is not lowered because its text already is. The printer's default cannot be
  // named.
  const std::string lower = Lower(name);
  for (MediaChoice m : {MediaChoice::A4, MediaChoice::Letter}) {
    if (lower == Lower(MediaWords(m)) || lower == MediaKeyword(m)) {
      return m;
    }
  }
  return std::nullopt;
}

// Returns the message to show when the option is refused, and nothing when it was taken.
std::optional<std::string> OneOffOptions::Take(std::string_view nameValue) {
  const size_t equals = nameValue.find('=');
  // Refuses "=2", "sides" and "sides=". The split is at the first equals sign, so a value may hold
  // further ones.
  if (equals == 0 || equals == std::string_view::npos || equals + 1 == nameValue.size()) {
    return "-o " + std::string(nameValue) + ": give it as NAME=VALUE";
  }
  const std::string_view name = nameValue.substr(0, equals), value = nameValue.substr(equals + 1);
  const auto bad = [&](std::string_view takes) {
    return "-o " + std::string(nameValue) + ": " + std::string(name) + " takes " + std::string(takes);
  };
  if (name == kSidesName) {
    // The field is set before the check, so a refused value also clears one taken earlier.
    sides = SidesNamed(value);
    if (!sides) {
      return bad("one-sided, two-sided-long-edge or two-sided-short-edge");
    }
  } else if (name == kNumberUpName) {
    const auto n = NumberOf(value);
    if (!n) {
      return bad("a number of pages per sheet");
    }
    numberUp = static_cast<uint8_t>(*n);
  } else if (name == kMediaName) {
    media = MediaNamed(value);
    if (!media) {
      return bad("A4 or Letter (the pages are laid out on one of them)");
    }
  } else {
    // Other names are kept as given, in order and with repeats; Refusal does not check them
    // against the offers.
    others.emplace_back(name, value);
  }
  return std::nullopt;
}

// Only options that were given are checked, and the first one not offered ends the search, so a
// caller sees one reason at a time. For example, "sides=two-sided-long-edge: office takes
// one-sided".
std::optional<std::string> OneOffOptions::Refusal(const PrinterOffers& offers,
                                                   std::string_view printer) const {
  const std::string takes = ": " + std::string(printer) + " takes ";
  if (sides && !offers.Offers(*sides)) {
    return "sides=" + std::string(SidesKeyword(*sides)) + takes + offers.SidesTaken();
  }
  if (numberUp && !offers.OffersNumberUp(*numberUp)) {
    return "number-up=" + std::to_string(*numberUp) + takes + offers.NumberUpTaken();
  }
  if (media && !offers.Offers(*media)) {
    return "media=" + std::string(MediaKeyword(*media)) + takes + offers.MediaTaken();
  }
  return std::nullopt;
}

// An option not given leaves the passed value standing.
PdfJobOptions OneOffOptions::AppliedTo(PdfJobOptions options) const {
  options.sides = sides.value_or(options.sides);
  options.numberUp = numberUp.value_or(options.numberUp);
  options.media = media.value_or(options.media);
  return options;
}

// Pairs are applied in order, so the last readable value for a name wins. Unlike Take, this
// reports nothing: an unknown name is skipped and an unreadable value keeps what was there, so
// number-up=x after number-up=2 leaves 2.
PdfJobOptions WithUserOptions(PdfJobOptions options,
                              const std::vector<std::pair<std::string, std::string>>& user) {
  for (const auto& [name, value] : user) {
    if (name == kSidesName) {
      options.sides = SidesNamed(value).value_or(options.sides);
    } else if (name == kNumberUpName) {
      options.numberUp = static_cast<uint8_t>(NumberOf(value).value_or(options.numberUp));
    } else if (name == kMediaName) {
      options.media = MediaNamed(value).value_or(options.media);
    }
  }
  return options;
}

}  // namespace corv
