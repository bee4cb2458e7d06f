// The values one Gradient render reads from its parameters, fixed before the pixel
// iteration starts: the stop table, the shape's inputs in the output's pixels, brightness
// and contrast, and the composite choice.
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/Gradient/gradient_params.h"
#include "imagefx/Gradient/stop_table.h"
#include "imagefx/Gradient/tone_adjust.h"

struct GradientSettings {
  bool deep = false;
  bool blend = true;        // "Blend First and Last Color"
  A_long width = 0;         // W: the layer at the current downsampling, pixels
  A_long height = 0;        // H
  StopTable stops;          // sorted
  GradientType type = kGradLinear;
  double cx = 0, cy = 0;    // "Center", pixels
  double direction = 0;     // radians, 0..2π (whole degrees)
  ToneAdjust tone;
  A_long cycle = 1;         // 1..800
  bool composite = false;   // "Composite On Original"
  bool corner_to_corner = false;
  bool use_radius = false;
  double radius = 0;        // "Radius" at the current downsampling, pixels
  PF_TransferMode transfer = PF_Xfer_IN_FRONT;
};

// Reads params (host positions as in gradient_params.h) for an output of depth deep.
// Values outside their ranges (a damaged project) are held inside them.
GradientSettings ReadGradientSettings(const PF_InData* in_data, PF_ParamDef* const params[], bool deep);
