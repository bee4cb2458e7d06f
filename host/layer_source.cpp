// Input layers: the generated test pattern, solid colours and PNG files.
#include "host/layer_source.h"

#include "host/pixel_traits.h"
#include "host/png_io.h"

namespace host {
namespace {

// An opaque pattern that shows orientation and scale: a colour ramp left to right (red) and
// top to bottom (green), a 16-pixel checker in blue, and a white border one pixel wide.
template <typename P>
void DrawPattern(World& w) {
  A_long width = w.Width(), height = w.Height();
  for (A_long y = 0; y < height; ++y) {
    P* row = w.Row<P>(y);
    for (A_long x = 0; x < width; ++x) {
      bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      double r = width > 1 ? double(x) / (width - 1) : 0;
      double g = height > 1 ? double(y) / (height - 1) : 0;
      double b = ((x / 16 + y / 16) % 2) ? 0.75 : 0.25;
      if (border) r = g = b = 1;
      row[x].alpha = ChannelFromUnit<P>(1);
      row[x].red = ChannelFromUnit<P>(r);
      row[x].green = ChannelFromUnit<P>(g);
      row[x].blue = ChannelFromUnit<P>(b);
    }
  }
}

}  // namespace

std::unique_ptr<World> MakeLayer(const LayerSource& source, A_long width, A_long height, bool deep,
                                 std::string* error) {
  if (source.kind == LayerSource::Kind::kPng) {
    std::unique_ptr<World> png = ReadPng(source.path, error);
    if (!png) return nullptr;
    if (png->Deep() == deep) return png;
    return ConvertWorld(*png, deep);
  }
  auto w = std::make_unique<World>();
  if (w->Allocate(width, height, deep, true) != PF_Err_NONE) {
    *error = "cannot allocate a layer of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return nullptr;
  }
  if (source.kind == LayerSource::Kind::kSolid) {
    w->Fill(source.colour);
  } else if (deep) {
    DrawPattern<PF_Pixel16>(*w);
  } else {
    DrawPattern<PF_Pixel>(*w);
  }
  return w;
}

}  // namespace host
