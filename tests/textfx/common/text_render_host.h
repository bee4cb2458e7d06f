// What the Quillon, Phosvel and Morphel tests share (header only, so each folder's programs
// can include it): the module started on the host identity of host::State(), an instance
// whose dialog picks DejaVu Sans and a text, a render fixture that holds the module and its
// instances, renders checked for their result, where a frame holds coverage, and the
// comparison of a 16-bit frame with an 8-bit one.
#pragma once

#include <algorithm>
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
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace text_render_test {

inline std::unique_ptr<host::Effect> StartModule(const std::string& name, std::string* error) {
  std::unique_ptr<host::Effect> effect = host::Effect::Load(host_test::PluginsFolder() + "/" + name + ".aex", error);
  if (effect == nullptr) return nullptr;
  if (effect->Start() != PF_Err_NONE) {
    *error = "GLOBAL_SETUP or PARAMS_SETUP failed";
    return nullptr;
  }
  return effect;
}

// Dialog answers: DejaVu Sans Book (or a family that is not installed) and the text.
inline nlohmann::json Answers(const std::string& text, const std::string& family = "DejaVu Sans") {
  nlohmann::json a = {{"text", text}};
  if (!family.empty()) a["fonts"] = nlohmann::json::array({{{"family", family}, {"style", "Book"}}});
  return a;
}

inline host::CompSettings Comp(bool deep = false) {
  host::CompSettings comp;
  comp.width = 200;
  comp.height = 120;
  comp.deep = deep;
  return comp;
}

// A set-up instance (the dialog answered) with values set by name or "#id"; null on failure.
inline std::unique_ptr<host::Instance> NewInstance(host::Effect& effect, const nlohmann::json& answers,
                                                   const nlohmann::json& values, const host::CompSettings& comp = Comp()) {
  std::string error;
  std::unique_ptr<host::Instance> inst = host::Instance::Create(effect, comp, host::LayerSource(), {}, &error);
  if (inst == nullptr) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  inst->run_dialog_on_setup = !answers.is_null();
  inst->dialog_answers = answers;
  if (inst->Setup() != PF_Err_NONE) {
    ADD_FAILURE() << "SEQUENCE_SETUP failed";
    return nullptr;
  }
  for (const auto& [name, value] : values.items()) {
    if (!inst->SetValue(name, value, &error)) {
      ADD_FAILURE() << name << ": " << error;
      return nullptr;
    }
  }
  return inst;
}

// A render test's fixture: the module started before each test; the instances the test keeps
// are released before the module is shut down after it.
class ModuleRenderTest : public host_test::HostTest {
 protected:
  explicit ModuleRenderTest(std::string module) : module_(std::move(module)) {}
  void SetUp() override {
    host_test::HostTest::SetUp();
    std::string error;
    effect_ = StartModule(module_, &error);
    ASSERT_NE(effect_, nullptr) << error;
  }
  void TearDown() override {
    instances_.clear();
    if (effect_) effect_->Shutdown();
    effect_.reset();
    host_test::HostTest::TearDown();
  }
  // Keeps inst until the test ends; null stays null.
  host::Instance* Keep(std::unique_ptr<host::Instance> inst) {
    if (inst == nullptr) return nullptr;
    instances_.push_back(std::move(inst));
    return instances_.back().get();
  }
  std::unique_ptr<host::Effect> effect_;
  std::vector<std::unique_ptr<host::Instance>> instances_;

 private:
  std::string module_;
};

inline host::RenderResult Render(host::Instance& inst, A_long frame) {
  host::RenderResult r = inst.RenderFrame(frame);
  EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
  EXPECT_NE(r.output, nullptr);
  return r;
}

inline int AlphaAt(const host::World& w, int x, int y) {
  return w.Deep() ? w.At<PF_Pixel16>(x, y).alpha : w.At<PF_Pixel>(x, y).alpha;
}

// Pixels with alpha above 0 and their bounding box (inclusive); empty when none.
struct Coverage {
  long count = 0;
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return count == 0; }
};
inline Coverage CoverageOf(const host::World& w, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = w.Width() - 1;
  if (y1 < 0) y1 = w.Height() - 1;
  Coverage c;
  for (int y = std::max(0, y0); y <= std::min(y1, w.Height() - 1); ++y) {
    for (int x = std::max(0, x0); x <= std::min(x1, w.Width() - 1); ++x) {
      if (AlphaAt(w, x, y) == 0) continue;
      if (c.count++ == 0) {
        c.left = c.right = x;
        c.top = c.bottom = y;
      }
      c.left = std::min(c.left, x);
      c.right = std::max(c.right, x);
      c.top = std::min(c.top, y);
      c.bottom = std::max(c.bottom, y);
    }
  }
  return c;
}

inline bool SamePixels(const host::World& a, const host::World& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Deep() != b.Deep()) return false;
  const size_t row = static_cast<size_t>(a.Width()) * a.PixelSize();
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Row<char>(y), b.Row<char>(y), row) != 0) return false;
  return true;
}

// The largest difference between an 8-bit frame and a 16-bit one narrowed to 8 bits, in alpha
// and in premultiplied colour (straight colour of nearly transparent pixels is too coarse in
// 8 bits to compare).
inline int MaxDepthDifference(const host::World& w8, const host::World& w16) {
  int worst = 0;
  auto down = [](A_u_short v) { return static_cast<int>((std::min<unsigned>(v, 32768u) * 255u + 16384u) >> 15); };
  for (int y = 0; y < w8.Height(); ++y) {
    for (int x = 0; x < w8.Width(); ++x) {
      const PF_Pixel a = w8.At<PF_Pixel>(x, y);
      const PF_Pixel16 b = w16.At<PF_Pixel16>(x, y);
      const int alpha16 = down(b.alpha);
      auto pre8 = [&](int c) { return c * a.alpha / 255; };
      auto pre16 = [&](A_u_short c) { return down(c) * alpha16 / 255; };
      worst = std::max({worst, std::abs(a.alpha - alpha16), std::abs(pre8(a.red) - pre16(b.red)),
                        std::abs(pre8(a.green) - pre16(b.green)), std::abs(pre8(a.blue) - pre16(b.blue))});
    }
  }
  return worst;
}

}  // namespace text_render_test
