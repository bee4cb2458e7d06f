// Parameter definitions: kinds, flags and the value union that the host stores per instance.
#pragma once

#include "hostapi/pf_world.h"

typedef A_long PF_ParamType;
enum {
  PF_Param_LAYER = 0,
  PF_Param_SLIDER = 1,       // 32-bit integer
  PF_Param_FIX_SLIDER = 2,   // 16.16
  PF_Param_ANGLE = 3,        // 16.16 degrees
  PF_Param_CHECKBOX = 4,
  PF_Param_COLOR = 5,        // PF_Pixel
  PF_Param_POINT = 6,        // 16.16 x and y
  PF_Param_POPUP = 7,        // 1-based choice
  PF_Param_CUSTOM = 8,
  PF_Param_NO_DATA = 9,      // a custom control without a value
  PF_Param_FLOAT_SLIDER = 10,
  PF_Param_ARBITRARY_DATA = 11,
  PF_Param_PATH = 12,        // id of a mask on the layer
  PF_Param_GROUP_START = 13,
  PF_Param_GROUP_END = 14,
  PF_Param_BUTTON = 15,
};

// PF_ParamDef.flags
enum {
  PF_ParamFlag_RESERVED1 = 0x1,
  PF_ParamFlag_CANNOT_TIME_VARY = 0x2,  // no keyframes
  PF_ParamFlag_CANNOT_INTERP = 0x4,     // hold keyframes
  PF_ParamFlag_COLLAPSE_TWIRLY = 0x20,
  PF_ParamFlag_START_COLLAPSED = 0x20,
  PF_ParamFlag_SUPERVISE = 0x40,        // send USER_CHANGED_PARAM
};

// PF_ParamDef.ui_flags
enum {
  PF_PUI_NONE = 0,
  PF_PUI_TOPIC = 0x1,
  PF_PUI_CONTROL = 0x2,           // custom control area drawn through EVENT
  PF_PUI_STD_CONTROL_ONLY = 0x4,
  PF_PUI_NO_ECW_UI = 0x8,         // nothing in the effect panel
  PF_PUI_ECW_SEPARATOR = 0x10,
  PF_PUI_DISABLED = 0x20,         // shown greyed
};

// PF_ParamDef.uu.change_flags
enum {
  PF_ChangeFlag_NONE = 0,
  PF_ChangeFlag_CHANGED_VALUE = 0x1,  // take the passed value as the parameter's new value
};

enum {
  PF_ValueDisplayFlag_NONE = 0,
  PF_ValueDisplayFlag_PERCENT = 1,
  PF_ValueDisplayFlag_PIXEL = 2,
};

enum {
  PF_Precision_INTEGER = 0,
  PF_Precision_TENTHS = 1,
  PF_Precision_HUNDREDTHS = 2,
};

#define PF_MAX_EFFECT_PARAM_NAME_LEN 31
#define PF_MAX_PARAM_DESCRIPTION_LEN 31
typedef char PF_ValueDisplayString[PF_MAX_PARAM_DESCRIPTION_LEN + 1];

// `value` is the first 32-bit member of the slider, check-box and popup records, so the
// three can be read through one another.
typedef struct PF_SliderDef {
  PF_ParamValue value;
  PF_ValueDisplayString value_str;
  PF_ValueDisplayString value_desc;
  PF_ParamValue valid_min, valid_max;
  PF_ParamValue slider_min, slider_max;
  PF_ParamValue dephault;
} PF_SliderDef;

typedef struct PF_FixedSliderDef {
  PF_Fixed value;
  PF_ValueDisplayString value_str;
  PF_ValueDisplayString value_desc;
  PF_Fixed valid_min, valid_max;
  PF_Fixed slider_min, slider_max;
  PF_Fixed dephault;
  A_short precision;
  A_short display_flags;
} PF_FixedSliderDef;

typedef struct PF_FloatSliderDef {
  PF_FpLong value;
  PF_FpLong phase;
  PF_ValueDisplayString value_desc;
  PF_FpShort valid_min, valid_max;
  PF_FpShort slider_min, slider_max;
  PF_FpShort dephault;
  A_short precision;
  A_short display_flags;
  A_u_long fs_flags;
  PF_FpShort curve_tolerance;
  PF_Boolean useExponent;
  PF_FpShort exponent;
} PF_FloatSliderDef;

typedef struct PF_AngleDef {
  PF_Fixed value;  // 16.16 degrees
  PF_Fixed dephault;
  PF_Fixed valid_min, valid_max;
} PF_AngleDef;

typedef struct PF_CheckBoxDef {
  PF_ParamValue value;  // non-zero is on
  PF_Boolean dephault;
  char reserved;
  A_short reserved1;
  union {
    const char* nameptr;  // label beside the box
  } u;
} PF_CheckBoxDef;

typedef struct PF_ColorDef {
  PF_Pixel value;
  PF_Pixel dephault;
} PF_ColorDef;

// Defaults are percent of the layer × 65536; values are 16.16 (see the host's README).
typedef struct PF_PointDef {
  PF_Fixed x_value;
  PF_Fixed y_value;
  char reserved[3];
  PF_Boolean restrict_bounds;
  PF_Fixed x_dephault;
  PF_Fixed y_dephault;
} PF_PointDef;

typedef struct PF_PopupDef {
  PF_ParamValue value;  // 1-based
  A_short num_choices;
  A_short dephault;
  union {
    const char* namesptr;  // "a|b|c"
  } u;
} PF_PopupDef;

typedef A_long PF_PathID;
typedef struct PF_PathDef {
  PF_PathID path_id;  // 0: no mask chosen
  A_long reserved0;
  A_long dephault;
} PF_PathDef;

typedef struct PF_ArbitraryDef {
  A_short id;
  A_short pad;
  PF_ArbitraryH dephault;
  PF_ArbitraryH value;
  void* refconPV;  // handed back to ARBITRARY_CALLBACK
} PF_ArbitraryDef;

typedef struct PF_ButtonDef {
  PF_ParamValue value;
  union {
    const char* namesptr;
  } u;
} PF_ButtonDef;

typedef union PF_ParamDefUnion {
  PF_LayerDef ld;
  PF_SliderDef sd;
  PF_FixedSliderDef fd;
  PF_AngleDef ad;
  PF_CheckBoxDef bd;
  PF_ColorDef cd;
  PF_PointDef td;
  PF_PopupDef pd;
  PF_FloatSliderDef fs_d;
  PF_ArbitraryDef arb_d;
  PF_PathDef path_d;
  PF_ButtonDef button_d;
} PF_ParamDefUnion;

typedef struct PF_ParamDef {
  union {
    A_long id;            // disk id stored in projects
    A_long change_flags;  // PF_ChangeFlag_*, during USER_CHANGED_PARAM
  } uu;
  A_long ui_flags;
  A_short ui_width, ui_height;
  PF_ParamType param_type;
  char name[PF_MAX_EFFECT_PARAM_NAME_LEN + 1];  // 31 characters and a NUL
  A_long flags;
  A_long unused;
  PF_ParamDefUnion u;
} PF_ParamDef;
typedef PF_ParamDef* PF_ParamDefPtr;
typedef PF_ParamDef** PF_ParamList;

#ifdef __cplusplus
static_assert(offsetof(PF_ParamDefUnion, sd.value) == offsetof(PF_ParamDefUnion, bd.value) &&
                  offsetof(PF_ParamDefUnion, bd.value) == offsetof(PF_ParamDefUnion, pd.value),
              "slider, check box and popup values share one offset");
#endif
