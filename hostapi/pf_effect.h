// The effect API entry contract: commands, result codes, out-flags, the host's input and
// output records and the command-specific extra records. Including this header brings in
// the whole API.
#pragma once

#include "hostapi/pf_callbacks.h"
#include "hostapi/pf_pipl.h"
#include "hostapi/pf_suites.h"

typedef A_long PF_Cmd;
enum {
  PF_Cmd_ABOUT = 0,
  PF_Cmd_GLOBAL_SETUP = 1,
  PF_Cmd_UNUSED_0 = 2,
  PF_Cmd_GLOBAL_SETDOWN = 3,
  PF_Cmd_PARAMS_SETUP = 4,
  PF_Cmd_SEQUENCE_SETUP = 5,
  PF_Cmd_SEQUENCE_RESETUP = 6,
  PF_Cmd_SEQUENCE_FLATTEN = 7,
  PF_Cmd_SEQUENCE_SETDOWN = 8,
  PF_Cmd_DO_DIALOG = 9,
  PF_Cmd_FRAME_SETUP = 10,
  PF_Cmd_RENDER = 11,
  PF_Cmd_FRAME_SETDOWN = 12,
  PF_Cmd_USER_CHANGED_PARAM = 13,
  PF_Cmd_UPDATE_PARAMS_UI = 14,
  PF_Cmd_EVENT = 15,
  PF_Cmd_GET_EXTERNAL_DEPENDENCIES = 16,
  PF_Cmd_COMPLETELY_GENERAL = 17,
  PF_Cmd_QUERY_DYNAMIC_FLAGS = 18,
  PF_Cmd_AUDIO_RENDER = 19,
  PF_Cmd_AUDIO_SETUP = 20,
  PF_Cmd_AUDIO_SETDOWN = 21,
  PF_Cmd_ARBITRARY_CALLBACK = 22,
  PF_Cmd_SMART_PRE_RENDER = 23,
  PF_Cmd_SMART_RENDER = 24,
  PF_Cmd_NUM_CMDS
};

enum {
  PF_Err_NONE = 0,
  PF_Err_OUT_OF_MEMORY = 4,
  PF_Err_INTERNAL_STRUCT_DAMAGED = 512,
  PF_Err_INVALID_INDEX = 513,
  PF_Err_UNRECOGNIZED_PARAM_TYPE = 514,
  PF_Err_INVALID_CALLBACK = 515,
  PF_Err_BAD_CALLBACK_PARAM = 516,
  PF_Interrupt_CANCEL = 517,
  PF_Err_CANNOT_PARSE_KEYFRAME_TEXT = 518,
};

// PF_OutData.out_flags
enum {
  PF_OutFlag_NONE = 0,
  PF_OutFlag_KEEP_RESOURCE_OPEN = 0x1,
  PF_OutFlag_WIDE_TIME_INPUT = 0x2,
  PF_OutFlag_NON_PARAM_VARY = 0x4,
  PF_OutFlag_SEQUENCE_DATA_NEEDS_FLATTENING = 0x10,
  PF_OutFlag_I_DO_DIALOG = 0x20,
  PF_OutFlag_USE_OUTPUT_EXTENT = 0x40,
  PF_OutFlag_SEND_DO_DIALOG = 0x80,
  PF_OutFlag_DISPLAY_ERROR_MESSAGE = 0x100,
  PF_OutFlag_I_EXPAND_BUFFER = 0x200,
  PF_OutFlag_PIX_INDEPENDENT = 0x400,
  PF_OutFlag_I_SHRINK_BUFFER = 0x1000,
  PF_OutFlag_CUSTOM_UI = 0x8000,
  PF_OutFlag_REFRESH_UI = 0x20000,
  PF_OutFlag_FORCE_RERENDER = 0x400000,
  PF_OutFlag_I_HAVE_EXTERNAL_DEPENDENCIES = 0x1000000,
  PF_OutFlag_DEEP_COLOR_AWARE = 0x2000000,
  PF_OutFlag_SEND_UPDATE_PARAMS_UI = 0x4000000,
};

// PF_OutData.out_flags2 (set at GLOBAL_SETUP, or in the PiPL's global_out_flags2)
enum {
  PF_OutFlag2_NONE = 0,
  // A frame depends on the frames the instance rendered before it (state carried from render
  // to render): a host renders such a module's frames one after another, in order, on one
  // instance. Without it a host may render frames concurrently, one instance a thread.
  // Ours, not a value of the effect API: the fifteen effects never set it (each rebuilds a
  // frame from its parameters alone); the host's test module does.
  PF_OutFlag2_FRAMES_IN_ORDER = 0x1,
};

typedef struct PF_SpecVersion {
  A_short major;
  A_short minor;
} PF_SpecVersion;

struct SPBasicSuite;

typedef struct PF_InData {
  PF_InteractCallbacks inter;
  PF_UtilCallbacks* utils;
  PF_ProgPtr effect_ref;
  PF_Quality quality;
  PF_SpecVersion version;  // effect-API version of the host
  A_long serial_num;
  A_long appl_id;          // four-character host id, PF_FourCC("KeyG")
  A_long num_params;
  A_long what_cpu, what_fpu;
  A_long current_time;     // in time_scale units
  A_long time_step;        // duration of one frame, time_scale units
  A_long total_time;
  A_long local_time_step;
  A_u_long time_scale;     // ticks a second
  A_long field;
  PF_Fixed shutter_angle;
  A_long width, height;    // input layer at full resolution, pixels
  PF_Rect extent_hint;     // input layer pixels
  A_long output_origin_x, output_origin_y;
  PF_RationalScale downsample_x, downsample_y;
  PF_RationalScale pixel_aspect_ratio;
  A_long in_flags;
  PF_Handle global_data;
  PF_Handle sequence_data;
  PF_Handle frame_data;
  struct SPBasicSuite* pica_basicP;  // may be null on old hosts
  A_long pre_effect_source_origin_x, pre_effect_source_origin_y;
  PF_Fixed shutter_phase;
} PF_InData;

#define PF_MAX_RETURN_MSG_LEN 255
typedef struct PF_OutData {
  A_u_long my_version;
  char name[32];
  PF_Handle global_data;
  A_long num_params;
  PF_Handle sequence_data;
  A_u_longlong flat_sdata_size;  // bytes of the flat sequence handle after FLATTEN
  PF_Handle frame_data;
  A_long width, height;          // FRAME_SETUP: output size
  PF_Point origin;               // FRAME_SETUP: output offset, 16-bit
  A_long out_flags;
  char return_msg[PF_MAX_RETURN_MSG_LEN + 1];
  A_long out_flags2;
} PF_OutData;

// ---- extra records ----

typedef struct PF_UserChangedParamExtra {
  PF_ParamIndex param_index;  // host position of the changed parameter
} PF_UserChangedParamExtra;

typedef A_long PF_FunctionSelector;
enum {
  PF_Arbitrary_NEW_FUNC = 0,
  PF_Arbitrary_DISPOSE_FUNC = 1,
  PF_Arbitrary_COPY_FUNC = 2,
  PF_Arbitrary_FLAT_SIZE_FUNC = 3,
  PF_Arbitrary_FLATTEN_FUNC = 4,
  PF_Arbitrary_UNFLATTEN_FUNC = 5,
  PF_Arbitrary_INTERP_FUNC = 6,
  PF_Arbitrary_COMPARE_FUNC = 7,
  PF_Arbitrary_PRINT_SIZE_FUNC = 8,
  PF_Arbitrary_PRINT_FUNC = 9,
  PF_Arbitrary_SCAN_FUNC = 10,
};

typedef A_long PF_ArbCompareResult;
enum {
  PF_ArbCompare_EQUAL = 0,
  PF_ArbCompare_LESS = 1,
  PF_ArbCompare_MORE = 2,
  PF_ArbCompare_NOT_EQUAL = 3,
};

typedef struct PF_ArbParamsExtra {
  PF_FunctionSelector which_function;
  A_short id;
  void* refconPV;  // the refcon of the parameter's definition
  union {
    struct { PF_ArbitraryH* arbPH; } new_func_params;
    struct { PF_ArbitraryH arbH; } dispose_func_params;
    struct { PF_ArbitraryH src_arbH; PF_ArbitraryH* dst_arbPH; } copy_func_params;
    struct { PF_ArbitraryH arbH; A_u_long* flat_data_sizePLu; } flat_size_func_params;
    struct { PF_ArbitraryH arbH; A_u_long buf_sizeLu; void* flat_dataPV; } flatten_func_params;
    struct { A_u_long buf_sizeLu; const void* flat_dataPV; PF_ArbitraryH* arbPH; } unflatten_func_params;
    struct { PF_ArbitraryH left_arbH; PF_ArbitraryH right_arbH; PF_FpLong tF; PF_ArbitraryH* interpPH; } interp_func_params;
    struct { PF_ArbitraryH a_arbH; PF_ArbitraryH b_arbH; PF_ArbCompareResult* compareP; } compare_func_params;
    struct { PF_ArbitraryH arbH; A_u_long* print_sizePLu; } print_size_func_params;
    struct { PF_ArbitraryH arbH; A_u_long print_sizeLu; char* print_bufferPC; } print_func_params;
    struct { const char* bufPC; A_u_long bytes_to_scanLu; PF_ArbitraryH* arbPH; } scan_func_params;
  } u;
} PF_ArbParamsExtra;

typedef A_long PF_DepCheckType;
enum {
  PF_DepCheckType_NONE = 0,
  PF_DepCheckType_ALL_DEPENDENCIES = 1,
  PF_DepCheckType_MISSING_DEPENDENCIES = 2,
};

typedef struct PF_ExtDependenciesExtra {
  PF_DepCheckType check_type;
  PF_Handle dependencies_strH;  // out: new host handle with a NUL-terminated ANSI string; the host owns it
} PF_ExtDependenciesExtra;

typedef A_long PF_EventType;
enum {
  PF_Event_NEW_CONTEXT = 0,
  PF_Event_ACTIVATE = 1,
  PF_Event_DO_CLICK = 2,
  PF_Event_DRAG = 3,
  PF_Event_DRAW = 4,
  PF_Event_DEACTIVATE = 5,
  PF_Event_CLOSE_CONTEXT = 6,
  PF_Event_IDLE = 7,
};

typedef A_long PF_WindowType;
enum {
  PF_Window_COMP = 0,
  PF_Window_LAYER = 1,
  PF_Window_EFFECT = 2,
};

typedef A_long PF_EffectArea;
enum {
  PF_EA_NONE = 0,
  PF_EA_PARAM_TITLE = 1,
  PF_EA_CONTROL = 2,
};

typedef struct PF_Context {
  A_u_long magic;
  PF_WindowType w_type;
  A_long reserved_flt;
  A_long reserved;
} PF_Context;
typedef PF_Context* PF_ContextH;

typedef struct PF_EffectWindowInfo {
  PF_EffectArea area;
  A_long index;           // host position of the parameter whose control is drawn
  PF_Rect current_frame;  // the control's rectangle in the drawing reference's pixels
  PF_Rect param_title_frame;
  A_long horiz_offset;
} PF_EffectWindowInfo;

typedef struct PF_DrawEventInfo {
  PF_Rect update_rect;
  A_long depth;
} PF_DrawEventInfo;

typedef struct PF_EventCallbacks {
  void* refcon;
  // The window's drawing reference: a platform canvas (platform/canvas.h).
  PF_Err (*get_drawing_reference)(PF_ContextH context, void** drawing_ref);
} PF_EventCallbacks;

typedef struct PF_EventExtra {
  PF_ContextH contextH;
  PF_EventType e_type;
  union {
    PF_DrawEventInfo draw;
  } u;
  PF_EffectWindowInfo effect_win;
  PF_EventCallbacks cbs;
  A_long evt_in_flags;
  A_long evt_out_flags;
} PF_EventExtra;

// ---- the entry ----

#ifdef __cplusplus
#define PF_EXTERN_C extern "C"
#else
#define PF_EXTERN_C
#endif
#define PF_EXPORT __attribute__((visibility("default")))

typedef PF_Err (*PF_EntryFunc)(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                               PF_ParamDef* params[], PF_LayerDef* output, void* extra);

// Every module defines exactly this function.
#define PF_ENTRY_DECL                                                                            \
  PF_EXTERN_C PF_EXPORT PF_Err PluginEntry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, \
                                           PF_ParamDef* params[], PF_LayerDef* output, void* extra)
