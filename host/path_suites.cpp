// The mask-path suites over the calling instance's masks. A checked-out outline is the
// mask at the asked time in the downsampled layer's pixels; its segments are cubic Béziers
// measured by true arc length. Outlines and preparations are validated on every call, so a
// stale or foreign pointer is refused instead of read.
#include "host/path_suites.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <set>

#include "host/host_state.h"
#include "host/mask_geometry.h"

struct PF_PathOutline {
  unsigned long long serial;  // tells outlines apart even when an address is reused
  PF_PathID id;
  bool closed;
  int segments;
  std::vector<host::MaskVertex> vertices;  // downsampled layer pixels
};

// A per-segment preparation: the segment's length, kept between calls on that segment.
struct PF_PathSegPrep {
  unsigned long long outline_serial;
  int segment;
  double length;
};

namespace host {
namespace {

struct Live {
  std::mutex mutex;
  std::set<const PF_PathOutline*> outlines;
  std::set<const PF_PathSegPrep*> preps;
  unsigned long long next_serial = 1;
  std::atomic<long> seg_length_calls{0};
};

Live& L() {
  static Live live;
  return live;
}

bool IsLiveOutline(const PF_PathOutline* p) {
  std::lock_guard<std::mutex> lock(L().mutex);
  return p && L().outlines.count(p) != 0;
}

double ScaleOf(const PF_RationalScale& s) {
  if (s.den == 0 || s.num <= 0) return 1.0;
  return static_cast<double>(s.num) / static_cast<double>(s.den);
}

// ---- query suite ----

PF_Err NumPaths(PF_ProgPtr effect_ref, A_long* num) {
  CallContext* c = ContextOf(effect_ref);
  if (!c || !num) return PF_Err_BAD_CALLBACK_PARAM;
  *num = static_cast<A_long>(c->Masks().size());
  return PF_Err_NONE;
}

PF_Err PathInfo(PF_ProgPtr effect_ref, A_long index, PF_PathID* id) {
  CallContext* c = ContextOf(effect_ref);
  if (!c || !id) return PF_Err_BAD_CALLBACK_PARAM;
  if (index < 0 || static_cast<size_t>(index) >= c->Masks().size()) return PF_Err_INVALID_INDEX;
  *id = c->Masks()[static_cast<size_t>(index)].id;
  return PF_Err_NONE;
}

PF_Err CheckoutPath(PF_ProgPtr effect_ref, PF_PathID unique_id, A_long what_time, A_long /*time_step*/,
                    A_u_long time_scale, PF_PathOutlinePtr* pathPP) {
  CallContext* c = ContextOf(effect_ref);
  if (!c || !pathPP) return PF_Err_BAD_CALLBACK_PARAM;
  *pathPP = nullptr;
  if (unique_id == 0) return PF_Err_NONE;  // no mask chosen: no outline, no error
  const Mask* mask = nullptr;
  for (const Mask& m : c->Masks()) {
    if (m.id == unique_id) mask = &m;
  }
  if (!mask) return PF_Err_NONE;
  const double seconds = time_scale ? static_cast<double>(what_time) / time_scale : 0.0;
  const PF_InData* in = c->InData();
  const double sx = in ? ScaleOf(in->downsample_x) : 1.0, sy = in ? ScaleOf(in->downsample_y) : 1.0;

  auto* outline = new PF_PathOutline{0, unique_id, mask->closed, 0, VerticesAt(*mask, seconds, sx, sy)};
  outline->segments = SegmentCount(outline->vertices.size(), outline->closed);
  {
    std::lock_guard<std::mutex> lock(L().mutex);
    outline->serial = L().next_serial++;
    L().outlines.insert(outline);
  }
  ++State().accounting.path_checkouts;
  *pathPP = outline;
  return PF_Err_NONE;
}

PF_Err CheckinPath(PF_ProgPtr effect_ref, PF_PathID /*unique_id*/, PF_Boolean /*changed*/, PF_PathOutlinePtr path) {
  if (!ContextOf(effect_ref)) return PF_Err_BAD_CALLBACK_PARAM;
  {
    std::lock_guard<std::mutex> lock(L().mutex);
    if (!path || L().outlines.erase(path) == 0) return PF_Err_BAD_CALLBACK_PARAM;
  }
  delete path;
  --State().accounting.path_checkouts;
  return PF_Err_NONE;
}

// ---- data suite ----

PF_Err IsOpen(PF_ProgPtr, PF_PathOutlinePtr path, PF_Boolean* open) {
  if (!IsLiveOutline(path) || !open) return PF_Err_BAD_CALLBACK_PARAM;
  *open = path->closed ? 0 : 1;
  return PF_Err_NONE;
}

PF_Err NumSegments(PF_ProgPtr, PF_PathOutlinePtr path, A_long* n) {
  if (!IsLiveOutline(path) || !n) return PF_Err_BAD_CALLBACK_PARAM;
  *n = path->segments;
  return PF_Err_NONE;
}

PF_Err VertexInfo(PF_ProgPtr, PF_PathOutlinePtr path, A_long which, PF_PathVertex* vertex) {
  if (!IsLiveOutline(path) || !vertex) return PF_Err_BAD_CALLBACK_PARAM;
  const size_t n = path->vertices.size();
  // 0..num_segments; a closed path's vertex num_segments is its vertex 0. A one-vertex path
  // still has its vertex 0.
  if (which < 0 || which > path->segments || n == 0) return PF_Err_INVALID_INDEX;
  const MaskVertex& v = path->vertices[static_cast<size_t>(which) % n];
  *vertex = {v.x, v.y, v.in_x, v.in_y, v.out_x, v.out_y};
  return PF_Err_NONE;
}

bool ValidSegment(const PF_PathOutline* path, A_long seg) { return seg >= 0 && seg < path->segments; }

// The segment's length, through the caller's preparation when it gives one: a null *prep
// gets a new preparation, one made for another segment or outline is refilled.
PF_Err SegmentLength(PF_PathOutlinePtr path, A_long seg, PF_PathSegPrepPtr* prep, double* length) {
  if (prep && *prep) {
    std::lock_guard<std::mutex> lock(L().mutex);
    if (!L().preps.count(*prep)) return PF_Err_BAD_CALLBACK_PARAM;
    if ((*prep)->outline_serial == path->serial && (*prep)->segment == seg) {
      *length = (*prep)->length;
      return PF_Err_NONE;
    }
  }
  const double len = SegmentOf(path->vertices, seg).Length();
  if (prep) {
    std::lock_guard<std::mutex> lock(L().mutex);
    if (*prep && !L().preps.count(*prep)) return PF_Err_BAD_CALLBACK_PARAM;
    if (!*prep) {
      *prep = new PF_PathSegPrep{};
      L().preps.insert(*prep);
    }
    **prep = {path->serial, static_cast<int>(seg), len};
  }
  *length = len;
  return PF_Err_NONE;
}

PF_Err PrepareSegLength(PF_ProgPtr, PF_PathOutlinePtr path, A_long seg, A_long /*frequency*/,
                        PF_PathSegPrepPtr* prep) {
  if (!IsLiveOutline(path) || !prep) return PF_Err_BAD_CALLBACK_PARAM;
  if (!ValidSegment(path, seg)) return PF_Err_INVALID_INDEX;
  double length = 0;
  return SegmentLength(path, seg, prep, &length);
}

PF_Err GetSegLength(PF_ProgPtr, PF_PathOutlinePtr path, A_long seg, PF_PathSegPrepPtr* prep, PF_FpLong* length) {
  ++L().seg_length_calls;
  if (!IsLiveOutline(path) || !length) return PF_Err_BAD_CALLBACK_PARAM;
  if (!ValidSegment(path, seg)) return PF_Err_INVALID_INDEX;
  return SegmentLength(path, seg, prep, length);
}

// The point at arc length along the segment (clamped to the segment) and, when dx is given,
// the first derivative there.
PF_Err Evaluate(PF_PathOutlinePtr path, PF_PathSegPrepPtr* prep, A_long seg, double length, double* x,
                double* y, double* dx, double* dy) {
  if (!IsLiveOutline(path) || !x || !y) return PF_Err_BAD_CALLBACK_PARAM;
  if (!ValidSegment(path, seg)) return PF_Err_INVALID_INDEX;
  double total = 0;
  if (PF_Err err = SegmentLength(path, seg, prep, &total)) return err;
  const CubicSegment s = SegmentOf(path->vertices, seg);
  const double t = s.ParamAtLength(std::isfinite(length) ? length : 0.0, total);
  const Vec2 p = s.At(t);
  *x = p.x;
  *y = p.y;
  if (dx && dy) {
    const Vec2 d = s.Tangent(t);
    *dx = d.x;
    *dy = d.y;
  }
  return PF_Err_NONE;
}

PF_Err EvalSegLength(PF_ProgPtr, PF_PathOutlinePtr path, PF_PathSegPrepPtr* prep, A_long seg, PF_FpLong length,
                     PF_FpLong* x, PF_FpLong* y) {
  return Evaluate(path, prep, seg, length, x, y, nullptr, nullptr);
}

PF_Err EvalSegLengthDeriv1(PF_ProgPtr, PF_PathOutlinePtr path, PF_PathSegPrepPtr* prep, A_long seg,
                           PF_FpLong length, PF_FpLong* x, PF_FpLong* y, PF_FpLong* dx, PF_FpLong* dy) {
  if (!dx || !dy) return PF_Err_BAD_CALLBACK_PARAM;
  return Evaluate(path, prep, seg, length, x, y, dx, dy);
}

PF_Err CleanupSegLength(PF_ProgPtr, PF_PathOutlinePtr, PF_PathSegPrepPtr* prep) {
  if (!prep || !*prep) return PF_Err_NONE;
  {
    std::lock_guard<std::mutex> lock(L().mutex);
    if (L().preps.erase(*prep) == 0) return PF_Err_BAD_CALLBACK_PARAM;
  }
  delete *prep;
  *prep = nullptr;
  return PF_Err_NONE;
}

PF_Err IsInverted(PF_ProgPtr effect_ref, PF_PathID, PF_Boolean* inverted) {
  if (!ContextOf(effect_ref) || !inverted) return PF_Err_BAD_CALLBACK_PARAM;
  *inverted = 0;  // masks have no inversion here
  return PF_Err_NONE;
}

}  // namespace

long LivePathPreps() {
  std::lock_guard<std::mutex> lock(L().mutex);
  return static_cast<long>(L().preps.size());
}

long PathSegLengthCalls() { return L().seg_length_calls.load(); }

void InstallPathSuites() {
  static const PF_PathQuerySuite1 query = {NumPaths, PathInfo, CheckoutPath, CheckinPath};
  static const PF_PathDataSuite1 data = [] {
    PF_PathDataSuite1 d{};
    d.PF_PathIsOpen = IsOpen;
    d.PF_PathNumSegments = NumSegments;
    d.PF_PathVertexInfo = VertexInfo;
    d.PF_PathPrepareSegLength = PrepareSegLength;
    d.PF_PathGetSegLength = GetSegLength;
    d.PF_PathEvalSegLength = EvalSegLength;
    d.PF_PathEvalSegLengthDeriv1 = EvalSegLengthDeriv1;
    d.PF_PathCleanupSegLength = CleanupSegLength;
    d.PF_PathIsInverted = IsInverted;
    return d;
  }();
  RegisterSuite(kPFPathQuerySuite, kPFPathQuerySuiteVersion1, &query);
  RegisterSuite(kPFPathDataSuite, kPFPathDataSuiteVersion1, &data);
}

}  // namespace host
