// Processor features as a bit mask read from the CPUID instruction: bit 0 MMX, 1 Enhanced
// MMX, 2 CMOV, 3 3DNow!, 4 Enhanced 3DNow!, 5 SSE, 6 SSE2, 7 SSE3 (the order of the feature
// names "MMX" .. "SSE3"). The SSE bits count only when the operating system saves SSE state.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace platform {

enum CpuFeatureBit : uint32_t {
  kCpuMmx = 1u << 0,
  kCpuEnhancedMmx = 1u << 1,
  kCpuCmov = 1u << 2,
  kCpu3DNow = 1u << 3,
  kCpuEnhanced3DNow = 1u << 4,
  kCpuSse = 1u << 5,
  kCpuSse2 = 1u << 6,
  kCpuSse3 = 1u << 7,
};

// The registers the mask is made of.
struct CpuidRegisters {
  bool has_cpuid;               // false: no CPUID instruction, the mask is 0
  uint32_t leaf1_edx;
  uint32_t leaf1_ecx;
  uint32_t max_extended_leaf;   // leaf 0x80000000 EAX
  uint32_t extended_edx;        // leaf 0x80000001 EDX, read only when max_extended_leaf > 0x80000000
};

// Reads the registers from this processor; false (and has_cpuid false) off x86.
KORVATH_PLATFORM_API bool ReadCpuid(CpuidRegisters* registers) noexcept;
// The mask of the given registers. Without operating-system support of SSE state the
// SSE, SSE2 and SSE3 bits are cleared.
KORVATH_PLATFORM_API uint32_t CpuFeatureMask(const CpuidRegisters* registers, bool os_supports_sse) noexcept;
// Whether the operating system saves SSE state: always on x86-64, whose ABI requires it.
KORVATH_PLATFORM_API bool OsSupportsSse() noexcept;
// This processor's mask: CpuFeatureMask(ReadCpuid(), OsSupportsSse()).
KORVATH_PLATFORM_API uint32_t ProcessorFeatures() noexcept;

}  // namespace platform
