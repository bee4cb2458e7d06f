/*
 * Borrows a mask outline from the host and finds lengths and points along it. Checkout must
 * succeed before any measuring; Checkin returns the outline and drops the cached lengths.
 * ReadShape sizes the per-segment cache, SegmentLength fills it on demand, and Length and PointAt
 * build on both. Host errors leave as ErrAE exceptions, so releases rest on destructors.
 */
#include "textfx/common/paths/host_path.h"

#include <cmath>

#include "textfx/common/memory/bad_allocation.h"
#include "textfx/common/entry/current_call.h"
#include "textfx/common/entry/errors.h"

namespace QorSuites {
namespace {

void Check(PF_Err err) {
  if (err != PF_Err_NONE) throw ErrAE(err);
}

// Every length or evaluation is followed by a cleanup of its preparation, on every path.
class PrepGuard {
 public:
  PrepGuard(const PF_PathDataSuite1& data, PF_ProgPtr effect_ref, PF_PathOutlinePtr path)
      : data_(data), effect_ref_(effect_ref), path_(path) {}
  // Also runs while an exception unwinds, so a failing length or evaluation call still has its
  // preparation released.
  ~PrepGuard() {
    if (data_.PF_PathCleanupSegLength) data_.PF_PathCleanupSegLength(effect_ref_, path_, &prep);
  }
  PrepGuard(const PrepGuard&) = delete;
  PrepGuard& operator=(const PrepGuard&) = delete;

  PF_PathSegPrepPtr prep = nullptr;

 private:
  const PF_PathDataSuite1& data_;
  PF_ProgPtr effect_ref_;
  PF_PathOutlinePtr path_;
};

}  // namespace

void HostPath::Checkout(PathSuites& suites, PF_PathID unique_id, A_long time, A_long time_step,
                        A_u_long time_scale) {
  // Returns any outline held before, so a failed checkout leaves this object without a path rather
  // than with the old one.
  Checkin();
  const PF_PathQuerySuite1* query = suites.Query();
  PF_InData* in = Qor::CurrentInData();
  if (!query || !query->checkout_path || !suites.Data() || !in) throw ErrAE(PF_Err_BAD_CALLBACK_PARAM);
  PF_PathOutlinePtr path = nullptr;
  const PF_Err err = query->checkout_path(in->effect_ref, unique_id, time, time_step, time_scale, &path);
  if (err != PF_Err_NONE || !path) {
    // A host that fails yet hands out an outline still gets it back.
    if (path && query->checkin_path) query->checkin_path(in->effect_ref, unique_id, false, path);
    // A null outline reported without an error throws as well, carrying PF_Err_NONE.
    throw ErrAE(err);
  }
  // Members are set only once the checkout has succeeded, so Checkin always has the suite, effect
  // and id that belong to path_.
  query_ = query;
  data_ = suites.Data();
  effect_ref_ = in->effect_ref;
  unique_id_ = unique_id;
  path_ = path;
  length_known_ = false;
  length_ = 0;
}

void HostPath::Checkin() noexcept {
  if (path_) {
    if (query_->checkin_path) query_->checkin_path(effect_ref_, unique_id_, false, path_);
    // Nulled so that a repeated Checkin does not return the same outline twice.
    path_ = nullptr;
  }
  segments_.Dispose();
  length_known_ = false;
  length_ = 0;
}

const PF_PathDataSuite1& HostPath::DataSuite() const {
  if (!path_) throw ErrAE(PF_Err_BAD_CALLBACK_PARAM);
  return *data_;
}

int HostPath::ReadShape(bool* open) {
  const PF_PathDataSuite1& data = DataSuite();
  PF_Boolean is_open = 0;
  A_long count = 0;
  Check(data.PF_PathIsOpen(effect_ref_, path_, &is_open));
  Check(data.PF_PathNumSegments(effect_ref_, path_, &count));
  // No segment is no path: there is nothing to measure or walk.
  if (count <= 0) throw ErrAE(PF_Err_NONE);
  const int64_t have = segments_.Size() / static_cast<int64_t>(sizeof(SegmentEntry));
  if (have != count) {
    segments_.Resize(Qor::CheckedBytes(count, sizeof(SegmentEntry)));
    SegmentEntry* e = segments_.As<SegmentEntry>();
    // Resize leaves added bytes undefined, so new entries must be marked unknown before
    // SegmentLength reads them.
    for (int64_t i = have; i < count; ++i) e[i] = {0.0, false};
  }
  *open = is_open != 0;
  return count;
}

// ReadShape must have sized the cache first, and segment must lie in 0..count - 1; neither is
// tested here.
double HostPath::SegmentLength(int segment) {
  SegmentEntry& e = segments_.As<SegmentEntry>()[segment];
  if (!e.known) {
    const PF_PathDataSuite1& data = DataSuite();
    PrepGuard guard(data, effect_ref_, path_);
    double length = 0;
    Check(data.PF_PathGetSegLength(effect_ref_, path_, segment, &guard.prep, &length));
    // Reached only on success, so a failed measurement is tried again on the next call.
    e = {length, true};
  }
  return e.length;
}

double HostPath::Length() {
  if (!length_known_) {
    bool open = false;
    const int count = ReadShape(&open);
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += SegmentLength(i);
    length_ = sum;
    length_known_ = true;
  }
  return length_;
}

// Maps a distance along the path to a point and its derivative. Closed paths wrap round; open ones
// stop at their ends, or with extend continue in a straight line. The distance is first brought
// into range, then walked through the segments.
void HostPath::PointAt(double distance, float& x, float& y, float& tx, float& ty, bool extend) {
  bool open = false;
  const int count = ReadShape(&open);
  const double length = Length();
  double overshoot = 0;
  // NaN or infinity would spoil the wrapping arithmetic below, so it counts as the start.
  if (!std::isfinite(distance)) distance = 0;

  if (distance < 0) {
    if (open || length <= 0) {
      if (extend && open) overshoot = distance;
      distance = 0;
    } else {
      // Adds enough whole laps to reach 0 or more: with length 10, -3 gives 1 × 10 - 3 = 7 and -23
      // gives 3 × 10 - 23 = 7.
      distance = std::ceil(-distance / length) * length + distance;
    }
  } else if (!open) {
    // Round and round a closed path: the same point, without walking every lap. A closed
    // path of no length is its start.
    distance = length > 0 ? std::fmod(distance, length) : 0;
  }

  int segment = 0;
  for (;;) {
    const double len = SegmentLength(segment);
    // A distance exactly on a joint stays at the end of the earlier segment. With lengths 4 and 6,
    // distance 7 leaves 3 in the second segment.
    if (distance <= len) break;
    if (segment + 1 < count) {
      distance -= len;
      ++segment;
    } else if (open) {
      // By now distance is relative to the last segment: with lengths 4 and 6, 12 becomes 8,
      // giving overshoot 2 and distance 6.
      if (extend) overshoot = distance - len;
      distance = len;
      break;
    } else {
      // Only rounding can carry a reduced distance past a closed path's end: it is the end.
      distance = len;
      break;
    }
  }

  const PF_PathDataSuite1& data = DataSuite();
  double px = 0, py = 0, dx = 0, dy = 0;
  {
    PrepGuard guard(data, effect_ref_, path_);
    Check(data.PF_PathEvalSegLengthDeriv1(effect_ref_, path_, &guard.prep, segment, distance, &px, &py, &dx, &dy));
  }
  if (overshoot != 0) {
    double n = std::sqrt(dx * dx + dy * dy);
    // A zero derivative has no direction; dividing by 1 then leaves the point at the path's end.
    if (!(n > 0)) n = 1;
    // A negative overshoot, from before the start, moves backwards along the same direction.
    px += dx / n * overshoot;
    py += dy / n * overshoot;
  }
  x = static_cast<float>(px);
  y = static_cast<float>(py);
  // The derivative is returned as the host gave it, not scaled to unit length.
  tx = static_cast<float>(dx);
  ty = static_cast<float>(dy);
}

}  // namespace QorSuites
