// The viewer's g (go to a line, or to the first line at or after a
// percentage of the file's bytes) and = (where the view is).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corv {

class Toolkit;
class TextView;

// What the entry of a go to asks for.
struct GoToTarget {
  enum class Kind : uint8_t { Line, Percent } kind;
  uint64_t value;
};
// "N" (a line from 1) or "NN%" (0 to 100), blanks around allowed; nothing
// for anything else.
std::optional<GoToTarget> ParseGoTo(std::string_view entry);

// g: asks on the key line; true when the view was placed (to be painted).
// A line past the end, or 100%, places the end as moving down would.
bool AskGoTo(Toolkit& tk, TextView& view);

// =: row 24 until the next key shows the file's own name, the top line's
// number when known, its byte offset, the file's size and the percentage.
void ShowPosition(Toolkit& tk, TextView& view, std::string_view fileName);

}  // namespace corv
