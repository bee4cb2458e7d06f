// Pixel storage of worlds, kept for reuse: a released block goes into a small cache and the
// next world of the same byte size takes it back, so a frame's output world and the worlds a
// module makes every frame cost neither fresh pages (page faults) nor the allocator's mapping
// and unmapping. Blocks are 64-byte aligned. Safe from any thread.
#pragma once

#include <cstddef>

namespace host {

// A block of bytes (any contents), or null when memory is short.
void* TakeWorldStorage(std::size_t bytes);
// Hands back a block from TakeWorldStorage of that size (null: nothing).
void GiveBackWorldStorage(void* block, std::size_t bytes);

// Sets bytes of block to value, spread over the iterate pool when large.
void FillWorldStorage(void* block, std::size_t bytes, unsigned char value);

}  // namespace host
