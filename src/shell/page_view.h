// The page view (Alt-V on the file list): the file under the bar as a Print
// of it would send it to the printer now, in the viewer, with a rule at
// every page break and keys to move by page (] [ g), to say where the view
// is (=), and to print (P) or redirect (R) what is shown.
#pragma once

namespace corv {

class Program;

// Alt-V. A directory or an entry that cannot be read is refused as R
// refuses it.
void PageView(Program& p);

}  // namespace corv
