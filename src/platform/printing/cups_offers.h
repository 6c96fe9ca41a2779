// What the scheduler says a destination offers and what the user set for
// it: the printer's supported values as PrinterOffers, and the options of
// the user's lpoptions file (a queue's own and an instance's).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/printing/cups_library.h"
#include "platform/printing/printer_offers.h"

namespace corv {

using UserOptions = std::vector<std::pair<std::string, std::string>>;

// Takes one attribute of a printer's answer into `offers` when it is one of
// sides-supported, number-up-supported or media-supported.
void TakeOffer(const CupsLibrary& cups, ipp_attribute_t* a, PrinterOffers& offers);

// The offers of a destination, from the details the library copied for it.
PrinterOffers OffersOfDest(const CupsLibrary& cups, http_t* http, cups_dest_t* dest, cups_dinfo_t* info);

// The options the user gave a destination: the library mixes the printer's
// own descriptions (its state, make, device and markers) into a
// destination's options; those are left out.
UserOptions UserOptionsOf(const cups_dest_t& dest);

// "office", or "office/wide" for an instance.
std::string DestName(const cups_dest_t& dest);

}  // namespace corv
