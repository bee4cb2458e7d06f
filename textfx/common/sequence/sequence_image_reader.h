// Reads a stored sequence image of versions 1 to 6 from a byte range, never past its end:
// a short header, a missing font count, a name without its NUL or an unknown version gives
// a message instead of a record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "textfx/common/sequence/sequence_image.h"

namespace Qor {

struct SequenceImageRead {
  SequenceImage image;  // valid when error is empty
  std::string error;    // why the bytes cannot be read
  bool ok() const { return error.empty(); }
};

// data may be null when size is 0. Never throws except std::bad_alloc.
SequenceImageRead ReadSequenceImage(const std::uint8_t* data, std::size_t size);

}  // namespace Qor
