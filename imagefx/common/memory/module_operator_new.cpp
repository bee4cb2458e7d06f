// The module's own operator new and delete, in every form, on the host-handle heap. This
// file is linked into each image-tool module and into nothing else (see module.cmake): the
// module's export map keeps these definitions local, so neither the host nor another module
// ever sees them, and with the C++ runtime linked statically every allocation made inside
// the module, the runtime's own included, lands on the same heap.
#include <cstddef>
#include <new>

#include "imagefx/common/memory/host_handle_heap.h"

namespace {

// operator new never returns null and must give distinct pointers for size 0.
void* Take(std::size_t size, std::size_t alignment = HostHandleHeap::kMinAlignment) {
  return HostHandleHeap::Allocate(size == 0 ? 1 : size, alignment);
}

void* TakeNoThrow(std::size_t size, std::size_t alignment = HostHandleHeap::kMinAlignment) noexcept {
  try {
    return Take(size, alignment);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return TakeNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return TakeNoThrow(size); }
void* operator new(std::size_t size, std::align_val_t a) { return Take(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Take(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return TakeNoThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return TakeNoThrow(size, static_cast<std::size_t>(a));
}

void operator delete(void* p) noexcept { HostHandleHeap::Free(p); }
void operator delete[](void* p) noexcept { HostHandleHeap::Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { HostHandleHeap::Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { HostHandleHeap::Free(p); }
void operator delete(void* p, std::size_t) noexcept { HostHandleHeap::Free(p); }
void operator delete[](void* p, std::size_t) noexcept { HostHandleHeap::Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { HostHandleHeap::Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { HostHandleHeap::Free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { HostHandleHeap::Free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { HostHandleHeap::Free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { HostHandleHeap::Free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { HostHandleHeap::Free(p); }
