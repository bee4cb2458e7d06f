/*
 * Rebuilds the grid's state at a frame by running the frames from 0 up to it, since countdowns,
 * jitter draws and flow build on the frame before. A frame first fits the number of rows, then
 * refills spent cells, and unless it is the last one it moves the flow and runs the countdowns
 * down. Its draws come from one generator reseeded per frame, so adding, dropping or reordering a
 * draw changes the picture.
 */
#include "textfx/Latticor/latticor_grid.h"

#include <algorithm>
#include <cmath>

#include "textfx/common/layout/random_values.h"

namespace Latticor {
namespace {

constexpr double kSpent = 0.00001;  // a countdown at or below this has run out

}  // namespace

Grid::Grid(std::vector<std::vector<uint32_t>> segments, bool sequential)
    : segments_(std::move(segments)), sequential_(sequential) {}

void Grid::StepJitter(JitterTimer& timer, float f, float r, Qor::RandomGenerator& rng) {
  if (f < 0.00001f) f = 0.00001f;
  if (timer.countdown <= kSpent) {
    timer.countdown = 1.0f;
    timer.draw = static_cast<float>(rng.NextUnit());
  }
  float x = Qor::RandomAround(rng, f, r, 1.0f);
  // The negated test also turns a NaN into 1. With x = 4 a new draw leaves 0.75, 0.5, 0.25 and 0
  // over four steps, and the fifth draws again.
  if (!(x >= 1.0f)) x = 1.0f;
  timer.countdown -= 1.0f / x;
}

void Grid::StepRow(GridRow& row, const FrameInputs& in) {
  if (in.random_characters) {
    const size_t columns = static_cast<size_t>(std::max<int32_t>(in.columns, 0));
    // Surviving cells keep their state; added ones start with countdown 0 and so get a character
    // in the loop below.
    row.cells.resize(columns);
    row.codes.resize(columns, 0);
    for (size_t q = 0; q < columns; ++q) {
      if (row.cells[q].countdown <= kSpent) {
        row.cells[q].countdown = 1.0;
        row.codes[q] = Qor::NewCharacterCode(in.pool, rng_);
      }
    }
    for (GridCell& cell : row.cells) {
      StepJitter(cell.jitter_y, in.jitter_frequency, in.jitter_randomness, rng_);
      StepJitter(cell.jitter_x, in.jitter_frequency, in.jitter_randomness, rng_);
    }
  } else if (!segments_.empty()) {
    // Cell 0 decides for the whole row, whatever the other countdowns say. An empty segment leaves
    // the row empty, so it picks again next frame.
    if (row.cells.empty() || row.cells[0].countdown <= kSpent) {
      size_t index = segment_;
      // The min keeps a draw of exactly 1 inside the list.
      if (!sequential_)
        index = std::min(static_cast<size_t>(rng_.NextUnit() * static_cast<double>(segments_.size())),
                         segments_.size() - 1);
      const std::vector<uint32_t>& segment = segments_[index];
      row.cells.resize(segment.size());
      row.codes = segment;
      for (GridCell& cell : row.cells) {
        cell.countdown = 1.0;
        StepJitter(cell.jitter_y, in.jitter_frequency, in.jitter_randomness, rng_);
        StepJitter(cell.jitter_x, in.jitter_frequency, in.jitter_randomness, rng_);
      }
      if (sequential_) segment_ = (index + 1) % segments_.size();
    }
  }
  while (column_draws_.size() < row.cells.size()) column_draws_.push_back(static_cast<float>(rng_.NextUnit()));
}

void Grid::Replay(int32_t seed, int32_t last_frame, const std::function<FrameInputs(int32_t)>& inputs,
                  const std::function<FlowInputs(int32_t)>& flow) {
  Qor::RandomGenerator main(seed);
  for (int32_t i = 0; i <= last_frame && i >= 0; ++i) {
    rng_.Seed(main.NextInt());
    const FrameInputs in = inputs(i);
    const size_t row_count = static_cast<size_t>(std::max<int32_t>(in.rows, 0));
    const size_t old_count = std::min(rows_.size(), row_count);
    rows_.resize(row_count);
    for (size_t r = old_count; r < row_count; ++r) rows_[r].spacing_draw = static_cast<float>(rng_.NextUnit());
    for (GridRow& row : rows_) StepRow(row, in);

    if (i < last_frame) {
      const FlowInputs f = flow(i);
      // The y axis points down, so direction 0 gives (0, -speed), which is up.
      flow_x_ += f.speed * std::sin(static_cast<double>(f.direction));
      flow_y_ += -f.speed * std::cos(static_cast<double>(f.direction));
      // A rate below 1 freezes the characters, and so does a moving grid unless change_during_flow
      // is set.
      if (f.rate >= 1.0f && (in.change_during_flow || std::fabs(f.speed) <= 0.00001f)) {
        const float lo = std::max(1.0f, (1.0f - f.rate_randomness) * f.rate);
        const float hi = std::max(lo, (1.0f + f.rate_randomness) * f.rate);
        for (GridRow& row : rows_)
          for (GridCell& cell : row.cells) {
            const double rate = Qor::BlendDraw(lo, hi, rng_.NextUnit());
            cell.countdown -= 1.0 / std::max(1.0, rate);
          }
      }
    }
    // Leaves before ++i could overflow.
    if (i == INT32_MAX) break;
  }
}

}  // namespace Latticor
