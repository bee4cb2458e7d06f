// Sources of path vertices for the image tools: PathObject, the abstract chain of vertices
// (position with absolute incoming and outgoing tangent points, pixels), and AEpath, a mask
// chosen in a path parameter and read through the host's mask-path suites. An AEpath holds
// its checked-out outline and checks it back in when destroyed.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"
#include "imagefx/common/suites/suite_handler.h"

class PathObject {
 public:
  virtual ~PathObject() = default;
  // Makes the vertices available; false when there is no path.
  virtual bool CheckOut() = 0;
  virtual bool IsOpen() = 0;
  virtual std::int32_t NumSegments() = 0;
  // NumSegments + 1, or 0 for a path without any vertex.
  virtual std::int32_t NumPoints() = 0;
  // Vertex 0..NumSegments; on a closed path vertex NumSegments is vertex 0 again.
  virtual PF_PathVertex GetVertex(std::int32_t index) = 0;
};

class AEpath : public PathObject {
 public:
  // The mask chosen in params[index] (a path parameter), read at in_data's current time.
  AEpath(PF_InData* in_data, PF_ParamDef* params[], std::int32_t index);
  AEpath(const AEpath&) = delete;
  AEpath& operator=(const AEpath&) = delete;
  // Checks the outline back in (unchanged) when it was checked out.
  ~AEpath() override;

  // True at once when already checked out; false for no mask chosen or no outline from the
  // host. A host error throws AEException (code, "AEPath: Could not obtain path data").
  bool CheckOut() override;
  // These need CheckOut first, else AEException (1, "PathObject : Path not checked out").
  // Host errors: "AEpath: Path error" (IsOpen), "AEpath: Could not get vertex from path."
  bool IsOpen() override;
  std::int32_t NumSegments() override;
  std::int32_t NumPoints() override;
  PF_PathVertex GetVertex(std::int32_t index) override;

  PF_PathID PathId() const { return pathId_; }

 private:
  void RequireCheckedOut() const;

  SuiteHandler suites_;
  PF_InData* in_data_;
  PF_PathID pathId_;
  PF_PathOutlinePtr outline_ = nullptr;
  bool checkedOut_ = false;
  bool mustCheckIn_ = true;
  std::int32_t segments_ = 0;
  bool hasVertices_ = true;
};
