// Byte counts of element arrays, computed without overflow: an impossible size is
// std::bad_alloc (code 4 at the host), never a short buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// count × element_size bytes; negative counts and overflow throw std::bad_alloc.
inline std::size_t CheckedArrayBytes(std::int64_t count, std::size_t element_size) {
  if (count < 0) throw std::bad_alloc();
  if (element_size != 0 && static_cast<std::uint64_t>(count) > SIZE_MAX / element_size) throw std::bad_alloc();
  return static_cast<std::size_t>(count) * element_size;
}

// width × height cells as a 32-bit element count; negative sizes and overflow throw.
inline std::int32_t CheckedCellCount(std::int32_t width, std::int32_t height) {
  if (width < 0 || height < 0) throw std::bad_alloc();
  std::int64_t cells = static_cast<std::int64_t>(width) * height;
  if (cells > INT32_MAX) throw std::bad_alloc();
  return static_cast<std::int32_t>(cells);
}
