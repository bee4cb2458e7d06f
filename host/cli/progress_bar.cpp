// The progress bar.
#include "host/cli/progress_bar.h"

#include <unistd.h>

#include <cstdio>

namespace korvath {

// Requiring total > 1 also keeps Step from dividing by zero.
ProgressBar::ProgressBar(long total) : total_(total), shown_(total > 1 && isatty(STDERR_FILENO)) {}

ProgressBar::~ProgressBar() {
  // Ends the bar's line, since Step leaves the cursor on it.
  if (shown_) std::fputs("\n", stderr);
}

void ProgressBar::Step(long done) {
  if (!shown_) return;
  constexpr int kWidth = 40;
  // Multiplying first keeps the fraction: 3 of 8 gives 120 / 8 = 15 cells.
  int filled = static_cast<int>(kWidth * done / total_);
  std::fputs("\r[", stderr);
  for (int i = 0; i < kWidth; ++i) std::fputc(i < filled ? '=' : ' ', stderr);
  std::fprintf(stderr, "] %ld/%ld", done, total_);
  std::fflush(stderr);
}

}  // namespace korvath
