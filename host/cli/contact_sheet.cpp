// The demo's contact sheet.
#include "host/cli/contact_sheet.h"

#include <algorithm>

namespace korvath {
namespace {

// Left of the first column, above the first row, and after each column and row, so the sheet has a
// border as wide as its gaps.
constexpr A_long kGap = 8;
constexpr A_long kLabelHeight = 18;  // below each tile, pixels
constexpr PF_Pixel kLabelColour = {255, 235, 235, 235};
constexpr PF_Pixel kBackground = {255, 40, 40, 40};

}  // namespace

// Returns null only when the sheet itself cannot be allocated; a frame that cannot be drawn leaves
// its cell empty. columns must be at least 1, because the row count divides by it.
std::unique_ptr<host::World> MakeContactSheet(const std::vector<const host::World*>& frames,
                                              const std::vector<std::string>& labels, const LabelFont* font,
                                              A_long tw, A_long tile_height, int columns) {
  const A_long th = tile_height;
  const A_long cell_height = th + (font ? kLabelHeight : 0);
  int count = static_cast<int>(frames.size());
  // Rounds up: 5 frames in 4 columns give (5 + 3) / 4 = 2 rows. No frames still give one empty
  // cell, so the sheet has a valid size.
  int rows = count ? (count + columns - 1) / columns : 1;
  int cols = std::max(1, std::min(columns, count));
  auto sheet = std::make_unique<host::World>();
  if (sheet->Allocate(kGap + cols * (tw + kGap), kGap + rows * (cell_height + kGap), false, false)) return nullptr;
  sheet->Fill(kBackground);
  for (int k = 0; k < count; ++k) {
    const host::World* f = frames[static_cast<std::size_t>(k)];
    if (!f || f->Width() <= 0 || f->Height() <= 0) continue;
    // The thumbnail is read below as 8-bit pixels, so a deep frame is converted first. eight owns
    // the converted copy and must outlive src.
    std::unique_ptr<host::World> eight = f->Deep() ? host::ConvertWorld(*f, false) : nullptr;
    const host::World& src = eight ? *eight : *f;
    // Keep the aspect ratio inside the tile.
    double scale = std::min(double(tw) / src.Width(), double(th) / src.Height());
    // Truncation could bring the short side of a very long frame to 0, hence the minimum of 1. A
    // 320 × 240 frame in a 240 × 180 tile has scale 0.75 and fills it.
    A_long w = std::max<A_long>(1, static_cast<A_long>(src.Width() * scale));
    A_long h = std::max<A_long>(1, static_cast<A_long>(src.Height() * scale));
    std::unique_ptr<host::World> thumb = host::ScaleWorld(src, w, h);
    if (!thumb) continue;
    A_long x0 = kGap + (k % cols) * (tw + kGap) + (tw - w) / 2;
    A_long y0 = kGap + (k / cols) * (cell_height + kGap) + (th - h) / 2;
    for (A_long y = 0; y < h; ++y) {
      for (A_long x = 0; x < w; ++x) {
        const PF_Pixel& p = thumb->At<PF_Pixel>(x, y);
        PF_Pixel& d = sheet->At<PF_Pixel>(x0 + x, y0 + y);
        d = OverOpaque(p, p.alpha, d);
      }
    }
    if (font && static_cast<std::size_t>(k) < labels.size()) {
      const std::string& label = labels[static_cast<std::size_t>(k)];
      A_long left = kGap + (k % cols) * (tw + kGap);
      // A label wider than its tile starts at the tile's left edge, and the width given to Draw
      // cuts it at the right edge, so it cannot run into the next tile.
      A_long x = left + std::max<A_long>(0, (tw - font->Width(label)) / 2);
      A_long baseline = kGap + (k / cols) * (cell_height + kGap) + th + kLabelHeight - 5;
      font->Draw(*sheet, label, x, baseline, left + tw - x, kLabelColour);
    }
  }
  return sheet;
}

}  // namespace korvath
