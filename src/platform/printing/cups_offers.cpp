// Offers and user options of CUPS destinations.
#include "platform/printing/cups_offers.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace corv {
namespace {

// Turns CUPS data into the program's own lists of text, numbers and option pairs. OffersOfDest
// asks the library for three supported-value attributes and hands each one found to TakeOffer,
// which picks the field to fill by the attribute's own name and reads it through Texts or Numbers.
// UserOptionsOf and DestName need no library call, since they read the destination struct
// directly.
constexpr std::string_view kSidesSupported = "sides-supported",
                           kNumberUpSupported = "number-up-supported",
                           kMediaSupported = "media-supported";

// The printer's descriptions among a destination's options: its state,
// model, device and markers, never a job option. (The printer's defaults,
// "copies=1" and the like, are options a job may carry.)
constexpr std::array<std::string_view, 2> kDescriptionPrefixes{"printer-", "marker-"};
constexpr std::array<std::string_view, 2> kDescriptionNames{"device-uri", "auth-info-required"};

std::vector<std::string> Texts(const CupsLibrary& cups, ipp_attribute_t* a) {
  std::vector<std::string> texts;
  for (int i = 0; i < cups.ippGetCount(a); ++i) {
    // ippGetString gives null for a value that is not text, so such values and empty ones are
    // skipped.
    if (const char* text = cups.ippGetString(a, i, nullptr); text != nullptr && *text != '\0') {
      texts.emplace_back(text);
    }
  }
  return texts;
}

std::vector<int> Numbers(const CupsLibrary& cups, ipp_attribute_t* a) {
  std::vector<int> numbers;
  const bool range = cups.ippGetValueTag(a) == IPP_TAG_RANGE;
  for (int i = 0; i < cups.ippGetCount(a); ++i) {
    int upper = 0;
    const int lower = range ? cups.ippGetRange(a, i, &upper) : cups.ippGetInteger(a, i);
    if (!range) {
      upper = lower;
    }
    // Both ends are clamped, so a wide range cannot flood the list: 0 to 3 adds 1, 2 and 3 when
    // the limit allows, and a single value of 0 adds nothing.
    for (int n = std::max(lower, 1); n <= std::min(upper, kMostPagesPerSheet); ++n) {
      numbers.push_back(n);
    }
  }
  return numbers;
}

}  // namespace

void TakeOffer(const CupsLibrary& cups, ipp_attribute_t* a, PrinterOffers& offers) {
  const char* name = cups.ippGetName(a);
  if (name == nullptr) {
    return;
  }
  if (name == kSidesSupported) {
    offers.sides = Texts(cups, a);
  } else if (name == kNumberUpSupported) {
    offers.numberUp = Numbers(cups, a);
  } else if (name == kMediaSupported) {
    offers.media = Texts(cups, a);
  }
}

PrinterOffers OffersOfDest(const CupsLibrary& cups, http_t* http, cups_dest_t* dest, cups_dinfo_t* info) {
  PrinterOffers offers;
  // The names asked for lack "-supported"; the attribute that comes back carries it, which is what
  // TakeOffer matches. An option without an answer leaves its list empty.
  for (const char* option : {"sides", "number-up", "media"}) {
    if (ipp_attribute_t* a = cups.cupsFindDestSupported(http, dest, info, option)) {
      TakeOffer(cups, a, offers);
    }
  }
  return offers;
}

UserOptions UserOptionsOf(const cups_dest_t& dest) {
  UserOptions options;
  for (int i = 0; i < dest.num_options; ++i) {
    const std::string_view name = dest.options[i].name;
    const bool description =
        std::any_of(kDescriptionPrefixes.begin(), kDescriptionPrefixes.end(),
                    [name](std::string_view p) { return name.starts_with(p); }) ||
        std::find(kDescriptionNames.begin(), kDescriptionNames.end(), name) != kDescriptionNames.end();
    // An option without a value is dropped too, as a std::string cannot be built from null.
    if (!description && dest.options[i].value != nullptr) {
      options.emplace_back(dest.options[i].name, dest.options[i].value);
    }
  }
  return options;
}

std::string DestName(const cups_dest_t& dest) {
  std::string name = dest.name;
  if (dest.instance != nullptr && *dest.instance != '\0') {
    name += "/";
    name += dest.instance;
  }
  return name;
}

}  // namespace corv
