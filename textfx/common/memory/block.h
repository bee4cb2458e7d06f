// Block: the text line's growable memory block. On hosts with resizable handles (API 12 and
// later with host_resize_handle) it is a locked host handle; elsewhere one heap allocation
// with a two-word header. Either way the data is one dereference of the block pointer.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"

namespace Qor {

// Sizes are bytes unless a name says otherwise. Every allocation or growth failure, and every
// size that would overflow, throws BadAllocation ("bad allocation"); a shrink to 0 never fails.
//
// The mode (host handle or heap) is chosen once, when the block is allocated, from the call in
// progress on this thread (CurrentInData), and is kept with the block together with the host's
// utility table; later operations never look at the current call again, so a block may be
// resized or freed outside a PluginEntry call. The host's utility table must stay valid for as
// long as a host-mode block lives (it does: a host keeps one table for the module's life).
//
// A Block owns its memory: its destructor disposes it. It is moved, never copied; it stays at
// one place while host handles move underneath it, so records holding Blocks may live in host
// handles (the sequence record).
class Block {
 public:
  Block() = default;
  ~Block() { Dispose(); }
  Block(Block&& other) noexcept;
  Block& operator=(Block&& other) noexcept;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  // A new block of len bytes (contents undefined), locked. len <= 0 leaves the block as it
  // was; a live block is disposed first.
  void Allocate(int64_t len);
  // Bytes held; 0 for a null block.
  int64_t Size() const;
  // Frees the block (a locked handle is unlocked first) and leaves it null. A null block is
  // ignored.
  void Dispose();
  // Same as Dispose: the lock state is tracked, so the handle is unlocked exactly once.
  void UnlockDispose() { Dispose(); }

  // Null block: allocated. len < 1: disposed, null. Same size: nothing. Otherwise resized
  // keeping min(old, new) bytes and left locked. On failure the block keeps its old size,
  // contents and lock state, and BadAllocation is thrown.
  void Resize(int64_t len);
  // In host mode the handle is unlocked before resizing; with the tracked lock this is Resize.
  void UnlockResize(int64_t len) { Resize(len); }
  // Element forms: count elements of 2, 4 or 8 bytes.
  void UnlockResize16(int64_t count);
  void UnlockResize32(int64_t count);
  void UnlockResize64(int64_t count);

  // Grows the block by n bytes and moves bytes pos..old end up by n, leaving a gap of n
  // undefined bytes at pos; pos at or past the old end appends. n <= 0: nothing. pos < 0 counts
  // as 0.
  void InsertGap(int64_t pos, int64_t n);
  // The same in units of two bytes (16-bit characters).
  void InsertGap16(int64_t pos, int64_t n);

  // Locks a host handle (heap blocks are always addressable) and returns the data. Blocks are
  // locked right after allocation; only the sequence text is unlocked between uses.
  void* Lock();
  void Unlock();
  bool IsLocked() const { return ptr_ != nullptr && (utils_ == nullptr || locked_); }

  // The data: one dereference of the block pointer; null for a null block.
  void* Data() const { return ptr_ ? *ptr_ : nullptr; }
  template <class T>
  T* As() const { return static_cast<T*>(Data()); }

  bool IsNull() const { return ptr_ == nullptr; }
  explicit operator bool() const { return ptr_ != nullptr; }
  // True when the block is a host handle.
  bool IsHostHandle() const { return ptr_ != nullptr && utils_ != nullptr; }

 private:
  void** ptr_ = nullptr;                     // host handle, or the heap header
  const PF_UtilCallbacks* utils_ = nullptr;  // set in host mode only
  bool locked_ = false;                      // host mode: we hold one lock on the handle
};

// Holds a block locked for a scope; unlocks only if it did the locking.
class BlockLock {
 public:
  explicit BlockLock(Block& block) : block_(block), took_(!block.IsLocked()) { data_ = block_.Lock(); }
  ~BlockLock() {
    if (took_) block_.Unlock();
  }
  BlockLock(const BlockLock&) = delete;
  BlockLock& operator=(const BlockLock&) = delete;
  void* data() const { return data_; }

 private:
  Block& block_;
  bool took_;
  void* data_ = nullptr;
};

}  // namespace Qor
