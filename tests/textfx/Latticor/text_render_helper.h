// Rendering a text effect through the host for tests: an instance on a solid layer with a
// text and a font chosen through the dialog, parameter values by name or "#id", and what
// tests look at in a frame (inked box, bytes, 16-bit frames narrowed to 8 bits).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/effect.h"
#include "host/instance.h"

namespace text_render {

struct Scene {
  std::string text = "Hello";
  std::string family = "DejaVu Sans";  // "" leaves the font rows as they are
  A_long width = 240, height = 120;
  bool deep = false;
  std::vector<host::Mask> masks;
  nlohmann::json values = nlohmann::json::object();  // name or "#id" → project-file value
};

// Loads and starts a module (plugins folder) for the test.
std::unique_ptr<host::Effect> StartModule(const std::string& name);
// A set-up instance with the scene's text, font and values (failures are test failures).
std::unique_ptr<host::Instance> MakeInstance(host::Effect& effect, const Scene& scene);

// The box of pixels with alpha above 0: left, top, right, bottom (exclusive); all 0 when empty.
PF_Rect Inked(const host::World& world);
// Pixels with alpha above 0.
long InkedCount(const host::World& world);
// The world's pixels, rows without padding.
std::vector<uint8_t> PixelBytes(const host::World& world);
// Largest channel difference, in 8-bit units, between an 8-bit frame and a 16-bit one
// (colours premultiplied by their alpha).
int MaxDifference8vs16(const host::World& w8, const host::World& w16);

}  // namespace text_render
