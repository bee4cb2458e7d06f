/*
 * Implements one growable memory block over two kinds of storage, host handles and malloc.
 * Allocate picks the kind, and a non-null utils_ marks host mode in every later operation. In both
 * modes ptr_ points to a word that holds the data address, which lets readers ignore the
 * difference. Resizing or locking can move the data, so pointers obtained earlier must be fetched
 * again afterwards.
 */
#include "textfx/common/memory/block.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "textfx/common/memory/bad_allocation.h"
#include "textfx/common/entry/current_call.h"

namespace Qor {
namespace {

// Heap mode: word 0 points just past the header, word 1 is the length in bytes.
struct HeapHeader {
  // Must stay the first member: Data() and Lock() read the word at ptr_ as the data address, just
  // as they do with a host handle.
  void* data;
  size_t length;
};
static_assert(sizeof(HeapHeader) == 2 * sizeof(void*), "two-word header");

// The host's utilities when this call's host offers resizable handles, else null (heap mode).
const PF_UtilCallbacks* HostModeUtils() {
  const PF_InData* in_data = CurrentInData();
  // Outside a host call there is no table to ask, so the block falls back to the heap.
  if (in_data == nullptr || in_data->version.major < 12) return nullptr;
  const PF_UtilCallbacks* utils = in_data->utils;
  // All six callbacks are required together, as a block relies on them from allocation through to
  // disposal.
  if (utils == nullptr || utils->host_resize_handle == nullptr || utils->host_new_handle == nullptr ||
      utils->host_lock_handle == nullptr || utils->host_unlock_handle == nullptr ||
      utils->host_dispose_handle == nullptr || utils->host_get_handle_size == nullptr)
    return nullptr;
  return utils;
}

size_t HeapAllocationBytes(int64_t len) {
  return static_cast<size_t>(CheckedAddBytes(len, static_cast<int64_t>(sizeof(HeapHeader))));
}

}  // namespace

// The source is left null, so its destructor does not free the memory now owned here.
Block::Block(Block&& other) noexcept
    : ptr_(std::exchange(other.ptr_, nullptr)),
      utils_(std::exchange(other.utils_, nullptr)),
      locked_(std::exchange(other.locked_, false)) {}

Block& Block::operator=(Block&& other) noexcept {
  // Moving a block onto itself must skip Dispose, which would free the very memory being kept.
  if (this != &other) {
    Dispose();
    ptr_ = std::exchange(other.ptr_, nullptr);
    utils_ = std::exchange(other.utils_, nullptr);
    locked_ = std::exchange(other.locked_, false);
  }
  return *this;
}

void Block::Allocate(int64_t len) {
  if (len <= 0) return;
  Dispose();
  const PF_UtilCallbacks* utils = HostModeUtils();
  if (utils != nullptr) {
    PF_Handle handle = utils->host_new_handle(static_cast<A_u_longlong>(len));
    if (handle == nullptr) ThrowBadAllocation();
    if (utils->host_lock_handle(handle) == nullptr) {
      // The handle is not yet stored in ptr_, so the destructor would not release it after the
      // throw.
      utils->host_dispose_handle(handle);
      ThrowBadAllocation();
    }
    ptr_ = handle;
    utils_ = utils;
    locked_ = true;
    return;
  }
  auto* header = static_cast<HeapHeader*>(std::malloc(HeapAllocationBytes(len)));
  if (header == nullptr) ThrowBadAllocation();
  header->data = header + 1;
  header->length = static_cast<size_t>(len);
  ptr_ = reinterpret_cast<void**>(header);
}

int64_t Block::Size() const {
  // InsertGap and RecordArray::Count rely on 0 here to treat a null block as an empty one.
  if (ptr_ == nullptr) return 0;
  if (utils_ != nullptr) return static_cast<int64_t>(utils_->host_get_handle_size(ptr_));
  return static_cast<int64_t>(reinterpret_cast<HeapHeader*>(ptr_)->length);
}

void Block::Dispose() {
  if (ptr_ == nullptr) return;
  if (utils_ != nullptr) {
    if (locked_) utils_->host_unlock_handle(ptr_);
    utils_->host_dispose_handle(ptr_);
  } else {
    std::free(ptr_);
  }
  // Clearing all three fields makes a second Dispose harmless and lets Allocate choose the mode
  // afresh.
  ptr_ = nullptr;
  utils_ = nullptr;
  locked_ = false;
}

void Block::Resize(int64_t len) {
  if (ptr_ == nullptr) {
    Allocate(len);
    return;
  }
  if (len < 1) {
    Dispose();
    return;
  }
  if (len == Size()) return;
  if (utils_ != nullptr) {
    const bool was_locked = locked_;
    if (locked_) {
      utils_->host_unlock_handle(ptr_);
      locked_ = false;
    }
    PF_Handle handle = ptr_;
    const PF_Err err = utils_->host_resize_handle(static_cast<A_u_longlong>(len), &handle);
    // The host may hand back a different handle; it is adopted before the error test so that ptr_
    // names the current one on either path.
    if (handle != nullptr) ptr_ = handle;
    if (err != PF_Err_NONE) {
      // The handle keeps its old size; give it back locked as it was.
      if (was_locked && utils_->host_lock_handle(ptr_) != nullptr) locked_ = true;
      ThrowBadAllocation();
    }
    if (utils_->host_lock_handle(ptr_) == nullptr) ThrowBadAllocation();
    locked_ = true;
    return;
  }
  // realloc into a temporary: on failure the old allocation stays valid and owned.
  void* grown = std::realloc(ptr_, HeapAllocationBytes(len));
  if (grown == nullptr) ThrowBadAllocation();
  auto* header = static_cast<HeapHeader*>(grown);
  // realloc may have moved the header and copied the old address with it, so the data pointer is
  // rebuilt.
  header->data = header + 1;
  header->length = static_cast<size_t>(len);
  ptr_ = reinterpret_cast<void**>(header);
}

void Block::UnlockResize16(int64_t count) { Resize(CheckedBytes(count, 2)); }
void Block::UnlockResize32(int64_t count) { Resize(CheckedBytes(count, 4)); }
void Block::UnlockResize64(int64_t count) { Resize(CheckedBytes(count, 8)); }

// With 10 bytes held, pos 4 and n 3, the block grows to 13 and bytes 4..9 move to 7..12, leaving
// 4..6 as the gap. On a null block the old size is 0, so this simply allocates n bytes.
void Block::InsertGap(int64_t pos, int64_t n) {
  if (n <= 0) return;
  const int64_t old_size = Size();
  Resize(CheckedAddBytes(old_size, n));
  if (pos < 0) pos = 0;
  if (pos >= old_size) return;
  // Fetched after the resize, which may have moved the data.
  auto* data = static_cast<unsigned char*>(Lock());
  // Source and target overlap whenever the tail is longer than the gap, hence memmove.
  std::memmove(data + pos + n, data + pos, static_cast<size_t>(old_size - pos));
}

void Block::InsertGap16(int64_t pos, int64_t n) {
  if (n <= 0) return;
  if (pos < 0) pos = 0;
  // A position past the end only appends, whatever its size.
  const int64_t units = Size() / 2;
  // Comparing in units before doubling keeps pos * 2 from overflowing. With 7 bytes held there are
  // 3 whole units, so pos 3 appends at byte 7, after the odd byte.
  InsertGap(pos < units ? pos * 2 : Size(), CheckedBytes(n, 2));
}

void* Block::Lock() {
  if (ptr_ == nullptr) return nullptr;
  if (utils_ != nullptr && !locked_) {
    if (utils_->host_lock_handle(ptr_) == nullptr) ThrowBadAllocation();
    locked_ = true;
  }
  // Read after locking, because the data address may change while a handle is unlocked.
  return *ptr_;
}

void Block::Unlock() {
  if (ptr_ != nullptr && utils_ != nullptr && locked_) {
    utils_->host_unlock_handle(ptr_);
    locked_ = false;
  }
}

}  // namespace Qor
