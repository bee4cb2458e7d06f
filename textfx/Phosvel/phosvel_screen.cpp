/*
 * Advances a scrolling text screen by one frame per Step call, so a picture is reached by calling
 * Step for frames 0, 1, 2 and so on with the same Screen. Step updates the lines already there,
 * adds at most one, changes characters, then scrolls, types on and drops lines. lines_ runs from
 * oldest to newest. Each Step reseeds frame_rng_ from main_, so the number of draws in one frame
 * does not shift those of the next, but their order inside a frame decides the result.
 */
#include "textfx/Phosvel/phosvel_screen.h"

#include <algorithm>
#include <cmath>

namespace Phosvel {

namespace {
// Absorbs rounding in the countdowns: taking 0.1 from 1.0 ten times leaves about 1e-16, not 0, and
// would cost an extra frame.
constexpr double kTimerDone = 0.00001;
}  // namespace

// The draw is kept with the line, so the pick stays the same from frame to frame while the
// frequency is unchanged.
PF_Pixel Screen::LineColour(const ScreenLine& line, const FrameParams& p) const {
  return line.colour_draw < p.random_colour_frequency ? p.random_colour : p.colour;
}

void Screen::Step(const FrameParams& p, A_long f, bool last) {
  frame_rng_.Seed(main_.NextInt());
  Qor::RandomDraw new_size{};
  Qor::RandomAroundStore(&new_size, frame_rng_, p.font_size, p.size_spread, 0.0f);
  if (f == 0) {
    prev_x_ = p.start_x;
    prev_y_ = p.start_y;
  }
  if (p.cursor_blink >= 1.0f) cursor_clock_ += 1.0 / p.cursor_blink;
  if (p.text_blink >= 1.0f) text_clock_ += 1.0 / p.text_blink;

  // Overwrite: the newest line goes when its countdown runs out.
  if (!lines_.empty() && p.scroll_speed == 0.0f && !p.ds_controls_scroll && p.overwrite_frequency > 0.0f) {
    overwrite_ -= 1.0 / p.overwrite_frequency;
    if (overwrite_ <= kTimerDone) {
      overwrite_ = 1.0;
      lines_.pop_back();
    }
  }

  // Lines follow the parameters unless the dialog locks them.
  for (ScreenLine& line : lines_) {
    if (!options_.lock_colours) line.colour = LineColour(line, p);
    if (!options_.lock_starting_point) {
      line.x += p.start_x - prev_x_;
      line.y += p.start_y - prev_y_;
    }
    if (!options_.lock_font_size) {
      const float lo = std::max(0.0f, p.font_size * (1.0f - p.size_spread));
      const float hi = std::max(lo, p.font_size * (1.0f + p.size_spread));
      line.size.value = static_cast<float>(Qor::BlendDraw(lo, hi, line.size.draw));
    }
  }
  prev_x_ = p.start_x;
  prev_y_ = p.start_y;

  const double r_gap = frame_rng_.NextUnit();
  const float gap = static_cast<float>(p.sbl * (1.0 + p.sbl_spread * (2.0 * r_gap - 1.0)));

  // A new line once the newest has moved a line's height away from the Starting Point.
  const float h = new_size.value + gap;
  // A height of zero or less, from a negative gap, leaves room on every frame.
  const bool room = lines_.empty() || h <= lines_.back().y - p.start_y || h <= p.start_y - lines_.back().y;
  const bool has_text = p.random_characters || (segments_ != nullptr && !segments_->empty());
  if (room && more_text_ && has_text) {
    ScreenLine line;
    line.size = new_size;
    line.x = p.start_x;
    line.y = p.start_y;
    line.colour_draw = static_cast<float>(frame_rng_.NextUnit());
    line.colour = LineColour(line, p);
    if (p.random_characters) {
      const float count = Qor::RandomAround(frame_rng_, static_cast<float>(p.length_of_lines), p.length_spread, 0.0f);
      const size_t n = static_cast<size_t>(std::max(0.0f, count));
      line.codes.assign(n, 0);
      line.cells.resize(n);
      for (ScreenCell& cell : line.cells) {
        cell.spacing_draw = static_cast<float>(frame_rng_.NextUnit());
        // A finished countdown makes the loop below replace the placeholder code 0 in this same
        // step.
        cell.timer = 0.0;
      }
    } else {
      const size_t count = segments_->size();
      if (!options_.sequential_lines)
        segment_ = std::min(count - 1, static_cast<size_t>(frame_rng_.NextUnit() * static_cast<double>(count)));
      const Segment& s = (*segments_)[segment_];
      line.codes = s.codes;
      line.text_start = s.start;
      line.cells.resize(s.codes.size());
      for (ScreenCell& cell : line.cells) {
        cell.spacing_draw = static_cast<float>(frame_rng_.NextUnit());
        cell.timer = 1.0;
      }
      if (options_.sequential_lines && ++segment_ >= count) {
        segment_ = 0;
        // Stays false for the rest of the replay, so no further line is added.
        if (!options_.repeat_text) more_text_ = false;
      }
    }
    const float n = static_cast<float>(line.codes.size());
    // Starts with one frame's typing: speed 2.5 shows 2.5, 5, 7.5 and then 10 of 10 characters. A
    // speed of 0 shows the whole line at once.
    line.shown = p.display_speed > 0.0f ? std::min(n, p.display_speed) : n;
    lines_.push_back(std::move(line));
  }

  // Characters whose countdown ran out take a new code.
  for (ScreenLine& line : lines_) {
    for (size_t i = 0; i < line.cells.size(); ++i) {
      ScreenCell& cell = line.cells[i];
      if (cell.timer <= kTimerDone) {
        line.codes[i] = static_cast<int32_t>(Qor::NewCharacterCode(p.codes, frame_rng_));
        cell.timer = 1.0;
      }
      if (p.roc >= 1.0f) {
        // A rate of 4 without spread takes 0.25 a frame, so a code lasts four frames.
        const float v = std::max(1.0f, Qor::RandomAround(frame_rng_, p.roc, p.roc_spread, 1.0f));
        cell.timer -= 1.0 / v;
      }
    }
  }

  if (last) return;
  // Scroll (0° moves lines up), typing and the lines that left the screen.
  const double sin_t = std::sin(p.direction), cos_t = std::cos(p.direction);
  double dx = p.scroll_speed * sin_t, dy = -p.scroll_speed * cos_t;
  if (p.ds_controls_scroll) {
    dx = dy = 0.0;
    // The screen stands still until this frame's typing completes the newest line, then moves by
    // one line height at once.
    if (!lines_.empty() &&
        p.display_speed + lines_.back().shown >= static_cast<float>(lines_.back().codes.size())) {
      const double v = new_size.value + gap;
      dy = cos_t > 0.0 ? -v : v;
      dx = cos_t > 0.00001 ? (v / cos_t) * sin_t : 0.0;
    }
  }
  for (ScreenLine& line : lines_) {
    line.x = static_cast<float>(line.x + dx);
    line.y = static_cast<float>(line.y + dy);
    const float n = static_cast<float>(line.codes.size());
    if (line.shown < n) line.shown = std::min(n, line.shown + p.display_speed);
  }
  size_t gone = 0;
  // Stops at the first line still visible, so a line is erased only when all older ones have gone
  // too.
  while (gone < lines_.size() &&
         (lines_[gone].y * dsy_ < 0.0f || (lines_[gone].y - lines_[gone].size.value) * dsy_ >= height_))
    ++gone;
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(gone));
}

}  // namespace Phosvel
