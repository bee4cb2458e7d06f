// The two passes of the separable blur. Each output pixel is the sum, in ascending tap order
// and in float, of weight × pixel over the taps that lie inside the source, plus 0.5,
// truncated. Both passes hand float rows to BlurRow, which keeps a block of sums in
// registers over every tap. The horizontal pass reads a row widened to float with zeros
// where the source has no pixels: every sum is 0 or above, and adding a product w × 0 = +0
// leaves it unchanged, so those taps count as not added, as the rule says. The vertical pass
// skips the taps outside the source rows, and widens each intermediate row to float once per
// strip of columns, into a ring of rows small enough to stay in the cache. Small mirrored
// kernels take shortcuts of the same bits: rows with unrolled taps (BlurShiftedRow), and
// the vertical rows whose taps all lie in the intermediate summed down the columns in one
// sweep (BlurColumns).
#include "textfx/common/render/blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "textfx/common/memory/bad_allocation.h"
#include "textfx/common/render/blur_rows.h"
#include "textfx/common/entry/errors.h"

namespace Qor {

namespace {

// 2r + 1 weights at most: sigma up to about 2.8 million pixels.
constexpr int64_t kMaxRadius = (int64_t{1} << 23) - 1;

constexpr size_t kCacheLine = 64;
struct AlignedDelete {
  void operator()(float* p) const { ::operator delete[](p, std::align_val_t{kCacheLine}); }
};
using LineAlignedFloats = std::unique_ptr<float[], AlignedDelete>;

// count floats, all 0, starting on a cache line.
LineAlignedFloats ZeroedLineAlignedFloats(int64_t count) {
  LineAlignedFloats floats(static_cast<float*>(
      ::operator new[](static_cast<size_t>(count) * sizeof(float), std::align_val_t{kCacheLine})));
  std::fill_n(floats.get(), count, 0.0f);
  return floats;
}

int64_t Width(const Cadra_Rect& r) { return std::max<int64_t>(0, int64_t{r.right} - r.left); }
int64_t Height(const Cadra_Rect& r) { return std::max<int64_t>(0, int64_t{r.bottom} - r.top); }

// Rows [first, last) of band b of n over [begin, end).
void BandRows(int64_t begin, int64_t end, A_long band, A_long bands, int64_t* first, int64_t* last) {
  int64_t span = std::max<int64_t>(0, end - begin);
  int64_t n = std::max<A_long>(1, bands);
  *first = begin + band * span / n;
  *last = begin + (band + 1) * span / n;
}

void CheckPlane(const void* base, A_long rowbytes, const Cadra_Rect& rect, const char* what) {
  if (Width(rect) == 0 || Height(rect) == 0) return;
  if (base == nullptr || std::abs(int64_t{rowbytes}) < Width(rect)) {
    throw Exception("Cadra_Blur", std::string("the ") + what + " plane cannot hold its rectangle");
  }
}

}  // namespace

class Cadra_Blur::XThread : public Cadra_Thread {
 public:
  explicit XThread(Cadra_Blur* blur) : blur_(blur) {}
  void run(A_long band, A_long bands) override { blur_->HorizontalBand(band, bands); }

 private:
  Cadra_Blur* blur_;
};

class Cadra_Blur::YThread : public Cadra_Thread {
 public:
  explicit YThread(Cadra_Blur* blur) : blur_(blur) {}
  void run(A_long band, A_long bands) override { blur_->VerticalBand(band, bands); }

 private:
  Cadra_Blur* blur_;
};

std::vector<float> Cadra_Blur::Kernel(const Cadra_AE_Environ& environ, float sigma) {
  if (!(sigma > 0.0f)) return {1.0f};
  double reach = environ.Ceil(static_cast<double>(3.0f * sigma));
  if (!(reach <= static_cast<double>(kMaxRadius))) ThrowBadAllocation();
  const int64_t r = static_cast<int64_t>(reach);
  // In double: for the smallest sigmas 1 / (2 sigma^2) would overflow a float.
  const double q = 2.0 * double{sigma} * double{sigma};
  const double divisor = q > 0.0 ? 1.0 / q : 1.0;
  std::vector<float> w(static_cast<size_t>(2 * r + 1));
  double sum = 0.0;
  for (int64_t i = 0; i <= 2 * r; ++i) {
    const double d = static_cast<double>(i - r);
    w[static_cast<size_t>(i)] = static_cast<float>(environ.Exp(-(d * d) * divisor));
    sum += w[static_cast<size_t>(i)];
  }
  for (float& weight : w) weight = static_cast<float>(weight / sum);
  return w;
}

Cadra_Blur::Cadra_Blur(const Cadra_AE_Environ& environ, const Cadra_Int* source, Cadra_Int* destination,
                       Cadra_Int* intermediate, A_long source_rowbytes, A_long destination_rowbytes,
                       const Cadra_Rect& source_rect, const Cadra_Rect& destination_rect, float sigma_x,
                       A_long intermediate_rowbytes, float sigma_y)
    : environ_(environ),
      source_(source),
      destination_(destination),
      intermediate_(intermediate),
      source_rowbytes_(source_rowbytes),
      destination_rowbytes_(destination_rowbytes),
      intermediate_rowbytes_(intermediate_rowbytes != 0 ? intermediate_rowbytes : destination_rowbytes),
      source_rect_(source_rect),
      destination_rect_(destination_rect) {
  CheckPlane(source_, source_rowbytes_, source_rect_, "source");
  CheckPlane(destination_, destination_rowbytes_, destination_rect_, "destination");
  CheckPlane(intermediate_, intermediate_rowbytes_, destination_rect_, "intermediate");
  kx_ = Kernel(environ_, sigma_x);
  rx_ = static_cast<A_long>(kx_.size() / 2);
  if (sigma_y >= 0.0f) {
    ky_ = Kernel(environ_, sigma_y);
    ry_ = static_cast<A_long>(ky_.size() / 2);
  } else {
    ry_ = -1;
  }
}

void Cadra_Blur::Run() {
  {
    XThread horizontal(this);
    horizontal.start(environ_);
  }
  YThread vertical(this);
  vertical.start(environ_);
}

void Cadra_Blur::HorizontalBand(A_long band, A_long bands) {
  const Cadra_Rect& s = source_rect_;
  const Cadra_Rect& d = destination_rect_;
  const int64_t width = Width(d);
  if (width == 0) return;
  int64_t first = 0, last = 0;
  BandRows(std::max(d.top, s.top), std::min(d.bottom, s.bottom), band, bands, &first, &last);
  if (first >= last) return;
  const int64_t r = rx_;
  const int64_t taps = 2 * r + 1;
  const int64_t padded = PaddedBlurCount(width);
  // wide[i] is column d.left - r + i; the columns the source has are filled per row, the
  // others stay 0. The row starts on a cache line and its copy half a line past one, so that
  // each shifted load of a tap can be taken from the one of the two where it lies within a
  // line.
  constexpr int64_t kLineFloats = static_cast<int64_t>(kCacheLine / sizeof(float));
  const int64_t span = (padded + 2 * r + kLineFloats - 1) / kLineFloats * kLineFloats;
  const int64_t floats = 2 * span + kLineFloats;
  const LineAlignedFloats rows = ZeroedLineAlignedFloats(floats);
  float* const wide = rows.get();
  float* const copy = wide + span + kLineFloats / 2;
  // For the general kernel: tap k of the even vectors of a block of sums starts at offset k,
  // of the odd ones at k + 8 (eight-float vectors, blocks starting on a line).
  std::vector<const float*> taps_at(static_cast<size_t>(taps)), odd_taps_at(static_cast<size_t>(taps));
  for (int64_t k = 0; k < taps; ++k) {
    taps_at[static_cast<size_t>(k)] = RowOrCopyAt(wide, copy, k) + k;
    odd_taps_at[static_cast<size_t>(k)] = RowOrCopyAt(wide, copy, k + 8) + k;
  }
  const int64_t c0 = std::max<int64_t>(s.left, int64_t{d.left} - r);
  const int64_t c1 = std::min<int64_t>(s.right, int64_t{d.right} + r);
  for (int64_t y = first; y < last; ++y) {
    const Cadra_Int* row = source_ + (y - s.top) * source_rowbytes_;
    const int64_t at = c0 - (d.left - r);
    if (c1 > c0) WidenBytes(row + (c0 - s.left), c1 - c0, wide + at, copy + at);
    Cadra_Int* out = intermediate_ + (y - d.top) * intermediate_rowbytes_;
    if (!BlurShiftedRow(wide, kx_.data(), taps, width, out, copy)) {
      BlurRow(taps_at.data(), kx_.data(), taps, width, out, odd_taps_at.data());
    }
  }
}

void Cadra_Blur::VerticalBand(A_long band, A_long bands) {
  const Cadra_Rect& s = source_rect_;
  const Cadra_Rect& d = destination_rect_;
  const int64_t width = Width(d);
  if (width == 0) return;
  const std::vector<float>& w = KernelY();
  const int64_t r = RadiusY();
  // The intermediate rows the horizontal pass wrote: the source's rows inside the destination.
  const int64_t y0 = std::max(d.top, s.top);
  const int64_t y1 = std::min(d.bottom, s.bottom);
  int64_t first = 0, last = 0;
  BandRows(d.top, d.bottom, band, bands, &first, &last);
  if (first >= last) return;
  // Rows whose every tap lies in the intermediate go down the columns in one sweep where the
  // kernel allows; the others, and every row for other kernels, through the ring below.
  const int64_t inner_first = std::max<int64_t>(first, y0 + r);
  const int64_t inner_last = std::min<int64_t>(last, y1 - r);
  if (inner_first < inner_last &&
      BlurColumns(intermediate_ + (inner_first - r - d.top) * intermediate_rowbytes_, intermediate_rowbytes_,
                  w.data(), 2 * r + 1, inner_last - inner_first, width,
                  destination_ + (inner_first - d.top) * destination_rowbytes_, destination_rowbytes_)) {
    VerticalRows(first, inner_first);
    VerticalRows(inner_last, last);
  } else {
    VerticalRows(first, last);
  }
}

void Cadra_Blur::VerticalRows(int64_t first, int64_t last) {
  if (first >= last) return;
  const Cadra_Rect& s = source_rect_;
  const Cadra_Rect& d = destination_rect_;
  const int64_t width = Width(d);
  const std::vector<float>& w = KernelY();
  const int64_t r = RadiusY();
  const int64_t y0 = std::max(d.top, s.top);
  const int64_t y1 = std::min(d.bottom, s.bottom);
  // A ring of the last `ring` widened rows of one strip of columns, small enough for the
  // first-level cache where the kernel allows.
  const int64_t ring = std::min<int64_t>(2 * r + 1, std::max<int64_t>(1, y1 - y0));
  constexpr int64_t kRingFloats = 6 * 1024;
  const int64_t strip = std::min(PaddedBlurCount(width),
                                 std::max(kBlurRowPadding, kRingFloats / ring / kBlurRowPadding * kBlurRowPadding));
  // Aligned to a cache line, so that no load of a row crosses one.
  const LineAlignedFloats ring_rows = ZeroedLineAlignedFloats(ring * strip);
  // Row i of [y0, y1) lives in ring slot (i - y0) mod ring; the slot table runs through the
  // ring twice, so that the taps of any output row, at most `ring` consecutive rows, are one
  // run of the table from the slot of its first row on.
  float* const rows = ring_rows.get();
  std::vector<const float*> slots(static_cast<size_t>(2 * ring));
  for (int64_t i = 0; i < 2 * ring; ++i) slots[static_cast<size_t>(i)] = rows + (i % ring) * strip;
  for (int64_t x0 = 0; x0 < width; x0 += strip) {
    const int64_t columns = std::min(strip, width - x0);
    int64_t widened = y0;  // rows [y0, widened) of this strip have been widened
    for (int64_t y = first; y < last; ++y) {
      // Taps k whose row y - r + k lies in [y0, y1).
      const int64_t k0 = std::max<int64_t>(0, y0 - y + r);
      const int64_t k1 = std::min<int64_t>(2 * r, y1 - 1 - y + r);
      const int64_t need_to = y - r + k1 + 1;
      if (widened < y - r + k0) widened = y - r + k0;
      if (widened < need_to) {
        int64_t slot = (widened - y0) % ring;
        for (; widened < need_to; ++widened) {
          const Cadra_Int* from = intermediate_ + (widened - d.top) * intermediate_rowbytes_ + x0;
          WidenBytes(from, columns, rows + slot * strip);
          if (++slot == ring) slot = 0;
        }
      }
      // The strip of the row widened two rows from now is fetched while this row is summed:
      // the rows of a band's edges, and on other threads their own, come from other caches.
      if (widened + 1 < y1) {
        const Cadra_Int* ahead = intermediate_ + (widened + 1 - d.top) * intermediate_rowbytes_ + x0;
        for (int64_t c = 0; c < columns; c += static_cast<int64_t>(kCacheLine)) __builtin_prefetch(ahead + c);
        __builtin_prefetch(ahead + columns - 1);
      }
      const int64_t count = k1 >= k0 ? k1 - k0 + 1 : 0;
      const float* const* taps_at = count > 0 ? slots.data() + (y - r + k0 - y0) % ring : slots.data();
      BlurRow(taps_at, w.data() + (count > 0 ? k0 : 0), count, columns,
              destination_ + (y - d.top) * destination_rowbytes_ + x0);
    }
  }
}

}  // namespace Qor
