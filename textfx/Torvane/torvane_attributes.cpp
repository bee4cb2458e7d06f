#include "textfx/Torvane/torvane_attributes.h"

#include "textfx/Torvane/torvane_params.h"
#include "textfx/common/host/param_values.h"

namespace Torvane {

AttributeSet ReadAttributeSet(const PF_InData* in_data, PF_ParamDef* params[], int set) {
  auto fixed = [&](SetOffset o) { return Qor::FixedParam(in_data, kIndexTable, params, SetParam(set, o)); };
  AttributeSet a;
  a.font_size = fixed(kFontSize);
  a.size_randomness = fixed(kFontSizeRandomness) / 100.0f;
  a.color = Qor::ColorParam(in_data, kIndexTable, params, SetParam(set, kColor));
  a.alt_color = Qor::ColorParam(in_data, kIndexTable, params, SetParam(set, kAltColor));
  a.alt_tolerance = fixed(kAltColorTolerance);
  a.opacity = fixed(kOpacity);
  a.opacity_randomness = fixed(kOpacityRandomness) / 100.0f;
  a.tracking = fixed(kTracking);
  a.leading = fixed(kLeading);
  a.baseline_shift = fixed(kBaselineShift);
  a.baseline_randomness = fixed(kBaselineShiftRandomness) / 100.0f;
  a.rotation = Qor::AngleParamRadians(in_data, kIndexTable, params, SetParam(set, kCharacterRotation));
  a.rotation_randomness = fixed(kRotationRandomness) / 100.0f;
  return a;
}

}  // namespace Torvane
