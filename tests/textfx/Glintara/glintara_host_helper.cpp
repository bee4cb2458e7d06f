/*
 * Prepares a repeatable font setup for tests that run the effect through the host, and turns what
 * the host renders into plain 8-bit frames that can be compared. The environment is redirected
 * when the fixture is built, before a test body can load the effect, and put back when it is
 * destroyed. A test then starts the effect, makes an instance with a text, sets values and
 * renders; it shuts the instance and the effect down itself.
 */
#include "glintara_host.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/world.h"
#include "tests/support/test_paths.h"

namespace glintara_test {
namespace {

const char* const kVariables[2] = {"KORVATH_REGISTRY", "KORVATH_FONTS_DIR"};

std::string FixturesFolder() {
  // An empty variable counts as unset, and the folder is then found relative to this source file.
  const char* folder = std::getenv("KORVATH_FIXTURES");
  if (folder != nullptr && folder[0] != '\0') return std::string(folder) + "/";
  return (std::filesystem::path(__FILE__).parent_path() / "../../fixtures/").lexically_normal().string();
}

}  // namespace

FontEnvironment::FontEnvironment() {
  const std::string values[2] = {FixturesFolder() + "registry/fonts.registry", "/usr/share/fonts/truetype/dejavu/"};
  for (int i = 0; i < 2; ++i) {
    if (const char* old = std::getenv(kVariables[i])) {
      // The flag tells a variable that was set to an empty text from one that was not set, which
      // has to be removed again rather than restored. The old value is copied before setenv, which
      // may invalidate the pointer from getenv.
      had_[i] = true;
      saved_[i] = old;
    }
    setenv(kVariables[i], values[i].c_str(), 1);
  }
}

FontEnvironment::~FontEnvironment() {
  for (int i = 0; i < 2; ++i) {
    if (had_[i]) setenv(kVariables[i], saved_[i].c_str(), 1);
    else unsetenv(kVariables[i]);
  }
}

std::unique_ptr<host::Effect> GlintaraTest::Start() { return StartEffect(host_test::PluginsFolder() + "/Glintara.aex"); }

std::unique_ptr<host::Instance> GlintaraTest::WithText(host::Effect& effect, const std::string& text,
                                                       const host::CompSettings& comp,
                                                       const std::vector<host::Mask>& masks) {
  std::string error;
  auto inst = host::Instance::Create(effect, comp, host::LayerSource(), masks, &error);
  EXPECT_NE(inst, nullptr) << error;
  if (inst == nullptr) return nullptr;
  // The answers must be in place before Setup, which runs the dialog.
  inst->dialog_answers = {{"fonts", {{{"family", "DejaVu Sans"}, {"style", "Book"}}}}, {"text", text}};
  EXPECT_EQ(inst->Setup(), PF_Err_NONE);
  return inst;
}

void GlintaraTest::Set(host::Instance& inst, const nlohmann::json& values) {
  for (const auto& [name, value] : values.items()) {
    std::string error;
    EXPECT_TRUE(inst.SetValue(name, value, &error)) << name << ": " << error;
  }
}

bool Frame::operator==(const Frame& o) const {
  return width == o.width && height == o.height &&
         std::memcmp(pixels.data(), o.pixels.data(), pixels.size() * sizeof(PF_Pixel)) == 0;
}

long Frame::Covered() const {
  long n = 0;
  for (const PF_Pixel& p : pixels) n += p.alpha > 0;
  return n;
}

Frame Render(host::Instance& inst, A_long frame) {
  host::RenderResult r = inst.RenderFrame(frame);
  EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
  Frame f;
  if (r.output == nullptr) return f;
  const host::World& w = *r.output;
  f.width = w.Width();
  f.height = w.Height();
  f.pixels.resize(static_cast<size_t>(f.width) * f.height);
  const bool deep = (w.Def().world_flags & PF_WorldFlag_DEEP) != 0;
  // Full scale 32768 becomes 255 and half scale 16384 becomes 128. The product is formed in 32
  // bits, as 32768 × 255 does not fit in 16.
  auto down = [](A_u_short c) { return static_cast<A_u_char>((uint32_t{c} * 255u + 16384u) >> 15); };
  for (A_long y = 0; y < f.height; ++y)
    for (A_long x = 0; x < f.width; ++x) {
      PF_Pixel& out = f.pixels[static_cast<size_t>(y) * f.width + x];
      if (deep) {
        const PF_Pixel16& p = w.At<PF_Pixel16>(x, y);
        out = PF_Pixel{down(p.alpha), down(p.red), down(p.green), down(p.blue)};
      } else {
        out = w.At<PF_Pixel>(x, y);
      }
    }
  return f;
}

}  // namespace glintara_test
