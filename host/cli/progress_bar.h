// A progress bar on stderr for multi-frame renders, shown only when stderr is a terminal.
#pragma once

namespace korvath {

class ProgressBar {
 public:
  explicit ProgressBar(long total);
  ~ProgressBar();
  void Step(long done);

 private:
  long total_;
  bool shown_;
};

}  // namespace korvath
