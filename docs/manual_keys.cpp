// Writes the manual page's source with the file list's added keys in the
// table of its keys: the line that starts with the marker becomes their
// rows, from the program's key table.
//
//   manual_keys corvantis.1.scd build/docs/corvantis.1.scd
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "shell/key_table.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: manual_keys SOURCE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "manual_keys: cannot read " << argv[1] << "\n";
    return 1;
  }
  constexpr std::string_view kMarker = "; @ADDED_KEYS@";
  std::ostringstream out;
  bool marked = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(kMarker)) {
      out << corv::AddedKeysManual(corv::FileListKeys());
      marked = true;
    } else {
      out << line << "\n";
    }
  }
  if (!marked) {
    std::cerr << "manual_keys: no line " << kMarker << " in " << argv[1] << "\n";
    return 1;
  }
  std::ofstream file(argv[2]);
  file << out.str();
  return file.good() ? 0 : 1;
}
