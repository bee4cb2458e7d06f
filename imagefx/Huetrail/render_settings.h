// RenderSettings: Huetrail's parameters as one render reads them (popup values 0-based,
// percentages as fractions, the stroke's half width in pixels at the render's resolution).
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/common/pixels/ae_color.h"

enum class RepeatStyle : int { kRepeat = 0, kReflect = 1 };
enum class Interpolation : int { kLinear = 0, kPreserveLum = 1, kHSL = 2 };
enum class RenderingStyle : int { kOnBlack = 0, kOnImage = 1, kOnClear = 2 };
enum class GradientMode : int { kNormal = 0, kInsideOnly = 1, kOutsideOnly = 2 };
enum class EndStyle : int { kRound = 0, kFlat = 1 };
enum class OutputView : int { kNormal = 0, kHorizontal = 1, kVertical = 2 };

struct RenderSettings {
  double halfWidth = 10;  // pixels
  double falloff = 0.2;   // 0..1
  RepeatStyle repeatStyle = RepeatStyle::kRepeat;
  int repeats = 1;
  Interpolation interpolation = Interpolation::kPreserveLum;
  RenderingStyle renderingStyle = RenderingStyle::kOnImage;
  double composite = 0;   // 0..1
  PF_TransferMode transferMode = PF_Xfer_NONE;  // PF_Xfer_NONE: "Normal"
  GradientMode gradientMode = GradientMode::kNormal;
  double offset = 0;      // gradients, −5..5
  bool wrap = false;
  EndStyle endStyle = EndStyle::kRound;
  OutputView outputView = OutputView::kNormal;
  AEColor pathColor{PF_Pixel{255, 255, 255, 255}};  // point mode only
  bool showPath = false;                            // point mode only
  bool closePath = false;                           // point mode only
};

// A downsample factor as a double; a zero denominator counts as full resolution.
double DownsampleFactor(const PF_RationalScale& scale);

// Fills the record from params (the host's list at the render's time); deep: the input
// layer's world is 16 bits (the path colour is widened then).
RenderSettings ReadRenderSettings(const PF_InData* in_data, PF_ParamDef* params[], bool deep);
