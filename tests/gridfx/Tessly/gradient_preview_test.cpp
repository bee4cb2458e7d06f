// Tessly's user interface through the host: the gradient preview drawn on the effect
// window's canvas, and the outline parameters enabled by shape.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/effect.h"
#include "host/event_canvas.h"
#include "host/instance.h"
#include "tests/gridfx/Tessly/tessly_instance_fixture.h"

namespace {

constexpr platform::Rgb kBackground = {50, 60, 70};
constexpr PF_Rect kFrame = {10, 2, 110, 17};  // left, top, right, bottom: 100 × 15

class TesslyUiTest : public tessly_test::TesslyInstanceTest {
 protected:
  platform::Rgb Pixel(const host::EventCanvas& canvas, int x, int y) {
    platform::Rgb c{};
    EXPECT_TRUE(platform::CanvasGetPixel(canvas.Canvas(), x, y, &c));
    return c;
  }
};

bool Equal(platform::Rgb a, platform::Rgb b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

TEST_F(TesslyUiTest, ThePreviewDrawsTheGradientAcrossTheControl) {
  host::EventCanvas canvas(130, 25, kBackground);
  PF_EventExtra extra;
  canvas.FillDrawEvent(79, kFrame, &extra);
  ASSERT_EQ(inst_->Event(&extra).err, PF_Err_NONE);
  // Stops at 10, 35, 60 and 85 %: red, green, blue, black, 9, 34, 59 and 84 pixels in.
  EXPECT_TRUE(Equal(Pixel(canvas, 10, 2), {255, 0, 0}));
  EXPECT_TRUE(Equal(Pixel(canvas, 18, 16), {255, 0, 0}));
  // Between green (34) and blue (59), 16 of 25 pixels along, in integer steps.
  EXPECT_TRUE(Equal(Pixel(canvas, 10 + 50, 8), {0, 255 - 255 * 16 / 25, 255 * 16 / 25}));
  EXPECT_TRUE(Equal(Pixel(canvas, 10 + 99, 16), {0, 0, 0}));
  // Nothing outside the frame.
  EXPECT_TRUE(Equal(Pixel(canvas, 9, 8), kBackground));
  EXPECT_TRUE(Equal(Pixel(canvas, 110, 8), kBackground));
  EXPECT_TRUE(Equal(Pixel(canvas, 50, 1), kBackground));
  EXPECT_TRUE(Equal(Pixel(canvas, 50, 17), kBackground));
}

TEST_F(TesslyUiTest, OtherEventsAndAnEmptyGradientDrawNothing) {
  host::EventCanvas canvas(130, 25, kBackground);
  PF_EventExtra extra;
  canvas.FillDrawEvent(79, kFrame, &extra);
  extra.e_type = PF_Event_DO_CLICK;
  EXPECT_EQ(inst_->Event(&extra).err, PF_Err_NONE);
  canvas.FillDrawEvent(79, kFrame, &extra);
  extra.effect_win.area = PF_EA_PARAM_TITLE;
  EXPECT_EQ(inst_->Event(&extra).err, PF_Err_NONE);
  std::string error;
  for (int use : {67, 70, 73, 76}) ASSERT_TRUE(inst_->SetValue("#" + std::to_string(use), false, &error)) << error;
  canvas.FillDrawEvent(79, kFrame, &extra);
  EXPECT_EQ(inst_->Event(&extra).err, PF_Err_NONE);
  for (int x = 0; x < 130; x += 7) EXPECT_TRUE(Equal(Pixel(canvas, x, 8), kBackground)) << x;
}

TEST_F(TesslyUiTest, ShapeChangesEnableTheOutlineParameters) {
  const struct {
    int shape;
    bool enabled;
  } cases[] = {{1, true}, {4, false}, {21, true}, {23, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    std::string error;
    const size_t before = inst_->UiUpdates().size();
    ASSERT_TRUE(inst_->UserSetsValue(34, c.shape, &error)) << error;
    const auto& updates = inst_->UiUpdates();
    ASSERT_EQ(updates.size(), before + 7);
    for (size_t i = before; i < updates.size(); ++i) {
      EXPECT_EQ(updates[i].index, static_cast<PF_ParamIndex>(26 + (i - before)));
      EXPECT_EQ((updates[i].def.ui_flags & PF_PUI_DISABLED) == 0, c.enabled);
    }
  }
  // A gradient position only asks for the preview to be drawn again.
  const size_t before = inst_->UiUpdates().size();
  host::CommandResult r = inst_->UserChangedParam(72);
  EXPECT_EQ(r.err, PF_Err_NONE);
  EXPECT_NE(r.out_flags & PF_OutFlag_REFRESH_UI, 0);
  EXPECT_EQ(inst_->UiUpdates().size(), before);
}

}  // namespace
