// Torvane's attribute sets: the beginning and ending values a character's attributes are
// mixed from, by the character's place in its line.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"

namespace Torvane {

// One set at the current time. Randomness values are fractions (per cent / 100).
struct AttributeSet {
  float font_size = 16.0f;          // pixels
  float size_randomness = 0.0f;
  PF_Pixel color = {255, 192, 192, 192};
  PF_Pixel alt_color = {255, 192, 192, 192};
  float alt_tolerance = 0.0f;       // 0..1: the chance of the alt colour
  float opacity = 1.0f;             // 0..1
  float opacity_randomness = 0.0f;
  float tracking = 1.0f;            // pixels
  float leading = 1.0f;             // pixels
  float baseline_shift = 0.0f;      // pixels
  float baseline_randomness = 0.0f;
  float rotation = 0.0f;            // radians
  float rotation_randomness = 0.0f;
};

// The weight t of the character at place j of a line of n characters: j / (n − 1), or 0
// when the sets are tied ("Begin = End") or the line has one character.
inline float CharWeight(int64_t j, int64_t n, bool begin_equals_end) {
  if (begin_equals_end || n <= 1) return 0.0f;
  return static_cast<float>(static_cast<double>(j) / static_cast<double>(n - 1));
}

// (1 − t) × beginning + t × ending.
inline float Mix(float beginning, float ending, float t) { return (1.0f - t) * beginning + t * ending; }

// Set 0 (beginning) or 1 (ending) from the host's parameters at the current time.
AttributeSet ReadAttributeSet(const PF_InData* in_data, PF_ParamDef* params[], int set);

}  // namespace Torvane
