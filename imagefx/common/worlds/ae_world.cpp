#include "imagefx/common/worlds/ae_world.h"

#include <algorithm>

#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/worlds/blit_worlds.h"
#include "imagefx/common/raster/draw_line.h"
#include "imagefx/common/pixels/pixel_traits.h"

namespace {

// The 16-bit fill's per-pixel function: may run on several host threads at once; it reads
// only the fixed request and writes only its own pixel.
struct Fill16Request {
  PF_Pixel16 colour;
  A_long left, top, right, bottom;  // inclusive
};

PF_Err Fill16Pixel(void* refcon, A_long x, A_long y, PF_Pixel16* in, PF_Pixel16* out) {
  const auto* r = static_cast<const Fill16Request*>(refcon);
  if (x >= r->left && x <= r->right && y >= r->top && y <= r->bottom)
    *out = r->colour;
  else if (out != in)
    *out = *in;
  return PF_Err_NONE;
}

}  // namespace

AEWorld::AEWorld(PF_InData* in_data) noexcept : in_data_(in_data) {}

AEWorld::AEWorld(PF_InData* in_data, A_long width, A_long height, bool deep) : in_data_(in_data) {
  Create(width, height, deep);
}

AEWorld::AEWorld(PF_InData* in_data, PF_EffectWorld* world, bool own) : in_data_(in_data) { Attach(world, own); }

AEWorld::~AEWorld() { Release(true); }

void AEWorld::Release(bool quiet) {
  PF_Err err = PF_Err_NONE;
  if (owns_ && world_ != nullptr && in_data_ != nullptr && in_data_->utils != nullptr &&
      in_data_->utils->dispose_world != nullptr) {
    err = in_data_->utils->dispose_world(in_data_->effect_ref, world_);
  }
  if (checked_out_ && in_data_ != nullptr && in_data_->inter.checkin_param != nullptr) {
    err = in_data_->inter.checkin_param(in_data_->effect_ref, &param_);
  }
  world_ = nullptr;
  owns_ = false;
  checked_out_ = false;
  param_ = PF_ParamDef{};
  if (err != PF_Err_NONE && !quiet) throw AEException(err, "Could not dispose AEWorld");
}

void AEWorld::Create(A_long width, A_long height, bool deep) {
  Release(false);
  if (width < 1) throw AEException(kAEErr_Framework, "AEWorld: width for new world is 0!!! :(");
  if (height < 1) throw AEException(kAEErr_Framework, "AEWorld: height for new world is 0!!! :(");
  if (in_data_ == nullptr || in_data_->utils == nullptr || in_data_->utils->new_world == nullptr)
    throw AEException(kAEErr_Framework, "AEWorld not initialized");
  own_world_ = PF_EffectWorld{};
  PF_Err err = in_data_->utils->new_world(in_data_->effect_ref, width, height,
                                          deep ? PF_NewWorldFlag_DEEP_PIXELS : PF_NewWorldFlag_NONE, &own_world_);
  if (err != PF_Err_NONE) throw AEException(err, "Could not Allocate AEWorld");
  world_ = &own_world_;
  owns_ = true;
}

void AEWorld::Attach(PF_EffectWorld* world, bool own) {
  Release(false);
  if (own && world != nullptr && (world->world_flags & PF_WorldFlag_WRITEABLE) == 0)
    throw AEException(kAEErr_Framework, "AEWorld: Can not own a read-only world");
  owns_ = own && world != nullptr;
  world_ = world;
}

void AEWorld::CheckoutLayer(PF_ParamDef*[] /*params*/, A_long index) {
  Release(false);
  if (in_data_ == nullptr || in_data_->inter.checkout_param == nullptr)
    throw AEException(kAEErr_Framework, "AEWorld not initialized");
  param_ = PF_ParamDef{};
  PF_Err err = in_data_->inter.checkout_param(in_data_->effect_ref, index, in_data_->current_time,
                                              in_data_->time_step, in_data_->time_scale, &param_);
  if (err != PF_Err_NONE) {
    param_ = PF_ParamDef{};
    throw AEException(err, "AEWorld: Could not check out layer");
  }
  owns_ = false;
  checked_out_ = true;
  world_ = &param_.u.ld;
  if (world_->data == nullptr) Release(false);
}

void AEWorld::CreateCopyOf(const PF_EffectWorld* other) {
  Release(false);
  if (other == nullptr) throw AEException(kAEErr_Framework, "AEWorld not initialized");
  Create(other->width, other->height, PF_WorldIsDeep(other));
  CheckInitialized();
  BlitWorlds(other, world_, nullptr, 0, 0);
}

void AEWorld::CheckInitialized() const {
  if (world_ == nullptr || in_data_ == nullptr) throw AEException(kAEErr_Framework, "AEWorld not initialized");
}

A_long AEWorld::Width() const {
  CheckInitialized();
  return world_->width;
}

A_long AEWorld::Height() const {
  CheckInitialized();
  return world_->height;
}

bool AEWorld::IsDeep() const {
  CheckInitialized();
  return PF_WorldIsDeep(world_);
}

void AEWorld::Fill(const AEColor& colour, const PF_Rect* rect) {
  CheckInitialized();
  PF_Err err = PF_Err_NONE;
  if (PF_WorldIsDeep(world_)) {
    Fill16Request request{colour.Get16(), 0, 0, world_->width, world_->height};
    if (rect != nullptr) {
      request.left = rect->left;
      request.top = rect->top;
      request.right = rect->right;
      request.bottom = rect->bottom;
    }
    PF_UtilCallbacks* utils = in_data_->utils;
    if (utils != nullptr && utils->iterate16 != nullptr) {
      err = utils->iterate16(in_data_, 0, request.bottom, world_, nullptr, &request, Fill16Pixel, world_);
    } else {
      // A host without 16-bit iteration: the same pixels, on this thread.
      for (A_long y = 0; y < world_->height; ++y) {
        PF_Pixel16* row = WorldRow<PF_Pixel16>(world_, y);
        for (A_long x = 0; x < world_->width; ++x) Fill16Pixel(&request, x, y, row + x, row + x);
      }
    }
  } else {
    PF_Pixel c = colour.Get8();
    if (in_data_->utils == nullptr || in_data_->utils->fill == nullptr)
      throw AEException(kAEErr_Framework, "FillWorld: Fill error");
    err = in_data_->utils->fill(in_data_->effect_ref, &c, rect, world_);
  }
  if (err != PF_Err_NONE) throw AEException(err, "FillWorld: Fill error");
}

void AEWorld::BlitFrom(const AEWorld& other, A_long x, A_long y) {
  CheckInitialized();
  other.CheckInitialized();
  BlitWorlds(other.world_, world_, nullptr, x, y);
}

void AEWorld::BlitFrom(const PF_EffectWorld* other, A_long x, A_long y) {
  CheckInitialized();
  BlitWorlds(other, world_, nullptr, x, y);
}

void AEWorld::CompositeFrom(const PF_EffectWorld* source, const PF_Rect* rect, A_long x, A_long y) {
  CheckInitialized();
  CompositeWorlds(source, world_, rect, x, y);
}

void AEWorld::DrawLine(A_long x0, A_long y0, A_long x1, A_long y1, const AEColor& colour) {
  CheckInitialized();
  if (PF_WorldIsDeep(world_))
    DrawLine16(x0, y0, x1, y1, world_, colour.Get16());
  else
    DrawLine8(x0, y0, x1, y1, world_, colour.Get8());
}
