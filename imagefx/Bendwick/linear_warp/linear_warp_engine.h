// LinearWarpEngine: the "Linear Warp" method. A grid of points is laid over the band along
// the path (columns along it, rows across); each cell is a LinearSquare mapped bilinearly
// onto its rectangle of the source. Every covered output pixel keeps the list of patches
// over it and is filled by mapping it back: one point sample (low quality) or an area
// sample whose footprint follows the patch (high quality). Patches, renders and sample
// nodes are made through the host's iterate_generic, one item per patch or pixel.
#pragma once

#include "imagefx/Bendwick/warper_interface.h"
#include "imagefx/Bendwick/linear_warp/grid_point.h"
#include "imagefx/Bendwick/linear_warp/linear_square.h"
#include "imagefx/common/paths/bezier_path.h"
#include "imagefx/common/memory/array2d.h"
#include "imagefx/common/memory/chunky_link_list_stack.h"
#include "imagefx/common/memory/shared_memory_allocator.h"

// The patch a point falls in (null: none) and the point's (u, v) in it.
struct HQ_Sample_Node {
  const LinearSquare* patch = nullptr;
  float u = 0, v = 0;
};

class LinearWarpEngine : public WarperInterface {
 public:
  using PatchList = ChunkyLinkListStack<LinearSquare*>;
  enum View : int { kLowQuality = 0, kHighQuality = 1, kWireframe = 2, kWireframeWithImage = 3 };

  // columns, rows: grid points along and across the band (at least 2 each).
  LinearWarpEngine(A_long columns, A_long rows, int view, RotateWorld& source);

  // Lays the grid along the section start..end (fractions of the path's length) with the
  // half-width source height × stretch / 2; unless the view is the wireframe, makes the
  // patches, the coverage of the output's pixels and (high quality) the sample nodes. The grid
  // keeps to one point a pixel along the section and across the band, and to no more patches
  // than the output has pixels, whatever the subdivisions ask.
  void Build(PF_InData* in_data, RotateWorld& source, BezierPath& path, double start, double end, double stretch,
             const OffsetWorld& output);

  void RenderLow(PF_InData* in_data, RotateWorld& source, OffsetWorld& output) override;
  void RenderHigh(PF_InData* in_data, RotateWorld& source, OffsetWorld& output) override;
  // Draws the engine's own grid; columns and rows are not used.
  void Wireframe(PF_InData* in_data, RotateWorld& source, OffsetWorld& output, const AEColor& colour,
                 A_long columns, A_long rows) override;

  Array2D<GridPoint>& Grid() { return grid_; }
  Array2D<LinearSquare>& Patches() { return patches_; }
  Array2D<PatchList*>& Coverage() { return coverage_; }
  A_long OriginX() const { return x0_; }
  A_long OriginY() const { return y0_; }

 private:
  // width: the band's width, length: the section's length, output: the output's pixels.
  void BoundSubdivisions(double width, double length, const PixelRect& output);
  void BuildGrid(RotateWorld& source, BezierPath& path, double start, double end, double stretch);
  void MakePatches(PF_InData* in_data, const OffsetWorld& output);
  void BuildNodes(PF_InData* in_data);
  void Cover(LinearSquare* patch, A_long x, A_long y);
  HQ_Sample_Node NodeOf(const PatchList* list, double x, double y) const;

  int view_;
  A_long columns_, rows_;
  Array2D<GridPoint> grid_;
  Array2D<LinearSquare> patches_;
  double min_x_ = 1e50, max_x_ = -1e50, min_y_ = 1e50, max_y_ = -1e50;
  A_long x0_ = 0, y0_ = 0;
  Array2D<PatchList*> coverage_;
  SharedMemoryAllocator<PatchList> lists_;
  Array2D<HQ_Sample_Node> corner_nodes_;
  Array2D<HQ_Sample_Node> centre_nodes_;
  RotateWorld& source_;
};
