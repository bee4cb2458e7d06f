// The effect world (pixel buffer) record: input layer, output and effect-made worlds.
#pragma once

#include "hostapi/pf_types.h"

enum {
  PF_WorldFlag_DEEP = 1,       // 16 bits a channel (PF_Pixel16)
  PF_WorldFlag_WRITEABLE = 2,  // the effect may write its pixels
};

enum {
  PF_NewWorldFlag_NONE = 0,         // contents undefined
  PF_NewWorldFlag_CLEAR_PIXELS = 1, // every channel 0
  PF_NewWorldFlag_DEEP_PIXELS = 2,  // 16 bits a channel
};

// Rows run top to bottom from data; rowbytes >= width * pixel size and a multiple of it.
typedef struct PF_LayerDef {
  void* reserved0;
  void* reserved1;
  A_long world_flags;
  void* data;            // PF_Pixel* or PF_Pixel16*, null for an empty layer parameter
  A_long rowbytes;       // bytes a row
  A_long width, height;  // pixels
  PF_Rect extent_hint;   // area holding non-transparent pixels
  void* platform_ref;
  A_long origin_x, origin_y;
  A_long dephault;       // layer parameter default: PF_LayerDefault_MYSELF
} PF_LayerDef;
typedef PF_LayerDef PF_EffectWorld;

enum {
  PF_LayerDefault_MYSELF = -1,
  PF_LayerDefault_NONE = 0,
};

#ifdef __cplusplus
inline bool PF_WorldIsDeep(const PF_EffectWorld* w) { return (w->world_flags & PF_WorldFlag_DEEP) != 0; }
#endif
