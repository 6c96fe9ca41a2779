// The file inspection on screen: F8 and the "INS" field of the file list
// show what the first bytes of a file say about printing it; the print job
// runs the same inspection, shown and removed at once, before each file when
// the file's own left margin is to be deleted.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos/dos.h"
#include "print/engine/inspection.h"
#include "screen/toolkit.h"

namespace corv {

enum class InspectWait : uint8_t {
  ForKey,  // the result stays until a key or a mouse button
  No,      // the result window is shown and removed at once
};

// Inspects the file `dosName` into `result` and shows the result window. A
// file that cannot be opened or read shows nothing and leaves the reset
// values in `result`. The screen, cursor and colour are as before
// afterwards.
void InspectFile(Toolkit& tk, Dos& dos, std::string_view dosName, InspectionResult& result,
                 InspectWait wait);

}  // namespace corv
