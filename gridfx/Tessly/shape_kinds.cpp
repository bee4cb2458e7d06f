// Outlines and pieces of every kind of shape, and the factory.
#include "gridfx/Tessly/shape_kinds.h"

#include <algorithm>
#include <new>

#include "gridfx/common/host_math.h"

namespace gridfx::tessly {

namespace {

// Outline points in shape units (0..1 across, y downwards); pieces as point indices.
constexpr fpoint kSquare[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// A parallelogram in the middle half of the box's height: a shape 100 high fills only the rows
// from 25 to 75.
constexpr fpoint kSlanted[] = {{0.5f, 0.25f}, {1, 0.25f}, {0.5f, 0.75f}, {0, 0.75f}};
// Spans 0.2 to 0.8 across, so a shape 100 wide shows a diamond 60 wide at full height.
constexpr fpoint kDiamond[] = {{0.5f, 0}, {0.8f, 0.5f}, {0.5f, 1}, {0.2f, 0.5f}};

// The third point is the notch at 0.8, above the two lower corners at 1. It makes the outline
// concave.
constexpr fpoint kPointer[] = {{0.5f, 0}, {0.8f, 1}, {0.5f, 0.8f}, {0.2f, 1}};

constexpr fpoint kArrow[] = {{0, 0.3f}, {0.6f, 0.3f}, {0.6f, 0}, {1, 0.5f}, {0.6f, 1}, {0.6f, 0.7f}, {0, 0.7f}};
// The shaft is a quad and the head a triangle. Points 1 and 5 lie on the head's back edge at x =
// 0.6, so the two pieces meet without a gap.
constexpr outline_piece kArrowPieces[] = {{4, {0, 1, 5, 6}}, {3, {2, 3, 4}}};

constexpr fpoint kSwave[] = {{0, 0.18f},     {0.06f, 0.18f}, {0.06f, 0.74f}, {0.47f, 0.74f},
                             {0.47f, 0.18f}, {1, 0.18f},     {1, 0.8f},      {0.93f, 0.8f},
                             {0.93f, 0.24f}, {0.53f, 0.24f}, {0.53f, 0.8f},  {0, 0.8f}};
// Five quads follow the bent bar, and neighbours share a whole edge: 2-11, 3-10, 4-9 and 5-8.
// Moving one of these points moves both pieces that use it.
constexpr outline_piece kSwavePieces[] = {
    {4, {0, 1, 2, 11}}, {4, {2, 3, 10, 11}}, {4, {3, 4, 9, 10}}, {4, {4, 5, 8, 9}}, {4, {5, 6, 7, 8}}};

constexpr fpoint kWave[] = {{0, 0.77f}, {0.35f, 0.18f}, {0.65f, 0.69f}, {0.95f, 0.18f},
                            {1, 0.21f}, {0.65f, 0.8f},  {0.35f, 0.3f},  {0.05f, 0.8f}};
// Points 0 to 3 run along the upper edge and 4 to 7 come back along the lower one, so the quads
// pair opposite points and join at edges 1-6 and 2-5.
constexpr outline_piece kWavePieces[] = {{4, {0, 1, 6, 7}}, {4, {1, 2, 5, 6}}, {4, {2, 3, 4, 5}}};

constexpr fpoint kCross[] = {{0.4f, 0}, {0.6f, 0}, {0.6f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.4f}, {0.6f, 0.4f},
                             {0.6f, 1}, {0.4f, 1}, {0.4f, 0.4f}, {0.2f, 0.4f}, {0.2f, 0.2f}, {0.4f, 0.2f}};
constexpr fpoint kX[] = {{0, 0.1f}, {0.1f, 0}, {0.5f, 0.4f}, {0.9f, 0}, {1, 0.1f}, {0.6f, 0.5f},
                         {1, 0.9f}, {0.9f, 1}, {0.5f, 0.6f}, {0.1f, 1}, {0, 0.9f}, {0.4f, 0.5f}};
// Serves both kCross and kX, so their points must keep the same order. The first quad is one full
// bar (upright in the cross, diagonal in the X); the other two are the arms on either side of it,
// which keeps the crossing from being covered twice.
constexpr outline_piece kCrossPieces[] = {{4, {0, 1, 6, 7}}, {4, {2, 3, 4, 5}}, {4, {8, 9, 10, 11}}};

constexpr fpoint kStar5[] = {{0.02533f, 0.34615f}, {0.3757f, 0.32963f},  {0.5f, 0},
                             {0.62235f, 0.32963f}, {0.97349f, 0.34653f}, {0.69842f, 0.56475f},
                             {0.79216f, 0.90283f}, {0.5f, 0.7f},         {0.20589f, 0.90283f},
                             {0.3f, 0.56513f}};
// The even points are the tips and the odd ones the inner corners: five triangles for the rays and
// a pentagon of the inner corners for the body.
constexpr outline_piece kStar5Pieces[] = {{3, {0, 1, 9}}, {3, {1, 2, 3}}, {3, {3, 4, 5}},
                                          {3, {5, 6, 7}}, {3, {7, 8, 9}}, {5, {1, 3, 5, 7, 9}}};

constexpr fpoint kStar6[] = {{0.349956f, 0.241529f}, {0.499461f, 0.04353f},  {0.648967f, 0.241529f},
                             {0.92912f, 0.252417f},  {0.798472f, 0.50048f},  {0.92912f, 0.748544f},
                             {0.648967f, 0.759431f}, {0.499461f, 0.996608f}, {0.349956f, 0.759431f},
                             {0.069802f, 0.748544f}, {0.20045f, 0.50048f},   {0.069802f, 0.252416f}};
// Here the odd points are the tips, the reverse of kStar5, so the body is the hexagon of even
// points. The ray {10, 11, 0} closes the round by returning to point 0.
constexpr outline_piece kStar6Pieces[] = {{3, {0, 1, 2}}, {3, {2, 3, 4}},  {3, {4, 5, 6}},          {3, {6, 7, 8}},
                                          {3, {8, 9, 10}}, {3, {10, 11, 0}}, {6, {0, 2, 4, 6, 8, 10}}};

constexpr fpoint kStar8[] = {{0.4f, 0.4f},  {0.3f, 0}, {0.5f, 0.35f}, {0.7f, 0},     {0.6f, 0.4f},  {1, 0.3f},
                             {0.65f, 0.5f}, {1, 0.7f}, {0.6f, 0.6f},  {0.7f, 1},     {0.5f, 0.65f}, {0.3f, 1},
                             {0.4f, 0.6f},  {0, 0.7f}, {0.35f, 0.5f}, {0, 0.3f}};
// Same layout as kStar6: odd points are tips, and the octagon of even points fills the middle.
constexpr outline_piece kStar8Pieces[] = {{3, {0, 1, 2}},    {3, {2, 3, 4}},   {3, {4, 5, 6}},
                                          {3, {6, 7, 8}},    {3, {8, 9, 10}},  {3, {10, 11, 12}},
                                          {3, {12, 13, 14}}, {3, {14, 15, 0}}, {8, {0, 2, 4, 6, 8, 10, 12, 14}}};

constexpr fpoint kAsteroid[] = {{0, 0.4f},    {0.3f, 0}, {0.4f, 0.3f}, {0.6f, 0.1f}, {1, 0.4f},
                                {0.8f, 0.9f}, {0.4f, 1}, {0.2f, 0.7f}, {0, 0.7f}};
// The outline is concave at points 2 and 7. Cutting it between them leaves two convex pieces.
constexpr outline_piece kAsteroidPieces[] = {{5, {0, 1, 2, 7, 8}}, {6, {2, 3, 4, 5, 6, 7}}};

constexpr fpoint kCrescent[] = {{0, 0.35f},    {0.3f, 0},     {0.6f, 0}, {0.35f, 0.1f}, {0.2f, 0.35f},
                                {0.2f, 0.75f}, {0.35f, 0.9f}, {0.6f, 1}, {0.3f, 1},     {0, 0.75f}};
// Works down the crescent from the upper horn to the lower one, with a rectangle as its back;
// neighbouring pieces share an edge, such as 1-3 and 0-4.
constexpr outline_piece kCrescentPieces[] = {
    {4, {0, 1, 3, 4}}, {3, {1, 2, 3}}, {4, {0, 4, 5, 9}}, {4, {5, 6, 8, 9}}, {3, {6, 7, 8}}};

constexpr fpoint kMartini[] = {{0, 0},     {1, 0},     {0.54f, 0.42f}, {0.54f, 0.94f},
                               {0.65f, 1}, {0.35f, 1}, {0.46f, 0.94f}, {0.46f, 0.42f}};
// From top to bottom: the bowl, the stem and the foot, joined at edges 2-7 and 3-6.
constexpr outline_piece kMartiniPieces[] = {{4, {0, 1, 2, 7}}, {4, {2, 3, 6, 7}}, {4, {3, 4, 5, 6}}};

constexpr fpoint kDsquare[] = {{0.3f, 0},    {0.7f, 0},    {0.7f, 0.4f}, {0.3f, 0.4f},
                               {0.3f, 0.6f}, {0.7f, 0.6f}, {0.7f, 1},    {0.3f, 1}};
// The two squares share no point and leave a gap from 0.4 to 0.6 of the height.
constexpr outline_piece kDsquarePieces[] = {{4, {0, 1, 2, 3}}, {4, {4, 5, 6, 7}}};

constexpr fpoint kLightning[] = {{0, 1}, {0.43f, 0.25f}, {0.65f, 0.35f}, {1, 0}, {0.63f, 0.65f}, {0.44f, 0.56f}};
// The triangles share no point, yet they meet: 0, 2, 3 and 5 all lie on the line x + y = 1 (0.65 +
// 0.35 and 0.44 + 0.56), with one triangle on either side of it. Moving one of these points opens
// a gap or makes an overlap.
constexpr outline_piece kLightningPieces[] = {{3, {0, 1, 2}}, {3, {3, 4, 5}}};

constexpr fpoint kA[] = {{0.1f, 1},           {0.23113f, 0.66979f}, {0.005f, 0.70195f},   {0.241f, 0.64635f},
                         {0.5f, 0},           {0.713f, 0.534f},     {0.9267f, 0.48303f},  {1, 0.56411f},
                         {0.73958f, 0.60024f}, {0.9f, 1},           {0.65929f, 0.61132f}, {0.32324f, 0.65793f},
                         {0.34748f, 0.62087f}, {0.51f, 0.372f},     {0.62439f, 0.55485f}};
// The feet are the triangles at points 0 and 9, the two upper limbs are quads that join at edge
// 4-13, and the bar is the thin triangle {2, 6, 7}. The indices here do not simply follow the
// outline's order.
constexpr outline_piece kAPieces[] = {
    {3, {0, 1, 11}}, {4, {3, 4, 13, 12}}, {4, {4, 5, 14, 13}}, {3, {8, 9, 10}}, {3, {2, 6, 7}}};

// The counts are deduced from the arrays, so adding a point or a piece needs no second edit. The
// result points into the arrays and does not copy them.
template <size_t N, size_t P>
constexpr outline_kind kind(const fpoint (&points)[N], const outline_piece (&pieces)[P]) {
  return {points, static_cast<int>(N), pieces, static_cast<int>(P)};
}
template <size_t N>
constexpr outline_kind kind(const fpoint (&points)[N]) {
  // Null with a count of 0 marks a kind without pieces: the square, the slanted one, the diamond
  // and the pointer.
  return {points, static_cast<int>(N), nullptr, 0};
}

// Indexed by "Shape" value 1..18.
constexpr outline_kind kKinds[] = {
    kind(kSquare),   kind(kSlanted),  kind(kDiamond),
    kind(kPointer),  kind(kArrow, kArrowPieces),
    kind(kSwave, kSwavePieces),       kind(kWave, kWavePieces),
    kind(kCross, kCrossPieces),       kind(kX, kCrossPieces),
    kind(kStar5, kStar5Pieces),       kind(kStar6, kStar6Pieces),
    kind(kStar8, kStar8Pieces),       kind(kAsteroid, kAsteroidPieces),
    kind(kCrescent, kCrescentPieces), kind(kMartini, kMartiniPieces),
    kind(kDsquare, kDsquarePieces),   kind(kLightning, kLightningPieces),
    kind(kA, kAPieces)};
// Catches a missing or extra entry but not a wrong order, which has to match the case labels in
// make_shape().
static_assert(sizeof kKinds / sizeof kKinds[0] == 18);

// Does not check its argument; the callers below pass the constants 4 to 18. A value from outside
// goes through outline_of_kind().
const outline_kind& K(int kind_value) { return kKinds[kind_value - 1]; }

// Values 19 to 24 index this from 0, so 22 gives entry 3, which is 32 sides.
constexpr int kPolygonSides[] = {3, 5, 8, 32, 64, 128};

}  // namespace

const outline_kind* outline_of_kind(int kind_value) {
  return kind_value >= 1 && kind_value <= 18 ? &kKinds[kind_value - 1] : nullptr;
}

// The three simple kinds read their point arrays directly and not through kKinds. The 4 has to
// match the number of points added.
square::square(frame_data& fd, int32_t seed, A_long t) : poly_shape(fd, seed, t, 4) {
  for (const fpoint& p : kSquare) add_point(p.x, p.y);
}
slanted_shape::slanted_shape(frame_data& fd, int32_t seed, A_long t) : poly_shape(fd, seed, t, 4) {
  for (const fpoint& p : kSlanted) add_point(p.x, p.y);
}
diamond_shape::diamond_shape(frame_data& fd, int32_t seed, A_long t) : poly_shape(fd, seed, t, 4) {
  for (const fpoint& p : kDiamond) add_point(p.x, p.y);
}

pointer_shape::pointer_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(4)) {}
// Kind 4 has no piece table, so the pieces are computed from the mapped outline each time.
void pointer_shape::make_pieces(const polygon& mapped, polygon_list& list) const { mapped.triangulate(list); }

// The number given to K() in each of these constructors is the kind's "Shape" value, the same as
// its case in make_shape(). A mismatch would compile and draw another kind's outline.
arrow_shape::arrow_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(5)) {}
swave_shape::swave_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(6)) {}
wave_shape::wave_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(7)) {}
cross_shape::cross_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(8)) {}
x_shape::x_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(9)) {}
star5_shape::star5_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(10)) {}
star6_shape::star6_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(11)) {}
star8_shape::star8_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(12)) {}
asteroid_shape::asteroid_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(13)) {}
crescent_shape::crescent_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(14)) {}
martini_shape::martini_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(15)) {}
dsquare_shape::dsquare_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(16)) {}
lightning_bolt_shape::lightning_bolt_shape(frame_data& fd, int32_t seed, A_long t)
    : triangulated_shape(fd, seed, t, K(17)) {}
a_shape::a_shape(frame_data& fd, int32_t seed, A_long t) : triangulated_shape(fd, seed, t, K(18)) {}

polygonal::polygonal(frame_data& fd, int32_t seed, A_long t, int sides) : poly_shape(fd, seed, t, sides) {
  // True for 3, 5, 8 and 32 sides, false for 64 and 128.
  jitter_ = sides < 33;
  constexpr double kPi = 3.14159265358979323846;
  for (int k = 0; k < sides; ++k) {
    // From the top centre, counter-clockwise as seen on the output.
    const double theta = kPi / 2 + k * 2 * kPi / sides;
    // Maps the unit circle into the 0..1 box and flips y, which runs downwards. For a triangle, k
    // = 0 gives (0.5, 0) and k = 1, at 210 degrees, gives about (0.07, 0.75), the lower left
    // corner.
    add_point(static_cast<float>((host_cos(in_data_, theta) + 1) * 0.5),
              static_cast<float>(0.5 - host_sin(in_data_, theta) * 0.5));
  }
}

// A new kind has to be added here as well as in make_shape(): if it were the largest, it would be
// built past the end of its block. arena_estimate() multiplies by the same size.
size_t shape_block_size() {
  return std::max({sizeof(square), sizeof(slanted_shape), sizeof(diamond_shape), sizeof(pointer_shape),
                   sizeof(arrow_shape), sizeof(swave_shape), sizeof(wave_shape), sizeof(cross_shape),
                   sizeof(x_shape), sizeof(star5_shape), sizeof(star6_shape), sizeof(star8_shape),
                   sizeof(asteroid_shape), sizeof(crescent_shape), sizeof(martini_shape), sizeof(dsquare_shape),
                   sizeof(lightning_bolt_shape), sizeof(a_shape), sizeof(polygonal)});
}

// Builds in place and allocates nothing, so block must not be null. On a null result nothing has
// been built, and the caller still has to release the block.
shape* make_shape(int kind_value, void* block, frame_data& fd, int32_t seed, A_long t) {
  switch (kind_value) {
    case 1: return ::new (block) square(fd, seed, t);
    case 2: return ::new (block) slanted_shape(fd, seed, t);
    case 3: return ::new (block) diamond_shape(fd, seed, t);
    case 4: return ::new (block) pointer_shape(fd, seed, t);
    case 5: return ::new (block) arrow_shape(fd, seed, t);
    case 6: return ::new (block) swave_shape(fd, seed, t);
    case 7: return ::new (block) wave_shape(fd, seed, t);
    case 8: return ::new (block) cross_shape(fd, seed, t);
    case 9: return ::new (block) x_shape(fd, seed, t);
    case 10: return ::new (block) star5_shape(fd, seed, t);
    case 11: return ::new (block) star6_shape(fd, seed, t);
    case 12: return ::new (block) star8_shape(fd, seed, t);
    case 13: return ::new (block) asteroid_shape(fd, seed, t);
    case 14: return ::new (block) crescent_shape(fd, seed, t);
    case 15: return ::new (block) martini_shape(fd, seed, t);
    case 16: return ::new (block) dsquare_shape(fd, seed, t);
    case 17: return ::new (block) lightning_bolt_shape(fd, seed, t);
    case 18: return ::new (block) a_shape(fd, seed, t);
    default:
      if (kind_value >= 19 && kind_value <= 24) return ::new (block) polygonal(fd, seed, t, kPolygonSides[kind_value - 19]);
      return nullptr;
  }
}

}  // namespace gridfx::tessly
