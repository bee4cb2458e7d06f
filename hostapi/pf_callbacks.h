// Callback tables the host hands to a module in PF_InData: utilities (handles, worlds,
// iteration, sampling, compositing), ANSI maths and strings, and interaction (parameters,
// abort and progress, custom UI).
#pragma once

#include "hostapi/pf_params.h"

struct PF_InData;

typedef A_long PF_TransferMode;
enum {
  PF_Xfer_NONE = -1,  // "Normal": never sent to the host
  PF_Xfer_COPY = 0,
  PF_Xfer_BEHIND = 1,
  PF_Xfer_IN_FRONT = 2,
  PF_Xfer_DISSOLVE = 3,
  PF_Xfer_ADD = 4,
  PF_Xfer_MULTIPLY = 5,
  PF_Xfer_SCREEN = 6,
  PF_Xfer_OVERLAY = 7,
  PF_Xfer_SOFT_LIGHT = 8,
  PF_Xfer_HARD_LIGHT = 9,
  PF_Xfer_DARKEN = 10,
  PF_Xfer_LIGHTEN = 11,
  PF_Xfer_DIFFERENCE = 12,
  PF_Xfer_HUE = 13,
  PF_Xfer_SATURATION = 14,
  PF_Xfer_COLOR = 15,
  PF_Xfer_LUMINOSITY = 16,
  PF_Xfer_MULTIPLY_ALPHA = 17,
  PF_Xfer_MULTIPLY_ALPHA_LUMA = 18,
  PF_Xfer_MULTIPLY_NOT_ALPHA = 19,
  PF_Xfer_MULTIPLY_NOT_ALPHA_LUMA = 20,
  PF_Xfer_ADDITIVE_PREMUL = 21,
  PF_Xfer_ALPHA_ADD = 22,
  PF_Xfer_COLOR_DODGE = 23,
  PF_Xfer_COLOR_BURN = 24,
  PF_Xfer_EXCLUSION = 25,
  PF_Xfer_DIFFERENCE2 = 26,
  PF_Xfer_COLOR_DODGE2 = 27,
  PF_Xfer_COLOR_BURN2 = 28,
  PF_Xfer_LINEAR_DODGE = 29,
  PF_Xfer_LINEAR_BURN = 30,
  PF_Xfer_LINEAR_LIGHT = 31,
  PF_Xfer_VIVID_LIGHT = 32,
  PF_Xfer_PIN_LIGHT = 33,
  PF_Xfer_NUM_MODES
};

typedef struct PF_CompositeMode {
  PF_TransferMode xfer;
  A_long rand_seed;     // seeds Dissolve
  A_u_char opacity;     // 0..255, 8-bit sources
  PF_Boolean rgb_only;
  A_u_short opacity_16; // 0..32768, 16-bit sources
} PF_CompositeMode;

// transfer_rect / transform_world m_flags
enum {
  PF_MF_Alpha_PREMUL = 0,
  PF_MF_Alpha_STRAIGHT = 1,
};

enum {
  PF_Field_FRAME = 0,
  PF_Field_UPPER = 1,
  PF_Field_LOWER = 2,
};

enum {
  PF_Quality_LO = 0,
  PF_Quality_HI = 1,
};
typedef A_long PF_Quality;

// Sampling request: src is the world to sample; radii are 16.16 pixels (area sampling).
typedef struct PF_SampPB {
  PF_Fixed x_radius;
  PF_Fixed y_radius;
  PF_Fixed area;
  PF_EffectWorld* src;
  A_long samp_behave;
  A_long allow_asynch;
  A_long motion_blur;
  PF_CompositeMode comp_mode;
  PF_EffectWorld* mask;
} PF_SampPB;

#define PF_Iterations_ONCE_PER_PROCESSOR (-1)

typedef PF_Err (*PF_IteratePixel8Func)(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out);
typedef PF_Err (*PF_IteratePixel16Func)(void* refcon, A_long x, A_long y, PF_Pixel16* in,
                                        PF_Pixel16* out);
typedef PF_Err (*PF_IterateGenericFunc)(void* refcon, A_long thread_index, A_long i,
                                        A_long iterations);

typedef struct PF_ANSICallbacks {
  PF_FpLong (*atan)(PF_FpLong);
  PF_FpLong (*atan2)(PF_FpLong y, PF_FpLong x);
  PF_FpLong (*ceil)(PF_FpLong);
  PF_FpLong (*cos)(PF_FpLong);
  PF_FpLong (*exp)(PF_FpLong);
  PF_FpLong (*fabs)(PF_FpLong);
  PF_FpLong (*floor)(PF_FpLong);
  PF_FpLong (*fmod)(PF_FpLong, PF_FpLong);
  PF_FpLong (*hypot)(PF_FpLong, PF_FpLong);
  PF_FpLong (*log)(PF_FpLong);
  PF_FpLong (*log10)(PF_FpLong);
  PF_FpLong (*pow)(PF_FpLong, PF_FpLong);
  PF_FpLong (*sin)(PF_FpLong);
  PF_FpLong (*sqrt)(PF_FpLong);
  PF_FpLong (*tan)(PF_FpLong);
  int (*sprintf)(char*, const char*, ...);
  char* (*strcpy)(char*, const char*);
  PF_FpLong (*asin)(PF_FpLong);
  PF_FpLong (*acos)(PF_FpLong);
} PF_ANSICallbacks;

// get_platform_data selectors
enum {
  PF_PlatData_MAIN_WND = 0,         // parent window of dialogs
  PF_PlatData_RES_DLLINSTANCE = 1,  // the module's instance (finds its dialog templates)
  PF_PlatData_RES_FILE_PATH = 2,
};

typedef struct PF_UtilCallbacks {
  // Sampling at 16.16 coordinates; integer coordinates are pixel centres.
  PF_Err (*subpixel_sample)(PF_ProgPtr, PF_Fixed x, PF_Fixed y, const PF_SampPB*, PF_Pixel* dst);
  PF_Err (*area_sample)(PF_ProgPtr, PF_Fixed x, PF_Fixed y, const PF_SampPB*, PF_Pixel* dst);
  PF_Err (*subpixel_sample16)(PF_ProgPtr, PF_Fixed x, PF_Fixed y, const PF_SampPB*, PF_Pixel16* dst);
  PF_Err (*area_sample16)(PF_ProgPtr, PF_Fixed x, PF_Fixed y, const PF_SampPB*, PF_Pixel16* dst);

  // dst = src1 * (1 - ratio) + src2 * ratio, ratio 16.16 in 0..1.
  PF_Err (*blend)(PF_ProgPtr, const PF_EffectWorld* src1, const PF_EffectWorld* src2, PF_Fixed ratio,
                  PF_EffectWorld* dst);
  // Copies src_r of src to dst_r of dst (null: whole world); same depth.
  PF_Err (*copy)(PF_ProgPtr, PF_EffectWorld* src, PF_EffectWorld* dst, const PF_Rect* src_r,
                 const PF_Rect* dst_r);
  // Fills rect (null: whole world) with colour (null: transparent black); 8-bit colours are
  // widened on deep worlds.
  PF_Err (*fill)(PF_ProgPtr, const PF_Pixel* color, const PF_Rect* dst_rect, PF_EffectWorld* world);

  PF_Err (*iterate)(struct PF_InData*, A_long progress_base, A_long progress_final, PF_EffectWorld* src,
                    const PF_Rect* area, void* refcon, PF_IteratePixel8Func pix_fn, PF_EffectWorld* dst);
  PF_Err (*iterate16)(struct PF_InData*, A_long progress_base, A_long progress_final,
                      PF_EffectWorld* src, const PF_Rect* area, void* refcon,
                      PF_IteratePixel16Func pix_fn, PF_EffectWorld* dst);
  // As iterate; the source pixel of destination (x, y) is (x + origin.h, y + origin.v).
  PF_Err (*iterate_origin)(struct PF_InData*, A_long progress_base, A_long progress_final,
                           PF_EffectWorld* src, const PF_Rect* area, const PF_Point* origin,
                           void* refcon, PF_IteratePixel8Func pix_fn, PF_EffectWorld* dst);
  PF_Err (*iterate_origin16)(struct PF_InData*, A_long progress_base, A_long progress_final,
                             PF_EffectWorld* src, const PF_Rect* area, const PF_Point* origin,
                             void* refcon, PF_IteratePixel16Func pix_fn, PF_EffectWorld* dst);
  // Runs fn for i in 0..iterations-1, perhaps on several threads; thread 0 is the caller.
  PF_Err (*iterate_generic)(A_long iterations, void* refcon, PF_IterateGenericFunc fn);

  PF_Err (*new_world)(PF_ProgPtr, A_long width, A_long height, A_long flags, PF_EffectWorld* world);
  PF_Err (*dispose_world)(PF_ProgPtr, PF_EffectWorld* world);

  PF_Err (*transfer_rect)(PF_ProgPtr, PF_Quality quality, A_long m_flags, A_long field,
                          const PF_Rect* src_rec, const PF_EffectWorld* src_world,
                          const PF_CompositeMode* comp_mode, const PF_EffectWorld* mask_world,
                          A_long dest_x, A_long dest_y, PF_EffectWorld* dst_world);
  // Maps src through matrices (row vectors: x' = x*m[0][0] + y*m[1][0] + m[2][0]).
  PF_Err (*transform_world)(PF_ProgPtr, PF_Quality quality, A_long m_flags, A_long field,
                            const PF_EffectWorld* src_world, const PF_CompositeMode* comp_mode,
                            const PF_EffectWorld* mask_world, const PF_FloatMatrix* matrices,
                            A_long num_matrices, PF_Boolean src2dst_matrix, const PF_Rect* dest_rect,
                            PF_EffectWorld* dst_world);

  // Handles: contents unspecified; a locked handle never moves; data 16-byte aligned.
  PF_Handle (*host_new_handle)(A_u_longlong size);
  void* (*host_lock_handle)(PF_Handle);
  void (*host_unlock_handle)(PF_Handle);
  void (*host_dispose_handle)(PF_Handle);
  A_u_longlong (*host_get_handle_size)(PF_Handle);
  // May be null on some hosts. Keeps min(old, new) bytes; *handle may change.
  PF_Err (*host_resize_handle)(A_u_longlong new_size, PF_Handle* handle);

  PF_Err (*get_platform_data)(PF_ProgPtr, A_long selector, void* data);

  PF_ANSICallbacks ansi;
} PF_UtilCallbacks;

// Custom UI registration (register_ui).
enum {
  PF_CustomEFlag_NONE = 0,
  PF_CustomEFlag_COMP = 1,
  PF_CustomEFlag_LAYER = 2,
  PF_CustomEFlag_EFFECT = 4,
};

typedef struct PF_CustomUIInfo {
  A_long events;  // PF_CustomEFlag_*
  A_long comp_ui_width, comp_ui_height, comp_ui_alignment;
  A_long layer_ui_width, layer_ui_height, layer_ui_alignment;
  A_long preview_ui_width, preview_ui_height, preview_ui_alignment;
} PF_CustomUIInfo;

typedef struct PF_InteractCallbacks {
  // Value of any parameter at any time; layers give that time's pixels.
  PF_Err (*checkout_param)(PF_ProgPtr, PF_ParamIndex index, A_long what_time, A_long time_step,
                           A_u_long time_scale, PF_ParamDef* param);
  PF_Err (*checkin_param)(PF_ProgPtr, PF_ParamDef* param);
  // index -1 appends; the host copies the definition and every string it points to.
  PF_Err (*add_param)(PF_ProgPtr, PF_ParamIndex index, PF_ParamDefPtr def);
  // 0 continues; non-zero (PF_Interrupt_CANCEL) ends the work.
  PF_Err (*abort)(PF_ProgPtr);
  PF_Err (*progress)(PF_ProgPtr, A_long current, A_long total);
  PF_Err (*register_ui)(PF_ProgPtr, PF_CustomUIInfo* cust_info);
} PF_InteractCallbacks;
