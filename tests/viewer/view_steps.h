// Scripts of viewer keys for the tests of the added keys: a step is a key
// name ("Down", "Enter") or text to type ("=/needle" types "/needle"), and
// the screen is captured after each.
#pragma once

#include <string>
#include <vector>

#include "viewer_rig.h"

namespace corv::testing {

inline void Step(HeadlessHost& host, const std::string& step) {
  if (step.size() > 1 && step[0] == '=') {
    host.TypeText(step.substr(1));
  } else {
    host.Press(step);
  }
}

// The screens after each step of `steps`, viewing `text` as A.TXT (the
// first is the screen the viewer opened with).
inline std::vector<TextScreen> ScreensOf(const std::string& text,
                                         const std::vector<std::string>& steps) {
  ViewerRig v;
  v.tree.File("A.TXT", text);
  std::vector<TextScreen> shown(steps.size() + 1);
  v.host().Capture(shown[0]);
  for (size_t k = 0; k < steps.size(); ++k) {
    Step(v.host(), steps[k]);
    v.host().Capture(shown[k + 1]);
  }
  v.host().Press("Esc");
  v.View("A.TXT");
  return shown;
}

// "g", the number, Enter.
inline std::vector<std::string> GoTo(const std::string& entry) {
  return {"=g", "=" + entry, "Enter"};
}

}  // namespace corv::testing
