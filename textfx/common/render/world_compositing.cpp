#include "textfx/common/render/world_compositing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "fxbase/exact_division.h"
#include "textfx/common/entry/input_copy.h"
#include "textfx/common/render/pixel_traits.h"

namespace Qor {
namespace {

// rect clipped to the world's pixels.
PF_Rect ClipTo(const PF_Rect& rect, const PF_EffectWorld& world) {
  PF_Rect r;
  r.left = std::clamp<A_long>(rect.left, 0, std::max<A_long>(0, world.width));
  r.top = std::clamp<A_long>(rect.top, 0, std::max<A_long>(0, world.height));
  r.right = std::clamp<A_long>(rect.right, r.left, std::max<A_long>(r.left, world.width));
  r.bottom = std::clamp<A_long>(rect.bottom, r.top, std::max<A_long>(r.top, world.height));
  return r;
}

template <class Pixel>
Pixel* RowOf(const PF_EffectWorld& world, A_long y) {
  return reinterpret_cast<Pixel*>(static_cast<char*>(world.data) + int64_t{y} * world.rowbytes);
}

template <class Pixel>
void Unpremultiply(Pixel& p) {
  using Channel = typename PixelTraits<Pixel>::Channel;
  constexpr int64_t M = PixelTraits<Pixel>::kMax;
  // Alpha 0 divides by M, as does alpha M: c × M / M is c.
  if (p.alpha == 0 || p.alpha == M) {
    if constexpr (sizeof(Channel) > 1) {
      p.red = static_cast<Channel>(std::min<int64_t>(M, p.red));
      p.green = static_cast<Channel>(std::min<int64_t>(M, p.green));
      p.blue = static_cast<Channel>(std::min<int64_t>(M, p.blue));
    }
    return;
  }
  const fxbase::ExactDivider by_alpha(p.alpha);
  auto straight = [&](Channel c) { return static_cast<Channel>(std::min<int64_t>(M, by_alpha.Divide(int64_t{c} * M))); };
  p.red = straight(p.red);
  p.green = straight(p.green);
  p.blue = straight(p.blue);
}

template <class Pixel>
bool IsClear(const Pixel& p) {
  return p.alpha == 0 && p.red == 0 && p.green == 0 && p.blue == 0;
}

// Over clear text, s itself: when its alpha is 0, or when no channel is above M.
template <class Pixel>
bool Unclamped(const Pixel& s) {
  constexpr int64_t M = PixelTraits<Pixel>::kMax;
  if constexpr (sizeof(typename PixelTraits<Pixel>::Channel) == 1) {
    return true;
  } else {
    return s.alpha == 0 || (s.alpha <= M && s.red <= M && s.green <= M && s.blue <= M);
  }
}

// p[0..3] all zero.
template <class Pixel>
bool AllClear4(const Pixel* p) {
  using Word = std::conditional_t<sizeof(Pixel) == 8, uint64_t, uint32_t>;
  static_assert(sizeof(Word) == sizeof(Pixel));
  Word w[4];
  std::memcpy(w, p, sizeof w);
  return (w[0] | w[1] | w[2] | w[3]) == 0;
}

// Un-premultiplying leaves p as it is: alpha 0 or M, and no colour channel above M.
template <class Pixel>
bool StaysStraight(const Pixel& p) {
  constexpr int64_t M = PixelTraits<Pixel>::kMax;
  if (p.alpha != 0 && p.alpha != M) return false;
  if constexpr (sizeof(typename PixelTraits<Pixel>::Channel) == 1) {
    return true;
  } else {
    return p.red <= M && p.green <= M && p.blue <= M;
  }
}

// t (premultiplied text) over s (straight input), straight result.
template <class Pixel>
Pixel Over(const Pixel& t, const Pixel& s) {
  using Channel = typename PixelTraits<Pixel>::Channel;
  constexpr int64_t M = PixelTraits<Pixel>::kMax;
  auto held = [](int64_t v) { return static_cast<Channel>(v < M ? v : M); };
  // No text: l = s.alpha, and (0 × M + l × s.C) / l is s.C.
  if (IsClear(t)) {
    if (s.alpha == 0) return s;
    return Pixel{held(s.alpha), held(s.red), held(s.green), held(s.blue)};
  }
  // Opaque text: l = 0, alpha M, and t.C × M / M is t.C.
  if (t.alpha == M) return Pixel{static_cast<Channel>(M), held(t.red), held(t.green), held(t.blue)};
  const int64_t l = int64_t{s.alpha} - int64_t{s.alpha} * t.alpha / M;
  const int64_t alpha = l + t.alpha;
  if (alpha == 0) return s;  // neither holds anything: the input as it was
  if (l < 0 || alpha < 0) {
    // Alpha above M in a deep world: the plain integer division, as the rule has it.
    auto channel = [&](Channel tc, Channel sc) { return held((int64_t{tc} * M + l * sc) / alpha); };
    return Pixel{held(alpha), channel(t.red, s.red), channel(t.green, s.green), channel(t.blue, s.blue)};
  }
  const fxbase::ExactDivider by_alpha(alpha);
  auto channel = [&](Channel tc, Channel sc) { return held(by_alpha.Divide(int64_t{tc} * M + l * sc)); };
  return Pixel{held(alpha), channel(t.red, s.red), channel(t.green, s.green), channel(t.blue, s.blue)};
}

template <class Pixel>
void Composite(PF_InData* in_data, PF_EffectWorld* input, PF_EffectWorld& output, bool over_input,
               const PF_Rect* drawn) {
  PF_Rect area = ClipTo(output.extent_hint, output);
  if (!over_input && drawn != nullptr) {
    // Transparent black outside drawn stays as it is.
    area.left = std::clamp(drawn->left, area.left, area.right);
    area.right = std::clamp(drawn->right, area.left, area.right);
    area.top = std::clamp(drawn->top, area.top, area.bottom);
    area.bottom = std::clamp(drawn->bottom, area.top, area.bottom);
  }
  PF_Rect from{0, 0, 0, 0};
  const bool with_input = over_input && input != nullptr && input->data != nullptr &&
                          PF_WorldIsDeep(input) == PF_WorldIsDeep(&output);
  if (with_input) {
    const PF_Rect hint = in_data != nullptr ? in_data->extent_hint : PF_Rect{0, 0, input->width, input->height};
    from = ClipTo(hint, *input);
  }
  const Pixel transparent{0, 0, 0, 0};
  for (A_long y = area.top; y < area.bottom; ++y) {
    Pixel* out = RowOf<Pixel>(output, y);
    if (!over_input) {
      // Clear and opaque pixels keep their colour: left as they are, not even written. Runs
      // of four clear pixels are passed over with one test.
      A_long x = area.left;
      for (; x + 4 <= area.right; x += 4) {
        if (AllClear4(out + x)) continue;
        for (A_long k = x; k < x + 4; ++k)
          if (!StaysStraight(out[k])) Unpremultiply(out[k]);
      }
      for (; x < area.right; ++x)
        if (!StaysStraight(out[x])) Unpremultiply(out[x]);
      continue;
    }
    const bool row_in = with_input && y >= from.top && y < from.bottom;
    const Pixel* in = row_in ? RowOf<Pixel>(*input, y) : nullptr;
    // The columns with an input pixel: [in_left, in_right).
    const A_long in_left = row_in ? std::clamp(from.left, area.left, area.right) : area.right;
    const A_long in_right = row_in ? std::clamp(from.right, in_left, area.right) : area.right;
    for (A_long x = area.left; x < in_left; ++x) out[x] = Over(out[x], transparent);
    for (A_long x = in_left; x < in_right; ++x) {
      // Most pixels hold no text: over them the input comes through as it is.
      if (IsClear(out[x]) && Unclamped(in[x])) out[x] = in[x];
      else out[x] = Over(out[x], in[x]);
    }
    for (A_long x = in_right; x < area.right; ++x) out[x] = Over(out[x], transparent);
  }
}

template <class Pixel>
void Clear(PF_EffectWorld& world, const PF_Rect& rect) {
  const PF_Rect r = ClipTo(rect, world);
  for (A_long y = r.top; y < r.bottom; ++y)
    std::memset(RowOf<Pixel>(world, y) + r.left, 0, static_cast<size_t>(r.right - r.left) * sizeof(Pixel));
}

}  // namespace

PF_Err CopyInputOrClearOutput(PF_InData* in_data, PF_EffectWorld* input, PF_EffectWorld* output, bool flag_a,
                              bool flag_b) {
  if (output == nullptr || output->data == nullptr || in_data == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  if (flag_a && flag_b) return CopyInputToOutput(in_data, input, output);
  if (in_data->utils != nullptr && in_data->utils->fill != nullptr)
    return in_data->utils->fill(in_data->effect_ref, nullptr, &output->extent_hint, output);
  if (PF_WorldIsDeep(output)) Clear<PF_Pixel16>(*output, output->extent_hint);
  else Clear<PF_Pixel>(*output, output->extent_hint);
  return PF_Err_NONE;
}

void CompositeWorldOver(PF_InData* in_data, PF_EffectWorld* input, PF_EffectWorld* output, bool skip,
                        bool over_input, const PF_Rect* drawn) {
  if (skip || output == nullptr || output->data == nullptr) return;
  if (PF_WorldIsDeep(output)) Composite<PF_Pixel16>(in_data, input, *output, over_input, drawn);
  else Composite<PF_Pixel>(in_data, input, *output, over_input, drawn);
}

}  // namespace Qor
