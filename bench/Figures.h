// The table of timed figures, shared by the Google Benchmark program (natively) and the plain
// timing program (natively and on Wine), so that both time exactly the same calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Figure {
  std::string name;
  double pixels = 0;             // pixels one run writes, for the cost per pixel; 0: none
  std::function<void()> setup;   // before the first run (may be empty)
  std::function<void()> run;     // the timed part
  std::function<void()> finish;  // after the last run (may be empty)
};

// Every repaint beside the memset of its bytes ("floor/..."), each shaded control's own level
// writes straight into memory ("levels/..."), the drag step, a brush and a pen
// through their whole life ("gdi/brush-pen"), and the size sweep
// of the horizontal control ("sweep/<length>x<thickness>").
std::vector<Figure> Figures();

}  // namespace bench
