// Base64 (RFC 4648, with padding) for the binary blobs a project file stores.
#pragma once

#include <string>

namespace host {

std::string Base64Encode(const std::string& bytes);
// False for text that is not base64 (whitespace is skipped).
bool Base64Decode(const std::string& text, std::string* bytes);

}  // namespace host
