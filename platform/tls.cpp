// Thread-local slots over a fixed table. Each slot has a generation that changes when it
// is allocated or freed; a thread's stored value counts only while its generation is the
// slot's current one, so a freed and re-allocated slot reads as null on every thread.
#include "platform/tls.h"

#include <atomic>

#include "platform/tls_internal.h"

namespace platform {
namespace {

constexpr uint32_t kSlotCount = 256;

struct SlotState {
  std::atomic<bool> used{false};
  std::atomic<uint32_t> generation{0};
};

struct ThreadValue {
  uint32_t generation = 0;  // 0 never matches: allocation makes a generation >= 1
  void* value = nullptr;
};

SlotState g_slots[kSlotCount];
thread_local ThreadValue t_values[kSlotCount];

}  // namespace

uint32_t TlsAllocate() noexcept {
  for (uint32_t i = 0; i < kSlotCount; ++i) {
    bool expected = false;
    if (g_slots[i].used.compare_exchange_strong(expected, true)) {
      uint32_t next = g_slots[i].generation.load() + 1;
      if (next == 0) next = 1;
      g_slots[i].generation.store(next);
      return i;
    }
  }
  return kTlsOutOfIndexes;
}

bool TlsFree(uint32_t slot) noexcept {
  if (slot >= kSlotCount) return false;
  bool expected = true;
  if (!g_slots[slot].used.compare_exchange_strong(expected, false)) return false;
  uint32_t next = g_slots[slot].generation.load() + 1;
  if (next == 0) next = 1;
  g_slots[slot].generation.store(next);
  return true;
}

void* TlsGetValue(uint32_t slot) noexcept {
  if (slot >= kSlotCount || !g_slots[slot].used.load()) return nullptr;
  const ThreadValue& v = t_values[slot];
  return v.generation == g_slots[slot].generation.load() ? v.value : nullptr;
}

bool TlsSetValue(uint32_t slot, void* value) noexcept {
  if (slot >= kSlotCount || !g_slots[slot].used.load()) return false;
  t_values[slot] = ThreadValue{g_slots[slot].generation.load(), value};
  return true;
}

namespace detail {
void ClearThreadSlots() noexcept {
  for (ThreadValue& v : t_values) v = ThreadValue{};
}
}  // namespace detail

}  // namespace platform
