// TextPathPlacement: characters of a text line set along a preset path (PresetPath) or a
// mask path (HostPath), each at its distance along the line, offset across it, and turned
// to the path when asked. Distances and positions are full-resolution layer pixels relative
// to the run origin (x right, y down).
#pragma once

#include <memory>

#include "hostapi/pf_effect.h"
#include "textfx/common/paths/host_path.h"
#include "textfx/common/paths/path_suites.h"
#include "textfx/common/paths/preset_paths.h"

namespace Qor {

struct TextPathSettings {
  A_long preset = 1;        // "Preset Path" popup value: 1 None, else PresetPathKind + 1
  float size = 100.0f;      // "Path Size", pixels
  float degrees = 0.0f;     // "Start/End Point", degrees
  bool reverse = false;     // "Reverse Direction"
  bool perpendicular = false;  // "Characters Perpendicular to Path"
  bool wrap = false;        // distances brought into one lap of a closed path ("Wrap Text")
  PF_PathID mask = 0;       // the path parameter's mask (0: none, or no path parameter)
};

// Where one character goes.
struct PathPoint {
  double x = 0.0, y = 0.0;  // pixels, y down
  double angle = 0.0;       // radians to turn the character by (0 unless perpendicular)
};

class TextPathPlacement {
 public:
  // A preset path when settings.preset is not None; else the mask path when settings.mask is
  // set: its suites are acquired (quietly) and it is checked out at the call's current time.
  // Any host failure there leaves the placement inactive (characters stay off the path).
  TextPathPlacement(PF_InData* in_data, const TextPathSettings& settings, float dsx, float dsy);
  ~TextPathPlacement();
  TextPathPlacement(const TextPathPlacement&) = delete;
  TextPathPlacement& operator=(const TextPathPlacement&) = delete;

  bool Active() const { return preset_ != nullptr || mask_ready_; }

  // along: the character's centre along the line; across: its offset across the line (both
  // pixels). The point is the path's at the start offset ± along, moved across the normalised
  // tangent by across. False (and *point untouched) when inactive or the mask cannot be read.
  bool Place(double along, double across, bool vertical, PathPoint* point);

  // The lap length that wrapping uses: 2πr for the circle, 3r for the triangle, both loops
  // of the infinity; 0 (no wrapping) for the open presets.
  double PresetLapLength() const;

 private:
  double Sqrt(double v) const;
  double Atan2(double y, double x) const;
  // Brings s into [0, lap) when wrapping and lap > 0 (fmod: a far distance costs no loop).
  double Wrap(double s, double lap) const;
  void Finish(double px, double py, double tx, double ty, double across, bool vertical, PathPoint* point) const;

  PF_InData* in_data_;
  TextPathSettings settings_;
  float dsx_, dsy_;
  std::unique_ptr<PresetPath> preset_;
  double offset_ = 0.0;  // the start offset along the path, pixels
  QorSuites::PathSuites suites_;
  QorSuites::HostPath path_;
  bool mask_ready_ = false;
  double mask_length_ = 0.0;
  double x0_ = 0.0, y0_ = 0.0;  // the mask's point at distance 0
};

}  // namespace Qor
