/*
 * Prepares the output world, collects the parameters, text, random history and effect windows into
 * a Scene, draws the text and composites the result with the input. DrawText lays out what is left
 * of a text line, cuts one piece from it and passes that piece to DrawPiece, then repeats until
 * the line is used up. DrawPiece moves the pens in 26.6 units, where y falls as the text runs
 * down, and turns them into transforms just before drawing. The rotation generator runs on from
 * piece to piece, so the pieces must be drawn in text order.
 */
#include "textfx/Glintara/glintara_render.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "textfx/Glintara/effect_windows.h"
#include "textfx/Glintara/glintara_params.h"
#include "textfx/Glintara/line_breaking.h"
#include "textfx/Glintara/path_placement.h"
#include "textfx/Glintara/random_history.h"
#include "textfx/common/memory/block.h"
#include "textfx/common/entry/errors.h"
#include "textfx/common/render/drawn_area.h"
#include "textfx/common/render/fixed_conversion.h"
#include "textfx/common/render/glyph_drawing.h"
#include "textfx/common/layout/glyph_layout.h"
#include "textfx/common/entry/handlers.h"
#include "textfx/common/paths/host_path.h"
#include "textfx/common/kerning/kerning_data.h"
#include "textfx/common/render/pixel_traits.h"
#include "textfx/common/paths/preset_paths.h"
#include "textfx/common/threads/processor_features.h"
#include "textfx/common/sequence/sequence_data.h"
#include "fxbase/frame_number.h"
#include "fxbase/random_generator.h"
#include "textfx/common/layout/text_segments.h"
#include "textfx/common/render/world_compositing.h"

namespace Glintara {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The values are compared directly with what the parameters return. DrawPiece treats an unlisted
// size group as by lines, and an unlisted alignment gets no offset, as with left.
enum SizeGroups : A_long { kSizeByLines = 1, kSizeByWords = 2, kSizeByCharacters = 3 };
enum Alignment : A_long { kAlignLeft = 1, kAlignCenter = 2, kAlignRight = 3, kAlignJustified = 4 };

// Everything read once, at the render time.
struct RenderValues {
  float dsx = 1, dsy = 1;
  double text_x = 0, text_y = 0;  // full-resolution pixels, y down
  float font_size = 16;           // pixels
  A_long size_groups = kSizeByLines;
  bool randomize_font = false;
  A_long font_selector = 0;       // 0..4
  PF_Pixel colour{};
  double rotation = 0;            // radians
  // At 1 the random part of the angle reaches 45 degrees either way.
  double rotation_spread = 0;     // fraction
  bool vertical = false;
  double tracking = 0, exp_tracking = 0, leading = 0;  // pixels
  A_long et_point = 0;            // 0-based
  A_long alignment = kAlignLeft;
  A_long line_mode = kLinesOff;
  double line_length = 0;
  double baseline_shift = 0;      // pixels
  bool hinting = false, fixed_width = false;
  A_long preset = 0;              // "Preset Path" - 1 (0: none)
  double path_size = 0;           // pixels
  PF_PathID path_id = 0;          // a mask, or 0
  double start_end = 0;           // degrees
  bool perpendicular = true, reverse = false;
  bool show_pair = false;
  A_long kerning_pair = 0;
};

RenderValues ReadValues(PF_InData* in_data, PF_ParamDef* params[]) {
  const ParamValues v(in_data, params);
  RenderValues r;
  Qor::GetDownsampleFactors(in_data, &r.dsx, &r.dsy);
  // Position arrives as 16.16 fixed point. Where the host gives fractions, they are scaled by the
  // layer's current size before the downsample factor is divided out: 0.5 on a layer 960 wide at a
  // factor of 0.5 gives 480, then 960 full-resolution pixels.
  const PF_PointDef& pos = v.Def(kTextPosition).u.td;
  double x = pos.x_value / 65536.0, y = pos.y_value / 65536.0;
  if (Qor::HostGivesPointsAsLayerFractions(in_data) && params[0] != nullptr) {
    x *= params[0]->u.ld.width;
    y *= params[0]->u.ld.height;
  }
  r.text_x = x / r.dsx;
  r.text_y = y / r.dsy;
  r.font_size = static_cast<float>(v.Fixed(kFontSize));
  r.size_groups = v.Int(kFontSizeGroups);
  r.randomize_font = v.Checkbox(kRandomizeFont);
  // The parameter counts from 1 and the font slots from 0. The same step is taken for the tracking
  // point and for the preset, where 0 then means none.
  r.font_selector = v.Int(kFontSelector) - 1;
  r.colour = v.Color(kColor);
  r.rotation = v.Angle(kCharacterRotation) * kPi / 180.0;
  r.rotation_spread = v.Fixed(kRotationRandomness) / 100.0;
  r.vertical = v.Checkbox(kVerticalWriting);
  r.tracking = v.Fixed(kTracking);
  r.exp_tracking = v.Fixed(kExponentialTracking);
  r.et_point = v.Int(kEtPositionPoint) - 1;
  r.leading = v.Fixed(kLeading);
  r.alignment = v.Int(kAlignment);
  r.line_mode = v.Int(kLineLengthSetBy);
  r.line_length = v.Fixed(kLineLength);
  r.baseline_shift = v.Fixed(kBaselineShift);
  r.hinting = v.Checkbox(kHinting);
  r.fixed_width = v.Checkbox(kForceFixedWidth);
  r.preset = v.Int(kPresetPath) - 1;
  r.path_size = v.Fixed(kPathSize);
  if (PathParameterPresent()) r.path_id = v.Def(kPath).u.path_d.path_id;
  r.start_end = v.Angle(PathTailPosition(kStartEndPoint));
  r.perpendicular = v.Checkbox(PathTailPosition(kPerpendicular));
  r.reverse = v.Checkbox(PathTailPosition(kReverseDirection));
  // On other hosts show_pair stays false, so DrawPiece marks no character.
  if (Qor::HostSupportsParamUtils(in_data)) {
    r.show_pair = v.Checkbox(kShowKerningPair);
    r.kerning_pair = v.Int(kKerningPair);
  }
  return r;
}

// One render's shared state.
struct Scene {
  // The pointers are borrowed, mostly from Render's locals, so a Scene must not outlive that call.
  // Although it is passed as const, the generator, the windows and the drawn area change through
  // it.
  PF_InData* in_data;
  PF_EffectWorld* output;
  Qor::SequenceData* sequence;
  const Qor::TextSegments* text;
  const RenderValues* v;
  const RandomHistory* history;
  EffectWindows* windows;
  Qor::RandomGenerator* rotation_rng;
  const Qor::KerningData* kerning;
  A_u_long features;
  Qor::DrawnArea* drawn;  // the output pixels the pieces wrote
};

// The range is tested first, so an out-of-range slot never indexes the array.
bool SlotOpen(Qor::SequenceData& s, A_long slot) { return slot >= 0 && slot < 5 && s.fonts[slot].face != nullptr; }

// A 26.6 value plus a pixel amount, saturated (a NaN leaves it).
int32_t Moved(int32_t v26, double delta26) {
  return Qor::SaturateToInt32(static_cast<double>(v26) + delta26, v26);
}

// Mask or preset path, else nothing: the records keep their straight positions.
void PlaceOnPath(const Scene& sc, Qor::CharRecord* rec, const std::vector<double>& half, A_long count) {
  const RenderValues& v = *sc.v;
  PathWalk walk;
  walk.reverse = v.reverse;
  walk.perpendicular = v.perpendicular;
  walk.vertical = v.vertical;
  // A preset takes precedence over a mask: this branch returns before the mask is looked at.
  if (v.preset >= Qor::kPresetSpiral && v.preset <= Qor::kPresetInfinity) {
    const Qor::PresetPath path(sc.in_data, v.preset, static_cast<float>(v.path_size));
    double d0 = v.start_end;
    // On a circle the angle becomes an arc length with path_size as the radius: 90 degrees at size
    // 100 starts about 157 pixels along.
    if (v.preset == Qor::kPresetCircle) d0 *= v.path_size * kPi / 180.0;
    // Here 120 degrees stand for one path_size of distance, so 360 degrees at size 100 start 300
    // pixels along. The remaining presets take the number of degrees as the distance itself.
    if (v.preset == Qor::kPresetTriangle || v.preset == Qor::kPresetInfinity) d0 *= v.path_size / 120.0;
    walk.start = d0;
    PlaceAlongPath(sc.in_data, walk, [&](double d, double& px, double& py, double& tx, double& ty) {
      path.PositionAt(d, px, py, tx, ty);
    }, rec, half.data(), count);
    return;
  }
  if (v.preset > 0 || v.path_id == 0 || !PathParameterPresent()) return;
  // PlaceAlongPath asks for all points before it changes a record, so a failure in this block
  // leaves the straight layout whole. Lack of memory is passed on, because Render reports it to
  // the host.
  try {
    QorSuites::PathSuites suites;
    suites.Acquire(true);
    QorSuites::HostPath path;
    path.Checkout(suites, v.path_id, sc.in_data->current_time, sc.in_data->time_step, sc.in_data->time_scale);
    float x0 = 0, y0 = 0, tx0 = 0, ty0 = 0;
    // The mask's point at distance 0 becomes the origin, which PlaceAlongPath subtracts so that
    // this point falls on the text position.
    path.PointAt(0, x0, y0, tx0, ty0);
    // A full turn covers the whole mask: 90 degrees start a quarter of its length along.
    walk.start = v.start_end / 360.0 * path.Length();
    walk.distance_scale = v.dsx;
    walk.x0 = x0;
    walk.y0 = y0;
    walk.sx = v.dsx;
    walk.sy = v.dsy;
    PlaceAlongPath(sc.in_data, walk, [&](double d, double& px, double& py, double& tx, double& ty) {
      float fx = 0, fy = 0, ftx = 0, fty = 0;
      path.PointAt(d, fx, fy, ftx, fty);
      px = fx, py = fy, tx = ftx, ty = fty;
    }, rec, half.data(), count);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    // No path to read: the characters stay on their straight line.
  }
}

// Lays out, animates, places and draws one piece: count characters from text index first of
// line n, which the line breaking laid out into records with total advance.
template <class Pixel>
void DrawPiece(const Scene& sc, Qor::FontRecord& font, const std::vector<uint32_t>& codes, Qor::CharRecordArray& records,
               A_long first, A_long count, int32_t advance, double line_y, double line_length) {
  using Traits = Qor::PixelTraits<Pixel>;
  const RenderValues& v = *sc.v;
  const RandomHistory& hist = *sc.history;
  Qor::CharRecord* rec = records.Data();
  // Half advances from the layout's positions, before any shift (the records are not moved yet).
  std::vector<double> half(static_cast<size_t>(count));
  // The last character has no following record, so its width runs to the piece's total advance.
  // With pens at 0 and 640 and an advance of 1600 the halves are 320 and 480.
  for (A_long i = 0; i < count; ++i) {
    const double next = i + 1 < count ? rec[i + 1].pen_x : advance;
    half[static_cast<size_t>(i)] = (next - rec[i].pen_x) / 2.0;
  }

  // Baselines; vertical writing stacks the characters in a column instead.
  double extent = advance;  // A, or the column height S (26.6)
  for (A_long i = 0; i < count; ++i) {
    // The history's baseline already includes baseline_shift, and so does line_y. Subtracting it
    // leaves just the random part: a history value of 13 with a shift of 10 moves the pen by 3
    // pixels, or 192 units.
    const double shift = (hist.baseline[static_cast<size_t>(first + i)] - v.baseline_shift) * 64.0;
    rec[i].pen_y = Moved(rec[i].pen_y, shift);
  }
  if (v.vertical) {
    for (A_long i = 0; i < count; ++i) {
      // Each text line becomes a column at line_y, and taking off the half advance centres narrow
      // and wide characters on the same axis. Each character then sits one font size below the one
      // before.
      rec[i].pen_x = Qor::SaturateToInt32(line_y * 64.0 - half[static_cast<size_t>(i)], rec[i].pen_x);
      rec[i].pen_y = Qor::SaturateToInt32(-(static_cast<double>(i) * v.font_size) * 64.0, rec[i].pen_y);
    }
    extent = static_cast<double>(count) * v.font_size * 64.0;
  }

  // The windows must be replayed for this piece before they are asked about blur or applied to its
  // characters.
  sc.windows->Replay(first, count);
  std::vector<float> blur;
  if (sc.windows->PieceHasBlur()) blur.assign(static_cast<size_t>(count) * 2, 0.0f);
  std::vector<Pixel> colours(static_cast<size_t>(count));

  // The space left over is shared among the gaps between characters. A 100 pixel line holding 5
  // characters with an extent of 5120 units gets (6400 - 5120) / 4 = 320 units, or 5 pixels, per
  // gap. A single character has no gap, hence the count test that also keeps the divisor above
  // zero.
  const double justify = v.alignment == kAlignJustified && count > 1 && line_length > 0
                             ? (line_length * 64.0 - extent) / static_cast<double>(count - 1)
                             : 0.0;
  double gap = 0;  // accumulated justification and kerning, 26.6
  A_long run_start = 0;
  for (A_long i = 0; i < count; ++i) {
    Qor::CharRecord& r = rec[i];
    const double h = half[static_cast<size_t>(i)];
    // Grows with the square of the distance from et_point, counted within the piece. With et_point
    // 2 and exp_tracking 3, character 4 moves by 2 * 2 * 3 = 12 pixels, and characters before the
    // point stay put.
    const double e = i >= v.et_point ? std::pow(static_cast<double>(i - v.et_point), 2) * v.exp_tracking * 64.0 : 0.0;
    if (v.vertical) r.pen_y = Moved(r.pen_y, -(e + gap));
    else r.pen_x = Moved(r.pen_x, e + gap);

    float cx = 0, cy = 0;
    // The pivot is the middle of the character's advance on its baseline, taken through the
    // transform it has so far. The pen position is not yet in that transform.
    r.transform.ProjectPoint(static_cast<float>(h / 64.0), 0.0f, cx, cy);
    // One number is drawn per character even when the spread is 0. Render seeds the generator
    // afresh, so a character keeps its angle from frame to frame as long as the seed, the spread
    // and the pieces before it stay the same.
    const double draw = sc.rotation_rng->NextUnit();
    const double angle = v.rotation + (draw - 0.5) * 2.0 * v.rotation_spread * kPi / 4.0;
    r.transform.TransformAbout(cx, cy, 1, 1, 1, static_cast<float>(angle), 2, 0, 0, 0);

    // Justification and kerning are added after the character has been moved, so they push the
    // following characters and not this one. Kerning is looked up by text index, not by place in
    // the piece.
    if (i + 1 < count) {
      gap += justify;
      gap += sc.kerning->ValueAt(int64_t{first} + i) * 64.0;
    }

    // A run is a stretch of only white space or only other characters: "ab cd" has runs starting
    // at 0, 2 and 3.
    if (i > 0 && IsSpaceCode(codes[static_cast<size_t>(i)]) != IsSpaceCode(codes[static_cast<size_t>(i) - 1]))
      run_start = i;
    // The history holds a size for every character. A group shares one by reading the entry of its
    // first character, and grouping by lines means by drawn piece, since first is the piece's
    // start.
    const A_long sized = v.size_groups == kSizeByWords        ? first + run_start
                         : v.size_groups == kSizeByCharacters ? first + i
                                                              : first;
    r.size = hist.size[static_cast<size_t>(sized)];
    colours[static_cast<size_t>(i)] = Traits::From8(hist.colour[static_cast<size_t>(first + i)]);

    const DrawnCharacter<Pixel> drawn{&r, &colours[static_cast<size_t>(i)],
                                      blur.empty() ? nullptr : &blur[static_cast<size_t>(i) * 2], h};
    sc.windows->Apply(i, drawn, v.dsx, v.dsy);
  }

  double offset = 0;
  // This is half the free space: a 100 pixel line with an extent of 5120 units moves by 3200 -
  // 2560 = 640 units, or 10 pixels. Without a line length the offset is minus half the extent,
  // which centres the piece on the text position.
  if (v.alignment == kAlignCenter) offset = line_length * 32.0 - extent / 2.0;
  if (v.alignment == kAlignRight) offset = line_length * 64.0 - extent;
  for (A_long i = 0; i < count; ++i) {
    if (v.vertical) rec[i].pen_y = Moved(rec[i].pen_y, -offset);
    else rec[i].pen_x = Moved(rec[i].pen_x, offset);
  }

  // The path reads the final pens, so alignment and tracking become distances along it. It also
  // turns characters about their own centres, which works only while the transforms hold no
  // translation; that is why Translate follows.
  PlaceOnPath(sc, rec, half, count);
  for (A_long i = 0; i < count; ++i) rec[i].transform.Translate(rec[i].pen_x / 64.0f, rec[i].pen_y / 64.0f, 0.0f);

  Qor::GlyphRun run;
  run.size = v.font_size;
  run.records = &records;
  // The test must be made at compile time, because a vector of one pixel type cannot be assigned
  // to the other pointer.
  if constexpr (sizeof(Pixel) == sizeof(PF_Pixel)) run.colours = colours.data();
  else run.colours16 = colours.data();
  run.colour = v.colour;
  run.blur = blur.empty() ? nullptr : blur.data();
  Qor::SetDefaultView(run, *sc.output, v.dsx, v.dsy);

  Qor::GlyphPainterSetup painters;
  painters.paint8 = Qor::MarkingPaint8;
  painters.paint16 = Qor::MarkingPaint16;
  painters.marker = PF_Pixel{255, 255, 255, 0};
  painters.features = sc.features;
  painters.drawn = sc.drawn;
  // The chosen pair is a text index, while the mark counts from the piece's start: pair 12 in a
  // piece of 5 starting at 10 marks character 2. The 64-bit sum cannot overflow.
  if (v.show_pair && v.kerning_pair >= first && int64_t{v.kerning_pair} < int64_t{first} + count)
    painters.marked_index = v.kerning_pair - first;
  const uint32_t flags = (v.hinting ? Qor::kRunHinting : 0u) | (v.fixed_width ? Qor::kRunFixedWidth : 0u);
  Qor::DrawGlyphRun(sc.in_data, sc.output, run, static_cast<float>(v.text_x), static_cast<float>(v.text_y), v.dsx,
                    v.dsy, font, codes.data(), count, flags, false, painters);
}

template <class Pixel>
void DrawText(const Scene& sc) {
  const RenderValues& v = *sc.v;
  const Qor::TextSegments& text = *sc.text;
  const uint32_t layout_flags = (v.hinting ? Qor::kLayoutHinting : 0u) | (v.fixed_width ? Qor::kLayoutFixedAdvance : 0u);
  // DrawPiece needs a width in pixels for alignment, so a character count is taken as that many
  // font sizes: 10 characters at size 16 make 160 pixels. NextPiece still gets the value as
  // entered.
  const double line_length = v.line_mode == kLinesByCharacters ? v.line_length * v.font_size
                             : v.line_mode == kLinesByPixels   ? v.line_length
                                                               : 0.0;
  Qor::CharRecordArray records;
  std::vector<uint32_t> codes;
  // Baselines drawn so far: every drawn piece and every line that draws none takes the next.
  int64_t baselines = 0;
  for (int n = 0; n < text.count; ++n) {
    const Qor::Range line = text.ranges[n];
    const int64_t first_baseline = baselines;
    A_long slot = v.font_selector;
    // The history's slot is used for random fonts and also when the selected slot has no face. If
    // that one is closed too, slot 0 serves, which Render has checked before drawing.
    if (v.randomize_font || !SlotOpen(*sc.sequence, slot)) slot = sc.history->font_slot[static_cast<size_t>(n)];
    if (!SlotOpen(*sc.sequence, slot)) slot = 0;
    Qor::FontRecord& font = sc.sequence->fonts[slot];

    A_long start = line.start;
    while (start < line.end) {
      // With size 16, leading 4 and no shift the baselines lie at 0, 20 and 40 pixels. A shift of
      // 3 puts the third at 37.
      const double line_y = (v.leading + v.font_size) * static_cast<double>(baselines) - v.baseline_shift;
      const A_long rest = line.end - start;
      codes.resize(static_cast<size_t>(rest));
      for (A_long i = 0; i < rest; ++i) codes[static_cast<size_t>(i)] = text.CharAt(start + i);
      records.Construct(rest);
      // Every piece is laid out anew from pen 0. NextPiece relies on this, since it returns a
      // record's pen x as the advance of everything before it.
      FT_Vector pen{0, 0};
      Qor::LayoutRun(records, font, 0.0f, static_cast<float>(line_y), v.font_size, 0.0f, static_cast<float>(v.tracking),
                     codes.data(), rest, &pen, layout_flags);
      const LinePiece piece =
          NextPiece(codes.data(), records.Data(), rest, static_cast<int32_t>(pen.x), v.line_mode, v.line_length, v.vertical);
      // A count of 0 means the rest began with white space that broke at once. It is skipped
      // without using up a baseline.
      if (piece.count > 0) {
        records.Resize(piece.count);
        codes.resize(static_cast<size_t>(piece.count));
        DrawPiece<Pixel>(sc, font, codes, records, start, piece.count, piece.advance, line_y, line_length);
        ++baselines;
      }
      // At least one character is consumed, so the loop ends whatever the break returns.
      start += std::max<A_long>(piece.next, 1);
    }
    // An empty line, or one that drew nothing, still takes up its height.
    if (baselines == first_baseline) ++baselines;
  }
}

}  // namespace

PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  if (PF_Err err = Qor::SequenceResetup(in_data, out_data, params, output, 5, 0)) return err;
  if (params == nullptr || params[0] == nullptr || output == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  PF_EffectWorld* input = &params[0]->u.ld;
  const bool premiere = in_data->appl_id == PF_FourCC("PrMr");
  const bool composite = Qor::CheckboxValue(in_data, kIndexTable, params, kCompositeOnOriginal);
  if (PF_Err err = Qor::CopyInputOrClearOutput(in_data, input, output, premiere, composite)) return err;
  // The output pixels the text writes (the pass that turns them straight keeps to them; when
  // the input was copied in, Premiere with Composite On Original, there is no such pass).
  Qor::DrawnArea drawn;

  Qor::SequenceData* sequence = Qor::LiveSequenceData(in_data);
  // Without a font the output stays as prepared.
  if (sequence == nullptr || sequence->fonts[0].face == nullptr) return PF_Err_NONE;
  try {
    // Declared before the text segments so that the block is unlocked only after they are gone.
    Qor::BlockLock text_lock(sequence->text);
    const Qor::TextSegments text(*sequence, false);
    const RenderValues values = ReadValues(in_data, params);
    const A_long frame = Qor::FrameNumber(in_data);

    // The seed, colours, sizes and spreads are those of the rendered frame and apply to all
    // replayed frames. Only the rates of change are read frame by frame, so the replay costs one
    // set of parameter reads for each frame from 0 on.
    HistorySetup setup;
    const ParamValues now(in_data, params);
    setup.seed = now.Int(kRandomnessSeed);
    setup.last_frame = frame;
    setup.characters = text.length;
    setup.lines = text.count;
    setup.font_size = values.font_size;
    setup.font_size_spread = static_cast<float>(now.Fixed(kFontSizeRandomness) / 100.0);
    setup.baseline_shift = static_cast<float>(values.baseline_shift);
    setup.baseline_spread = static_cast<float>(now.Fixed(kBaselineShiftRandomness) / 100.0);
    setup.alt_tolerance = static_cast<float>(now.Fixed(kAltColorTolerance));
    setup.colour = values.colour;
    setup.alt_colour = now.Color(kAltColor);
    setup.sequential_fonts = sequence->OptionBit(0);
    for (int s = 0; s < 5; ++s) setup.slot_open[s] = SlotOpen(*sequence, s);
    const RandomHistory history = text.count > 0
        ? ReplayHistory(setup, [in_data](A_long k) { return ReadRates(in_data, k); })
        : RandomHistory{};

    EffectWindows windows(in_data, params, frame);
    Qor::RandomGenerator rotation_rng(setup.seed);
    const bool kerning_host = Qor::HostSupportsParamUtils(in_data);
    Qor::ArbDataLock kerning(in_data, kerning_host ? &now.Def(kKerningData) : nullptr);

    const Scene scene{in_data, output, sequence, &text, &values, &history, &windows, &rotation_rng,
                      &kerning.Data(), Qor::CpuFeatures(), &drawn};
    if (PF_WorldIsDeep(output)) DrawText<PF_Pixel16>(scene);
    else DrawText<PF_Pixel>(scene);
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  }
  // The area is declared outside the try block because compositing needs it after drawing has
  // ended.
  const PF_Rect drawn_rect = drawn.Rect();
  Qor::CompositeWorldOver(in_data, input, output, premiere, composite, &drawn_rect);
  return PF_Err_NONE;
}

}  // namespace Glintara
