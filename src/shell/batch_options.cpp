// Reading the options of a print from the command line.
#include <algorithm>
#include <charconv>
#include <functional>

#include "shell/batch_request.h"

namespace corv {
namespace {

using Result = std::expected<void, std::string>;

// Which modes an option serves.
enum Modes : uint8_t { kPrint = 1, kPreview = 2, kInspect = 4, kAll = 7 };

// Gives the mode as one bit, to be tested against an option's modes mask. The return after the
// switch covers a value outside the enumeration.
uint8_t ModeBit(BatchMode mode) {
  switch (mode) {
    case BatchMode::Print: return kPrint;
    case BatchMode::Preview: return kPreview;
    case BatchMode::Inspect: return kInspect;
  }
  return kPrint;
}

// The result converts to both Result and the reader's own return type, so helpers and
// ReadBatchOptions report errors the same way.
std::unexpected<std::string> Bad(std::string what) { return std::unexpected(std::move(what)); }

// A decimal number of at most five digits, within [low, high].
std::optional<uint32_t> NumberIn(std::string_view text, uint32_t low, uint32_t high) {
  // Digits only, so signs and spaces fail, while leading zeros pass ("007" is 7). Five digits
  // reach at most 99999, which fits the 32-bit value, so the conversion below cannot overflow and
  // its result needs no check.
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    return std::nullopt;
  }
  uint32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Stores the number only when it is in range; on an error the field stays as it was. The caller
// must pass a high bound that fits T, because the cast would cut a larger value without notice.
template <class T>
Result SetNumber(std::optional<T>& field, std::string_view option, std::string_view text,
                 uint32_t low, uint32_t high) {
  const auto value = NumberIn(text, low, high);
  if (!value) {
    return Bad(std::string(option) + " takes a number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not '" + std::string(text) + "'");
  }
  field = static_cast<T>(*value);
  return {};
}

// "A-B", "A-" (to the end) or "A" (that page alone); pages from 1.
Result SetPages(BatchRequest& r, std::string_view text) {
  const auto bad = [&] {
    return Bad("--pages takes a range of pages A-B (A from 1, B not below A), not '" +
               std::string(text) + "'");
  };
  const size_t dash = text.find('-');
  // Without a dash the substring is the whole text, so "7" is read as page 7. "-5" has nothing
  // before its dash and fails here.
  const auto first = NumberIn(text.substr(0, dash), 1, 65535);
  if (!first) {
    return bad();
  }
  r.firstPage = *first;
  if (dash == std::string_view::npos) {
    r.lastPage = *first;
    return {};
  }
  const std::string_view rest = text.substr(dash + 1);
  if (rest.empty()) {
    // An empty lastPage stands for the end of the file: "3-" gives first page 3 and no last page.
    r.lastPage.reset();
    return {};
  }
  // The first page is the lower bound, so "5-5" passes and "5-3" fails. In "3-5-7" the rest is
  // "5-7", which fails the digit check.
  const auto last = NumberIn(rest, *first, 65535);
  if (!last) {
    return bad();
  }
  r.lastPage = *last;
  return {};
}

// The words are matched exactly, in lower case; anything else is an error and leaves the encoding
// unchanged.
Result SetEncoding(BatchRequest& r, std::string_view text) {
  if (text == "auto") {
    r.encoding = EncodingChoice::Auto;
  } else if (text == "utf-8" || text == "utf8") {
    r.encoding = EncodingChoice::Utf8;
  } else if (text == "cp437") {
    r.encoding = EncodingChoice::Cp437;
  } else {
    return Bad("--encoding takes auto, utf-8 or cp437, not '" + std::string(text) + "'");
  }
  return {};
}

// One row of the option table. ReadBatchOptions uses the slot for conflicts and the modes mask for
// its final check; apply writes to the request and gets an empty value when takesValue is false.
struct OptionSpec {
  std::string_view name;
  std::string_view slot;  // options of one slot exclude each other
  bool takesValue;
  uint8_t modes;
  std::function<Result(BatchRequest&, std::string_view)> apply;
};

// The table is built on the first call and lives until the program ends, so the pointers Find
// returns stay valid. A new option needs only a row here, with the slot of any option it must
// exclude.
const std::vector<OptionSpec>& Options() {
  static const std::vector<OptionSpec> options = {
      {"--print", "mode", false, kAll, [](BatchRequest& r, std::string_view) -> Result { r.mode = BatchMode::Print; return {}; }},
      {"--preview", "mode", false, kAll, [](BatchRequest& r, std::string_view) -> Result { r.mode = BatchMode::Preview; return {}; }},
      {"--inspect", "mode", false, kAll, [](BatchRequest& r, std::string_view) -> Result { r.mode = BatchMode::Inspect; return {}; }},
      {"--settings", "settings", true, kAll, [](BatchRequest& r, std::string_view v) -> Result {
         // An empty value can arrive as "--settings=" or as an empty argument, so it has to be
         // refused here; the reader only checks that a value is present.
         if (v.empty()) {
           return Bad("--settings takes a file");
         }
         r.settingsFile = std::string(v);
         return {};
       }},
      {"--to", "to", true, kPrint, [](BatchRequest& r, std::string_view v) -> Result {
         if (v.empty()) {
           return Bad("--to takes a destination");
         }
         r.to = std::string(v);
         return {};
       }},
      {"--redirect", "redirect", false, kPrint, [](BatchRequest& r, std::string_view) -> Result { r.redirect = true; return {}; }},
      {"--pmode", "pmode", true, kPrint, [](BatchRequest& r, std::string_view v) { return SetNumber(r.pmode, "--pmode", v, 0, 3); }},
      {"--header", "header", false, kPrint | kPreview, [](BatchRequest& r, std::string_view) -> Result { r.header = true; return {}; }},
      {"--no-header", "header", false, kPrint | kPreview, [](BatchRequest& r, std::string_view) -> Result { r.header = false; return {}; }},
      {"--line-numbers", "numbers", false, kPrint | kPreview, [](BatchRequest& r, std::string_view) -> Result { r.lineNumbers = true; return {}; }},
      {"--no-line-numbers", "numbers", false, kPrint | kPreview, [](BatchRequest& r, std::string_view) -> Result { r.lineNumbers = false; return {}; }},
      {"--smart", "smart", false, kPrint | kPreview, [](BatchRequest& r, std::string_view) -> Result { r.smart = true; return {}; }},
      {"--no-smart", "smart", false, kPrint | kPreview, [](BatchRequest& r, std::string_view) -> Result { r.smart = false; return {}; }},
      {"--copies", "copies", true, kPrint, [](BatchRequest& r, std::string_view v) { return SetNumber(r.copies, "--copies", v, 1, 99); }},
      {"--pages", "pages", true, kPrint, [](BatchRequest& r, std::string_view v) { return SetPages(r, v); }},
      {"--left", "left", true, kPrint | kPreview, [](BatchRequest& r, std::string_view v) { return SetNumber(r.left, "--left", v, 0, 999); }},
      {"--right", "right", true, kPrint | kPreview, [](BatchRequest& r, std::string_view v) { return SetNumber(r.right, "--right", v, 0, 32768); }},
      {"--page-length", "length", true, kPrint | kPreview, [](BatchRequest& r, std::string_view v) { return SetNumber(r.pageLength, "--page-length", v, 1, 255); }},
      {"--compressed", "compressed", false, kPrint | kPreview, [](BatchRequest& r, std::string_view) -> Result { r.compressed = true; return {}; }},
      {"--landscape", "landscape", false, kPrint | kPreview, [](BatchRequest& r, std::string_view) -> Result { r.landscape = true; return {}; }},
      {"--encoding", "encoding", true, kAll, [](BatchRequest& r, std::string_view v) { return SetEncoding(r, v); }},
      // A job option for this run, as many as needed (no slot of its own).
      {"-o", "", true, kPrint, [](BatchRequest& r, std::string_view v) -> Result {
         // Take returns a message when it refuses the text, and that message becomes the error for
         // the whole command line.
         if (auto bad = r.jobOptions.Take(v)) {
           return Bad(*bad);
         }
         return {};
       }},
  };
  return options;
}

// Matches the full name, so a shortened "--page" is unknown. Null means there is no such option.
const OptionSpec* Find(std::string_view name) {
  for (const OptionSpec& spec : Options()) {
    if (spec.name == name) {
      return &spec;
    }
  }
  return nullptr;
}

}  // namespace

// Compares the whole argument, so "--print=x" is not a mode word.
bool IsBatchModeWord(std::string_view arg) {
  return arg == "--print" || arg == "--preview" || arg == "--inspect";
}

// Reads the arguments from left to right, with files and options in any order, and stops at the
// first error. Rules that involve more than one argument wait until after the loop, except slot
// conflicts, which are found as each option arrives.
std::expected<BatchRequest, std::string> ReadBatchOptions(std::span<const std::string_view> args) {
  BatchRequest r;
  // Each slot's option as given, for the mode check and the conflicts.
  std::vector<std::pair<const OptionSpec*, std::string_view>> given;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone "-" is a file name, standard input. After "--" everything is a file, even a name that
    // starts with a dash.
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      r.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Only the first equals sign splits, so "-o=a=b" has the value "a=b". Without one, the
    // position is npos and the name is the whole argument.
    const size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const OptionSpec* spec = Find(name);
    if (spec == nullptr) {
      return Bad("unknown option '" + std::string(arg) + "'");
    }
    std::string_view value;
    if (spec->takesValue) {
      if (equals != std::string_view::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // Advancing i consumes the next argument whatever it looks like: "--to --print" makes
        // "--print" the destination and does not set the mode.
        value = args[++i];
      } else {
        return Bad(std::string(name) + " needs a value");
      }
    } else if (equals != std::string_view::npos) {
      return Bad(std::string(name) + " takes no value");
    }
    for (const auto& [earlier, as] : given) {
      // An empty slot matches nothing, which lets "-o" repeat. "--copies 2 --copies 3" is reported
      // as given twice, "--header --no-header" as a conflict.
      if (!spec->slot.empty() && earlier->slot == spec->slot) {
        return Bad(earlier->name == spec->name ? std::string(name) + " is given twice"
                                               : std::string(earlier->name) + " and " +
                                                     std::string(name) + " conflict");
      }
    }
    given.emplace_back(spec, name);
    if (auto applied = spec->apply(r, value); !applied) {
      return Bad(applied.error());
    }
  }
  const std::string_view modeName = r.mode == BatchMode::Print     ? "--print"
                                    : r.mode == BatchMode::Preview ? "--preview"
                                                                   : "--inspect";
  // The mode word may come last, so this has to wait for the loop to end: "--copies 2 --preview"
  // is refused because copies serve printing only.
  for (const auto& [spec, as] : given) {
    if ((spec->modes & ModeBit(r.mode)) == 0) {
      return Bad(std::string(as) + " does not apply to " + std::string(modeName));
    }
  }
  if (r.files.empty()) {
    return Bad(std::string(modeName) + " needs a file (- for standard input)");
  }
  // Either option may come first, so neither can check for the other when it is applied.
  if (r.redirect && !r.to) {
    return Bad("--redirect needs --to FILE");
  }
  // Checked only when both margins are given here. With --left 10, --right 30 fails and 31 passes;
  // a right margin of 0 is exempt.
  if (r.left && r.right && *r.right != 0 && *r.right <= *r.left + 20) {
    return Bad("--right " + std::to_string(*r.right) + " must be 0 or above --left " +
               std::to_string(*r.left) + " + 20");
  }
  // Each accepted form of --pages sets firstPage, so its presence shows that the option was given.
  if (r.firstPage && r.files.size() > 1) {
    return Bad("--pages prints one file");
  }
  return r;
}

}  // namespace corv
