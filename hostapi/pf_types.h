// Scalar types, fixed point, rectangles, pixels and handles of the effect API.
// Shared by the host and every module; C-compatible records, no code beyond constexpr helpers.
#pragma once

#include <stddef.h>
#include <stdint.h>

typedef int8_t A_char;
typedef uint8_t A_u_char;
typedef int16_t A_short;
typedef uint16_t A_u_short;
typedef int32_t A_long;
typedef uint32_t A_u_long;
typedef int64_t A_longlong;
typedef uint64_t A_u_longlong;
typedef double PF_FpLong;
typedef float PF_FpShort;
typedef A_u_char PF_Boolean;
typedef A_long PF_Err;
typedef A_long PF_ParamIndex;
typedef A_long PF_ParamValue;

// 16.16 signed fixed point: value = PF_Fixed / 65536.
typedef A_long PF_Fixed;
#define PF_Fixed_ONE ((PF_Fixed)0x10000)

// A handle is a pointer to a pointer; its first word always points at the data.
typedef void** PF_Handle;
typedef PF_Handle PF_ArbitraryH;

// Opaque reference to the calling effect instance, first argument of every callback.
typedef struct PF_ProgressInfo* PF_ProgPtr;

// Rectangle in pixels, right and bottom exclusive.
typedef struct PF_LRect {
  A_long left, top, right, bottom;
} PF_LRect;
typedef PF_LRect PF_Rect;

// 16-bit point: h is horizontal, v vertical (the output origin of a frame setup).
typedef struct PF_Point {
  A_short h, v;
} PF_Point;

typedef struct PF_RationalScale {
  A_long num;
  A_u_long den;
} PF_RationalScale;

// 8 bits a channel, 0..255, in memory order alpha, red, green, blue. Straight alpha.
typedef struct PF_Pixel {
  A_u_char alpha, red, green, blue;
} PF_Pixel;
typedef PF_Pixel PF_Pixel8;

// 16 bits a channel, 0..32768 (full scale is 32768, not 65535), same order.
#define PF_MAX_CHAN8 255
#define PF_MAX_CHAN16 32768
typedef struct PF_Pixel16 {
  A_u_short alpha, red, green, blue;
} PF_Pixel16;

typedef struct PF_FloatMatrix {
  PF_FpLong mat[3][3];
} PF_FloatMatrix;

#ifdef __cplusplus
// 'KeyG' as the host stores it: first character in the high byte.
constexpr A_long PF_FourCC(const char (&s)[5]) {
  return (A_long)(((A_u_long)(A_u_char)s[0] << 24) | ((A_u_long)(A_u_char)s[1] << 16) |
                  ((A_u_long)(A_u_char)s[2] << 8) | (A_u_long)(A_u_char)s[3]);
}

// Module version word: major<<19 | minor<<15 | bug<<11 | stage<<9 | build; stage 3 is release.
constexpr A_u_long PF_Version(A_u_long major, A_u_long minor, A_u_long bug, A_u_long stage,
                              A_u_long build) {
  return (major << 19) | (minor << 15) | (bug << 11) | (stage << 9) | build;
}
#endif

enum {
  PF_Stage_DEVELOP = 0,
  PF_Stage_ALPHA = 1,
  PF_Stage_BETA = 2,
  PF_Stage_RELEASE = 3,
};
