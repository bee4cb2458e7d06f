// Processor features from the platform's CPUID reading.
#include "textfx/common/threads/processor_features.h"

#include "platform/cpu_features.h"

namespace Qor {

namespace {
constexpr const char* kFeatureNames[kCpuFeatureCount] = {
    "MMX", "Enhanced MMX", "CMOV", "3DNow!", "Enhanced 3DNow!", "SSE", "SSE2", "SSE3",
};
}  // namespace

A_u_long CpuFeatures() { return platform::ProcessorFeatures(); }

const char* CpuFeatureName(A_u_long bit) { return bit < kCpuFeatureCount ? kFeatureNames[bit] : nullptr; }

}  // namespace Qor
