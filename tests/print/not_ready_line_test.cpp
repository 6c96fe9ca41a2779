// The " Printer not ready. Press a key" row with the reason after it.
#include <gtest/gtest.h>

#include "print/job/job_alerts.h"

namespace corv {
namespace {

TEST(NotReadyLine, TheReasonFollowsOnTheSameRowCutToTheWindow) {
  struct Case {
    std::string_view reason;
    std::string_view line;
  };
  const Case cases[] = {
      {"", " Printer not ready. Press a key"},
      {"no such printer: nosuch", " Printer not ready. Press a key  (no such printer: nosuch)"},
      // 41 characters fit the window (columns 2 to 77); a longer reason is cut.
      {"the printer is stopped: paper jam in tray",
       " Printer not ready. Press a key  (the printer is stopped: paper jam in tray)"},
      {"the printer is stopped: paper jam in tray 2",
       " Printer not ready. Press a key  (the printer is stopped: paper jam in t...)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NotReadyLine(c.reason), c.line) << c.reason;
    EXPECT_LE(NotReadyLine(c.reason).size(), 76u);
  }
}

}  // namespace
}  // namespace corv
