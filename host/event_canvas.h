// A draw event for an effect's custom control: a platform canvas standing for the effect
// window's device context, and the PF_EventExtra that hands it to the module (its
// get_drawing_reference callback gives the canvas back for the event's context).
#pragma once

#include "hostapi/pf_effect.h"
#include "platform/canvas.h"

namespace host {

class EventCanvas {
 public:
  // A canvas of width × height pixels filled with background (empty when the size is refused).
  EventCanvas(int32_t width, int32_t height, platform::Rgb background);
  ~EventCanvas();
  EventCanvas(const EventCanvas&) = delete;
  EventCanvas& operator=(const EventCanvas&) = delete;

  platform::Canvas Canvas() const { return canvas_; }

  // Fills extra for PF_Event_DRAW in the effect window over the control area of the parameter
  // at host position index, whose control occupies frame (canvas pixels).
  void FillDrawEvent(PF_ParamIndex index, const PF_Rect& frame, PF_EventExtra* extra);

 private:
  // The context handed to the module; the canvas is found again from it.
  struct Context {
    PF_Context context;
    EventCanvas* owner;
  };
  static PF_Err GetDrawingReference(PF_ContextH context, void** drawing_ref);

  platform::Canvas canvas_ = nullptr;
  Context context_{};
};

}  // namespace host
