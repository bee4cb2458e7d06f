// CallAdjustments: what Huetrail's and Mosavel's entries change in in_data around every
// command (the extent hint of an offset source, half resolution on the 'KeyG' host at low
// quality), held for the call and undone on every way out.
#pragma once

#include "hostapi/pf_effect.h"

// How the output-sized extent hint is written: right and bottom on the last pixel
// (width − 1, height − 1) or one past it (width, height).
enum class ExtentEdges { kInclusive, kExclusive };

class CallAdjustments {
 public:
  // With a source origin other than (0, 0) and an output, the extent hint becomes the whole
  // output; on the 'KeyG' host at PF_Quality_LO both downsample factors become 1/2.
  CallAdjustments(PF_InData* in_data, const PF_LayerDef* output, ExtentEdges edges);
  ~CallAdjustments();
  CallAdjustments(const CallAdjustments&) = delete;
  CallAdjustments& operator=(const CallAdjustments&) = delete;

 private:
  PF_InData* in_data_;
  PF_Rect extent_;
  bool downsampled_ = false;
  PF_RationalScale ds_x_{}, ds_y_{};
};
