// Process-wide count of live platform objects.
#include "platform/live_objects.h"

#include <atomic>

#include "platform/live_objects_internal.h"

namespace platform {
namespace {
std::atomic<uint32_t> g_live{0};
}

uint32_t LiveObjectCount() noexcept { return g_live.load(); }

namespace detail {
void ObjectCreated() noexcept { g_live.fetch_add(1); }
void ObjectDestroyed() noexcept { g_live.fetch_sub(1); }
}  // namespace detail

}  // namespace platform
