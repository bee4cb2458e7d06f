/*
 * Draws streams of moving characters by replaying their whole history for each render: Render
 * prepares the output, then a Simulation runs from frame 0 to the wanted one and draws what is
 * left on screen. The simulation lives only for that render, so a frame's picture doesn't depend
 * on which frames were rendered before it. In a replayed frame the parameters are read at that
 * frame's time, old streams are updated, new ones are spawned and laid out, and then all of them
 * advance. The random draws are taken in a fixed order from generators seeded by "Randomness
 * Seed", so adding, removing or moving a draw changes the pictures of existing projects.
 */
#include "textfx/Dravix/dravix_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <numbers>
#include <optional>
#include <vector>

#include "textfx/Dravix/dravix_params.h"
#include "textfx/Dravix/dravix_streams.h"
#include "textfx/common/layout/char_record.h"
#include "textfx/common/entry/errors.h"
#include "textfx/common/render/fixed_conversion.h"
#include "textfx/common/render/glyph_run.h"
#include "textfx/common/render/glyph_run_rasteriser.h"
#include "textfx/common/entry/handlers.h"
#include "textfx/common/host/host_adaptation.h"
#include "textfx/common/paths/host_path.h"
#include "textfx/common/host/param_checkout.h"
#include "textfx/common/paths/path_suites.h"
#include "textfx/common/render/pixel_traits.h"
#include "textfx/common/paths/preset_paths.h"
#include "textfx/common/memory/record_array.h"
#include "textfx/common/sequence/sequence_data.h"
#include "fxbase/frame_number.h"
#include "fxbase/random_generator.h"
#include "textfx/common/layout/text_segments.h"
#include "textfx/common/render/world_compositing.h"

namespace Dravix {
namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;
constexpr float kPercent = 0.01f;
// A countdown below this counts as run out, so a rounding rest from the repeated subtraction of 1
// doesn't delay a stream by a frame.
constexpr float kEpsilon = 0.00001f;

// Option bits of the text dialog (bit k: check box 1020 + k).
enum Option : int {
  // These values must keep to the order of the check box labels in the module's descriptor.
  kSequentialLines = 1,
  kLockFontSize = 2,
  kLockRateOfChange = 3,
  kLockCharacterSpin = 4,
  kLockColors = 5,
  kLockCenter = 6,
  kLockSpeed = 7,
  kLockDirection = 8,
  kLockOpacity = 9,
};

// A set lock keeps the value a stream got when it was spawned. Without it UpdateStream gives the
// stream the replayed frame's value again and again.
struct Locks {
  bool font_size, rate, spin, colors, center, speed, direction, opacity;
};

// The parameter values of one replayed frame.
struct FrameValues {
  float center_x, center_y;  // full-resolution pixels
  float center_randomness;
  float font_size, font_size_randomness;
  float sbs, sbs_randomness;  // "Space Between Streams"
  float sbc, sbc_randomness;  // "Space Between Characters"
  float direction;            // radians
  float direction_randomness;
  bool auto_size, orient, reverse;
  float path_start;  // fraction of a turn
  PF_PathID text_path;
  A_long limits, lower, upper;
  A_long preset;  // "Preset Path" (current time)
  float path_size;
  A_long streams;
  float speed, speed_randomness;
  float opacity, opacity_randomness;
  float fade_in, fade_out;
  float spin, spin_randomness;  // spin: negated, radians a frame
  float tbs, tbs_randomness;    // "Time Between Streams"
  float rate, rate_randomness;
  float length, length_randomness;
  bool random_characters, no_new_streams, snap, overtake;
  PF_Pixel colors[2];  // leading character, the rest
};

// Values at the current time, from the parameter array.
class CurrentParams {
 public:
  // For values that hold for the whole replay. What may differ from frame to frame is checked out
  // by the Simulation instead.
  CurrentParams(const PF_InData* in_data, PF_ParamDef* params[]) : in_data_(in_data), params_(params) {}
  // Positions are those of the full list, and HostIndex maps them to what this host really has, so
  // params must not be indexed with them directly.
  const PF_ParamDef& At(A_long position) const { return *params_[HostIndex(in_data_, position)]; }
  // The host's 16.16 fixed point: 98304 / 65536 = 1.5.
  float Fixed(A_long position) const { return static_cast<float>(At(position).u.fd.value) / 65536.0f; }
  float Angle(A_long position) const { return static_cast<float>(At(position).u.ad.value) / 65536.0f; }
  A_long Int(A_long position) const { return At(position).u.sd.value; }
  bool Checkbox(A_long position) const { return At(position).u.bd.value != 0; }

 private:
  const PF_InData* in_data_;
  PF_ParamDef** params_;
};

// The preset last built, reused while streams ask for the same kind and size.
class PresetCache {
 public:
  explicit PresetCache(PF_InData* in_data) : in_data_(in_data) {}
  // The returned reference lasts only until a call with another kind or size, which destroys the
  // path and builds a new one. Since preset and size are read at the current time, the streams of
  // one render ask for the same path.
  const Qor::PresetPath& Get(int kind, float size) {
    if (!preset_ || preset_->kind() != kind || preset_->size() != size) preset_.emplace(in_data_, kind, size);
    return *preset_;
  }

 private:
  PF_InData* in_data_;
  std::optional<Qor::PresetPath> preset_;
};

// The path suites, acquired at the first stream on a mask, and the mask last checked out.
// Members end in reverse order: the path is checked in before the suites are released.
class MaskPaths {
 public:
  explicit MaskPaths(PF_InData* in_data) : in_data_(in_data) {}
  // The mask id at frame. Throws ErrAE when the suites or the path cannot be used.
  QorSuites::HostPath& Get(PF_PathID id, A_long frame) {
    // Acquiring waits until here, so a render without masks never needs the suites.
    if (!suites_.IsAcquired()) suites_.Acquire(true);
    // The frame is part of the key because a mask can be animated: the same id has another shape
    // at another time.
    if (!path_.IsCheckedOut() || id != id_ || frame != frame_) {
      path_.Checkin();
      path_.Checkout(suites_, id, Qor::FrameTime(frame, in_data_->time_step), in_data_->time_step,
                     in_data_->time_scale);
      // Noted only after Checkout has returned, so a throw doesn't record a path that was never
      // obtained.
      id_ = id;
      frame_ = frame;
    }
    return path_;
  }
  bool failed = false;  // the first failure stops every later attempt of the render

 private:
  PF_InData* in_data_;
  QorSuites::PathSuites suites_;
  QorSuites::HostPath path_;
  PF_PathID id_ = 0;
  A_long frame_ = 0;
};

// The drawn characters of one stream.
struct RunArrays {
  // Only the colour array of the output's depth is filled. The arrays are reused from stream to
  // stream.
  Qor::CharRecordArray records;
  Qor::RecordArray<uint32_t> codes;
  Qor::RecordArray<PF_Pixel> colours8;
  Qor::RecordArray<PF_Pixel16> colours16;
};

// fade of a character at distance c of a stream (Fade In and Fade Out in frames × speed).
float Fade(const StreamRecord& s, float c) {
  // With a fade in of 10 frames at speed 5 the zone is 50 long, and a character at 25 gets 0.5.
  // With a fade out of 4 frames and the exit at 100, one at 90 gets (100 - 90) / 20 = 0.5.
  const float e = s.exitDistance;
  const float i = s.fadeIn * s.speedUsed;
  const float o = s.fadeOut * s.speedUsed;
  // Without a fade out a character exactly at the exit is still drawn in full.
  if (o > 0.0f ? c >= e : c > e) return 0.0f;
  const float in = i > 0.0f && c < i ? c / i : 1.0f;
  const float out = o > 0.0f && c > e - o ? (e - c) / o : 1.0f;
  // Where both zones overlap the two factors multiply. The clamp turns the negative factor of a
  // character before the start of a fade in into 0.
  return std::clamp(in * out, 0.0f, 1.0f);
}

// The value is limited before the cast, because converting a number outside the channel's range is
// undefined. The negated test also sends NaN to 0. Fractions are cut off.
template <class Pixel>
typename Qor::PixelTraits<Pixel>::Channel Channel(double v) {
  constexpr double kMax = Qor::PixelTraits<Pixel>::kMax;
  if (!(v > 0.0)) return 0;
  return static_cast<typename Qor::PixelTraits<Pixel>::Channel>(v >= kMax ? kMax : v);
}

// The colour of drawn character k of n: from the leading colour over the blending zone to the
// stream's colour; alpha from opacity and fades.
template <class Pixel>
Pixel CharColour(const StreamRecord& s, const StreamCharRecord& ch, int64_t k, int64_t n, float blending) {
  const Pixel lead = Qor::PixelTraits<Pixel>::From8(s.leadColor);
  const Pixel rest = Qor::PixelTraits<Pixel>::From8(s.color);
  // The leading character is the last one, k = n - 1.
  const double a = static_cast<double>(n - 1 - k);  // characters from the leading one
  // With n = 5 and a blending of 0.5 the zone is 2: character 4 has the leading colour, 3 is an
  // even mix, and 2 and those before it have the stream's colour.
  const double zone = static_cast<double>(n - 1) * blending;
  Pixel p = rest;
  if (a <= zone) {
    // The zone is 0 when blending is 0 or there is one character. Then only the leading character
    // gets here, and the division is avoided.
    if (zone > 0.0) {
      auto mix = [&](double l, double r) { return Channel<Pixel>(((zone - a) * l + a * r) / zone); };
      p.red = mix(lead.red, rest.red);
      p.green = mix(lead.green, rest.green);
      p.blue = mix(lead.blue, rest.blue);
    } else {
      p = lead;
    }
  }
  p.alpha = Channel<Pixel>(static_cast<double>(ch.opacity) * Fade(s, ch.distance) * Qor::PixelTraits<Pixel>::kMax);
  return p;
}

// One replay and its drawing: Run must finish without an error before Draw, which reads the
// streams Run left in place.
class Simulation {
 public:
  Simulation(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output, Qor::SequenceData& sequence)
      : in_data_(in_data),
        params_(params),
        current_(in_data, params),
        output_(output),
        sequence_(sequence),
        math_(in_data),
        main_(0),
        frame_rng_(0),
        presets_(in_data),
        masks_(in_data) {
    // The factors come first, since the bounds are divided by them. The simulation works in
    // full-resolution pixels: an output 960 wide at a factor of 0.5 gives a right bound of 1920.
    Qor::GetDownsampleFactors(in_data, &dsx_, &dsy_);
    bounds_.right = static_cast<float>(output->width) / dsx_;
    bounds_.bottom = static_cast<float>(output->height) / dsy_;
    locks_ = {sequence.OptionBit(kLockFontSize), sequence.OptionBit(kLockRateOfChange),
              sequence.OptionBit(kLockCharacterSpin), sequence.OptionBit(kLockColors),
              sequence.OptionBit(kLockCenter), sequence.OptionBit(kLockSpeed),
              sequence.OptionBit(kLockDirection), sequence.OptionBit(kLockOpacity)};
    sequential_ = sequence.OptionBit(kSequentialLines);
  }

  // The replay, frames 0 to the last; the host's abort result stops it.
  PF_Err Run() {
    std::optional<Qor::BlockLock> text_lock;
    // The lock is declared before the segments and held to the end of the replay, because Spawn
    // reads characters of the text through them.
    if (in_data_->version.major > 11) text_lock.emplace(sequence_.text);
    Qor::TextSegments segments(sequence_, true);

    // The "Time Offset" angle's whole degrees count as frames.
    const int64_t offset = current_.At(kTimeOffset).u.ad.value >> 16;
    // The sum is formed in 64 bits so that a large offset can't overflow. An offset that reaches
    // before the start gives frame 0.
    const int64_t last = std::clamp<int64_t>(int64_t{Qor::FrameNumber(in_data_)} + offset, 0, INT32_MAX);
    last_ = static_cast<A_long>(last);
    main_.Seed(current_.Int(kRandomnessSeed));
    frame_rng_.Seed(0);

    for (A_long r = 0; r <= last_; ++r) {
      // The host is asked before each replayed frame, because the replay grows longer with the
      // frame number and would otherwise keep the user waiting.
      if (in_data_->inter.abort != nullptr) {
        if (const PF_Err err = in_data_->inter.abort(in_data_->effect_ref); err != PF_Err_NONE) return err;
      }
      Frame(r, segments);
    }
    return PF_Err_NONE;
  }

  void Draw() {
    const PF_ParamDef& time_offset = current_.At(kTimeOffset);
    const float fraction = static_cast<float>(time_offset.u.ad.value & 0xFFFF) / 65536.0f;
    const float tracking = current_.Fixed(kSpaceBetweenCharacters);
    const float rotation = static_cast<float>(-current_.Angle(kCharacterRotation) * kDegrees);
    const float rotation_randomness = current_.Fixed(kRotationRandomness) * kPercent;
    const float blending = current_.Fixed(kColorBlending);
    const uint32_t flags = current_.Checkbox(kHinting) ? Qor::kRunHinting : 0u;
    const bool deep = PF_WorldIsDeep(output_);

    RunArrays run_arrays;
    for (int64_t i = 0; i < streams_.Count(); ++i) {
      StreamRecord& s = streams_[i];
      // Run leaves the last frame without advancing it, so the fractional part of the time offset
      // is added here. It changes the streams, so Draw can't be called twice for the same picture.
      s.AdvanceBy(fraction);
      const StreamCharRecord* chars = s.Chars();
      // Invisible characters at the start are skipped, and n counts from the first visible one.
      // Colour blending therefore spans the characters drawn, not the whole stream.
      int64_t first = 0;
      while (first < s.count && !chars[first].visible) ++first;
      const int64_t n = s.count - first;
      if (n <= 0) continue;

      run_arrays.records.Resize(n);  // fields not set below keep their first values
      run_arrays.codes.Resize(n);
      if (deep) run_arrays.colours16.Resize(n);
      else run_arrays.colours8.Resize(n);
      for (int64_t k = 0; k < n; ++k) {
        const StreamCharRecord& ch = chars[first + k];
        Qor::CharRecord& rec = run_arrays.records[k];
        rec.pen_x = Qor::PixelsTo26_6(ch.x, 0);
        // The y of the simulation grows downwards and that of the pen upwards, hence the sign.
        rec.pen_y = Qor::PixelsTo26_6(-static_cast<double>(ch.y), 0);
        // At 100 % randomness the draws 0 and 1 turn a character by -45 and +45 degrees.
        rec.angle = static_cast<float>(ch.rotation +
                                       (ch.rotationDraw - 0.5) * rotation_randomness * (std::numbers::pi / 2.0) +
                                       rotation);
        rec.size = ch.size;
        run_arrays.codes[k] = s.Codes()[first + k];
        if (deep) run_arrays.colours16[k] = CharColour<PF_Pixel16>(s, ch, k, n, blending);
        else run_arrays.colours8[k] = CharColour<PF_Pixel>(s, ch, k, n, blending);
      }
      Qor::GlyphRun run;
      run.size = 10.0f;  // every character has its own size
      run.records = &run_arrays.records;
      run.colours = deep ? nullptr : run_arrays.colours8.Data();
      run.colours16 = deep ? run_arrays.colours16.Data() : nullptr;
      run.colour = s.color;
      run.tracking = tracking;
      Qor::DrawGlyphRunPlain(in_data_, output_, run, 0.0f, 0.0f, dsx_, dsy_, sequence_.fonts[0],
                             run_arrays.codes.Data(), n, flags, false, nullptr, nullptr);
    }
  }

 private:
  // Like the three readers below, it takes a full-list position and a replayed frame. PathShifted
  // allows for an absent "Text Path", and the index table goes along for the group markers.
  float FixedAt(A_long position, A_long r) const {
    return Qor::CheckoutFixedParam(in_data_, kIndexTable, PathShifted(position), r);
  }
  A_long IntAt(A_long position, A_long r) const {
    return Qor::CheckoutIntAt(in_data_, kIndexTable, PathShifted(position), r);
  }
  bool CheckboxAt(A_long position, A_long r) const {
    return Qor::CheckoutCheckboxAt(in_data_, kIndexTable, PathShifted(position), r);
  }
  PF_Pixel ColorAt(A_long position, A_long r) const {
    PF_Pixel c{};
    Qor::CheckoutColorAt(in_data_, kIndexTable, PathShifted(position), r, &c);
    return c;
  }

  // Fills the first part of the values, and ReadSecond the rest. Until then those fields are zero,
  // so nothing between the two calls may use them.
  FrameValues Read(A_long r) const {
    FrameValues v{};
    const PF_LayerDef* input = params_[0] != nullptr ? &params_[0]->u.ld : nullptr;
    Qor::CheckoutPointAt(in_data_, kIndexTable, input, PathShifted(kCenter), r, &v.center_x, &v.center_y);
    // The host gives the point in downsampled pixels, while the streams are kept at full
    // resolution.
    v.center_x /= dsx_;
    v.center_y /= dsy_;
    v.center_randomness = FixedAt(kCenterRandomness, r) * kPercent;
    v.font_size = FixedAt(kFontSize, r);
    v.sbs = FixedAt(kSpaceBetweenStreams, r);
    v.sbs_randomness = FixedAt(kSbsRandomness, r) * kPercent;
    v.sbc = FixedAt(kSpaceBetweenCharacters, r);
    v.sbc_randomness = FixedAt(kSbcRandomness, r) * kPercent;
    v.direction = static_cast<float>(FixedAt(kDirection, r) * kDegrees);
    v.auto_size = CheckboxAt(kAutoPointSize, r);
    v.orient = CheckboxAt(kOrientToPath, r);
    v.path_start = FixedAt(kPathStartEnd, r) / 360.0f;
    v.reverse = CheckboxAt(kReverseDirection, r);
    // The position needs no shift here, as it is used only when the parameter exists. An id of 0
    // stands for no mask.
    v.text_path = HasTextPath() ? Qor::CheckoutPathIdAt(in_data_, kIndexTable, kTextPath, r) : 0;
    v.limits = IntAt(kCharacterLimits, r);
    v.lower = IntAt(kLowerLimit, r);
    v.upper = IntAt(kUpperLimit, r);
    // Preset and path size come from the current time, not from r, so a keyframe on them reshapes
    // the whole replay and not just the streams spawned after it.
    v.preset = current_.Int(kPresetPath);
    v.path_size = current_.Fixed(kPathSize);
    return v;
  }

  void ReadSecond(A_long r, FrameValues& v) const {
    // The count becomes the size of the countdown vector, so it must not be negative.
    v.streams = std::max<A_long>(0, IntAt(kNumberOfStreams, r));
    v.font_size_randomness = FixedAt(kFontSizeRandomness, r) * kPercent;
    v.speed = FixedAt(kSpeed, r);
    v.speed_randomness = FixedAt(kSpeedRandomness, r) * kPercent;
    v.opacity = FixedAt(kOpacity, r);
    v.opacity_randomness = FixedAt(kOpacityRandomness, r) * kPercent;
    v.direction_randomness = FixedAt(kDirectionRandomness, r) * kPercent;
    v.fade_in = FixedAt(kFadeIn, r);
    v.fade_out = FixedAt(kFadeOut, r);
    v.spin = static_cast<float>(-FixedAt(kCharacterSpin, r) * kDegrees);
    v.spin_randomness = FixedAt(kSpinRandomness, r) * kPercent;
    v.tbs = FixedAt(kTimeBetweenStreams, r);
    v.tbs_randomness = FixedAt(kTbsRandomness, r) * kPercent;
    v.rate = FixedAt(kRateOfChange, r);
    v.rate_randomness = FixedAt(kRocRandomness, r) * kPercent;
    v.length = static_cast<float>(IntAt(kLengthOfStreams, r));
    v.length_randomness = FixedAt(kLengthRandomness, r) * kPercent;
    v.random_characters = CheckboxAt(kRandomCharacters, r);
    v.no_new_streams = CheckboxAt(kNoNewStreams, r);
    v.colors[0] = ColorAt(kLeadingColor, r);
    v.colors[1] = ColorAt(kColor, r);
    v.snap = current_.Checkbox(kSnapToGrid);
    v.overtake = current_.Checkbox(kNewStreamsOvertakeOld);
  }

  float FullWidth() const { return bounds_.right; }
  float FullHeight() const { return bounds_.bottom; }

  // The sideways offset of slot s from slot 0 (pixels).
  static float SlotOffset(const FrameValues& v, int32_t slot, float spacing_draw) {
    // A gap of 1 and a font size of 16 put slot 2 at 34. At full gap randomness a draw of 0 gives
    // 33 and a draw of 1 gives 35, as only the last gap varies.
    if (slot <= 0) return 0.0f;
    return (v.sbs + v.font_size) * static_cast<float>(slot) - v.sbs +
           v.sbs * ((spacing_draw - 0.5f) * v.sbs_randomness * 2.0f + 1.0f);
  }

  // A stream's start for its draws, its slot and the frame's centre and direction.
  void StartPoint(const FrameValues& v, const StreamRecord& s, float* x, float* y) const {
    *x = v.center_x + (s.startDrawX - 0.5f) * FullWidth() * v.center_randomness;
    *y = v.center_y + (s.startDrawY - 0.5f) * FullHeight() * v.center_randomness;
    // Slots are set out at right angles to the motion. At the default direction of 180 degrees the
    // cosine is -1, so higher slots stand further to the right.
    const float offset = SlotOffset(v, s.slot, s.spacingDraw);
    *x -= static_cast<float>(math_.Cos(v.direction)) * offset;
    *y -= static_cast<float>(math_.Sin(v.direction)) * offset;
  }

  // Lays one stream out for frame r on its preset, on its mask, or straight.
  void LayOut(StreamRecord& s, const FrameValues& v, float grid_step, A_long r, bool first_layout) {
    const bool not_last = r < last_;
    StreamPath path;
    path.dsx = dsx_;
    path.dsy = dsy_;
    // A preset takes precedence over a mask. "None" is stored as 0 and doesn't enter this branch.
    if (s.presetPath >= Qor::kPresetSpiral && s.presetPath <= Qor::kPresetInfinity) {
      const Qor::PresetPath& preset = presets_.Get(s.presetPath, s.pathSize);
      // The length follows from kind and size, which stay as they were at the spawn, so it is set
      // once. A size of 100 gives 628.3 for the circle and 300 for the triangle. The other open
      // shapes have no limit.
      if (first_layout) {
        switch (s.presetPath) {
          case Qor::kPresetCircle: s.pathLength = static_cast<float>(2.0 * std::numbers::pi * s.pathSize); break;
          case Qor::kPresetTriangle: s.pathLength = 3.0f * s.pathSize; break;
          case Qor::kPresetInfinity:
            s.pathLength = static_cast<float>(2.0 * s.pathSize * preset.lengths()[Qor::PresetPath::kSteps]);
            break;
          default: s.pathLength = kNoLimit; break;
        }
      }
      path.preset = &preset;
      path.length = s.pathLength;
      s.Layout(math_, bounds_, v.orient, grid_step, path, not_last);
      return;
    }
    if (s.maskPathId != 0 && !masks_.failed) {
      try {
        QorSuites::HostPath& mask = masks_.Get(s.maskPathId, r);
        path.mask = &mask;
        // The mask is measured in downsampled pixels, so its length is brought to full resolution
        // like the rest.
        path.length = static_cast<float>(mask.Length() / dsx_);
        s.Layout(math_, bounds_, v.orient, grid_step, path, not_last);
        return;
      } catch (const QorSuites::ErrAE&) {
        masks_.failed = true;  // straight from now on
      }
    }
    // Reached by streams without a path and by those whose mask failed, also when the error came
    // in the middle of the layout above.
    s.Layout(math_, bounds_, v.orient, grid_step, StreamPath{}, false);
  }

  void UpdateStream(StreamRecord& s, const FrameValues& v, float grid_step, A_long r) {
    if (!locks_.colors) {
      s.leadColor = v.colors[0];
      s.color = v.colors[1];
    }
    if (!locks_.center) {
      // With the direction locked, the stream just follows the centre's movement since the
      // previous frame. Otherwise the start is worked out anew from the stored draws, because the
      // slot's offset turns with the direction.
      if (locks_.direction) {
        const float dx = v.center_x - previous_x_, dy = v.center_y - previous_y_;
        s.startX += dx;
        s.startY += dy;
        s.x += dx;
        s.y += dy;
      } else {
        float x = 0, y = 0;
        StartPoint(v, s, &x, &y);
        // The stream moves by as much as its start does, so the distance already travelled is
        // kept.
        s.x += x - s.startX;
        s.y += y - s.startY;
        s.startX = x;
        s.startY = y;
      }
    }
    bool moved = false;
    if (!locks_.direction) {
      s.direction = v.direction;
      s.directionRandomness = v.direction_randomness;
      moved = true;
    }
    if (!locks_.speed) {
      // The stored draw is used again, so the stream keeps its own deviation while the slider's
      // value changes.
      s.speed = TwoSided(s.speedDraw, v.speed, v.speed_randomness);
      moved = true;
    }
    // The position is derived again from start and distance. A change of direction therefore
    // swings the whole stream round its start instead of bending its course from here on.
    if (moved) {
      s.UpdateVelocity(math_, s.direction, s.HasPath(), s.directionRandomness, s.directionDraw);
      s.x = s.startX + s.dirX * s.distance;
      s.y = s.startY + s.dirY * s.distance;
    }
    if (!locks_.opacity) {
      s.fadeIn = v.fade_in;
      s.fadeOut = v.fade_out;
    }
    StreamCharRecord* chars = s.Chars();
    for (int32_t k = 0; k < s.count; ++k) {
      StreamCharRecord& ch = chars[k];
      if (!locks_.font_size) ch.size = AroundBase(ch.sizeDraw, v.font_size, v.font_size_randomness, 0.0f);
      if (!locks_.opacity)
        ch.opacity = std::clamp((ch.opacityDraw - 0.5f) * v.opacity_randomness * 2.0f + v.opacity, 0.0f, 1.0f);
      // With a randomness of 0.5 the draws 0 and 1 give 0.5 and 1.5 times the spin.
      if (!locks_.spin) ch.spin = ((ch.spinDraw - 0.5f) * v.spin_randomness * 2.0f + 1.0f) * v.spin;
      if (!locks_.rate) {
        ch.rate = v.random_characters ? v.rate : 0.0f;
        ch.rateRandomness = v.random_characters ? v.rate_randomness : 0.0f;
      }
    }
    LayOut(s, v, grid_step, r, false);
    // The part of its remaining way a stream covers in a frame: 100 pixels left at speed 5 give
    // 0.05, or 20 frames. Streams at or past the exit are left out, which also avoids dividing by
    // 0.
    if (s.distance < s.exitDistance) lowest_exit_rate_ = std::min(lowest_exit_rate_, s.speedUsed / (s.exitDistance - s.distance));
  }

  void Spawn(const FrameValues& v, const Qor::TextSegments& segments) {
    for (int32_t slot = 0; slot < static_cast<int32_t>(countdowns_.size()); ++slot) {
      float& countdown = countdowns_[static_cast<size_t>(slot)];
      countdown -= 1.0f;
      // A slot new in this frame starts from 0 and so spawns at once. After that a value of 90
      // means the next stream comes 90 frames later, and a value of 0 means one in each frame.
      if (countdown >= kEpsilon) continue;
      countdown = AroundBase(Dravix::Draw(frame_rng_), v.tbs, v.tbs_randomness, 0.0f);

      const int64_t index = streams_.Count();
      // The reference below is taken only after the array has grown, since growing can move its
      // records.
      streams_.Resize(index + 1);
      StreamRecord& s = streams_[index];
      s.startDrawX = Dravix::Draw(frame_rng_);
      s.startDrawY = Dravix::Draw(frame_rng_);
      s.spacingDraw = Dravix::Draw(frame_rng_);
      s.slot = slot;
      float x = 0, y = 0;
      StartPoint(v, s, &x, &y);
      s.Init(frame_rng_, math_, x, y, v.path_start, v.direction, v.direction_randomness, v.speed, v.speed_randomness,
             v.sbc, v.sbc_randomness, v.text_path != 0, v.fade_in, v.fade_out, v.colors, v.length,
             v.length_randomness);
      s.reverse = v.reverse ? 1 : 0;
      s.maskPathId = v.text_path;
      // The popup counts from 1, so "None" becomes 0.
      s.presetPath = v.preset - 1;
      s.pathSize = v.path_size;

      if (v.random_characters) {
        s.SetCount(s.count);
      } else {
        int segment = segment_;
        if (!sequential_) {
          // Three segments and a draw of 0.7 give 2.1 and so segment 2. The clamp covers a draw of
          // 1 and relies on at least one segment, which Frame checks for text streams.
          segment = static_cast<int>(static_cast<double>(Dravix::Draw(frame_rng_)) * segments.count);
          segment = std::clamp(segment, 0, segments.count - 1);
        } else {
          // The counter belongs to the simulation, so successive streams take successive lines
          // whatever their slot, starting over after the last.
          segment_ = segment_ + 1 < segments.count ? segment_ + 1 : 0;
        }
        const Qor::Range range = segments.ranges[segment];
        // An empty line gives a stream of no characters, which Draw skips.
        s.SetCount(std::max(0, range.end - range.start));
        uint32_t* codes = s.Codes();
        for (int32_t k = 0; k < s.count; ++k) codes[k] = segments.CharAt(range.start + k);
      }
      StreamCharRecord* chars = s.Chars();
      for (int32_t k = 0; k < s.count; ++k)
        chars[k].Init(frame_rng_, v.font_size, v.font_size_randomness, v.opacity, v.opacity_randomness, v.spin,
                      v.spin_randomness, v.rate, v.rate_randomness, v.random_characters);
      if (v.random_characters) s.UpdateCodes(frame_rng_, v.limits, v.lower, v.upper, true);
    }
  }

  void Frame(A_long r, const Qor::TextSegments& segments) {
    // A frame takes just one number from the main generator. However many draws it then makes, the
    // seeds of later frames stay the same.
    frame_rng_.Seed(main_.NextInt());
    FrameValues v = Read(r);
    // The codes are renewed before the spawning, so their draws come first in the frame's
    // sequence.
    for (int64_t i = 0; i < streams_.Count(); ++i) streams_[i].UpdateCodes(frame_rng_, v.limits, v.lower, v.upper, false);
    ReadSecond(r, v);
    // Added slots start at 0. When the number falls, the slots beyond it lose their countdown, but
    // streams already running go on.
    countdowns_.resize(static_cast<size_t>(v.streams), 0.0f);

    // With a gap of 1 and a size of 16 the step is 17. The negative value means no grid.
    const float grid_step = v.snap ? v.sbc + v.font_size : -1.0f;
    if (v.auto_size) {
      // Streams side by side across the layer: across the width for mostly vertical motion.
      const bool vertical = std::fabs(math_.Cos(v.direction)) >= std::fabs(math_.Sin(v.direction));
      v.font_size = AutoFontSize(vertical ? FullWidth() : FullHeight(), v.streams, v.sbs, v.font_size);
    }
    // Cleared before the update loop, which gathers the lowest rate of this frame's old streams
    // for the new ones.
    lowest_exit_rate_ = kNoLimit;
    // On the first frame there is no earlier centre, so the movement is made 0.
    if (r == 0) {
      previous_x_ = v.center_x;
      previous_y_ = v.center_y;
    }
    for (int64_t i = 0; i < streams_.Count(); ++i) UpdateStream(streams_[i], v, grid_step, r);
    previous_x_ = v.center_x;
    previous_y_ = v.center_y;

    // Records from here on are this frame's new streams: they get their first layout below, while
    // the older ones had theirs in UpdateStream.
    const int64_t before = streams_.Count();
    if ((v.random_characters || segments.count >= 1) && !v.no_new_streams) Spawn(v, segments);
    for (int64_t i = before; i < streams_.Count(); ++i) {
      StreamRecord& s = streams_[i];
      LayOut(s, v, grid_step, r, true);
      if (!v.overtake && lowest_exit_rate_ < kNoLimit) {
        // A new stream reaches its exit no sooner than the slowest stream on screen.
        s.maxSpeed = lowest_exit_rate_ * s.exitDistance;
        // Repeated so that the new limit takes effect. With a lowest rate of 0.05 and an exit
        // distance of 400 the limit is 20 a frame, so the stream needs at least the same 20
        // frames.
        s.UpdateVelocity(math_, s.direction, s.HasPath(), s.directionRandomness, s.directionDraw);
      }
    }
    // The last frame stays as laid out, because it is the one to be drawn.
    if (r < last_) {
      for (int64_t i = 0; i < streams_.Count(); ++i) streams_[i].Advance();
      streams_.RemoveInvisible();
    }
  }

  PF_InData* in_data_;
  PF_ParamDef** params_;
  CurrentParams current_;
  PF_LayerDef* output_;
  Qor::SequenceData& sequence_;
  HostMath math_;
  float dsx_ = 1, dsy_ = 1;
  StreamBounds bounds_;
  Locks locks_{};
  bool sequential_ = false;
  A_long last_ = 0;
  // Gives one seed for each replayed frame. The draws themselves come from frame_rng_.
  Qor::RandomGenerator main_;
  Qor::RandomGenerator frame_rng_;
  StreamArray streams_;
  std::vector<float> countdowns_;  // one a spawning slot
  int segment_ = 0;                // the next segment with "Sequential Lines"
  // The centre of the frame before, for streams that follow it with a locked direction.
  float previous_x_ = 0, previous_y_ = 0;
  float lowest_exit_rate_ = kNoLimit;
  PresetCache presets_;
  MaskPaths masks_;
};

}  // namespace

// Ten streams with a gap of 1 across 1920 pixels get (1920 - 9) / 10 = 191.1, so that the streams
// and their nine gaps fill the extent exactly.
float AutoFontSize(float extent, A_long streams, float spacing, float font_size) {
  if (streams <= 0) return font_size;  // no streams to fit: no division by 0
  const float n = static_cast<float>(streams);
  return (extent - (n - 1.0f) * spacing) / n;
}

PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  if (params == nullptr || params[0] == nullptr || output == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  // This must come before LiveSequenceData below, so that the sequence data is in its live form.
  if (const PF_Err err = Qor::SequenceResetup(in_data, out_data, params, output, 1, 1); err != PF_Err_NONE) return err;

  const bool premiere = in_data->appl_id == PF_FourCC("PrMr");
  PF_LayerDef* input = &params[0]->u.ld;
  const bool over_input = CurrentParams(in_data, params).Checkbox(kCompositeOnOriginal);
  // The output is prepared before the font is looked at, so the early return without a font hands
  // back a defined picture.
  if (const PF_Err err = Qor::CopyInputOrClearOutput(in_data, input, output, premiere, over_input); err != PF_Err_NONE)
    return err;
  Qor::SequenceData* sequence = Qor::LiveSequenceData(in_data);
  if (sequence == nullptr || sequence->fonts[0].face == nullptr) return PF_Err_NONE;

  try {
    Simulation simulation(in_data, params, output, *sequence);
    // An abort returns before anything is drawn. A mask still checked out is returned as the
    // simulation is destroyed.
    if (const PF_Err err = simulation.Run(); err != PF_Err_NONE) return err;
    simulation.Draw();
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;  // the render-local arrays are freed, nothing composited
  }
  // The characters have been drawn by now, and this step brings in the input as the host and
  // "Composite On Original" require.
  Qor::CompositeWorldOver(in_data, input, output, premiere, over_input);
  return PF_Err_NONE;
}

}  // namespace Dravix
