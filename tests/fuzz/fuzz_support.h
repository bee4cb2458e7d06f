// What the fuzz targets share: modules started once per process, a scratch folder with a
// registry that lists a real font, the host's and the platform's holdings before and after an
// input, and the life of an instance that every target drives (render, store, load again).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/effect.h"
#include "host/instance.h"

namespace fuzz {

// Prints what failed and aborts, so that the fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);
inline void Require(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// The eight text effects, by name.
const std::vector<std::string>& TextEffects();

// The module of that name (from the plug-ins folder), loaded and started on first use and kept
// for the process. Aborts when it cannot start.
host::Effect& Started(const std::string& name);

// This process's folder for files the targets write; made afresh on first use. The registry
// (KORVATH_REGISTRY) then lists DejaVu Sans, as family "DejaVu Sans" style "Book", and the
// registry file of ScratchRegistry.
const std::string& ScratchFolder();
// Writes the bytes to a file of the scratch folder; its path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);
inline std::string Bytes(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Everything a module holds from the host and the platform.
struct Holdings {
  long handles = 0, locked = 0, worlds = 0, params = 0, paths = 0, suites = 0;
  std::uint32_t platform_objects = 0;
};
Holdings Now();
// Aborts when anything is held now beyond what was held at `before`.
void RequireNothingNew(const Holdings& before, const char* after);

// Stored sequence data (version 6) of 8-bit text in DejaVu Sans Book.
std::string StoredText(std::string_view text);

// A small comp: the frames the targets render stay cheap.
host::CompSettings SmallComp();

// A new instance of the effect on a generated layer; null when the host refuses to make it.
std::unique_ptr<host::Instance> NewInstance(host::Effect& effect, const host::CompSettings& comp = SmallComp());

// Renders frames 0 and 2, stores the sequence data, restores it into a fresh instance and
// stores that again: the bytes must load again and come back the same.
void RenderStoreReload(host::Effect& effect, host::Instance& instance);

}  // namespace fuzz
