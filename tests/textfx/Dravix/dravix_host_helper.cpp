/*
 * Starts the Dravix module for a test and reduces its rendered frames to a pixel count and a
 * bounding box. A test first sets up host::State(), then calls StartDravix, hands the effect and
 * its dialog answers to NewInstance, and passes rendered worlds to CoverageOf. Load and setup
 * failures come back as null pointers, not as gtest failures, so callers check each result.
 */
#include "tests/textfx/Dravix/dravix_host.h"

#include <algorithm>

#include "tests/support/test_paths.h"

namespace dravix_test {

std::unique_ptr<host::Effect> StartDravix(std::string* error) {
  std::unique_ptr<host::Effect> effect = host::Effect::Load(host_test::PluginsFolder() + "/Dravix.aex", error);
  if (effect == nullptr) return nullptr;
  if (effect->Start() != PF_Err_NONE) {
    *error = "GLOBAL_SETUP or PARAMS_SETUP failed";
    return nullptr;
  }
  return effect;
}

nlohmann::json DejaVuAnswers(const std::string& text) {
  return {{"fonts", nlohmann::json::array({{{"family", "DejaVu Sans"}, {"style", "Book"}}})},
          {"text", text},
          {"options", {{"Whole Lines", true}, {"Sequential Lines", true}}}};
}

std::unique_ptr<host::Instance> NewInstance(host::Effect& effect, const host::CompSettings& comp,
                                            const nlohmann::json& answers, std::vector<host::Mask> masks) {
  std::string error;
  std::unique_ptr<host::Instance> inst =
      host::Instance::Create(effect, comp, host::LayerSource(), std::move(masks), &error);
  if (inst == nullptr) return nullptr;
  // The dialog choice and its answers are put in place before Setup() runs.
  inst->run_dialog_on_setup = !answers.is_null();
  inst->dialog_answers = answers;
  if (inst->Setup() != PF_Err_NONE) return nullptr;
  return inst;
}

Coverage CoverageOf(const host::World& world, int threshold) {
  Coverage c;
  const PF_LayerDef& def = world.Def();
  const bool deep = PF_WorldIsDeep(&def);
  for (int y = 0; y < def.height; ++y) {
    for (int x = 0; x < def.width; ++x) {
      // The threshold is in the world's own scale: 128 is about half of 255 but under one percent
      // of 32768.
      const int alpha = deep ? world.At<PF_Pixel16>(x, y).alpha : world.At<PF_Pixel>(x, y).alpha;
      if (alpha <= threshold) continue;
      // The first hit seeds all four edges, since left and top would otherwise stay at their
      // initial 0. Hits at (5, 2) and (3, 4) give left 3, right 5, top 2, bottom 4.
      if (c.count == 0) {
        c.left = c.right = x;
        c.top = c.bottom = y;
      }
      ++c.count;
      c.left = std::min(c.left, x);
      c.right = std::max(c.right, x);
      c.top = std::min(c.top, y);
      c.bottom = std::max(c.bottom, y);
    }
  }
  return c;
}

}  // namespace dravix_test
