// The per-call in_data changes: the output-sized extent hint of an offset source in both
// edge forms, half resolution on the 'KeyG' host at low quality, and both undone at the
// end of the call.
#include "imagefx/common/entry/call_adjustments.h"

#include <gtest/gtest.h>

#include <string>

#include "imagefx/common/host/host_info.h"

namespace {

// Folds the four sides into one bool, so a failed check prints the case label once instead of up
// to four bare numbers.
bool SameRect(const PF_Rect& a, const PF_Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Sets the detected host for the code under test. The in_data is local, and the tests' own in_data
// carries no appl_id, so what DetectHost learns outlives this call and stays until the next
// PlayHost. appl must hold at least four characters.
void PlayHost(const char* appl) {
  PF_InData in{};
  in.appl_id = PF_FourCC({appl[0], appl[1], appl[2], appl[3], 0});
  in.version = {13, 2};
  DetectHost(&in);
}

TEST(CallAdjustments, ExtentHintOfAnOffsetSource) {
  struct Case {
    A_long origin_x, origin_y;
    bool with_output;
    ExtentEdges edges;
    PF_Rect during;
  };
  const PF_Rect hint{3, 4, 20, 30};
  // An offset on one axis is enough, and a negative one counts. For a 64 x 48 output, inclusive
  // edges end at 63 and 47, exclusive ones at 64 and 48. Without an output the hint stays.
  const Case cases[] = {
      {0, 0, true, ExtentEdges::kInclusive, hint},
      {5, 0, true, ExtentEdges::kInclusive, {0, 0, 63, 47}},
      {0, -2, true, ExtentEdges::kExclusive, {0, 0, 64, 48}},
      {5, 5, false, ExtentEdges::kExclusive, hint},
  };
  PlayHost("KRVH");
  PF_LayerDef output{};
  output.width = 64;
  output.height = 48;
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.origin_x) + "," + std::to_string(c.origin_y) +
                             (c.with_output ? " output" : " no output") +
                             (c.edges == ExtentEdges::kInclusive ? " inclusive" : " exclusive");
    PF_InData in{};
    in.extent_hint = hint;
    in.pre_effect_source_origin_x = c.origin_x;
    in.pre_effect_source_origin_y = c.origin_y;
    {
      // The inner scope matters: the destructor puts the hint back, so the check for the original
      // value has to follow the closing brace.
      CallAdjustments adjust(&in, c.with_output ? &output : nullptr, c.edges);
      EXPECT_TRUE(SameRect(in.extent_hint, c.during)) << what;
    }
    EXPECT_TRUE(SameRect(in.extent_hint, hint)) << what;
  }
}

TEST(CallAdjustments, HalfResolutionOnlyOnKeyGAtLowQuality) {
  struct Case {
    const char* appl;
    PF_Quality quality;
    bool halved;
  };
  const Case cases[] = {
      {"KeyG", PF_Quality_LO, true},
      {"KeyG", PF_Quality_HI, false},
      {"KRVH", PF_Quality_LO, false},
  };
  for (const Case& c : cases) {
    PlayHost(c.appl);
    PF_InData in{};
    in.quality = c.quality;
    // The denominators differ, so swapping the axes on restore would show.
    in.downsample_x = PF_RationalScale{1, 4};
    in.downsample_y = PF_RationalScale{1, 3};
    {
      CallAdjustments adjust(&in, nullptr, ExtentEdges::kExclusive);
      EXPECT_EQ(in.downsample_x.den, c.halved ? 2u : 4u) << c.appl;
      EXPECT_EQ(in.downsample_y.den, c.halved ? 2u : 3u) << c.appl;
      EXPECT_EQ(in.downsample_x.num, 1) << c.appl;
    }
    EXPECT_EQ(in.downsample_x.den, 4u) << c.appl;
    EXPECT_EQ(in.downsample_y.den, 3u) << c.appl;
  }
  // Detection persists past this test, so it ends on a host that does not halve.
  PlayHost("KRVH");
}

}  // namespace
