/*
 * Plays one scripted key session, capturing ten screens on the way, then writes each captured
 * screen to standard output with a rule after it. It asserts nothing, so the result is there to be
 * read by eye.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "support/scenario.h"
namespace corv { namespace {
using testing::Scenario;
void Show(const TextScreen& t) { for (int r = 0; r < 25; ++r) std::cout << ScreenText(t, r, 0, 80) << "|\n"; }
TEST(Scratch, Look) {
  Scenario s;
  TextScreen a, b, c, d, e, f, g, h, i, j;
  s.host.Press("x").Press("S").Capture(a).Press("Enter").Capture(b).Press("S").Capture(c).Press("i").Capture(d).Press("Esc").Press("Esc")
   .Press("Esc").Press("Esc").Press("H").Capture(e).Press("h").Capture(f).Press("x").Press("a").Capture(g).Press("x").Press("Esc").Press("F4").Capture(h).Press("Esc")
   .Press("Alt-C").Capture(i).Press("Esc").Press("S").Press("s").Press("u").Capture(j).Press("Esc").Press("Esc").Press("Esc").Press("Esc").Press("y");
  // The captures are read only after this call.
  s.Run();
  for (auto* t : {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j}) { Show(*t); std::cout << "-----\n"; }
}
}}
