#include "imagefx/common/memory/host_handle_heap.h"

#include <cstdint>
#include <cstdio>
#include <new>

#include "imagefx/common/memory/ae_critical_section.h"

namespace {

// One listed block. Pointer-sized fields and a size_t size, whatever the host's pointer width.
struct BlockRecord {
  BlockRecord* next;
  PF_Handle block;  // the block's host handle
  void* data;       // what the caller received (aligned inside the block)
  PF_Handle self;   // the host handle holding this record
  std::size_t size; // requested bytes
};

struct HeapState {
  PF_Handle (*new_handle)(A_u_longlong) = nullptr;
  void* (*lock_handle)(PF_Handle) = nullptr;
  void (*unlock_handle)(PF_Handle) = nullptr;  // kept with the others, never called
  void (*dispose_handle)(PF_Handle) = nullptr;
  BlockRecord* firstitem = nullptr;
  long failed_assertions = 0;
};

// Plain data with constant initialisation: usable before any constructor runs and after
// every destructor has run.
constinit HeapState g_heap;

void ReportFailedAssertion(const char* what) noexcept {
  ++g_heap.failed_assertions;
  std::fprintf(stderr, "image tool heap: assertion failed: %s\n", what);
}

// A locked handle of bytes, or null (nothing left behind).
bool NewLockedHandle(std::size_t bytes, PF_Handle* handle, void** data) noexcept {
  *handle = g_heap.new_handle(static_cast<A_u_longlong>(bytes));
  if (*handle == nullptr) return false;
  *data = g_heap.lock_handle(*handle);
  if (*data == nullptr) {
    g_heap.dispose_handle(*handle);
    *handle = nullptr;
    return false;
  }
  return true;
}

// Disposes at module exit and reports what is left.
struct ExitCheck {
  ~ExitCheck() { HostHandleHeap::CheckEmptyAtExit(); }
} g_exit_check;

}  // namespace

void HostHandleHeap::SetCallbacks(const PF_InData* in_data) noexcept {
  AE_Lock lock;
  const PF_UtilCallbacks* utils = in_data ? in_data->utils : nullptr;
  g_heap.new_handle = utils ? utils->host_new_handle : nullptr;
  g_heap.lock_handle = utils ? utils->host_lock_handle : nullptr;
  g_heap.unlock_handle = utils ? utils->host_unlock_handle : nullptr;
  g_heap.dispose_handle = utils ? utils->host_dispose_handle : nullptr;
}

void* HostHandleHeap::Allocate(std::size_t size, std::size_t alignment) {
  if (size == 0) return nullptr;
  if (alignment < kMinAlignment) alignment = kMinAlignment;
  if ((alignment & (alignment - 1)) != 0) throw std::bad_alloc();
  // Handle data is 16-byte aligned; a wider alignment needs room to move the start up.
  std::size_t slack = alignment - kMinAlignment;
  if (size > SIZE_MAX - slack) throw std::bad_alloc();

  void* result = nullptr;
  {
    AE_Lock lock;
    if (g_heap.new_handle && g_heap.lock_handle && g_heap.dispose_handle) {
      PF_Handle block = nullptr;
      void* base = nullptr;
      if (NewLockedHandle(size + slack, &block, &base)) {
        PF_Handle self = nullptr;
        void* record_memory = nullptr;
        if (NewLockedHandle(sizeof(BlockRecord), &self, &record_memory)) {
          auto address = reinterpret_cast<std::uintptr_t>(base);
          address = (address + alignment - 1) & ~static_cast<std::uintptr_t>(alignment - 1);
          result = reinterpret_cast<void*>(address);
          g_heap.firstitem = new (record_memory) BlockRecord{g_heap.firstitem, block, result, self, size};
        } else {
          g_heap.dispose_handle(block);
        }
      }
    }
  }
  if (result == nullptr) throw std::bad_alloc();
  return result;
}

void HostHandleHeap::Free(void* pointer) noexcept {
  if (pointer == nullptr) return;
  AE_Lock lock;
  BlockRecord** link = &g_heap.firstitem;
  while (*link != nullptr && (*link)->data != pointer) link = &(*link)->next;
  BlockRecord* record = *link;
  if (record == nullptr) {
    ReportFailedAssertion("freed pointer is not a heap block");
    return;
  }
  *link = record->next;
  PF_Handle block = record->block;
  PF_Handle self = record->self;
  if (g_heap.dispose_handle) {
    g_heap.dispose_handle(block);
    g_heap.dispose_handle(self);
  }
}

std::size_t HostHandleHeap::LiveBlocks() noexcept {
  AE_Lock lock;
  std::size_t n = 0;
  for (BlockRecord* r = g_heap.firstitem; r != nullptr; r = r->next) ++n;
  return n;
}

long HostHandleHeap::FailedAssertions() noexcept {
  AE_Lock lock;
  return g_heap.failed_assertions;
}

void HostHandleHeap::CheckEmptyAtExit() noexcept {
  if (g_heap.firstitem != nullptr) ReportFailedAssertion("firstitem == NULL");
}
