// How korvath list and info show a module's descriptor as JSON.
#pragma once

#include <nlohmann/json.hpp>

#include "host/module.h"

namespace korvath {

// The module's file and every field of its descriptor.
nlohmann::json DescribeModule(const host::Module& module);

}  // namespace korvath
