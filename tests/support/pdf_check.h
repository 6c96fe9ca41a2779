// Checking a PDF document with the PDF tools: pdfinfo's report, and the
// text of each page as pdftotext -layout lays it out.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pdf/pdf_pages.h"
#include "support/temp_tree.h"

namespace corv::testing {

// cairo and fontconfig keep fonts for the whole process; a test program
// that draws pages lets them go at its end, so that the leak check sees
// only what the program itself keeps.
class ReleaseDrawingCaches : public ::testing::Environment {
 public:
  void TearDown() override { ReleasePageDrawingCaches(); }
};
inline ::testing::Environment* const kReleaseDrawingCaches =
    ::testing::AddGlobalTestEnvironment(new ReleaseDrawingCaches);

// What a command writes on its standard output.
inline std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    out.append(buffer, n);
  }
  ::pclose(pipe);
  return out;
}

struct Checked {
  std::string info;                // pdfinfo's report
  std::vector<std::string> pages;  // pdftotext -layout, one text per page
};

inline Checked CheckFile(const std::string& path) {
  Checked c;
  c.info = RunCommand("pdfinfo '" + path + "'");
  std::string text = RunCommand("pdftotext -layout -enc UTF-8 '" + path + "' -");
  std::stringstream pages(text);
  std::string page;
  while (std::getline(pages, page, '\f')) {
    c.pages.push_back(page);
  }
  if (!c.pages.empty() && c.pages.back().empty()) {
    c.pages.pop_back();  // after the last form feed
  }
  return c;
}

// The document written to "job.pdf" in the tree, checked.
inline Checked Check(const TempTree& tree, const std::string& document) {
  const std::string path = tree.Path("job.pdf").string();
  std::ofstream(path, std::ios::binary) << document;
  return CheckFile(path);
}

inline std::string InfoField(const std::string& info, const std::string& field) {
  const size_t at = info.find(field + ":");
  if (at == std::string::npos) {
    return {};
  }
  size_t from = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(from, info.find('\n', from) - from);
}

// The lines of a page's text, as pdftotext lays them out.
inline std::vector<std::string> Lines(const std::string& page) {
  std::vector<std::string> lines;
  std::stringstream in(page);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(' ') != std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

// A line of a page's text without its leading blanks.
inline std::string Trimmed(const std::string& line) {
  const size_t from = line.find_first_not_of(' ');
  return from == std::string::npos ? std::string{} : line.substr(from);
}

}  // namespace corv::testing
