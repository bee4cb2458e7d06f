// PNG files for layers and rendered frames (libpng). 16-bit files map 0..65535 onto the
// worlds' 0..32768 and back.
#pragma once

#include <memory>
#include <string>

#include "host/world.h"

namespace host {

// Reads any PNG (grey, palette, with or without alpha) as straight ARGB: a deep world for a
// 16-bit file, else 8 bits. Null with *error set on failure.
std::unique_ptr<World> ReadPng(const std::string& path, std::string* error);

// Writes an 8-bit world as 8-bit RGBA and a deep world as 16-bit RGBA, compressing on up to
// threads threads (0: as many as the iterate callbacks use). The bytes do not depend on the
// thread count. False with *error set.
bool WritePng(const World& world, const std::string& path, std::string* error, int threads = 0);

}  // namespace host
