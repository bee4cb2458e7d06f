// Processor features: the bit mapping of CPUID registers, and the real instruction.
#include "platform/cpu_features.h"

#include <gtest/gtest.h>

namespace {

using platform::CpuidRegisters;

// The 1 is unsigned so that bit 31 can be set without overflowing a signed int.
constexpr uint32_t Bit(int n) { return 1u << n; }

TEST(CpuFeaturesTest, RegistersMapToTheMaskBits) {
  struct Case {
    const char* name;
    // The initialisers give, in order, whether CPUID exists, EDX and ECX of leaf 1, the highest
    // extended leaf, and EDX of leaf 0x80000001.
    CpuidRegisters registers;
    bool os_sse;
    uint32_t mask;
  };
  // The rows isolate one rule each. Without CPUID the other registers are ignored even when full
  // of ones. The extended bits count only if the highest extended leaf reaches 0x80000001, so
  // 0x80000000 with bit 31 set gives nothing. Without SSE support in the system, SSE, SSE2 and
  // SSE3 drop out, but the enhanced MMX flag derived from the SSE bit stays.
  const Case cases[] = {
      {"no cpuid", {false, ~0u, ~0u, 0x80000001u, ~0u}, true, 0},
      {"cmov", {true, Bit(15), 0, 0, 0}, true, platform::kCpuCmov},
      {"mmx", {true, Bit(23), 0, 0, 0}, true, platform::kCpuMmx},
      {"sse gives enhanced mmx", {true, Bit(25), 0, 0, 0}, true, platform::kCpuSse | platform::kCpuEnhancedMmx},
      {"sse2", {true, Bit(26), 0, 0, 0}, true, platform::kCpuSse2},
      {"sse3", {true, 0, Bit(0), 0, 0}, true, platform::kCpuSse3},
      {"extended mmx, 3dnow", {true, 0, 0, 0x80000001u, Bit(22) | Bit(31) | Bit(30)}, true,
       platform::kCpuEnhancedMmx | platform::kCpu3DNow | platform::kCpuEnhanced3DNow},
      {"extended edx ignored without the leaf", {true, 0, 0, 0x80000000u, Bit(31)}, true, 0},
      {"no os sse state clears sse bits", {true, Bit(23) | Bit(25) | Bit(26), Bit(0), 0, 0}, false,
       platform::kCpuMmx | platform::kCpuEnhancedMmx},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::CpuFeatureMask(&c.registers, c.os_sse), c.mask) << c.name;
  }
}

TEST(CpuFeaturesTest, RealProcessorReadsWithoutFault) {
  const uint32_t mask = platform::ProcessorFeatures();
  // The feature flags all lie in the low eight bits, so a higher bit would be a stray one.
  EXPECT_EQ(mask & ~0xFFu, 0u);
#if defined(__x86_64__)
  // Every x86-64 processor has MMX, CMOV, SSE and SSE2, and the OS saves SSE state.
  const uint32_t baseline = platform::kCpuMmx | platform::kCpuCmov | platform::kCpuSse | platform::kCpuSse2;
  EXPECT_EQ(mask & baseline, baseline);
  EXPECT_TRUE(platform::OsSupportsSse());
#endif
}

}  // namespace
