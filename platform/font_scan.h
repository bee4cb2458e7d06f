// Internal to the platform library: the fonts of a folder as FreeType sees them, read once
// per folder and process. Names are UTF-8: for TrueType and OpenType the legacy SFNT names
// (4 full name, 1 family, 2 style), for Type 1 FreeType's family and style and the font
// info's full name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::detail {

enum class FontTechnology { kTrueType, kOpenType, kType1 };

struct ScannedFace {
  std::string full_name;
  std::string family;
  std::string style;
};

struct ScannedFont {
  std::string path;            // absolute path of the outline file
  std::string registry_file;   // as the registry lists it: bare name when directly in the Fonts folder, else the path
  std::string registry_metrics;  // Type 1: the metrics file, listed the same way
  FontTechnology technology = FontTechnology::kTrueType;
  std::vector<ScannedFace> faces;  // one per face of a collection
};

// Every font file below the folder (recursively, in path order) that FreeType opens as a
// TrueType, OpenType (CFF) or Type 1 font; Type 1 outlines only with a metrics file beside
// them (.pfm, else .afm). `folder` ends in '/'.
std::shared_ptr<const std::vector<ScannedFont>> ScanFontsFolder(const std::string& folder);

// One file as the scan reads it (nullopt when the scan would not list it).
std::optional<ScannedFont> ScanFontFile(const std::string& file, const std::string& folder);

// A face's names completed as the scan completes them: without a full name, the family and
// style joined (a "Regular" style left out). False when the face still lacks a family or a
// full name, and so is not listed.
bool CompleteFaceNames(ScannedFace& names);

// The file as the registry lists it: its bare name when it lies directly in the folder
// (which ends in '/'), else its path.
std::string RegistryFileName(const std::string& file, const std::string& folder);
// The metrics file beside a Type 1 outline (.pfm, else .afm); empty when there is none.
std::string Type1MetricsBeside(const std::string& outline);

}  // namespace platform::detail
