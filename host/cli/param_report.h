// How korvath info shows a declared parameter: as JSON (every field as declared) and as a
// line of text.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "host/param_definition.h"

namespace korvath {

nlohmann::json DescribeParam(int position, const host::ParamDefinition& def);
std::string ParamLine(int position, const host::ParamDefinition& def);

}  // namespace korvath
