// What the PNG reader (png_io.cpp) and writer (png_writer.cpp) share: the file they hold
// open, and 16-bit channels as a PNG file stores them (0..65535) against a deep world's
// 0..32768.
#pragma once

#include <cstdio>

#include "hostapi/pf_types.h"

namespace host {
namespace png_file {

// A FILE closed when it goes.
struct File {
  FILE* f = nullptr;
  ~File() {
    if (f) std::fclose(f);
  }
};

// 0..65535 → 0..32768, rounded.
inline A_u_short From16BitFile(unsigned v) { return static_cast<A_u_short>((v * 32768u + 32767u) / 65535u); }

// 0..32768 → 0..65535, rounded.
inline unsigned To16BitFile(A_u_short v) {
  unsigned c = v > 32768 ? 32768u : v;
  return (c * 65535u + 16384u) / 32768u;
}

}  // namespace png_file
}  // namespace host
