// The targets of the effects' Highway kernels: AVX2 beside the baseline the build targets on
// x86, the baseline alone elsewhere. A kernel file includes this before
// <hwy/foreach_target.h> and picks its target once per process with ProcessorRunsAvx2Target
// (Highway's own dispatch lives in libhwy, whose start-up work a module should not pay).
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define FXBASE_SIMD_X86 1
#define HWY_TARGETS (HWY_AVX2 | HWY_STATIC_TARGET)
#else
#define FXBASE_SIMD_X86 0
#define HWY_TARGETS HWY_STATIC_TARGET
#endif

namespace fxbase {

// True when this processor runs Highway's AVX2 target, which asks for FMA, BMI2 and F16C
// besides AVX2 (whether or not a kernel uses them).
inline bool ProcessorRunsAvx2Target() {
#if FXBASE_SIMD_X86
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && __builtin_cpu_supports("bmi2") &&
         __builtin_cpu_supports("f16c");
#else
  return false;
#endif
}

}  // namespace fxbase
