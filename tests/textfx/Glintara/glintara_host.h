// Glintara through the real host: the module loaded on a chosen host identity, fonts from the
// registry fixture (DejaVu Sans), and instances whose dialog is answered with a text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/effect.h"
#include "host/host_state.h"
#include "host/instance.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace glintara_test {

// Points the platform's registry at the fixture that installs DejaVu Sans, for the test's life.
class FontEnvironment {
 public:
  FontEnvironment();
  ~FontEnvironment();
  FontEnvironment(const FontEnvironment&) = delete;
  FontEnvironment& operator=(const FontEnvironment&) = delete;

 private:
  std::string saved_[2];
  bool had_[2] = {false, false};
};

class GlintaraTest : public host_test::HostTest {
 protected:
  // Loads Glintara.aex with the identity of State() as it is now and starts it.
  std::unique_ptr<host::Effect> Start();
  // A set-up instance whose dialog chose DejaVu Sans and typed text ("\n" between lines).
  std::unique_ptr<host::Instance> WithText(host::Effect& effect, const std::string& text,
                                           const host::CompSettings& comp = {},
                                           const std::vector<host::Mask>& masks = {});
  // Sets parameters by name or "#id"; fails the test on a refusal.
  static void Set(host::Instance& inst, const nlohmann::json& values);

  FontEnvironment fonts_;
};

// Straight 8-bit pixels of a frame (16-bit frames narrowed as (c × 255 + 16384) >> 15).
struct Frame {
  A_long width = 0, height = 0;
  std::vector<PF_Pixel> pixels;
  const PF_Pixel& At(A_long x, A_long y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Frame& o) const;
  // Pixels with alpha above 0.
  long Covered() const;
};
Frame Render(host::Instance& inst, A_long frame = 0);

}  // namespace glintara_test
