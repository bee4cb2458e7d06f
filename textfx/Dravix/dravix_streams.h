// Dravix's streams: a stream is a line of characters whose leading character is its head,
// travelling from a start point in a direction or along a preset or mask path. The stream and
// character records, the array that holds the live streams, and the operations on one stream
// (creation, velocity, layout and visibility, advancing, random character changes).
// Lengths are full-resolution layer pixels, angles radians, randomness values fractions.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"
#include "textfx/common/memory/block.h"
#include "textfx/common/paths/host_path.h"
#include "textfx/common/paths/preset_paths.h"
#include "textfx/common/memory/record_array.h"
#include "fxbase/random_generator.h"

namespace Dravix {

// The largest float: "no limit" for speeds, exit rates and path lengths.
inline constexpr float kNoLimit = 3.4028235e38f;

// sin, cos, sqrt and atan2 through the host's ANSI callbacks (the C library without them).
class HostMath {
 public:
  explicit HostMath(const PF_InData* in_data);
  double Sin(double v) const;
  double Cos(double v) const;
  double Sqrt(double v) const;
  double Atan2(double y, double x) const;

 private:
  const PF_ANSICallbacks* ansi_ = nullptr;
};

// lo = max(minimum, base (1 - spread)), hi = max(lo, base (1 + spread)), lo + draw (hi - lo).
float AroundBase(float draw, float base, float spread, float minimum);
// base ((draw - 0.5) 2 spread + 1) for draw >= 0.5, else base / (1 - (draw - 0.5) 2 spread).
float TwoSided(float draw, float base, float spread);
// The next draw in [0, 1) as the records keep it.
inline float Draw(Qor::RandomGenerator& g) { return static_cast<float>(g.NextUnit()); }

// The layer's bounds, full-resolution pixels: left and top 0.
struct StreamBounds {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// The path a stream is laid out on this frame: a preset (length = the stream's pathLength) or
// a checked-out mask (length = its length / the horizontal downsample factor), or none.
struct StreamPath {
  const Qor::PresetPath* preset = nullptr;
  QorSuites::HostPath* mask = nullptr;
  float length = 0;
  float dsx = 1, dsy = 1;  // downsample factors: mask points are host (downsampled) pixels
  bool OnPath() const { return preset != nullptr || mask != nullptr; }
};

struct StreamCharRecord {
  float sizeDraw;
  float size;          // font size, pixels
  float x, y;          // position this frame
  float distance;      // along the stream
  float opacityDraw;
  float opacity;       // 0..1
  float rotation;      // accumulated spin, or the path orientation
  float spinDraw;
  float spin;          // per frame
  float rotationDraw;  // for "Rotation Randomness"
  uint8_t visible;
  double countdown;    // remaining life of the current code; 1 after each change
  float rate;          // "Rate of Change", 0 when characters are not random
  float rateRandomness;
  float spacingDraw;   // for the space after this character

  // Five draws: size, opacity, spin, rotation, spacing.
  void Init(Qor::RandomGenerator& g, float fontSize, float sizeRandomness, float opacity, float opacityRandomness,
            float spin, float spinRandomness, float rate, float rateRandomness, bool randomCharacters);
};

struct StreamRecord;

// The live streams, in one block; each record owns its code and character arrays, which the
// array frees when it drops the record.
class StreamArray {
 public:
  StreamArray() = default;
  ~StreamArray() { Destroy(); }
  StreamArray(const StreamArray&) = delete;
  StreamArray& operator=(const StreamArray&) = delete;

  int64_t Count() const { return count_; }
  StreamRecord& operator[](int64_t i) const { return records_[i]; }
  // New records are zero with empty arrays and a count of 0.
  void Resize(int64_t n);
  // Removes records first .. first + n - 1; the ones behind keep their order.
  void Erase(int64_t first, int64_t n);
  // Removes every stream whose last layout left it invisible; the rest keep their order.
  void RemoveInvisible();
  void Destroy();

 private:
  // Holds at least count_ records; grown by half again, so that appending one stream at a
  // time costs no copy of the whole array each time.
  Qor::RecordArray<StreamRecord> records_;
  int64_t count_ = 0;
};

struct StreamRecord {
  using CodeArray = Qor::RecordArray<uint32_t>;
  using CharArray = Qor::RecordArray<StreamCharRecord>;

  float pathSize;
  float pathLength;   // of the preset path, set at the first layout
  int32_t maskPathId;
  int32_t presetPath;  // "Preset Path" - 1: 0 none, 1..8 Spiral..Infinity
  uint8_t reverse;
  CodeArray* codes;    // owned (StreamArray)
  CharArray* chars;    // owned; tail first, leading character last
  float speedDraw;
  float speed;         // pixels per frame
  float maxSpeed;
  float x, y;          // head
  float distance;      // travelled
  float startDrawX, startDrawY, spacingDraw;
  float startX, startY;
  float pathStart;     // fraction of a turn
  float velocityX, velocityY;
  float speedUsed;     // min(speed, maxSpeed)
  float dirX, dirY;
  float direction;
  float directionRandomness;
  float directionDraw;
  float spacing;
  float spacingRandomness;
  float exitDistance;
  float fadeIn, fadeOut;  // frames
  int32_t count;
  PF_Pixel leadColor;
  PF_Pixel color;
  int32_t slot;
  uint8_t visible;

  static void InitNew(StreamRecord& r);

  bool HasPath() const { return presetPath != 0 || maskPathId != 0; }
  StreamCharRecord* Chars() const { return chars->Data(); }
  uint32_t* Codes() const { return codes->Data(); }
  // Both arrays get n entries (n < 1: none); new characters are zero.
  void SetCount(int32_t n);

  // Draws speed, direction and length in this order; leaves the stream invisible.
  void Init(Qor::RandomGenerator& g, const HostMath& math, float start_x, float start_y, float pathStart,
            float direction, float directionRandomness, float speed, float speedRandomness, float spacing,
            float spacingRandomness, bool hasMaskPath, float fadeIn, float fadeOut, const PF_Pixel colors[2],
            float length, float lengthRandomness);
  void UpdateVelocity(const HostMath& math, float direction, bool onPath, float directionRandomness,
                      float directionDraw);
  // Places the characters (off a path, or on the last frame) and decides visibility.
  // gridStep <= 0: no snapping.
  void Layout(const HostMath& math, const StreamBounds& bounds, bool orient, float gridStep, const StreamPath& path,
              bool notLastFrame);
  void Advance() { AdvanceBy(1.0f); }
  void AdvanceBy(float f);
  // limits: a CharacterLimits value; lower and upper the character limits.
  void UpdateCodes(Qor::RandomGenerator& g, A_long limits, A_long lower, A_long upper, bool force);

 private:
  void ComputeExitDistance(const StreamBounds& bounds, float g);
  void Place(const HostMath& math, StreamCharRecord& c, float d, float dx, float dy, float g, bool orient,
             const StreamPath& path, double ref_x, double ref_y) const;
};

}  // namespace Dravix
