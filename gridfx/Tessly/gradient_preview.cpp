// The gradient preview.
#include "gridfx/Tessly/gradient_preview.h"

#include <algorithm>

#include "gridfx/common/saturate.h"

namespace gridfx::tessly {

namespace {

// A solid pen selected into the canvas for one line, deselected and deleted when it goes.
class pen_guard {
 public:
  // When no pen can be created the old selection is left alone, and the destructor then has
  // nothing to undo.
  pen_guard(platform::Canvas canvas, platform::Rgb colour) : canvas_(canvas), pen_(platform::CreateSolidPen(colour, 1)) {
    if (pen_ != nullptr) old_ = platform::SelectPen(canvas_, pen_);
  }
  ~pen_guard() {
    if (pen_ == nullptr) return;
    // The old pen goes back first, so the new one is no longer selected in the canvas when it is
    // deleted.
    platform::SelectPen(canvas_, old_);
    platform::DeletePen(pen_);
  }
  // A copy would restore the selection and delete the same pen a second time.
  pen_guard(const pen_guard&) = delete;
  pen_guard& operator=(const pen_guard&) = delete;
  bool ok() const { return pen_ != nullptr; }

 private:
  platform::Canvas canvas_;
  platform::Pen pen_;
  platform::Pen old_ = nullptr;
};

void line(platform::Canvas canvas, const PF_Rect& frame, int x, const PF_Pixel& c) {
  pen_guard pen(canvas, platform::Rgb{c.red, c.green, c.blue});
  if (!pen.ok()) return;
  platform::MoveTo(canvas, frame.left + x, frame.top, nullptr);
  platform::LineTo(canvas, frame.left + x, frame.bottom);
}

// Integer interpolation, multiplied before it is divided, with the quotient cut toward zero: from
// 0 to 255 at 1 of 2 gives 127, from 255 to 0 gives 255 - 127 = 128. With 0 <= x < span the result
// stays between a and b, so the cast loses nothing. span must not be 0.
A_u_char mix(int a, int b, int x, int span) { return static_cast<A_u_char>(a + (b - a) * x / span); }

}  // namespace

void draw_gradient_lines(platform::Canvas canvas, const gradient& g, const PF_Rect& frame) {
  if (canvas == nullptr || g.count == 0) return;
  const int width = frame.right - frame.left;
  const gradient_stop& first = g.stops[0];
  for (int x = 0; x < first.position && x < width; ++x) line(canvas, frame, x, first.color);
  for (int k = 1; k < g.count; ++k) {
    const gradient_stop& a = g.stops[k - 1];
    const gradient_stop& b = g.stops[k];
    const int span = b.position - a.position;
    // Each pair covers its own position up to, but not including, the next one, so no column is
    // drawn twice where two pairs meet. Two stops on the same pixel give an empty loop, which
    // makes a hard colour edge and keeps the zero span away from the division in mix.
    for (int x = a.position; x < b.position && x < width; ++x) {
      const int d = x - a.position;
      const PF_Pixel c = {255, mix(a.color.red, b.color.red, d, span), mix(a.color.green, b.color.green, d, span),
                          mix(a.color.blue, b.color.blue, d, span)};
      line(canvas, frame, x, c);
    }
  }
  // With a single stop the pair loop does nothing and this fills the rest of the frame. The lower
  // limit of 0 keeps a last stop left of the frame from drawing outside it.
  for (int x = std::max(g.last.position, 0); x < width; ++x) line(canvas, frame, x, g.last.color);
}

PF_Err gradient_preview_event(PF_InData*, PF_ParamDef* params[], PF_EventExtra* extra) {
  if (extra == nullptr || params == nullptr || extra->e_type != PF_Event_DRAW || extra->contextH == nullptr ||
      extra->contextH->w_type != PF_Window_EFFECT || extra->effect_win.area != PF_EA_CONTROL)
    return PF_Err_NONE;
  void* reference = nullptr;
  if (extra->cbs.get_drawing_reference == nullptr ||
      extra->cbs.get_drawing_reference(extra->contextH, &reference) != PF_Err_NONE || reference == nullptr)
    return PF_Err_NONE;
  const PF_Rect& frame = extra->effect_win.current_frame;
  const int width = frame.right - frame.left;
  if (width <= 0) return PF_Err_NONE;
  // The stops at the current time, their positions turned into pixels of the frame.
  gradient g = gradient_from_params(params);
  for (gradient_stop& s : g.stops) {
    const int index = s.color_param + 1;  // the position slider follows its colour
    // The slider value is 16.16 fixed point, 65536 being 100 percent. In a frame 200 wide, 32768
    // becomes 50 percent and then pixel 100.
    s.position = saturate_int(width * (params[index]->u.fd.value * 100.0 / 65536.0) * 0.01);
  }
  prepare_gradient(g);
  draw_gradient_lines(static_cast<platform::Canvas>(reference), g, frame);
  return PF_Err_NONE;
}

}  // namespace gridfx::tessly
