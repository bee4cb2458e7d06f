// AEWorld: the framework's handle on one host pixel world of 8 or 16 bits a channel: one it
// created and disposes, one handed in by the host (owned or not), or the layer of a layer
// parameter checked out at the current time. Every attach releases the previous world
// first; destruction releases quietly and never throws.
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/common/pixels/ae_color.h"

class AEWorld {
 public:
  explicit AEWorld(PF_InData* in_data) noexcept;
  AEWorld(PF_InData* in_data, A_long width, A_long height, bool deep);
  AEWorld(PF_InData* in_data, PF_EffectWorld* world, bool own);
  AEWorld(const AEWorld&) = delete;
  AEWorld& operator=(const AEWorld&) = delete;
  virtual ~AEWorld();

  // Gives the world back (dispose when owned, check in when checked out). A failure throws
  // AEException (result, "Could not dispose AEWorld") unless quiet.
  void Release(bool quiet = false);
  // A new world owned by this object; contents undefined.
  void Create(A_long width, A_long height, bool deep);
  // Uses a host world; owning it needs PF_WorldFlag_WRITEABLE.
  void Attach(PF_EffectWorld* world, bool own);
  // Checks out layer parameter index at the current time; a parameter without a layer
  // leaves this object empty (callers test Empty() and fall back).
  void CheckoutLayer(PF_ParamDef* params[], A_long index);
  // A new owned world of the other's size and depth holding a copy of its pixels.
  void CreateCopyOf(const PF_EffectWorld* other);
  // Throws AEException (1, "AEWorld not initialized") without a world or in_data.
  void CheckInitialized() const;

  PF_EffectWorld* World() const noexcept { return world_; }
  bool Empty() const noexcept { return world_ == nullptr; }
  A_long Width() const;
  A_long Height() const;
  bool IsDeep() const;

  // rect null: the whole world. The 16-bit form writes left ≤ x ≤ right, top ≤ y ≤ bottom
  // through the host's 16-bit iteration; the 8-bit form hands rect to the host's fill,
  // which takes right and bottom as exclusive.
  void Fill(const AEColor& colour, const PF_Rect* rect = nullptr);
  void BlitFrom(const AEWorld& other, A_long x, A_long y);
  void BlitFrom(const PF_EffectWorld* other, A_long x, A_long y);
  void CompositeFrom(const PF_EffectWorld* source, const PF_Rect* rect, A_long x, A_long y);
  void DrawLine(A_long x0, A_long y0, A_long x1, A_long y1, const AEColor& colour);

 private:
  PF_InData* in_data_;
  PF_ParamDef param_{};
  PF_EffectWorld own_world_{};
  PF_EffectWorld* world_ = nullptr;
  bool owns_ = false;
  bool checked_out_ = false;
};
