// Output file names as image-sequence renderers take them: {name} for the effect, and the
// frame number as {frame} (4 digits), {frame:N} (N digits), printf's %d / %0Nd, or a run of
// N '#' (N digits). Numbers are zero-padded to at least the width given.
#pragma once

#include <string>
#include <vector>

namespace korvath {

class OutputPattern {
 public:
  // False with *error when the pattern holds a field it cannot fill (an unknown {...} or
  // %-field, a width beyond 12 digits).
  bool Parse(const std::string& pattern, std::string* error);
  // Whether a frame number appears in the name (else every frame has the same file).
  bool HasFrameField() const { return has_frame_; }
  std::string Path(const std::string& name, long frame) const;

 private:
  struct Piece {
    enum Kind { kText, kName, kFrame } kind = kText;
    std::string text;
    int width = 0;  // kFrame: digits at least
  };
  std::vector<Piece> pieces_;
  bool has_frame_ = false;
};

}  // namespace korvath
