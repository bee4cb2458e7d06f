#include "imagefx/common/paths/path_object.h"

#include <cstdint>

#include "imagefx/common/errors/ae_exception.h"

AEpath::AEpath(PF_InData* in_data, PF_ParamDef* params[], std::int32_t index)
    : suites_(in_data->pica_basicP), in_data_(in_data), pathId_(params[index]->u.path_d.path_id) {}

AEpath::~AEpath() {
  if (!checkedOut_ || !mustCheckIn_) return;
  try {
    suites_.PathQuerySuite()->checkin_path(in_data_->effect_ref, pathId_, false, outline_);
  } catch (...) {
    // The query suite was acquired by CheckOut and is still held: nothing can fail here.
  }
}

bool AEpath::CheckOut() {
  if (checkedOut_) return true;
  if (pathId_ == 0) return false;
  PF_PathOutlinePtr outline = nullptr;
  const PF_Err err = suites_.PathQuerySuite()->checkout_path(
      in_data_->effect_ref, pathId_, in_data_->current_time, in_data_->time_step, in_data_->time_scale, &outline);
  if (err != PF_Err_NONE) throw AEException(err, "AEPath: Could not obtain path data");
  if (outline == nullptr) return false;
  // Held from here on, so that a failure below still checks it back in.
  outline_ = outline;
  checkedOut_ = true;

  const PF_PathDataSuite1* data = suites_.PathDataSuite();
  A_long segments = 0;
  if (PF_Err e = data->path_num_segments(in_data_->effect_ref, outline_, &segments)) {
    throw AEException(e, "AEpath: Path error");
  }
  // NumPoints is one more than the count: the largest count has no room for it.
  if (segments < 0 || segments == INT32_MAX) throw AEException(1, "AEpath: Path error");
  segments_ = static_cast<std::int32_t>(segments);
  // A mask of one vertex has no segment but a vertex 0; a mask of none has neither.
  if (segments_ == 0) {
    PF_PathVertex v{};
    hasVertices_ = data->path_vertex_info(in_data_->effect_ref, outline_, 0, &v) == PF_Err_NONE;
  }
  return true;
}

void AEpath::RequireCheckedOut() const {
  if (!checkedOut_) throw AEException(1, "PathObject : Path not checked out");
}

bool AEpath::IsOpen() {
  RequireCheckedOut();
  PF_Boolean open = 0;
  if (PF_Err err = suites_.PathDataSuite()->path_is_open(in_data_->effect_ref, outline_, &open)) {
    throw AEException(err, "AEpath: Path error");
  }
  return open != 0;
}

std::int32_t AEpath::NumSegments() {
  RequireCheckedOut();
  return segments_;
}

std::int32_t AEpath::NumPoints() {
  RequireCheckedOut();
  return hasVertices_ ? segments_ + 1 : 0;
}

PF_PathVertex AEpath::GetVertex(std::int32_t index) {
  RequireCheckedOut();
  PF_PathVertex v{};
  if (PF_Err err = suites_.PathDataSuite()->path_vertex_info(in_data_->effect_ref, outline_, index, &v)) {
    throw AEException(err, "AEpath: Could not get vertex from path.");
  }
  return v;
}
