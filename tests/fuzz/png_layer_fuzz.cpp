// PNG files as layers: any bytes are read or refused with a message; a layer that reads is
// rendered by an image tool, and the frame written as PNG reads back the same.
#include <cstring>

#include "host/layer_source.h"
#include "host/png_io.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The width and height an IHDR chunk at its usual place claims (0 when there is none).
std::uint64_t ClaimedPixels(const std::uint8_t* data, std::size_t size) {
  if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return 0;
  auto be32 = [&](std::size_t at) {
    return std::uint64_t{data[at]} << 24 | std::uint64_t{data[at + 1]} << 16 | std::uint64_t{data[at + 2]} << 8 |
           data[at + 3];
  };
  return be32(16) * be32(20);
}

bool SameWorld(const host::World& a, const host::World& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Deep() != b.Deep()) return false;
  const std::size_t row = static_cast<std::size_t>(a.Width()) * a.PixelSize();
  for (A_long y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Row<char>(y), b.Row<char>(y), row) != 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The reader allocates the layer the header claims before it reads a row; keep the claims
  // within what a fuzzing process may allocate.
  if (ClaimedPixels(data, size) > (std::uint64_t{1} << 22)) return 0;
  const std::string path = fuzz::WriteScratchFile("layer.png", fuzz::Bytes(data, size));
  std::string error;
  std::unique_ptr<host::World> layer = host::ReadPng(path, &error);
  if (!layer) {
    fuzz::Require(!error.empty(), "a PNG refused without a message");
    return 0;
  }
  const std::string copy = fuzz::ScratchFolder() + "/copy.png";
  fuzz::Require(host::WritePng(*layer, copy, &error), "a layer that was read does not write");
  std::unique_ptr<host::World> again = host::ReadPng(copy, &error);
  fuzz::Require(again != nullptr && SameWorld(*layer, *again), "a written layer reads back otherwise");
  if (static_cast<std::uint64_t>(layer->Width()) * static_cast<std::uint64_t>(layer->Height()) > (1u << 16)) return 0;

  host::Effect& effect = fuzz::Started("Mosavel");
  const fuzz::Holdings before = fuzz::Now();
  for (bool deep : {false, true}) {
    host::CompSettings comp = fuzz::SmallComp();
    comp.deep = deep;
    host::LayerSource source;
    source.kind = host::LayerSource::Kind::kPng;
    source.path = path;
    auto instance = host::Instance::Create(effect, comp, source, {}, &error);
    fuzz::Require(instance != nullptr, "a PNG that reads is no layer");
    if (instance->Setup() == PF_Err_NONE) instance->RenderFrame(0);
  }
  fuzz::RequireNothingNew(before, "a PNG layer");
  return 0;
}
