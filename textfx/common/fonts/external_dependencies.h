// Which fonts an instance depends on, as the host asks before it moves a project: every
// font of the five slots, or the message of every font that does not open.
#pragma once

#include <span>
#include <string>

#include "hostapi/pf_effect.h"
#include "textfx/common/fonts/font_record.h"

namespace Qor {

struct DependencyAnswer {
  PF_Err err = PF_Err_NONE;
  bool has_text = false;  // a handle with the text (and a NUL) goes back to the host
  std::string text;       // UTF-8 names, one line each
};

// ALL: "family[ style]" per slot with a family, "\n" between (an empty text still answers).
// MISSING: the message of every slot whose face does not open, "\n" between; no answer
// when all open. Other check types: an empty answer.
DependencyAnswer DescribeFontDependencies(std::span<FontRecord> fonts, PF_DepCheckType check_type);

}  // namespace Qor
