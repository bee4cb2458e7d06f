// Rendering a text effect through the host for tests (header only, so the Latticor and
// Torvane test programs can include it): an instance on a solid layer with a text and a font
// chosen through the dialog, parameter values by name or "#id", and what tests look at in a
// frame rendered from it (inked box, bytes, 16-bit frames narrowed to 8 bits).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/effect.h"
#include "host/instance.h"
#include "host/world.h"
#include "tests/support/test_paths.h"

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
inline std::unique_ptr<host::Effect> StartModule(const std::string& name) {
  std::string error;
  auto effect = host::Effect::Load(host_test::PluginsFolder() + "/" + name + ".aex", &error);
  EXPECT_NE(effect, nullptr) << error;
  if (effect == nullptr) return nullptr;
  EXPECT_EQ(effect->Start(), PF_Err_NONE);
  return effect;
}

// A set-up instance with the scene's text, font and values (failures are test failures).
inline std::unique_ptr<host::Instance> MakeInstance(host::Effect& effect, const Scene& scene) {
  host::CompSettings comp;
  comp.width = scene.width;
  comp.height = scene.height;
  comp.deep = scene.deep;
  host::LayerSource layer;
  layer.kind = host::LayerSource::Kind::kSolid;
  layer.colour = PF_Pixel{255, 20, 40, 80};
  std::string error;
  auto inst = host::Instance::Create(effect, comp, layer, scene.masks, &error);
  EXPECT_NE(inst, nullptr) << error;
  if (inst == nullptr) return nullptr;
  nlohmann::json answers = {{"text", scene.text}};
  if (!scene.family.empty()) answers["fonts"] = {{{"family", scene.family}, {"style", "Book"}}};
  inst->dialog_answers = answers;
  EXPECT_EQ(inst->Setup(), PF_Err_NONE);
  for (const auto& [name, value] : scene.values.items()) EXPECT_TRUE(inst->SetValue(name, value, &error)) << error;
  return inst;
}

// Frame frame of the scene in a new instance of the module, set down after the render (a
// failed start, set-up or render is a test failure; the result is empty without an instance).
inline host::RenderResult RenderScene(const std::string& module, const Scene& scene, A_long frame) {
  auto effect = StartModule(module);
  if (effect == nullptr) return {};
  auto inst = MakeInstance(*effect, scene);
  if (inst == nullptr) return {};
  host::RenderResult r = inst->RenderFrame(frame);
  EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
  return r;
}

// The box of pixels with alpha above 0: left, top, right, bottom (exclusive); all 0 when empty.
inline PF_Rect Inked(const host::World& world) {
  const PF_LayerDef& d = world.Def();
  const bool deep = PF_WorldIsDeep(&d);
  PF_Rect r{d.width, d.height, 0, 0};
  for (A_long y = 0; y < d.height; ++y)
    for (A_long x = 0; x < d.width; ++x) {
      const bool ink = deep ? world.At<PF_Pixel16>(x, y).alpha > 0 : world.At<PF_Pixel>(x, y).alpha > 0;
      if (!ink) continue;
      r.left = std::min(r.left, x), r.top = std::min(r.top, y);
      r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
    }
  if (r.right == 0) r = PF_Rect{0, 0, 0, 0};
  return r;
}

// Pixels with alpha above 0.
inline long InkedCount(const host::World& world) {
  const PF_LayerDef& d = world.Def();
  const bool deep = PF_WorldIsDeep(&d);
  long n = 0;
  for (A_long y = 0; y < d.height; ++y)
    for (A_long x = 0; x < d.width; ++x)
      n += deep ? world.At<PF_Pixel16>(x, y).alpha > 0 : world.At<PF_Pixel>(x, y).alpha > 0;
  return n;
}

// Runs of inked rows (columns with by_columns) that blank rows or columns separate: one per
// line of horizontal text (per column of vertical text). Each run is [first, last].
inline std::vector<std::pair<A_long, A_long>> InkBands(const host::World& world, bool by_columns = false) {
  const PF_LayerDef& d = world.Def();
  const bool deep = PF_WorldIsDeep(&d);
  auto ink = [&](A_long x, A_long y) {
    return deep ? world.At<PF_Pixel16>(x, y).alpha > 0 : world.At<PF_Pixel>(x, y).alpha > 0;
  };
  const A_long lines = by_columns ? d.width : d.height, along = by_columns ? d.height : d.width;
  std::vector<std::pair<A_long, A_long>> bands;
  bool in_band = false;
  for (A_long i = 0; i < lines; ++i) {
    bool any = false;
    for (A_long j = 0; j < along && !any; ++j) any = by_columns ? ink(i, j) : ink(j, i);
    if (any && !in_band) bands.emplace_back(i, i);
    if (any) bands.back().second = i;
    in_band = any;
  }
  return bands;
}

// Pixels with alpha above 0 in columns [x0, x1).
inline long InkedCountIn(const host::World& world, A_long x0, A_long x1) {
  const PF_LayerDef& d = world.Def();
  const bool deep = PF_WorldIsDeep(&d);
  long n = 0;
  for (A_long y = 0; y < d.height; ++y)
    for (A_long x = std::max<A_long>(x0, 0); x < std::min<A_long>(x1, d.width); ++x)
      n += deep ? world.At<PF_Pixel16>(x, y).alpha > 0 : world.At<PF_Pixel>(x, y).alpha > 0;
  return n;
}

// The world's pixels, rows without padding.
inline std::vector<uint8_t> PixelBytes(const host::World& world) {
  const PF_LayerDef& d = world.Def();
  const size_t row = static_cast<size_t>(d.width) * (PF_WorldIsDeep(&d) ? sizeof(PF_Pixel16) : sizeof(PF_Pixel));
  std::vector<uint8_t> bytes;
  for (A_long y = 0; y < d.height; ++y) {
    const auto* p = static_cast<const uint8_t*>(d.data) + static_cast<size_t>(y) * d.rowbytes;
    bytes.insert(bytes.end(), p, p + row);
  }
  return bytes;
}

// Largest channel difference, in 8-bit units, between an 8-bit frame and a 16-bit one
// (colours premultiplied by their alpha).
inline int MaxDifference8vs16(const host::World& w8, const host::World& w16) {
  const PF_LayerDef& a = w8.Def();
  double worst = 0;
  // Colours compared premultiplied, in 8-bit units: a straight colour under a faint alpha
  // carries few bits at 8 bits a channel.
  auto pre8 = [](int c, int alpha) { return c * alpha / 255.0; };
  auto pre16 = [](int c, int alpha) { return c / 32768.0 * alpha / 32768.0 * 255.0; };
  for (A_long y = 0; y < a.height; ++y)
    for (A_long x = 0; x < a.width; ++x) {
      const PF_Pixel& p = w8.At<PF_Pixel>(x, y);
      const PF_Pixel16& q = w16.At<PF_Pixel16>(x, y);
      worst = std::max({worst, std::abs(p.alpha - q.alpha * 255.0 / 32768.0),
                        std::abs(pre8(p.red, p.alpha) - pre16(q.red, q.alpha)),
                        std::abs(pre8(p.green, p.alpha) - pre16(q.green, q.alpha)),
                        std::abs(pre8(p.blue, p.alpha) - pre16(q.blue, q.alpha))});
    }
  return static_cast<int>(std::ceil(worst));
}

}  // namespace text_render
