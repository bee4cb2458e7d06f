// HostPath: a mask path checked out through the path suites at a time, with its total length
// (segment lengths asked of the host once per checkout) and the point and derivative at a
// distance along it. Distances and points are in the host's (downsampled) layer pixels.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/memory/block.h"
#include "textfx/common/paths/path_suites.h"

namespace QorSuites {

class HostPath {
 public:
  HostPath() = default;
  ~HostPath() { Checkin(); }
  HostPath(const HostPath&) = delete;
  HostPath& operator=(const HostPath&) = delete;

  // Checks the mask unique_id out at time (time_scale units) through the query suite of
  // suites, which should stay acquired until Checkin. A path held before is checked in
  // first; the length and segment caches start empty. A host error, or no path (a null
  // outline), throws ErrAE with the host's result (0 when it gave no outline).
  void Checkout(PathSuites& suites, PF_PathID unique_id, A_long time, A_long time_step, A_u_long time_scale);
  // Checks the path in (when held) and frees the segment cache.
  void Checkin() noexcept;
  bool IsCheckedOut() const noexcept { return path_ != nullptr; }

  // Total length, pixels. A path without segments throws ErrAE(0), as no path.
  double Length();
  // The point at distance along the path (pixels) and the path's first derivative there
  // (not normalised). A negative distance wraps on a closed path and clamps to the start
  // of an open one; past the end an open path stops at its end and a closed one goes round
  // again. With extend, an open path continues beyond either end along its end tangent.
  void PointAt(double distance, float& x, float& y, float& tx, float& ty, bool extend = false);

 private:
  struct SegmentEntry {
    double length;
    bool known;
  };

  const PF_PathDataSuite1& DataSuite() const;
  // Open flag and segment count; the cache is sized to the count.
  int ReadShape(bool* open);
  double SegmentLength(int segment);

  // The suite tables of the checkout (the host's own memory): a checkin needs no PathSuites.
  const PF_PathQuerySuite1* query_ = nullptr;
  const PF_PathDataSuite1* data_ = nullptr;
  PF_ProgPtr effect_ref_ = nullptr;  // of the call that checked the path out
  PF_PathID unique_id_ = 0;
  PF_PathOutlinePtr path_ = nullptr;
  bool length_known_ = false;
  double length_ = 0;
  Qor::Block segments_;  // SegmentEntry per segment
};

}  // namespace QorSuites
