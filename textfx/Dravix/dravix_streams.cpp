/*
 * Runs the character streams of the simulation: random draws seed a stream and its characters,
 * each step moves the stream, and a layout pass turns its travel into character positions and
 * visibility. StreamRecord::Init only stores the drawn character count, so SetCount has to size
 * the arrays before Layout, AdvanceBy or UpdateCodes index them. Layout leaves the visible flags
 * that AdvanceBy and StreamArray::RemoveInvisible read afterwards. Results depend on the order in
 * which numbers are taken from the shared generator, so adding, dropping or reordering a draw
 * changes every later value. StreamArray owns the two heap arrays behind each live record and
 * moves records as raw bytes.
 */
#include "textfx/Dravix/dravix_streams.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

#include "textfx/common/render/fixed_conversion.h"
#include "textfx/Dravix/dravix_params.h"
#include "textfx/common/layout/glyph_lookup.h"

namespace Dravix {
namespace {

constexpr float kEpsilon = 0.00001f;

// gridStep × trunc(v / gridStep + 0.5), in float as the records hold it.
float Snap(float v, float grid_step) { return grid_step * std::trunc(v / grid_step + 0.5f); }

// A new character code for the "Character Limits" value.
uint32_t NewCode(Qor::RandomGenerator& g, A_long limits, A_long lower, A_long upper) {
  // Without a limit the whole random integer is kept and only flagged; lower and upper play no
  // part.
  if (limits != kLimitsCharacters && limits != kLimitsSymbols)
    return static_cast<uint32_t>(g.NextInt()) | Qor::kRandomGlyphCode;
  // With the lower limit above the upper one the span is taken as an unsigned 32-bit count,
  // and the sum wraps as unsigned: stored projects render with those codes.
  const uint32_t span = static_cast<uint32_t>(int64_t{upper} - int64_t{lower} + 1);
  // Limits 65 to 90 give a span of 26, so a draw of 0.5 picks 13 and yields code 78.
  const double pick = std::trunc(g.NextUnit() * static_cast<double>(span));  // below 2^32
  // With lower 10 and upper 5 the span is 4294967292; a pick of 4294967290 wraps to code 4.
  const uint32_t code = static_cast<uint32_t>(lower) + static_cast<uint32_t>(pick);
  return limits == kLimitsSymbols ? code | Qor::kGlyphIndexCode : code;
}

}  // namespace

// ---- host maths ----

HostMath::HostMath(const PF_InData* in_data) {
  // The pointer is borrowed from the host's table, so this object must not be used after that
  // table is gone.
  if (in_data != nullptr && in_data->utils != nullptr) ansi_ = &in_data->utils->ansi;
}

// The fallback is chosen per function and per call, so a host table with one empty entry still
// supplies the others.
double HostMath::Sin(double v) const { return ansi_ != nullptr && ansi_->sin != nullptr ? ansi_->sin(v) : std::sin(v); }
double HostMath::Cos(double v) const { return ansi_ != nullptr && ansi_->cos != nullptr ? ansi_->cos(v) : std::cos(v); }
double HostMath::Sqrt(double v) const {
  return ansi_ != nullptr && ansi_->sqrt != nullptr ? ansi_->sqrt(v) : std::sqrt(v);
}
double HostMath::Atan2(double y, double x) const {
  return ansi_ != nullptr && ansi_->atan2 != nullptr ? ansi_->atan2(y, x) : std::atan2(y, x);
}

// ---- randomised values ----

float AroundBase(float draw, float base, float spread, float minimum) {
  // Base 20 with spread 0.25 gives the range 15 to 25, and a draw of 0.5 returns 20. A base below
  // the minimum can put both ends at the minimum, which is then the result for every draw.
  float lo = static_cast<float>(static_cast<double>(base) * (1.0 - static_cast<double>(spread)));
  if (lo < minimum) lo = minimum;
  float hi = static_cast<float>(static_cast<double>(base) * (1.0 + static_cast<double>(spread)));
  if (hi < lo) hi = lo;
  return lo + draw * (hi - lo);
}

// The spread is symmetric as a ratio: base 10 with spread 1 runs from 5 at draw 0 to 20 at draw 1.
// Dividing on the low side keeps a positive base from reaching zero or turning negative, however
// large the spread.
float TwoSided(float draw, float base, float spread) {
  const float t = (draw - 0.5f) * spread * 2.0f;
  // spread >= 0 and draw < 0.5 keep the divisor at 1 or above.
  return draw >= 0.5f ? base * (t + 1.0f) : base / (1.0f - t);
}

// ---- characters ----

void StreamCharRecord::Init(Qor::RandomGenerator& g, float fontSize, float sizeRandomness, float opacity_,
                            float opacityRandomness, float spin_, float spinRandomness, float rate_,
                            float rateRandomness_, bool randomCharacters) {
  // All five draws are taken whatever the parameters are, so setting a randomness to zero does not
  // shift the sequence for later characters.
  sizeDraw = Draw(g);
  size = AroundBase(sizeDraw, fontSize, sizeRandomness, 0.0f);
  opacityDraw = Draw(g);
  opacity = std::clamp((opacityDraw - 0.5f) * opacityRandomness * 2.0f + opacity_, 0.0f, 1.0f);
  rotation = 0.0f;
  spinDraw = Draw(g);
  // The randomness scales the spin, so a spin of 0 stays 0; a randomness above 1 can reverse the
  // direction.
  spin = ((spinDraw - 0.5f) * spinRandomness * 2.0f + 1.0f) * spin_;
  rotationDraw = Draw(g);
  // A rate of 0 makes UpdateCodes pass over this character unless it is forced.
  rate = randomCharacters ? rate_ : 0.0f;
  rateRandomness = randomCharacters ? rateRandomness_ : 0.0f;
  // Starting at 0 makes the first unforced UpdateCodes with a nonzero rate pick a code at once.
  countdown = 0.0;
  spacingDraw = Draw(g);
}

// ---- the array ----

void StreamArray::Resize(int64_t n) {
  if (n < 0) n = 0;
  // Dropped records must release their arrays while count_ still covers them; later loops stop at
  // the new count.
  for (int64_t i = n; i < count_; ++i) {
    delete records_[i].codes;
    delete records_[i].chars;
  }
  if (n == 0) {
    records_.Free();
  } else if (n > records_.Count()) {
    // Growth by half plus 4 keeps repeated small additions cheap: 10 slots asked to hold 11 become
    // 19. Shrinking to a nonzero count keeps the storage.
    records_.Resize(std::max(n, records_.Count() + records_.Count() / 2 + 4));
  }
  for (int64_t i = count_; i < n; ++i) {
    // Zeroing first leaves both pointers null, so a failed allocation below leaves nothing invalid
    // to delete.
    StreamRecord::InitNew(records_[i]);
    count_ = i + 1;  // the arrays below are freed with the record even when the next new fails
    records_[i].codes = new StreamRecord::CodeArray;
    records_[i].chars = new StreamRecord::CharArray;
  }
  count_ = n;
}

void StreamArray::Erase(int64_t first, int64_t n) {
  if (first < 0 || n <= 0 || first >= count_) return;
  // Comparing with the remaining count avoids computing first + n, which could overflow for a huge
  // n.
  n = std::min(n, count_ - first);
  for (int64_t i = first; i < first + n; ++i) {
    delete records_[i].codes;
    delete records_[i].chars;
  }
  StreamRecord* data = records_.Data();
  // The bytes carry array ownership with them. Erasing 4 of 10 records at index 3 moves the last
  // three down; the slots past the new count keep stale pointers that must not be deleted.
  std::memmove(static_cast<void*>(data + first), data + first + n,
               static_cast<size_t>(count_ - first - n) * sizeof(StreamRecord));
  count_ -= n;
}

void StreamArray::RemoveInvisible() {
  StreamRecord* data = records_.Data();
  int64_t kept = 0;
  for (int64_t i = 0; i < count_; ++i) {
    if (data[i].visible) {
      // Survivors keep their order. Since kept is below i here, the two records never overlap and
      // memcpy is enough.
      if (kept != i) std::memcpy(static_cast<void*>(data + kept), data + i, sizeof(StreamRecord));
      ++kept;
    } else {
      delete data[i].codes;
      delete data[i].chars;
    }
  }
  count_ = kept;
}

void StreamArray::Destroy() {
  for (int64_t i = 0; i < count_; ++i) {
    delete records_[i].codes;
    delete records_[i].chars;
  }
  // The records hold plain pointers, so their arrays have to be deleted before this storage goes.
  records_.Free();
  count_ = 0;
}

// ---- one stream ----

void StreamRecord::InitNew(StreamRecord& r) {
  // This overwrites the array pointers without freeing them, so it may only be used on a slot that
  // owns nothing.
  std::memset(static_cast<void*>(&r), 0, sizeof(r));
  r.maxSpeed = kNoLimit;
}

void StreamRecord::SetCount(int32_t n) {
  if (n < 0) n = 0;
  // The old size comes from the array, not from count, because Init may already have written a new
  // count that the arrays do not match yet.
  const int64_t old_count = chars->Count();
  codes->Resize(n);
  chars->Resize(n);
  if (n > old_count) {
    std::memset(static_cast<void*>(Chars() + old_count), 0, static_cast<size_t>(n - old_count) * sizeof(StreamCharRecord));
    std::memset(Codes() + old_count, 0, static_cast<size_t>(n - old_count) * sizeof(uint32_t));
  }
  count = n;
}

void StreamRecord::Init(Qor::RandomGenerator& g, const HostMath& math, float start_x, float start_y,
                        float pathStart_, float direction_, float directionRandomness_, float speed_,
                        float speedRandomness, float spacing_, float spacingRandomness_, bool hasMaskPath,
                        float fadeIn_, float fadeOut_, const PF_Pixel colors[2], float length,
                        float lengthRandomness) {
  visible = 0;
  startX = x = start_x;
  startY = y = start_y;
  pathStart = pathStart_;
  distance = 0.0f;
  maxSpeed = kNoLimit;
  speedDraw = Draw(g);
  speed = TwoSided(speedDraw, speed_, speedRandomness);
  direction = direction_;
  directionRandomness = directionRandomness_;
  directionDraw = Draw(g);
  // UpdateVelocity reads speed and maxSpeed, so both must be set before this call.
  UpdateVelocity(math, direction, hasMaskPath, directionRandomness, directionDraw);
  spacing = spacing_;
  spacingRandomness = spacingRandomness_;
  fadeIn = fadeIn_;
  fadeOut = fadeOut_;
  const float n = AroundBase(Draw(g), length, lengthRandomness, 0.0f);
  count = std::max(0, Qor::SaturateToInt32(static_cast<double>(n) + 0.5, 0));
  leadColor = colors[0];
  color = colors[1];
}

void StreamRecord::UpdateVelocity(const HostMath& math, float direction_, bool onPath, float directionRandomness_,
                                  float directionDraw_) {
  // The capped speed is stored because AdvanceBy and ComputeExitDistance must use the same value
  // as the velocity. On a path the velocity is zero, so x and y stay at the start and only
  // distance grows.
  speedUsed = std::min(speed, maxSpeed);
  if (onPath) {
    velocityX = 0.0f;
    velocityY = 0.0f;
    return;
  }
  // The angle is in radians. Draw 0.75 with randomness 0.5 adds a quarter of pi, 45 degrees.
  const double a = (static_cast<double>(directionDraw_) - 0.5) * directionRandomness_ * 2.0 * std::numbers::pi +
                   direction_;
  // 0 moves up the layer, 180 degrees down.
  dirX = static_cast<float>(math.Sin(a));
  dirY = static_cast<float>(-math.Cos(a));
  velocityX = dirX * speedUsed;
  velocityY = dirY * speedUsed;
}

void StreamRecord::ComputeExitDistance(const StreamBounds& b, float g) {
  exitDistance = 0.0f;
  // A stream that stands still gets its own travel as the limit, so Layout's comparison keeps it
  // visible.
  if (velocityX == 0.0f && velocityY == 0.0f) {
    exitDistance = g;
    return;
  }
  // The travel to the crossing with an edge, where that crossing lies within the other axis'
  // extent; edges behind the start give negative distances and never count.
  auto consider = [&](double edge, bool vertical_edge) {
    const double v = vertical_edge ? velocityX : velocityY;
    if (v == 0.0) return;
    // The farthest valid crossing wins, so a stream starting outside is not ended by the edge it
    // enters through. From y -50 moving down at 10 per frame through bounds 0 to 200, the top
    // gives 50 and the bottom 250; 250 is kept.
    const double t = (edge - (vertical_edge ? startX : startY)) / v;  // frames
    const double across = vertical_edge ? startY + velocityY * t : startX + velocityX * t;
    const double lo = vertical_edge ? b.top : b.left;
    const double hi = vertical_edge ? b.bottom : b.right;
    // Written as a negation so that a NaN crossing is rejected too.
    if (!(across >= lo && across < hi)) return;
    const double d = t * speedUsed;
    if (std::isfinite(d) && d > exitDistance) exitDistance = static_cast<float>(d);
  };
  consider(b.right, true);
  consider(b.left, true);
  consider(b.bottom, false);
  consider(b.top, false);
}

void StreamRecord::Place(const HostMath& math, StreamCharRecord& c, float d, float dx, float dy, float g,
                         bool orient, const StreamPath& path, double ref_x, double ref_y) const {
  double tx = 0, ty = 0;
  if (path.preset != nullptr) {
    // The start offset along the preset: "Path Start/End Point" in degrees, as a distance.
    double offset = static_cast<double>(pathStart) * 360.0;
    // With pathStart 0.25 and pathSize 100, a circle starts 157.08 along its arc. For the triangle
    // and infinity presets 360 degrees equal three times pathSize.
    if (presetPath == Qor::kPresetCircle) offset = offset * std::numbers::pi / 180.0 * pathSize;
    else if (presetPath == Qor::kPresetTriangle || presetPath == Qor::kPresetInfinity) offset = offset / 120.0 * pathSize;
    double px = 0, py = 0;
    path.preset->PositionAt(reverse ? offset - d : offset + d, px, py, tx, ty);
    // Subtracting the path's point at distance 0 moves that point onto the stream's start.
    c.x = static_cast<float>(px - ref_x + startX);
    c.y = static_cast<float>(py - ref_y + startY);
  } else if (path.mask != nullptr) {
    const double length = path.length;
    // d is never negative, so the direction of travel has to come from the sign of distance.
    double along = distance < 0.0f ? -static_cast<double>(d) : d;
    if (reverse) along = length - along;
    float px = 0, py = 0, fx = 0, fy = 0;
    // Distances are scaled by dsx going in and coordinates divided by dsx and dsy coming out, so
    // the record stays in unscaled units.
    path.mask->PointAt((along + length * pathStart) * path.dsx, px, py, fx, fy);
    tx = fx;
    ty = fy;
    c.x = static_cast<float>((px - ref_x) / path.dsx + startX);
    c.y = static_cast<float>((py - ref_y) / path.dsy + startY);
  } else {
    // Characters lie on the line from the start to the head: with dx 30, dy 40 and g 50, a
    // character at 25 lands at offset 15, 20. The test avoids dividing by a zero travel.
    const float ratio = g > kEpsilon ? d / g : d;
    c.x = startX + dx * ratio;
    c.y = startY + dy * ratio;
    if (orient) c.rotation = static_cast<float>(-math.Atan2(dy, dx));
    return;
  }
  if (reverse) {
    tx = -tx;
    ty = -ty;
  }
  // Orientation replaces the rotation accumulated by AdvanceBy; without orient that rotation is
  // left alone.
  if (orient) c.rotation = static_cast<float>(-math.Atan2(ty, tx));
}

void StreamRecord::Layout(const HostMath& math, const StreamBounds& bounds, bool orient, float gridStep,
                          const StreamPath& path, bool notLastFrame) {
  // Snapping works on local copies, so the record keeps its exact travel and rounding never builds
  // up between frames. With a step of 10, 14 becomes 10 and 16 becomes 20.
  float dx = x - startX, dy = y - startY, travelled = distance;
  if (gridStep > 0.0f) {
    dx = Snap(dx, gridStep);
    dy = Snap(dy, gridStep);
    travelled = Snap(travelled, gridStep);
  }
  const bool on_path = path.OnPath();
  const bool place = !on_path || !notLastFrame;
  float g = 0.0f;
  double ref_x = 0, ref_y = 0;
  if (on_path) {
    g = std::fabs(travelled);
    exitDistance = path.length;
    if (place) {
      double tx = 0, ty = 0;
      if (path.preset != nullptr) {
        path.preset->PositionAt(0.0, ref_x, ref_y, tx, ty);
      } else {
        float px = 0, py = 0, fx = 0, fy = 0;
        path.mask->PointAt(0.0, px, py, fx, fy);
        ref_x = px;
        ref_y = py;
      }
    }
  } else {
    g = static_cast<float>(math.Sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    ComputeExitDistance(bounds, g);
  }
  // This is the head's verdict only; the loop below can still turn the stream visible for a
  // trailing character, but never hides it.
  visible = g <= exitDistance ? 1 : 0;

  StreamCharRecord* c = Chars();
  float running = g;
  // The last character is the head, and the walk goes back towards the start. With travel 50, size
  // 20 and fixed spacing 5, characters sit at 50, 25 and 0; the next would be at -25, so it and
  // all earlier ones have not emerged yet.
  for (int64_t i = static_cast<int64_t>(count) - 1; i >= 0; --i) {
    if (running < 0.0f) {
      for (int64_t j = 0; j <= i; ++j) c[j].visible = 0;
      break;
    }
    StreamCharRecord& ch = c[i];
    ch.visible = 1;
    ch.distance = running;
    if (place) {
      Place(math, ch, running, dx, dy, g, orient, path, ref_x, ref_y);
      const bool overlaps = bounds.right > ch.x && bounds.left <= ch.x + ch.size && bounds.bottom > ch.y &&
                            bounds.top <= ch.y + ch.size;
      if (overlaps) visible = 1;
      else ch.visible = 0;
    } else {
      visible = 1;  // on a path before the last frame every reached character counts
    }
    if (i > 0) {
      const StreamCharRecord& previous = c[i - 1];
      // The step uses the size and spacing draw of the character behind, so each gap stays
      // constant while the stream moves.
      running -= previous.size + spacing * ((previous.spacingDraw - 0.5f) * spacingRandomness * 2.0f + 1.0f);
    }
  }
}

void StreamRecord::AdvanceBy(float f) {
  x += velocityX * f;
  y += velocityY * f;
  distance += speedUsed * f;
  StreamCharRecord* c = Chars();
  // Relies on flags from the latest Layout: characters that have not emerged or are out of bounds
  // do not spin.
  for (int32_t i = 0; i < count; ++i)
    if (c[i].visible) c[i].rotation += c[i].spin * f;
}

void StreamRecord::UpdateCodes(Qor::RandomGenerator& g, A_long limits, A_long lower, A_long upper, bool force) {
  StreamCharRecord* c = Chars();
  uint32_t* codes_ = Codes();
  // Hidden characters are updated as well, so the number of draws does not depend on visibility.
  for (int32_t i = 0; i < count; ++i) {
    StreamCharRecord& ch = c[i];
    if (!force) {
      if (ch.rate <= kEpsilon) continue;
      const float life = AroundBase(Draw(g), ch.rate, ch.rateRandomness, 1.0f);  // frames, at least 1
      // With rate 4 and no randomness each call removes 0.25, giving a new code every fourth call.
      // The tolerance below absorbs the rounding left by repeated subtraction.
      ch.countdown -= 1.0 / life;
      if (ch.countdown > kEpsilon) continue;
    }
    ch.countdown = 1.0;
    codes_[i] = NewCode(g, limits, lower, upper);
  }
}

}  // namespace Dravix
