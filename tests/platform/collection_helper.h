// Test helper: a TrueType collection (.ttc) built from single-font files, since no
// installed package ships one.
#pragma once

#include <string>
#include <vector>

namespace platform_test {

// Writes the fonts, in order, as the faces of one collection file; false on any failure.
bool WriteCollection(const std::vector<std::string>& font_files, const std::string& collection_file);

}  // namespace platform_test
