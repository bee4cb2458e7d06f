#include "host/world_storage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "host/iterate_pool.h"

namespace host {
namespace {

constexpr std::align_val_t kAlign{64};
// The cache holds at most this many blocks and bytes; the oldest go first.
constexpr std::size_t kMaxBlocks = 32;
constexpr std::size_t kMaxBytes = std::size_t(1) << 30;

struct Block {
  void* data;
  std::size_t bytes;
};

class Cache {
 public:
  ~Cache() {
    for (const Block& b : blocks_) ::operator delete(b.data, kAlign);
  }
  void* Take(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The newest block of that size: its pages are the likeliest still in cache.
    for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
      if (it->bytes != bytes) continue;
      void* data = it->data;
      held_ -= bytes;
      blocks_.erase(std::next(it).base());
      return data;
    }
    return nullptr;
  }
  // False when the block is too large to keep.
  bool Keep(void* data, std::size_t bytes) {
    if (bytes > kMaxBytes) return false;
    std::vector<Block> dropped;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      while (!blocks_.empty() && (blocks_.size() >= kMaxBlocks || held_ + bytes > kMaxBytes)) {
        dropped.push_back(blocks_.front());
        held_ -= blocks_.front().bytes;
        blocks_.erase(blocks_.begin());
      }
      try {
        blocks_.push_back({data, bytes});
      } catch (const std::bad_alloc&) {
        dropped.push_back({data, bytes});
        bytes = 0;
      }
      held_ += bytes;
    }
    for (const Block& b : dropped) ::operator delete(b.data, kAlign);
    return true;
  }

 private:
  std::mutex mutex_;
  std::vector<Block> blocks_;  // oldest first
  std::size_t held_ = 0;
};

// Never destroyed before the last world: worlds may be released during static teardown.
Cache& TheCache() {
  static auto* cache = new Cache;
  return *cache;
}

}  // namespace

void* TakeWorldStorage(std::size_t bytes) {
  if (void* data = TheCache().Take(bytes)) return data;
  return ::operator new(bytes, kAlign, std::nothrow);
}

void GiveBackWorldStorage(void* block, std::size_t bytes) {
  if (block != nullptr && !TheCache().Keep(block, bytes)) ::operator delete(block, kAlign);
}

void FillWorldStorage(void* block, std::size_t bytes, unsigned char value) {
  // Slices of 1 MiB, a few a thread.
  constexpr std::size_t kSlice = std::size_t(1) << 20;
  const std::size_t slices = (bytes + kSlice - 1) / kSlice;
  if (slices <= 1) {
    std::memset(block, value, bytes);
    return;
  }
  SpreadRows(0, static_cast<A_long>(std::min<std::size_t>(slices, INT32_MAX)), kSlice / 4, [&](A_long first, A_long end) {
    std::size_t from = static_cast<std::size_t>(first) * kSlice;
    std::size_t to = std::min(bytes, static_cast<std::size_t>(end) * kSlice);
    std::memset(static_cast<unsigned char*>(block) + from, value, to - from);
  });
}

}  // namespace host
