// The input layer of a comp: a PNG file, a solid colour or a generated test pattern.
#pragma once

#include <memory>
#include <string>

#include "host/world.h"

namespace host {

struct LayerSource {
  enum class Kind { kPattern, kSolid, kPng };
  Kind kind = Kind::kPattern;
  std::string path;                      // kPng
  PF_Pixel colour = {255, 128, 128, 128};  // kSolid, straight ARGB
};

// The layer at full resolution and the comp's depth. Generated layers take width × height;
// a PNG layer keeps its own size. Null with *error set on failure.
std::unique_ptr<World> MakeLayer(const LayerSource& source, A_long width, A_long height, bool deep,
                                 std::string* error);

}  // namespace host
