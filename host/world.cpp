// Pixel storage of effect worlds.
#include "host/world.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "host/world_storage.h"

namespace host {
namespace {

// Repeated over a 16-bit channel this byte gives 0xCDCD, 52685, which lies above the full scale of
// 32768, so it cannot pass for a normal deep value.
constexpr unsigned char kPoison = 0xCD;
// Rows are padded to a multiple of 16 pixels and always by at least one pixel more.
constexpr A_long kRowPixelMultiple = 16;
// No world may exceed this many bytes (one allocation).
constexpr std::uint64_t kMaxWorldBytes = std::uint64_t(1) << 36;

// Never destroyed, so that worlds released during static teardown still find it.
std::mutex& Mutex() {
  static auto* m = new std::mutex;
  return *m;
}
// Holds the address of each World from constructor to destructor, allocated or not. Touch it only
// with Mutex() held.
std::unordered_set<const World*>& Live() {
  static auto* live = new std::unordered_set<const World*>;
  return *live;
}

}  // namespace

A_long PaddedRowBytes(A_long width, std::size_t pixel_size) {
  // The + 1 comes after the division, so a width that is already a multiple still gains padding:
  // 16 gives 32 pixels, 17 also 32, and 0 gives 16.
  std::int64_t pixels = (static_cast<std::int64_t>(width) / kRowPixelMultiple + 1) * kRowPixelMultiple;
  std::int64_t bytes = pixels * static_cast<std::int64_t>(pixel_size);
  // 0 means the row does not fit a 32-bit rowbytes; Allocate turns it into PF_Err_OUT_OF_MEMORY.
  return bytes > INT32_MAX ? 0 : static_cast<A_long>(bytes);
}

World::World() {
  std::memset(&def_, 0, sizeof def_);
  std::lock_guard<std::mutex> lock(Mutex());
  Live().insert(this);
}

World::~World() {
  Release();
  std::lock_guard<std::mutex> lock(Mutex());
  Live().erase(this);
}

PF_Err World::Allocate(A_long width, A_long height, bool deep, bool clear) {
  // The old pixels go first, so a failed call leaves the world empty rather than as it was.
  Release();
  if (width < 0 || height < 0) return PF_Err_BAD_CALLBACK_PARAM;
  std::size_t pixel = deep ? sizeof(PF_Pixel16) : sizeof(PF_Pixel);
  A_long rowbytes = PaddedRowBytes(width, pixel);
  if (rowbytes <= 0) return PF_Err_OUT_OF_MEMORY;
  // Both factors are below 2^31, so the product stays below 2^62 and cannot wrap before the limit
  // is tested.
  std::uint64_t bytes = static_cast<std::uint64_t>(rowbytes) * static_cast<std::uint64_t>(height);
  if (bytes > kMaxWorldBytes) return PF_Err_OUT_OF_MEMORY;
  // An empty world still gets one row of storage so that its data is never null.
  std::size_t alloc = static_cast<std::size_t>(bytes ? bytes : static_cast<std::uint64_t>(rowbytes));
  storage_ = TakeWorldStorage(alloc);
  if (!storage_) return PF_Err_OUT_OF_MEMORY;
  // Release hands this size back with the pointer, so it must be the size taken, which for an
  // empty world is one row and not 0.
  storage_bytes_ = alloc;
  FillWorldStorage(storage_, alloc, clear ? 0 : kPoison);
  def_.world_flags = PF_WorldFlag_WRITEABLE | (deep ? PF_WorldFlag_DEEP : 0);
  def_.data = storage_;
  def_.rowbytes = rowbytes;
  def_.width = width;
  def_.height = height;
  def_.extent_hint = PF_Rect{0, 0, width, height};
  def_.reserved0 = this;
  return PF_Err_NONE;
}

void World::Release() {
  GiveBackWorldStorage(storage_, storage_bytes_);
  storage_ = nullptr;
  storage_bytes_ = 0;
  // Also clears reserved0 and data, so Owner no longer matches records copied while the pixels
  // were there.
  std::memset(&def_, 0, sizeof def_);
}

namespace {
template <typename P>
void FillAll(World& w, const P& p) {
  for (A_long y = 0; y < w.Height(); ++y) {
    P* row = w.Row<P>(y);
    for (A_long x = 0; x < w.Width(); ++x) row[x] = p;
  }
}
}  // namespace

void World::Fill(const PF_Pixel& c) {
  if (Empty()) return;
  if (Deep())
    FillAll(*this, PF_Pixel16{Widen8To16(c.alpha), Widen8To16(c.red), Widen8To16(c.green), Widen8To16(c.blue)});
  else
    FillAll(*this, c);
}

World* World::Owner(const PF_EffectWorld* def) {
  if (!def || !def->reserved0) return nullptr;
  std::lock_guard<std::mutex> lock(Mutex());
  auto* w = static_cast<World*>(def->reserved0);
  // The pointer in a record may outlive its World, so it is looked up in the live set before it is
  // dereferenced. Comparing data then rejects a record copied before the World was given different
  // storage.
  if (!Live().count(w) || w->def_.data != def->data) return nullptr;
  return w;
}

std::unique_ptr<World> ConvertWorld(const World& src, bool deep) {
  auto out = std::make_unique<World>();
  if (out->Allocate(src.Width(), src.Height(), deep, true) != PF_Err_NONE) return nullptr;
  for (A_long y = 0; y < src.Height(); ++y) {
    for (A_long x = 0; x < src.Width(); ++x) {
      // At equal depth the bytes are copied unchanged, so 16-bit values above 32768 survive here,
      // while narrowing cuts them to 255.
      if (src.Deep() == deep) {
        std::memcpy(static_cast<char*>(out->Def().data) + static_cast<std::ptrdiff_t>(y) * out->RowBytes() +
                        static_cast<std::ptrdiff_t>(x) * out->PixelSize(),
                    static_cast<const char*>(src.Def().data) + static_cast<std::ptrdiff_t>(y) * src.RowBytes() +
                        static_cast<std::ptrdiff_t>(x) * src.PixelSize(),
                    src.PixelSize());
      } else if (deep) {
        const PF_Pixel& p = src.At<PF_Pixel>(x, y);
        // For example 128 widens to 4194432 / 255 = 16448, and Narrow16To8 brings that back to
        // 128.
        out->At<PF_Pixel16>(x, y) = {Widen8To16(p.alpha), Widen8To16(p.red), Widen8To16(p.green), Widen8To16(p.blue)};
      } else {
        const PF_Pixel16& p = src.At<PF_Pixel16>(x, y);
        out->At<PF_Pixel>(x, y) = {Narrow16To8(p.alpha), Narrow16To8(p.red), Narrow16To8(p.green), Narrow16To8(p.blue)};
      }
    }
  }
  return out;
}

std::unique_ptr<World> ScaleWorld(const World& src, A_long width, A_long height) {
  auto out = std::make_unique<World>();
  if (out->Allocate(width, height, src.Deep(), true) != PF_Err_NONE) return nullptr;
  // With no source pixel to sample, the result is transparent black at the requested size.
  if (src.Width() == 0 || src.Height() == 0) return out;
  std::size_t px = src.PixelSize();
  for (A_long y = 0; y < height; ++y) {
    // Rounds down, so sy stays below src.Height(): 4 rows scaled to 2 take rows 0 and 2, and 2
    // scaled to 4 take 0, 0, 1, 1. The product needs 64 bits for large sides.
    A_long sy = static_cast<A_long>((static_cast<std::int64_t>(y) * src.Height()) / (height ? height : 1));
    for (A_long x = 0; x < width; ++x) {
      A_long sx = static_cast<A_long>((static_cast<std::int64_t>(x) * src.Width()) / (width ? width : 1));
      std::memcpy(static_cast<char*>(out->Def().data) + static_cast<std::ptrdiff_t>(y) * out->RowBytes() +
                      static_cast<std::ptrdiff_t>(x) * px,
                  static_cast<const char*>(src.Def().data) + static_cast<std::ptrdiff_t>(sy) * src.RowBytes() +
                      static_cast<std::ptrdiff_t>(sx) * px,
                  px);
    }
  }
  return out;
}

}  // namespace host
