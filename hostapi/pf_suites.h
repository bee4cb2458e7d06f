// Host suites: the basic suite that acquires and releases suites by name and version, and
// the suites the effects call (parameter utilities, mask paths, worlds, file import).
#pragma once

#include "hostapi/pf_params.h"

typedef A_long SPErr;
#define kSPNoError 0
#define kSPSuiteNotFoundError 0x53214E46  // "S!NF"

typedef struct SPBasicSuite {
  // Non-zero, or zero with a null *suite, means the host has no such suite.
  SPErr (*AcquireSuite)(const char* name, A_long version, const void** suite);
  SPErr (*ReleaseSuite)(const char* name, A_long version);
  A_long (*IsEqual)(const char* token1, const char* token2);
  SPErr (*AllocateBlock)(size_t size, void** block);
  SPErr (*FreeBlock)(void* block);
  SPErr (*ReallocateBlock)(void* block, size_t new_size, void** new_block);
  SPErr (*Undefined)(void);
} SPBasicSuite;

// ---- "PF Param Utils Suite" ----
#define kPFParamUtilsSuite "PF Param Utils Suite"
#define kPFParamUtilsSuiteVersion1 1

typedef struct PF_ParamUtilsSuite1 {
  // Applies def's UI state (ui_flags, name, slider range, and its value) to the parameter
  // at host position param_index.
  PF_Err (*PF_UpdateParamUI)(PF_ProgPtr effect_ref, PF_ParamIndex param_index, const PF_ParamDef* def);
  PF_Err (*PF_GetCurrentState)(PF_ProgPtr effect_ref, PF_ParamIndex param_index, const A_long* start,
                               const A_long* duration, void* state);
  PF_Err (*PF_AreStatesIdentical)(PF_ProgPtr effect_ref, const void* state1, const void* state2,
                                  PF_Boolean* same);
} PF_ParamUtilsSuite1;

// ---- mask paths ----
typedef struct PF_PathOutline* PF_PathOutlinePtr;
typedef struct PF_PathSegPrep* PF_PathSegPrepPtr;

// Tangents are absolute positions of the Bézier control points, in layer pixels.
typedef struct PF_PathVertex {
  PF_FpLong x, y;
  PF_FpLong tan_in_x, tan_in_y;
  PF_FpLong tan_out_x, tan_out_y;
} PF_PathVertex;

#define kPFPathQuerySuite "PF Path Query Suite"
#define kPFPathQuerySuiteVersion1 1

typedef struct PF_PathQuerySuite1 {
  PF_Err (*num_paths)(PF_ProgPtr effect_ref, A_long* num_pathsPL);
  PF_Err (*path_info)(PF_ProgPtr effect_ref, A_long indexL, PF_PathID* unique_idP);
  // A null *pathPP means the mask does not exist.
  PF_Err (*checkout_path)(PF_ProgPtr effect_ref, PF_PathID unique_id, A_long what_time, A_long time_step,
                          A_u_long time_scale, PF_PathOutlinePtr* pathPP);
  PF_Err (*checkin_path)(PF_ProgPtr effect_ref, PF_PathID unique_id, PF_Boolean changedB,
                         PF_PathOutlinePtr pathP);
} PF_PathQuerySuite1;

#define kPFPathDataSuite "PF Path Data Suite"
#define kPFPathDataSuiteVersion1 1

// One function table, two sets of names: the text line's PF_Path* and the image tools'
// path_* spellings refer to the same entries.
typedef struct PF_PathDataSuite1 {
  union {
    PF_Err (*PF_PathIsOpen)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, PF_Boolean* openPB);
    PF_Err (*path_is_open)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, PF_Boolean* openPB);
  };
  // Open: vertices - 1 segments; closed: vertices (the last runs back to vertex 0).
  union {
    PF_Err (*PF_PathNumSegments)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long* num_segmentsPL);
    PF_Err (*path_num_segments)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long* num_segmentsPL);
  };
  // index 0..num_segments; on a closed path index num_segments is vertex 0.
  union {
    PF_Err (*PF_PathVertexInfo)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long which_pointL,
                                PF_PathVertex* vertexP);
    PF_Err (*path_vertex_info)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long which_pointL,
                               PF_PathVertex* vertexP);
  };
  union {
    PF_Err (*PF_PathPrepareSegLength)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long which_segL,
                                      A_long frequencyL, PF_PathSegPrepPtr* lengthPrepPP);
    PF_Err (*path_prepare_seg_length)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long which_segL,
                                      A_long frequencyL, PF_PathSegPrepPtr* lengthPrepPP);
  };
  // Arc length of a segment, pixels. *lengthPrepPP may be null or prepared.
  union {
    PF_Err (*PF_PathGetSegLength)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long which_segL,
                                  PF_PathSegPrepPtr* lengthPrepP0, PF_FpLong* lengthPF);
    PF_Err (*path_get_seg_length)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long which_segL,
                                  PF_PathSegPrepPtr* lengthPrepP0, PF_FpLong* lengthPF);
  };
  // Point at arc length lengthF along the segment.
  union {
    PF_Err (*PF_PathEvalSegLength)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP,
                                   PF_PathSegPrepPtr* lengthPrepPP0, A_long which_segL, PF_FpLong lengthF,
                                   PF_FpLong* xPF, PF_FpLong* yPF);
    PF_Err (*path_eval_seg_length)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP,
                                   PF_PathSegPrepPtr* lengthPrepPP0, A_long which_segL, PF_FpLong lengthF,
                                   PF_FpLong* xPF, PF_FpLong* yPF);
  };
  // Point and first derivative (not normalised) at arc length lengthF along the segment.
  union {
    PF_Err (*PF_PathEvalSegLengthDeriv1)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP,
                                         PF_PathSegPrepPtr* lengthPrepPP0, A_long which_segL,
                                         PF_FpLong lengthF, PF_FpLong* xPF, PF_FpLong* yPF,
                                         PF_FpLong* deriv1xPF, PF_FpLong* deriv1yPF);
    PF_Err (*path_eval_seg_length_deriv1)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP,
                                          PF_PathSegPrepPtr* lengthPrepPP0, A_long which_segL,
                                          PF_FpLong lengthF, PF_FpLong* xPF, PF_FpLong* yPF,
                                          PF_FpLong* deriv1xPF, PF_FpLong* deriv1yPF);
  };
  // Frees what a length or evaluation call prepared; *lengthPrepPP becomes null.
  union {
    PF_Err (*PF_PathCleanupSegLength)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP,
                                      PF_PathSegPrepPtr* lengthPrepPP);
    PF_Err (*path_cleanup_seg_length)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP,
                                      PF_PathSegPrepPtr* lengthPrepPP);
  };
  union {
    PF_Err (*PF_PathIsInverted)(PF_ProgPtr effect_ref, PF_PathID unique_id, PF_Boolean* invertedB);
    PF_Err (*path_is_inverted)(PF_ProgPtr effect_ref, PF_PathID unique_id, PF_Boolean* invertedB);
  };
} PF_PathDataSuite1;

// ---- "PF World Suite" (acquired, never called) ----
#define kPFWorldSuite "PF World Suite"
#define kPFWorldSuiteVersion2 2

typedef struct PF_WorldSuite2 {
  PF_Err (*PF_NewWorld)(PF_ProgPtr effect_ref, A_long widthL, A_long heightL, PF_Boolean clear_pixB,
                        A_long pixel_format, PF_EffectWorld* worldP);
  PF_Err (*PF_DisposeWorld)(PF_ProgPtr effect_ref, PF_EffectWorld* worldP);
  PF_Err (*PF_GetPixelFormat)(const PF_EffectWorld* worldP, A_long* pixel_formatP);
} PF_WorldSuite2;

// ---- "AEGP File Import Manager Suite" (a presence test only) ----
#define kAEGPFileImportManagerSuite "AEGP File Import Manager Suite"
#define kAEGPFileImportManagerSuiteVersion2 2

typedef struct AEGP_FileImportManagerSuite2 {
  PF_Err (*AEGP_RegisterImportFlavor)(const char* nameZ, A_long* imp_refP);
} AEGP_FileImportManagerSuite2;
