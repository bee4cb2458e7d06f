// Short labels drawn into an 8-bit world with FreeType, in an installed font found the way
// the effects find fonts: through the installed-fonts registry key and the Fonts folder.
#pragma once

#include <memory>
#include <string>

#include "host/world.h"

namespace korvath {

// Straight colour at alpha (0..255) over an opaque pixel: c × a + u × (1 − a) a channel,
// rounded; the result is opaque.
PF_Pixel OverOpaque(const PF_Pixel& colour, unsigned alpha, const PF_Pixel& under);

class LabelFont {
 public:
  // The installed font whose registry name is full_name ("DejaVu Sans"), at pixel_size.
  // Null with *error when it is not installed or FreeType cannot open it.
  static std::unique_ptr<LabelFont> Open(const std::string& full_name, int pixel_size, std::string* error);
  ~LabelFont();
  LabelFont(const LabelFont&) = delete;
  LabelFont& operator=(const LabelFont&) = delete;

  // Draws text (ASCII) in colour over world with its baseline at (x, baseline); nothing
  // beyond max_width pixels from x is drawn.
  void Draw(host::World& world, const std::string& text, A_long x, A_long baseline, A_long max_width,
            const PF_Pixel& colour) const;
  // The width text takes, pixels.
  A_long Width(const std::string& text) const;

 private:
  struct Faces;
  explicit LabelFont(std::unique_ptr<Faces> faces);
  std::unique_ptr<Faces> faces_;
};

}  // namespace korvath
