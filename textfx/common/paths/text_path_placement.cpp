/*
 * Maps a distance along a text line to a position and angle on a preset curve or a mask. The
 * constructor picks the path and works out the start offset once; Place then adds or subtracts the
 * distance, wraps it, asks the path for point and tangent, and leaves direction, sideways shift
 * and angle to Finish. A usable mask stays checked out for the object's life, so Place can read it
 * for each character.
 */
#include "textfx/common/paths/text_path_placement.h"

#include <cmath>
#include <numbers>

#include "textfx/common/entry/errors.h"

namespace Qor {

TextPathPlacement::TextPathPlacement(PF_InData* in_data, const TextPathSettings& settings, float dsx, float dsy)
    : in_data_(in_data), settings_(settings), dsx_(dsx > 0 ? dsx : 1.0f), dsy_(dsy > 0 ? dsy : 1.0f) {
  if (settings.preset > 1) {
    const int kind = static_cast<int>(settings.preset - 1);
    // An unknown preset leaves the placement inactive; it does not fall back to the mask.
    if (kind < kPresetSpiral || kind > kPresetInfinity) return;
    preset_ = std::make_unique<PresetPath>(in_data, kind, settings.size);
    const double deg = settings.degrees;
    // Degrees become arc length on the circle: 90 with size 100 is about 157 pixels. On the
    // triangle 120 degrees is one side. The remaining kinds take the number as pixels.
    if (kind == kPresetCircle) offset_ = deg * std::numbers::pi / 180.0 * settings.size;
    else if (kind == kPresetTriangle || kind == kPresetInfinity) offset_ = deg / 120.0 * settings.size;
    else offset_ = deg;
    return;
  }
  if (settings.mask == 0 || in_data == nullptr) return;
  try {
    suites_.Acquire(true);
    path_.Checkout(suites_, settings.mask, in_data->current_time, in_data->time_step, in_data->time_scale);
    mask_length_ = path_.Length();
    float x0 = 0, y0 = 0, tx = 0, ty = 0;
    path_.PointAt(0.0, x0, y0, tx, ty);
    x0_ = x0;
    y0_ = y0;
    // 360 degrees is once along the whole mask.
    offset_ = mask_length_ * settings.degrees / 360.0;
    mask_ready_ = std::isfinite(mask_length_) && std::isfinite(offset_);
  } catch (const QorSuites::ErrAE&) {
    mask_ready_ = false;
  }
  // Also reached after a failure halfway, so it gives back whatever was taken, the path before the
  // suites.
  if (!mask_ready_) {
    path_.Checkin();
    suites_.Release();
  }
}

TextPathPlacement::~TextPathPlacement() {
  path_.Checkin();
  suites_.Release();
}

double TextPathPlacement::Sqrt(double v) const {
  const PF_ANSICallbacks* a = in_data_ != nullptr && in_data_->utils != nullptr ? &in_data_->utils->ansi : nullptr;
  return a != nullptr && a->sqrt != nullptr ? a->sqrt(v) : std::sqrt(v);
}

double TextPathPlacement::Atan2(double y, double x) const {
  const PF_ANSICallbacks* a = in_data_ != nullptr && in_data_->utils != nullptr ? &in_data_->utils->ansi : nullptr;
  return a != nullptr && a->atan2 != nullptr ? a->atan2(y, x) : std::atan2(y, x);
}

double TextPathPlacement::PresetLapLength() const {
  if (preset_ == nullptr) return 0.0;
  const double r = preset_->size();
  switch (preset_->kind()) {
    case kPresetCircle: return 2.0 * std::numbers::pi * r;
    case kPresetTriangle: return 3.0 * r;
    case kPresetInfinity: return 2.0 * r * preset_->lengths()[PresetPath::kSteps];  // the table holds one loop
    default: return 0.0;
  }
}

double TextPathPlacement::Wrap(double s, double lap) const {
  if (!settings_.wrap || !(lap > 0) || !std::isfinite(lap) || !std::isfinite(s)) return s;
  // With a lap of 400, s = -50 becomes 350.
  double w = std::fmod(s, lap);
  if (w < 0) w += lap;
  return w;
}

void TextPathPlacement::Finish(double px, double py, double tx, double ty, double across, bool vertical,
                               PathPoint* point) const {
  // Place walks backwards when reversed, so the tangent is turned to face the walk.
  if (settings_.reverse) {
    tx = -tx;
    ty = -ty;
  }
  const double n = Sqrt(tx * tx + ty * ty);
  if (n > 0 && std::isfinite(n)) {
    tx /= n;
    ty /= n;
  }
  // The shift runs along (-ty, tx): heading right, a positive across moves the point down.
  point->x = px - across * ty;
  point->y = py + across * tx;
  point->angle = 0.0;
  // Horizontal text is unturned where the path heads right, vertical text where it heads down.
  if (settings_.perpendicular) point->angle = vertical ? Atan2(-tx, ty) : Atan2(ty, tx);
}

bool TextPathPlacement::Place(double along, double across, bool vertical, PathPoint* point) {
  if (preset_ != nullptr) {
    double s = settings_.reverse ? offset_ - along : offset_ + along;
    s = Wrap(s, PresetLapLength());
    double px = 0, py = 0, tx = 0, ty = 0;
    preset_->PositionAt(s, px, py, tx, ty);
    Finish(px, py, tx, ty, across, vertical, point);
    return true;
  }
  if (!mask_ready_) return false;
  // The mask is in the host's (downsampled) pixels.
  const double a = along * dsx_;
  double s = settings_.reverse ? offset_ - a : offset_ + a;
  s = Wrap(s, mask_length_);
  float px = 0, py = 0, tx = 0, ty = 0;
  try {
    path_.PointAt(s, px, py, tx, ty);
  } catch (const QorSuites::ErrAE&) {
    return false;
  }
  // Taken relative to the mask's start, then scaled back: at dsx 0.5, 20 host pixels become 40.
  Finish((px - x0_) / dsx_, (py - y0_) / dsy_, tx, ty, across, vertical, point);
  return true;
}

}  // namespace Qor
