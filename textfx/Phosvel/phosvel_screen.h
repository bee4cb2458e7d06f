// Phosvel's screen: the lines on it and their replay from frame 0, one frame at a time, with
// the parameters read at each replayed frame.
#pragma once

#include <cstdint>
#include <vector>

#include "hostapi/pf_effect.h"
#include "textfx/common/layout/character_pool.h"
#include "fxbase/random_generator.h"
#include "textfx/common/layout/random_values.h"

namespace Phosvel {

// One character cell of a line.
struct ScreenCell {
  double timer = 0.0;        // frames (in units of a change) until the code changes
  float spacing_draw = 0.0f; // the uniform draw of its character spacing
};

struct ScreenLine {
  std::vector<int32_t> codes;  // the layout's code forms
  std::vector<ScreenCell> cells;
  float x = 0.0f, y = 0.0f;    // start of the baseline, full-resolution pixels, y down
  float shown = 0.0f;          // characters displayed so far
  PF_Pixel colour = {255, 0, 0, 0};
  float colour_draw = 0.0f;
  Qor::RandomDraw size = {0.0f, 0.0f};  // the size draw and the size in pixels
  int32_t text_start = -1;     // the first character's text position, -1 for random characters
};

// The parameters of one replayed frame.
struct FrameParams {
  bool random_characters = false;
  float font_size = 0.0f, size_spread = 0.0f, scroll_speed = 0.0f, roc = 0.0f, roc_spread = 0.0f;
  float sbl = 0.0f, sbl_spread = 0.0f, overwrite_frequency = 0.0f, display_speed = 0.0f;
  bool ds_controls_scroll = false;
  A_long length_of_lines = 0;
  float length_spread = 0.0f;
  PF_Pixel colour = {}, random_colour = {};
  float random_colour_frequency = 0.0f;
  float start_x = 0.0f, start_y = 0.0f;  // full-resolution pixels
  Qor::CharacterPool codes;
  float cursor_blink = 0.0f, text_blink = 0.0f;
  float direction = 0.0f;                // radians; read only for frames before the last
};

// A text segment as a new line takes it.
struct Segment {
  int32_t start = 0;
  std::vector<int32_t> codes;
};

struct ScreenOptions {
  bool sequential_lines = false, repeat_text = false, lock_font_size = false, lock_starting_point = false,
       lock_colours = false;
};

class Screen {
 public:
  Screen(int32_t seed, ScreenOptions options, const std::vector<Segment>* segments, float output_height_px,
         float dsy)
      : main_(seed), frame_rng_(0), options_(options), segments_(segments), height_(output_height_px), dsy_(dsy) {}

  // Frame f of the replay; last: the frame drawn (no scroll after it).
  void Step(const FrameParams& p, A_long f, bool last);

  const std::vector<ScreenLine>& Lines() const { return lines_; }
  double CursorClock() const { return cursor_clock_; }
  double TextClock() const { return text_clock_; }

 private:
  PF_Pixel LineColour(const ScreenLine& line, const FrameParams& p) const;

  Qor::RandomGenerator main_;
  Qor::RandomGenerator frame_rng_;
  ScreenOptions options_;
  const std::vector<Segment>* segments_;
  float height_;  // output rows
  float dsy_;
  std::vector<ScreenLine> lines_;
  double overwrite_ = 1.0;
  double cursor_clock_ = 0.0, text_clock_ = 0.0;
  bool more_text_ = true;
  size_t segment_ = 0;
  float prev_x_ = 0.0f, prev_y_ = 0.0f;
};

}  // namespace Phosvel
