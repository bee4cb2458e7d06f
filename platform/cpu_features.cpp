// Processor features from the real CPUID instruction.
#include "platform/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace platform {

// Turns raw CPUID registers into the library's own feature mask in two steps: ReadCpuid gathers
// the registers, and CpuFeatureMask, which touches no hardware, decodes them together with the
// answer of OsSupportsSse. ProcessorFeatures chains these and ignores the result of the read,
// because a failed read leaves has_cpuid false and the mask then comes out as 0.
bool ReadCpuid(CpuidRegisters* registers) noexcept {
  if (registers == nullptr) return false;
  *registers = CpuidRegisters{};
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // __get_cpuid checks that the leaf exists (and, on 32-bit x86, that CPUID exists at all).
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
  registers->has_cpuid = true;
  registers->leaf1_edx = edx;
  registers->leaf1_ecx = ecx;
  registers->max_extended_leaf = __get_cpuid_max(0x80000000u, nullptr);
  if (registers->max_extended_leaf > 0x80000000u &&
      __get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx) != 0) {
    registers->extended_edx = edx;
  }
  return true;
#else
  return false;
#endif
}

uint32_t CpuFeatureMask(const CpuidRegisters* r, bool os_supports_sse) noexcept {
  if (r == nullptr || !r->has_cpuid) return 0;
  auto bit = [](uint32_t value, int n) { return ((value >> n) & 1u) != 0; };
  // A maximum of exactly 0x80000000 means leaf 0x80000001 does not exist, so the extended bits
  // count as 0.
  const bool extended = r->max_extended_leaf > 0x80000000u;
  const uint32_t ext = extended ? r->extended_edx : 0;
  uint32_t mask = 0;
  if (bit(r->leaf1_edx, 15)) mask |= kCpuCmov;
  if (bit(r->leaf1_edx, 23)) mask |= kCpuMmx;
  // SSE brings the MMX additions with it, so this bit or extended bit 22 is enough for
  // kCpuEnhancedMmx, which stays set when the SSE bits are cleared below.
  if (bit(r->leaf1_edx, 25)) mask |= kCpuSse | kCpuEnhancedMmx;
  if (bit(r->leaf1_edx, 26)) mask |= kCpuSse2;
  if (bit(ext, 22)) mask |= kCpuEnhancedMmx;
  if (bit(ext, 31)) mask |= kCpu3DNow;
  if (bit(ext, 30)) mask |= kCpuEnhanced3DNow;
  if (bit(r->leaf1_ecx, 0)) mask |= kCpuSse3;
  if ((mask & kCpuSse) != 0 && !os_supports_sse) mask &= ~(kCpuSse | kCpuSse2 | kCpuSse3);
  return mask;
}

bool OsSupportsSse() noexcept {
#if defined(__x86_64__)
  return true;
#else
  return false;
#endif
}

uint32_t ProcessorFeatures() noexcept {
  CpuidRegisters registers;
  ReadCpuid(&registers);
  return CpuFeatureMask(&registers, OsSupportsSse());
}

}  // namespace platform
