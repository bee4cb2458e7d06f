// Internal to the platform library: reader of the registry file named by KORVATH_REGISTRY
// (format described in registry.h and at the top of registry_file.cpp).
#pragma once

#include <string>

#include "platform/registry_image.h"

namespace platform::detail {

// Parses `text` into `image`. Malformed lines are skipped; each one adds a line
// "<source>:<line>: <problem>" to `problems`.
void ParseRegistryText(const std::string& text, const std::string& source, RegistryImage* image,
                       std::string* problems);

}  // namespace platform::detail
