// Mosavel's render through the host: the default pattern and its periods, the seamless
// property on a smooth layer (no jump where copies meet, left to right and top to bottom),
// 8 and 16 bits agreeing, a tiled layer without pixels and tiny layers, host transfer modes
// and dissolve, borders, crop preview, rotation, compositing, aborts; nothing left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "host/png_io.h"
#include "host/world.h"
#include "imagefx/common/pixels/pixel_conversion.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

std::string MosavelPath() { return host_test::PluginsFolder() + "/Mosavel.aex"; }

class MosavelRender : public host_test::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    effect_ = StartEffect(MosavelPath());
  }
  void TearDown() override {
    if (effect_) effect_->Shutdown();
    effect_.reset();
    HostTest::TearDown();
  }
  std::unique_ptr<host::Instance> Make(const host::CompSettings& comp, const host::LayerSource& layer = {}) {
    std::string error;
    auto inst = host::Instance::Create(*effect_, comp, layer, {}, &error);
    EXPECT_TRUE(inst) << error;
    if (inst) {
      EXPECT_EQ(inst->Setup(), PF_Err_NONE);
    }
    return inst;
  }
  void Set(host::Instance& inst, const std::string& name, const nlohmann::json& value) {
    std::string error;
    ASSERT_TRUE(inst.SetValue(name, value, &error)) << name << ": " << error;
  }
  // A smooth opaque layer without a border: red grows left to right, green top to bottom.
  static host::LayerSource SmoothLayer(A_long w, A_long h) {
    host::World world;
    EXPECT_EQ(world.Allocate(w, h, false, true), PF_Err_NONE);
    for (A_long y = 0; y < h; ++y)
      for (A_long x = 0; x < w; ++x)
        world.At<PF_Pixel>(x, y) = PF_Pixel{255, static_cast<A_u_char>(x * 255 / (w - 1)),
                                             static_cast<A_u_char>(y * 255 / (h - 1)), 100};
    host::LayerSource layer;
    layer.kind = host::LayerSource::Kind::kPng;
    layer.path = host_test::MakeTempFolder("mosavel") + "/smooth.png";
    std::string error;
    EXPECT_TRUE(host::WritePng(world, layer.path, &error)) << error;
    return layer;
  }

  std::unique_ptr<host::Effect> effect_;
};

bool Same(const PF_Pixel& a, const PF_Pixel& b) {
  return a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST_F(MosavelRender, DefaultsRepeatWithThreeQuarterPeriods) {
  ASSERT_TRUE(effect_);
  auto inst = Make({});
  ASSERT_TRUE(inst);
  host::RenderResult r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  const host::World& out = *r.output;
  const host::World& in = inst->InputWorld();
  // Period 240 × 180 (50 % blend: a quarter overlaps); the copy's own pixels show outside
  // the bands, the neighbour's at the start of each band.
  for (A_long y = 0; y < 240; ++y) {
    for (A_long x = 0; x < 320; ++x) {
      // Opaque everywhere; in the bands the 8-bit blend (which divides by 256) gives 254,
      // and 253 where two bands cross.
      ASSERT_GE(out.At<PF_Pixel>(x, y).alpha, 253);
      if (x + 240 < 320) {
        ASSERT_TRUE(Same(out.At<PF_Pixel>(x, y), out.At<PF_Pixel>(x + 240, y))) << x << "," << y;
      }
      if (y + 180 < 240) {
        ASSERT_TRUE(Same(out.At<PF_Pixel>(x, y), out.At<PF_Pixel>(x, y + 180))) << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(Same(out.At<PF_Pixel>(100, 100), in.At<PF_Pixel>(100, 100)));
  EXPECT_TRUE(Same(out.At<PF_Pixel>(0, 100), in.At<PF_Pixel>(240, 100)));
}

TEST_F(MosavelRender, SeamlessAcrossEveryCopy) {
  ASSERT_TRUE(effect_);
  struct Case {
    const char* arrangement;
    double blend;
    const char* fade;
  } cases[] = {{"Repeat", 50, "Linear Fade"}, {"Repeat", 100, "Smooth Fade"}, {"Reflect", 0, "Linear Fade"},
               {"Reflect", 40, "Smooth Fade"}};
  host::CompSettings comp;
  comp.width = 160;
  comp.height = 120;
  const host::LayerSource smooth = SmoothLayer(160, 120);
  for (const Case& c : cases) {
    auto inst = Make(comp, smooth);
    ASSERT_TRUE(inst);
    Set(*inst, "Tile Arrangement", c.arrangement);
    Set(*inst, "Blend Amount", c.blend);
    Set(*inst, "Fading Function", c.fade);
    Set(*inst, "X Offset", 37);
    Set(*inst, "Y Offset", -23);
    // A larger output than the layer is not possible here, so shrink the tile to see copies.
    Set(*inst, "X Scale", 40);
    Set(*inst, "Y Scale", 40);
    host::RenderResult r = inst->RenderFrame(0);
    ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
    int worst_x = 0, worst_y = 0;
    for (A_long y = 0; y < 120; ++y) {
      for (A_long x = 0; x < 160; ++x) {
        const PF_Pixel& p = r.output->At<PF_Pixel>(x, y);
        if (x > 0) worst_x = std::max(worst_x, std::abs(p.red - r.output->At<PF_Pixel>(x - 1, y).red));
        if (y > 0) worst_y = std::max(worst_y, std::abs(p.green - r.output->At<PF_Pixel>(x, y - 1).green));
      }
    }
    // The scaled tile's ramp climbs 4 levels a pixel and its own edges differ by about 250;
    // where copies meet, the change stays within a few steps of the ramp.
    EXPECT_LE(worst_x, 16) << c.arrangement << " " << c.blend;
    EXPECT_LE(worst_y, 16) << c.arrangement << " " << c.blend;
  }
  // Without blending, repeated copies meet with a jump that the measure above sees.
  auto plain = Make(comp, smooth);
  Set(*plain, "Blend Amount", 0);
  Set(*plain, "X Scale", 40);
  Set(*plain, "Antialiasing", "None");
  host::RenderResult r = plain->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE);
  EXPECT_GT(std::abs(r.output->At<PF_Pixel>(64, 10).red - r.output->At<PF_Pixel>(63, 10).red), 200);
}

TEST_F(MosavelRender, EightAndSixteenBitsAgree) {
  ASSERT_TRUE(effect_);
  host::CompSettings comp;
  comp.width = 96;
  comp.height = 80;
  for (const char* fade : {"Linear Fade", "Smooth Fade"}) {
    auto i8 = Make(comp);
    comp.deep = true;
    auto i16 = Make(comp);
    comp.deep = false;
    ASSERT_TRUE(i8 && i16);
    for (auto* inst : {i8.get(), i16.get()}) {
      Set(*inst, "Fading Function", fade);
      Set(*inst, "Tile Arrangement", "Reflect");
      Set(*inst, "Uniform Blend Amount", false);
      Set(*inst, "#4", 80);  // "Left / Right Blend"
      Set(*inst, "X Scale", 70);
    }
    host::RenderResult a = i8->RenderFrame(0), b = i16->RenderFrame(0);
    ASSERT_EQ(a.err, PF_Err_NONE) << a.message;
    ASSERT_EQ(b.err, PF_Err_NONE) << b.message;
    int worst = 0;
    for (A_long y = 0; y < 80; ++y) {
      for (A_long x = 0; x < 96; ++x) {
        const PF_Pixel p8 = a.output->At<PF_Pixel>(x, y);
        const PF_Pixel p16 = Convert16To8(b.output->At<PF_Pixel16>(x, y));
        worst = std::max({worst, std::abs(p8.alpha - p16.alpha), std::abs(p8.red - p16.red),
                          std::abs(p8.green - p16.green), std::abs(p8.blue - p16.blue)});
      }
    }
    // Each 8-bit seam blend divides by 256 (up to a level or two low) and a corner blends
    // twice; the 16-bit path is exact at the ends.
    EXPECT_LE(worst, 6) << fade;
  }
}

TEST_F(MosavelRender, TiledLayerWithoutPixelsFallsBackToTheInput) {
  ASSERT_TRUE(effect_);
  auto own = Make({});
  auto none = Make({});
  ASSERT_TRUE(own && none);
  Set(*none, "Tiled Layer", "none");
  Set(*none, "Blend Amount", 0);
  Set(*own, "Blend Amount", 0);
  Set(*none, "Border Type", "Stretched Image");
  Set(*none, "Border Layer", "none");  // a border layer without pixels gives a black border
  Set(*none, "Border Width", 4);
  Set(*own, "Border Type", "Stretched Image");
  Set(*own, "Border Layer", "none");
  Set(*own, "Border Width", 4);
  host::RenderResult a = own->RenderFrame(0), b = none->RenderFrame(0);
  ASSERT_EQ(a.err, PF_Err_NONE) << a.message;
  ASSERT_EQ(b.err, PF_Err_NONE) << b.message;
  for (A_long y = 0; y < 240; ++y)
    for (A_long x = 0; x < 320; ++x) ASSERT_TRUE(Same(a.output->At<PF_Pixel>(x, y), b.output->At<PF_Pixel>(x, y)));
  EXPECT_TRUE(Same(b.output->At<PF_Pixel>(1, 50), PF_Pixel{255, 0, 0, 0}));
}

// Layers of a pixel or a row, at full blend, where the overlap would swallow the period.
TEST_F(MosavelRender, TinyLayersAtFullBlend) {
  ASSERT_TRUE(effect_);
  for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 7}, std::pair{9, 1}, std::pair{2, 2}}) {
    host::CompSettings comp;
    comp.width = w;
    comp.height = h;
    auto inst = Make(comp);
    ASSERT_TRUE(inst);
    Set(*inst, "Blend Amount", 100);
    Set(*inst, "X Scale", 10);
    Set(*inst, "Use Rotate?", true);
    Set(*inst, "Rotation", 30);
    host::RenderResult r = inst->RenderFrame(0);
    EXPECT_EQ(r.err, PF_Err_NONE) << w << "x" << h << ": " << r.message;
  }
}

TEST_F(MosavelRender, TransferModesDissolveAndRepeatability) {
  ASSERT_TRUE(effect_);
  host::CompSettings comp;
  comp.width = 120;
  comp.height = 90;
  auto normal = Make(comp);
  ASSERT_TRUE(normal);
  host::RenderResult base = normal->RenderFrame(0);
  ASSERT_EQ(base.err, PF_Err_NONE);
  const host::World& in = normal->InputWorld();
  for (const char* mode : {"Dissolve", "Multiply", "Difference"}) {
    auto inst = Make(comp);
    ASSERT_TRUE(inst);
    Set(*inst, "Tile Blend Transfer", mode);
    host::RenderResult a = inst->RenderFrame(0), b = inst->RenderFrame(0);
    ASSERT_EQ(a.err, PF_Err_NONE) << mode << ": " << a.message;
    ASSERT_EQ(b.err, PF_Err_NONE);
    bool differs = false;
    for (A_long y = 0; y < 90; ++y) {
      for (A_long x = 0; x < 120; ++x) {
        ASSERT_TRUE(Same(a.output->At<PF_Pixel>(x, y), b.output->At<PF_Pixel>(x, y))) << mode;
        // Outside the bands (columns 0..29 and 90.., rows 0..22 and 67..) the mode changes
        // nothing.
        if (x >= 30 && x < 90 && y >= 23 && y < 67)
          ASSERT_TRUE(Same(a.output->At<PF_Pixel>(x, y), base.output->At<PF_Pixel>(x, y))) << mode;
        else if (!Same(a.output->At<PF_Pixel>(x, y), base.output->At<PF_Pixel>(x, y)))
          differs = true;
      }
    }
    EXPECT_TRUE(differs) << mode;
    if (std::string(mode) == "Dissolve") {
      // Inside a vertical band of the first row of copies each pixel is one copy's or the other's.
      for (A_long x = 90; x < 120; ++x) {
        const PF_Pixel p = a.output->At<PF_Pixel>(x, 40);
        EXPECT_TRUE(Same(p, in.At<PF_Pixel>(x - 90, 40)) || Same(p, in.At<PF_Pixel>(x, 40))) << x;
      }
    }
  }
}

TEST_F(MosavelRender, EdgePixelBorderRepeatsTheTileEdge) {
  ASSERT_TRUE(effect_);
  auto inst = Make({});
  ASSERT_TRUE(inst);
  Set(*inst, "Blend Amount", 0);
  Set(*inst, "Border Type", "Edge Pixels");
  Set(*inst, "Border Width", 10);
  Set(*inst, "Border Height", 10);
  host::RenderResult r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  const host::World& in = inst->InputWorld();
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(0, 0), in.At<PF_Pixel>(0, 0)));
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(5, 20), in.At<PF_Pixel>(0, 10)));
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(30, 3), in.At<PF_Pixel>(20, 0)));
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(30, 30), in.At<PF_Pixel>(20, 20)));

  Set(*inst, "Border Type", "Solid Color");
  Set(*inst, "Border Color", nlohmann::json::array({0, 0, 255}));
  r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(5, 20), PF_Pixel{255, 0, 0, 255}));
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(30, 30), in.At<PF_Pixel>(20, 20)));

  Set(*inst, "Border Type", "Tiled Image");  // the border layer (here the layer itself) in output space
  r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(5, 20), in.At<PF_Pixel>(5, 20)));
}

TEST_F(MosavelRender, CropPreviewShowsTheKeptRectangle) {
  ASSERT_TRUE(effect_);
  auto inst = Make({});
  ASSERT_TRUE(inst);
  Set(*inst, "Use Crop?", true);
  Set(*inst, "Preview Mode", "Crop Preview Mode");
  Set(*inst, "Top Left Corner", nlohmann::json::array({60, 50}));
  Set(*inst, "Bottom Right Corner", nlohmann::json::array({20, 10}));
  host::RenderResult r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  const host::World& in = inst->InputWorld();
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(20, 10), in.At<PF_Pixel>(20, 10)));
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(60, 50), in.At<PF_Pixel>(60, 50)));
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(61, 30), PF_Pixel{255, 0, 0, 0}));
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(19, 30), PF_Pixel{255, 0, 0, 0}));

  // The crop itself, with coinciding corners on the far edge, still tiles one pixel.
  Set(*inst, "Preview Mode", "Normal Mode");
  Set(*inst, "Top Left Corner", nlohmann::json::array({320, 240}));
  Set(*inst, "Bottom Right Corner", nlohmann::json::array({320, 240}));
  r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(7, 9), in.At<PF_Pixel>(319, 239)));
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(200, 100), in.At<PF_Pixel>(319, 239)));
}

TEST_F(MosavelRender, RotatedPatternFillsANonSquareOutput) {
  ASSERT_TRUE(effect_);
  for (bool deep : {false, true}) {
    host::CompSettings comp;
    comp.width = 120;
    comp.height = 60;
    comp.deep = deep;
    auto inst = Make(comp);
    ASSERT_TRUE(inst);
    Set(*inst, "Use Rotate?", true);
    Set(*inst, "Rotation", 90);
    host::RenderResult r = inst->RenderFrame(0);
    ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
    for (A_long y = 0; y < 60; ++y)
      for (A_long x = 0; x < 120; ++x) {
        const A_long alpha = deep ? r.output->At<PF_Pixel16>(x, y).alpha : r.output->At<PF_Pixel>(x, y).alpha;
        ASSERT_GE(alpha, deep ? 32768 : 253) << x << "," << y;  // 8-bit seams: 254, 253
      }
  }
}

TEST_F(MosavelRender, CompositeWithTheOriginal) {
  ASSERT_TRUE(effect_);
  host::CompSettings comp;
  comp.width = 64;
  comp.height = 48;
  auto inst = Make(comp);
  ASSERT_TRUE(inst);
  Set(*inst, "Composite with Original", 100);
  host::RenderResult r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  const host::World& in = inst->InputWorld();
  for (A_long y = 0; y < 48; ++y)
    for (A_long x = 0; x < 64; ++x) ASSERT_LE(std::abs(r.output->At<PF_Pixel>(x, y).red - in.At<PF_Pixel>(x, y).red), 1);
  Set(*inst, "Original Blend Transfer", "Multiply");
  Set(*inst, "Composite with Original", 0);
  r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
}

TEST_F(MosavelRender, AbortEndsTheRenderQuietly) {
  ASSERT_TRUE(effect_);
  for (const char* mode : {"Normal", "Dissolve"}) {
    auto inst = Make({});
    ASSERT_TRUE(inst);
    Set(*inst, "Tile Blend Transfer", mode);
    Set(*inst, "X Scale", 50);
    host::State().switches.abort_after = 1;
    host::RenderResult r = inst->RenderFrame(0);
    host::State().switches.abort_after = 0;
    EXPECT_EQ(r.err, PF_Interrupt_CANCEL) << mode;
    EXPECT_EQ(r.message, "") << mode;
  }
}

TEST_F(MosavelRender, KeyGLowQualityRendersAtHalfResolutionFactors) {
  host::State().identity = {PF_FourCC("KeyG"), 12, 0};
  effect_ = StartEffect(MosavelPath());
  ASSERT_TRUE(effect_);
  host::CompSettings comp;
  comp.width = 80;
  comp.height = 60;
  comp.quality = PF_Quality_LO;
  auto inst = Make(comp);
  ASSERT_TRUE(inst);
  Set(*inst, "X Offset", 10);
  host::RenderResult r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  // The offset counts at half: 5 pixels.
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(30, 30), inst->InputWorld().At<PF_Pixel>(35, 30)));
}

}  // namespace

namespace {

// A border layer that differs from the tile: the tile is the crop (100, 80)–(164, 144) of a
// smooth 320 × 240 layer, framed by 8 pixels of border on every side (80 × 80, repeated
// without overlap); the border layer is the whole layer. "Stretched Image" shows the whole
// layer squeezed into the 80 × 80 frame; "Tiled Image" shows it at the output's own
// positions, whatever the tile offset.
TEST_F(MosavelRender, BorderLayerStretchedAndTiledAroundACroppedTile) {
  ASSERT_TRUE(effect_);
  auto inst = Make({}, SmoothLayer(320, 240));
  ASSERT_TRUE(inst);
  Set(*inst, "Blend Amount", 0);
  Set(*inst, "Use Crop?", true);
  Set(*inst, "Top Left Corner", nlohmann::json::array({100, 80}));
  Set(*inst, "Bottom Right Corner", nlohmann::json::array({164, 144}));
  Set(*inst, "Border Layer", "this");
  Set(*inst, "Border Width", 8);
  Set(*inst, "Border Height", 8);
  const host::World& in = inst->InputWorld();

  Set(*inst, "Border Type", "Stretched Image");
  host::RenderResult r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  // The tile inside the frame: the crop, from (100, 80) on.
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(40, 40), in.At<PF_Pixel>(132, 112)));
  EXPECT_TRUE(Same(r.output->At<PF_Pixel>(120, 120), in.At<PF_Pixel>(132, 112)));  // the next copy
  // The frame: the whole layer at a quarter of its width and a third of its height.
  for (const auto& [x, y] : {std::pair{2, 40}, {77, 40}, {40, 3}, {40, 76}, {82, 120}}) {
    const A_long bx = x % 80, by = y % 80;
    const PF_Pixel want = in.At<PF_Pixel>(std::min<A_long>(319, bx * 4 + 2), std::min<A_long>(239, by * 3 + 1));
    const PF_Pixel got = r.output->At<PF_Pixel>(x, y);
    EXPECT_EQ(got.alpha, 255) << x << "," << y;
    EXPECT_NEAR(got.red, want.red, 6) << x << "," << y;
    EXPECT_NEAR(got.green, want.green, 6) << x << "," << y;
  }

  Set(*inst, "Border Type", "Tiled Image");
  for (int offset : {0, 3}) {
    SCOPED_TRACE("offset " + std::to_string(offset));
    Set(*inst, "X Offset", offset);
    r = inst->RenderFrame(0);
    ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
    int border = 0;
    for (A_long y = 10; y < 70; ++y)
      for (A_long x = 0; x < 240; ++x) {
        if ((x + offset) % 80 >= 8 && (x + offset) % 80 < 72) continue;
        ++border;
        ASSERT_TRUE(Same(r.output->At<PF_Pixel>(x, y), in.At<PF_Pixel>(x, y))) << x << "," << y;
      }
    EXPECT_GT(border, 1000);
    // Inside the frame the crop still shows, moved by the offset.
    EXPECT_TRUE(Same(r.output->At<PF_Pixel>(40 - offset, 40), in.At<PF_Pixel>(132, 112)));
  }
}

}  // namespace
