// Latticor's grid: rows of cells, each with its character, the countdown of that character's
// life and two jitter timers, replayed from frame 0 to the rendered frame together with the
// flow offset of the whole grid. No drawing happens here.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "textfx/common/layout/character_pool.h"
#include "fxbase/random_generator.h"

namespace Latticor {

// A countdown that takes a new draw each time it runs out.
struct JitterTimer {
  float draw = 0.0f;       // 0..1: where in its jitter range the cell sits
  float countdown = 0.0f;  // 1 after each new draw
};

struct GridCell {
  double countdown = 0.0;  // life of the current character, 1 after each change
  JitterTimer jitter_y;    // across the rows
  JitterTimer jitter_x;    // across the columns
};

struct GridRow {
  std::vector<uint32_t> codes;  // one character code per cell
  std::vector<GridCell> cells;
  float spacing_draw = 0.0f;    // 0..1, for the row's spacing randomness
};

// The values read at a replayed frame. Randomness values are fractions.
struct FrameInputs {
  int32_t rows = 16;
  int32_t columns = 20;
  bool random_characters = false;
  bool change_during_flow = false;
  Qor::CharacterPool pool;
  float jitter_frequency = 1.0f;  // frames
  float jitter_randomness = 0.0f;
};

// The values that move the grid after a frame (not read after the last one).
struct FlowInputs {
  float speed = 0.0f;      // pixels a frame
  float direction = 0.0f;  // radians, 0 up, clockwise
  float rate = 1.0f;       // "Rate of Change of Characters", frames
  float rate_randomness = 0.0f;
};

class Grid {
 public:
  // segments: the text's lines or words as character codes (empty: random characters only);
  // sequential: rows take the segments in turn ("Sequential Lines") instead of at random.
  Grid(std::vector<std::vector<uint32_t>> segments, bool sequential);

  void Replay(int32_t seed, int32_t last_frame, const std::function<FrameInputs(int32_t)>& inputs,
              const std::function<FlowInputs(int32_t)>& flow);

  const std::vector<GridRow>& rows() const { return rows_; }
  // One draw per column index, grown with the widest row.
  const std::vector<float>& column_draws() const { return column_draws_; }
  double flow_x() const { return flow_x_; }  // pixels
  double flow_y() const { return flow_y_; }
  // The generator of the last replayed frame, which the drawing goes on drawing from.
  Qor::RandomGenerator& generator() { return rng_; }

  // One step of a jitter timer with frequency f (frames, at least 0.00001) and spread r.
  static void StepJitter(JitterTimer& timer, float f, float r, Qor::RandomGenerator& rng);

 private:
  void StepRow(GridRow& row, const FrameInputs& in);

  std::vector<std::vector<uint32_t>> segments_;
  bool sequential_;
  size_t segment_ = 0;  // the next segment with "Sequential Lines"
  std::vector<GridRow> rows_;
  std::vector<float> column_draws_;
  double flow_x_ = 0.0, flow_y_ = 0.0;
  Qor::RandomGenerator rng_{0};
};

}  // namespace Latticor
