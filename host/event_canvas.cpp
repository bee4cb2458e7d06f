// Draw events over a platform canvas.
#include "host/event_canvas.h"

#include <cstring>

namespace host {

EventCanvas::EventCanvas(int32_t width, int32_t height, platform::Rgb background)
    : canvas_(platform::CanvasCreate(width, height, background)) {
  context_.context.w_type = PF_Window_EFFECT;
  context_.owner = this;
}

EventCanvas::~EventCanvas() {
  if (canvas_ != nullptr) platform::CanvasDestroy(canvas_);
}

PF_Err EventCanvas::GetDrawingReference(PF_ContextH context, void** drawing_ref) {
  if (context == nullptr || drawing_ref == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  // The PF_Context is the first member of a Context: the handle leads back to its canvas.
  const Context* c = reinterpret_cast<const Context*>(context);
  *drawing_ref = c->owner != nullptr ? c->owner->canvas_ : nullptr;
  return *drawing_ref != nullptr ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM;
}

void EventCanvas::FillDrawEvent(PF_ParamIndex index, const PF_Rect& frame, PF_EventExtra* extra) {
  std::memset(extra, 0, sizeof *extra);
  extra->contextH = &context_.context;
  extra->e_type = PF_Event_DRAW;
  extra->u.draw.update_rect = frame;
  extra->u.draw.depth = 24;
  extra->effect_win.area = PF_EA_CONTROL;
  extra->effect_win.index = index;
  extra->effect_win.current_frame = frame;
  extra->cbs.refcon = this;
  extra->cbs.get_drawing_reference = GetDrawingReference;
}

}  // namespace host
