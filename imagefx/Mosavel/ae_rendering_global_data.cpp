/*
 * Blends two pixels across a seam, using the host's own transfer modes where a plain mix is not
 * enough. The host composites worlds rather than single pixels, so each depth has a pair of 1 × 1
 * worlds, made on first use and kept for later calls. SeamBlend picks the depth, SeamBlendIn
 * decides how the amount maps to a result, and TransferPair runs the host call. ReleaseWorlds
 * gives the worlds back and can be followed by further blends, which make them anew.
 */
#include "imagefx/Mosavel/ae_rendering_global_data.h"

#include "imagefx/common/pixels/pixel_blend.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/pixels/pixel_traits.h"

AERenderingGlobalData::~AERenderingGlobalData() {
  // An exception leaving a destructor would end the program, so disposal errors are dropped here;
  // a direct call to ReleaseWorlds reports them.
  try {
    ReleaseWorlds();
  } catch (...) {
  }
}

void AERenderingGlobalData::ReleaseWorlds() {
  struct Entry {
    PixelWorld* w;
    const char* message;
  };
  const Entry entries[] = {{&world8_1_, "AERenderingGlobalData: problem disposing world8_1"},
                           {&world8_2_, "AERenderingGlobalData: problem disposing world8_2"},
                           {&world16_1_, "AERenderingGlobalData: problem disposing world16_1"},
                           {&world16_2_, "AERenderingGlobalData: problem disposing world16_2"}};
  PF_Err first = PF_Err_NONE;
  const char* first_message = nullptr;
  for (const Entry& e : entries) {
    if (!e.w->created) continue;
    // Cleared before the host is called, so a world whose disposal fails is not disposed of a
    // second time by a later call or the destructor.
    e.w->created = false;
    PF_Err err = PF_Err_BAD_CALLBACK_PARAM;
    if (in_data_ != nullptr && in_data_->utils != nullptr && in_data_->utils->dispose_world != nullptr)
      err = in_data_->utils->dispose_world(in_data_->effect_ref, &e.w->world);
    // Only the first failure is remembered, and it is thrown after the loop so that the other
    // worlds are still released.
    if (err != PF_Err_NONE && first_message == nullptr) {
      first = err;
      first_message = e.message;
    }
  }
  if (first_message != nullptr) throw AEException(first, first_message);
}

int AERenderingGlobalData::WorldsMade() const noexcept {
  // Each flag adds 0 or 1, giving 0 to 4.
  return world8_1_.created + world8_2_.created + world16_1_.created + world16_2_.created;
}

void AERenderingGlobalData::Make(PixelWorld& w, bool deep, const char* failure) {
  // Makes repeated calls cheap: a world is allocated once and reused until it is released.
  if (w.created) return;
  PF_Err err = PF_Err_BAD_CALLBACK_PARAM;
  // Zeroed so that the data test below sees null if the host fills nothing in.
  w.world = PF_EffectWorld{};
  if (in_data_ != nullptr && in_data_->utils != nullptr && in_data_->utils->new_world != nullptr)
    err = in_data_->utils->new_world(in_data_->effect_ref, 1, 1,
                                     deep ? PF_NewWorldFlag_DEEP_PIXELS : PF_NewWorldFlag_NONE, &w.world);
  if (err != PF_Err_NONE || w.world.data == nullptr) {
    // A world the host made without pixels is given back at once.
    if (err == PF_Err_NONE && in_data_->utils->dispose_world != nullptr)
      in_data_->utils->dispose_world(in_data_->effect_ref, &w.world);
    // A host error is passed on as it is; success without pixels becomes kAEErr_Framework.
    throw AEException(err != PF_Err_NONE ? err : kAEErr_Framework, failure);
  }
  // Set last, so ReleaseWorlds never disposes of a world that failed to be made.
  w.created = true;
}

template <typename P>
P AERenderingGlobalData::TransferPair(const P& a_pixel, const P& b_pixel, PF_TransferMode mode) {
  // A is the source world and B the destination. The host writes its result over B, so both pixels
  // have to be stored again on every call.
  constexpr bool kDeep = PixelTraits<P>::kDeep;
  PixelWorld& one = kDeep ? world16_1_ : world8_1_;
  PixelWorld& two = kDeep ? world16_2_ : world8_2_;
  Make(one, kDeep,
       kDeep ? "AERenderingGlobalData: problem creating pixel world16_1"
             : "AERenderingGlobalData: problem creating pixel world8_1");
  Make(two, kDeep,
       kDeep ? "AERenderingGlobalData: problem creating pixel world16_2"
             : "AERenderingGlobalData: problem creating pixel world8_2");
  *WorldRow<P>(&one.world, 0) = a_pixel;
  *WorldRow<P>(&two.world, 0) = b_pixel;
  PF_CompositeMode comp{};
  comp.xfer = mode;
  comp.rand_seed = 0;
  // Full opacity for both depths: the amount plays no part here and is applied later by
  // SeamBlendIn.
  comp.opacity = 255;
  comp.opacity_16 = 32768;
  const PF_Rect rect{0, 0, 1, 1};
  // Make throws when the host's function table is absent, so only the transfer function itself is
  // tested.
  PF_Err err = in_data_->utils->transfer_rect == nullptr
                   ? PF_Err_BAD_CALLBACK_PARAM
                   : in_data_->utils->transfer_rect(in_data_->effect_ref, PF_Quality_HI, PF_MF_Alpha_STRAIGHT,
                                                    PF_Field_FRAME, &rect, &one.world, &comp, nullptr, 0, 0,
                                                    &two.world);
  if (err != PF_Err_NONE) throw AEException(err, "AERenderingGlobalData: problem transferring pixel");
  return *WorldRow<P>(&two.world, 0);
}

namespace {

// Both depths: A at amount 0, B at full scale, "Normal" the plain blend, dissolve one of
// the two, any other mode A → T over the first half of the amount and T → B over the second.
template <typename P>
P SeamBlendIn(AERenderingGlobalData& data, const P& a_pixel, const P& b_pixel, std::int32_t amount,
              PF_TransferMode mode, P (*transfer)(AERenderingGlobalData&, const P&, const P&, PF_TransferMode)) {
  constexpr std::int32_t kMax = PixelTraits<P>::kMax;
  constexpr std::int32_t kHalf = PixelTraits<P>::kDeep ? 16384 : 127;
  // Both ends return the input pixel exactly, without a host call or a random number.
  if (amount <= 0) return a_pixel;
  if (amount >= kMax) return b_pixel;
  if (mode == PF_Xfer_NONE) return BlendPixel(a_pixel, b_pixel, amount);
  if (mode == PF_Xfer_DISSOLVE) {
    // B is chosen when the scaled random number falls below the amount, so a larger amount favours
    // B. Each call here advances the random sequence, which makes results depend on the order of
    // pixels.
    const auto r = static_cast<std::int32_t>(data.NextRandom() * kMax + 0.5);
    return r < amount ? b_pixel : a_pixel;
  }
  const P t = transfer(data, a_pixel, b_pixel, mode);
  if constexpr (PixelTraits<P>::kDeep) {
    // Doubling stretches each half of the amount to the full blend range: 8192 mixes A and T at
    // 16384, and at 16384 the first half ends on T.
    return amount > kHalf ? BlendPixel(t, b_pixel, 2 * amount - kMax) : BlendPixel(a_pixel, t, 2 * amount);
  } else {
    // In 8 bits an amount of 100 mixes A and T at 200, and 200 mixes T and B at (200 − 127) · 2 =
    // 146.
    return amount > kHalf ? BlendPixel(t, b_pixel, (amount - kHalf) * 2) : BlendPixel(a_pixel, t, 2 * amount);
  }
}

}  // namespace

PF_Pixel AERenderingGlobalData::SeamBlend(const PF_Pixel& a_pixel, const PF_Pixel& b_pixel, std::int32_t amount,
                                          PF_TransferMode mode) {
  // The pixel type is named explicitly because it cannot be deduced from a lambda; the lambda
  // captures nothing, so it converts to the function pointer.
  return SeamBlendIn<PF_Pixel>(*this, a_pixel, b_pixel, amount, mode,
                               [](AERenderingGlobalData& d, const PF_Pixel& a, const PF_Pixel& b, PF_TransferMode m) {
                                 return d.TransferPair(a, b, m);
                               });
}

// The 16-bit path has its own pair of worlds, so an object used at both depths can hold all four.
PF_Pixel16 AERenderingGlobalData::SeamBlend(const PF_Pixel16& a_pixel, const PF_Pixel16& b_pixel, std::int32_t amount,
                                            PF_TransferMode mode) {
  return SeamBlendIn<PF_Pixel16>(
      *this, a_pixel, b_pixel, amount, mode,
      [](AERenderingGlobalData& d, const PF_Pixel16& a, const PF_Pixel16& b, PF_TransferMode m) {
        return d.TransferPair(a, b, m);
      });
}
