// Internal to the platform library: the machine's installed fonts as fontconfig lists them
// (its cache makes this fast, and it honours the user's own font folders), in the form of
// the Fonts-folder scan, so that the registry image is generated from either alike.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/font_scan.h"

namespace platform::detail {

// Every TrueType, OpenType (CFF) or Type 1 font fontconfig knows (Type 1 only with a metrics
// file beside it), in path order, files named relative to `folder` as the scan names them;
// the legacy English names (family, style, full name) of each face. Null when fontconfig
// cannot be initialised or lists nothing: the caller then scans the folder.
std::shared_ptr<const std::vector<ScannedFont>> FontconfigFonts(const std::string& folder);

}  // namespace platform::detail
