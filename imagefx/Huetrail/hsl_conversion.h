// Hue, saturation and lightness as Huetrail's "HSL" interpolation uses them: all values in
// 0..1, the hue counted in sixths of the circle so that a pure red has hue 1.
#pragma once

struct Hsl {
  double h = 0, s = 0, l = 0;
};
struct Rgb {
  double r = 0, g = 0, b = 0;
};

Hsl RgbToHsl(const Rgb& c);
Rgb HslToRgb(const Hsl& c);
