// The kerning block's four parameters as the kerning effects declare them: "Show Kerning
// Pair", "Kerning Data" (arbitrary data, one 0 float by default), "Kerning Pair" and
// "Kerning Amount" (supervised, static, standard controls only), with consecutive disk ids.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/host/param_declaration.h"

namespace Qor {

// Appends the four parameters with ids first_id .. first_id + 3 (group markers are the
// caller's). The first host error ends it and is returned; a "Kerning Data" default the host
// refused is disposed again.
PF_Err AddKerningParams(PF_InData* in_data, A_long first_id);

// The "Kerning" group on list: its start (start_id) and end (end_id) markers where the host
// has groups, the four parameters between them. Nothing is added once list holds an error;
// the first error (list's or the kerning parameters') is returned.
PF_Err AddKerningGroup(PF_InData* in_data, ParamDeclaration& list, bool groups, A_long start_id, A_long first_id,
                       A_long end_id);

}  // namespace Qor
