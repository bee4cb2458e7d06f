// Host memory handles and their callbacks.
#include "host/handles.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <unordered_set>

#include "host/countdown.h"
#include "host/host_state.h"

namespace host {
namespace {

constexpr std::size_t kAlign = 16;
// New contents are unspecified; a poison pattern makes reads of unset bytes visible.
constexpr unsigned char kPoison = 0xCD;
// Larger requests fail as an allocation failure rather than reaching the allocator.
constexpr A_u_longlong kMaxHandleSize = A_u_longlong(1) << 40;

// `data` must stay the first member: the handle given out is &block->data.
struct Block {
  void* data;
  A_u_longlong size;
  A_u_longlong capacity;
  int locks;
};
static_assert(offsetof(Block, data) == 0, "a handle's first word is its data pointer");

// Never destroyed: a handle still live at exit stays reachable (the accounting reports
// leaks; a leak checker at exit should not), and modules may dispose during static teardown.
std::mutex& Mutex() {
  static auto* m = new std::mutex;
  return *m;
}

std::unordered_set<Block*>& Live() {
  static auto* live = new std::unordered_set<Block*>;
  return *live;
}

Block* BlockOf(PF_Handle h) { return reinterpret_cast<Block*>(h); }

// Caller holds the mutex.
bool IsLive(Block* b) { return b && Live().count(b) != 0; }

void* AllocateData(A_u_longlong capacity) {
  if (capacity > kMaxHandleSize) return nullptr;
  std::size_t bytes = static_cast<std::size_t>((capacity + kAlign - 1) / kAlign * kAlign);
  if (bytes == 0) bytes = kAlign;
  return ::operator new(bytes, std::align_val_t(kAlign), std::nothrow);
}

void FreeData(void* p) { ::operator delete(p, std::align_val_t(kAlign)); }

// Counts bytes into the live handles; false (nothing counted) when that would pass the
// switches' limit.
bool TakeBytes(A_u_longlong bytes) {
  Accounting& a = State().accounting;
  const long long limit = State().switches.handle_bytes_limit.load();
  const long long now = a.handle_bytes.fetch_add(static_cast<long long>(bytes)) + static_cast<long long>(bytes);
  if (limit > 0 && now > limit) {
    a.handle_bytes -= static_cast<long long>(bytes);
    return false;
  }
  return true;
}

void GiveBytes(A_u_longlong bytes) { State().accounting.handle_bytes -= static_cast<long long>(bytes); }

}  // namespace

PF_Handle NewHandle(A_u_longlong size) {
  HostState& state = State();
  if (CountdownFires(state.switches.fail_handle_at)) return nullptr;
  if (size > kMaxHandleSize || !TakeBytes(size)) return nullptr;
  void* data = AllocateData(size);
  if (!data) {
    GiveBytes(size);
    return nullptr;
  }
  std::memset(data, kPoison, static_cast<std::size_t>(size));
  Block* b = new (std::nothrow) Block{data, size, size, 0};
  if (!b) {
    FreeData(data);
    GiveBytes(size);
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(Mutex());
    Live().insert(b);
  }
  ++state.accounting.handles;
  return &b->data;
}

void* LockHandle(PF_Handle h) {
  HostState& state = State();
  std::lock_guard<std::mutex> lock(Mutex());
  Block* b = BlockOf(h);
  if (!IsLive(b)) return nullptr;
  if (CountdownFires(state.switches.fail_lock_at)) return nullptr;
  if (b->locks++ == 0) ++state.accounting.locked_handles;
  return b->data;
}

void UnlockHandle(PF_Handle h) {
  std::lock_guard<std::mutex> lock(Mutex());
  Block* b = BlockOf(h);
  if (!IsLive(b) || b->locks == 0) return;
  if (--b->locks == 0) --State().accounting.locked_handles;
}

void DisposeHandle(PF_Handle h) {
  Block* b = BlockOf(h);
  {
    std::lock_guard<std::mutex> lock(Mutex());
    // A foreign or already disposed handle is ignored rather than freed twice.
    if (!IsLive(b)) return;
    Live().erase(b);
    // Disposing a locked handle is allowed (the image tools never unlock).
    if (b->locks > 0) --State().accounting.locked_handles;
  }
  --State().accounting.handles;
  GiveBytes(b->capacity);
  FreeData(b->data);
  delete b;
}

A_u_longlong HandleSize(PF_Handle h) {
  std::lock_guard<std::mutex> lock(Mutex());
  Block* b = BlockOf(h);
  return IsLive(b) ? b->size : 0;
}

PF_Err ResizeHandle(A_u_longlong new_size, PF_Handle* hp) {
  if (!hp) return PF_Err_BAD_CALLBACK_PARAM;
  std::lock_guard<std::mutex> lock(Mutex());
  Block* b = BlockOf(*hp);
  if (!IsLive(b)) return PF_Err_BAD_CALLBACK_PARAM;
  if (b->locks > 0) {
    // A locked handle never moves: it can only change size within what it already holds.
    if (new_size > b->capacity) return PF_Err_OUT_OF_MEMORY;
    if (new_size > b->size)
      std::memset(static_cast<char*>(b->data) + b->size, kPoison, static_cast<std::size_t>(new_size - b->size));
    b->size = new_size;
    return PF_Err_NONE;
  }
  if (CountdownFires(State().switches.fail_handle_at)) return PF_Err_OUT_OF_MEMORY;
  if (new_size > kMaxHandleSize || !TakeBytes(new_size)) return PF_Err_OUT_OF_MEMORY;
  void* data = AllocateData(new_size);
  if (!data) {
    GiveBytes(new_size);
    return PF_Err_OUT_OF_MEMORY;
  }
  GiveBytes(b->capacity);
  A_u_longlong keep = new_size < b->size ? new_size : b->size;
  std::memcpy(data, b->data, static_cast<std::size_t>(keep));
  if (new_size > keep) std::memset(static_cast<char*>(data) + keep, kPoison, static_cast<std::size_t>(new_size - keep));
  FreeData(b->data);
  b->data = data;
  b->size = new_size;
  b->capacity = new_size;
  return PF_Err_NONE;
}

bool IsHandle(PF_Handle h) {
  std::lock_guard<std::mutex> lock(Mutex());
  return IsLive(BlockOf(h));
}

int HandleLockCount(PF_Handle h) {
  std::lock_guard<std::mutex> lock(Mutex());
  Block* b = BlockOf(h);
  return IsLive(b) ? b->locks : 0;
}

void InstallHandleCallbacks(PF_UtilCallbacks& utils) {
  utils.host_new_handle = NewHandle;
  utils.host_lock_handle = LockHandle;
  utils.host_unlock_handle = UnlockHandle;
  utils.host_dispose_handle = DisposeHandle;
  utils.host_get_handle_size = HandleSize;
  utils.host_resize_handle = State().switches.has_resize_handle ? ResizeHandle : nullptr;
}

}  // namespace host
