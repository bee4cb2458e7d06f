// Finding a parameter as a user names it: by its name or, for a check box, its label (case
// ignored when nothing matches exactly), or by its disk id as "#id". Errors list what the
// user may have meant: the closest names, or every candidate of an ambiguous name by #id.
#pragma once

#include <string>
#include <vector>

#include "host/param_definition.h"

namespace host {

// The position of the parameter params[position] that `key` names (only kinds that hold a
// value); -1 with *error when none or several match.
int FindParamByKey(const std::vector<ParamDefinition>& params, const std::string& key, std::string* error);

// How a user reaches params[position]: its name, else its check box label, when that finds
// it alone; otherwise "#id".
std::string ParamAddress(const std::vector<ParamDefinition>& params, int position);

}  // namespace host
