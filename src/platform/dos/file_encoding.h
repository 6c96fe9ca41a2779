// How a file's text is read, by the user's choice (CORVENCODING) and, when
// that is to detect, by the file's first bytes: the one decision that the
// print job, the page preview, the inspection and the viewer share.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/text/utf8_text.h"

namespace corv {

class Dos;

// The encoding of a file whose first bytes are `head`: its first
// kEncodingWindowBytes, or the whole file when it is shorter.
TextEncoding HeadTextEncoding(const Dos& dos, std::span<const uint8_t> head);

// The same for a file by its DOS name, from one read of its first bytes;
// CP437 when it cannot be opened or read.
TextEncoding FileTextEncoding(Dos& dos, std::string_view dosName);
// The same for the file `dosName` open as `file`, read from its start and
// the handle put back where it was, so the file is not opened again; one
// that cannot seek (a device) is opened by its name.
TextEncoding FileTextEncoding(Dos& dos, uint16_t file, std::string_view dosName);

}  // namespace corv
