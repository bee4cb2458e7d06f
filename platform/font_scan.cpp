// Fonts-folder scan through FreeType, cached per folder.
#include "platform/font_scan.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_SFNT_NAMES_H
#include FT_TYPE1_TABLES_H

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/unicode.h"

namespace platform::detail {
namespace {

namespace fs = std::filesystem;

// Finds font files below a folder, opens them with FreeType and records their technology, names
// and registry listing. Scan gathers and sorts the paths, ScanFile turns each into a ScannedFont
// or rejects it, and ScanFontsFolder caches the result. The fontconfig listing uses the same
// naming helpers and ScanFontFile, so both sources follow one set of rules. Each FreeType library
// lives for a single scan, and its faces are closed before it is.
constexpr FT_UShort kPlatformUnicode = 0;
constexpr FT_UShort kPlatformMac = 1;
constexpr FT_UShort kPlatformMicrosoft = 3;
constexpr FT_UShort kLanguageEnglishUs = 0x409;

std::string DecodeName(const FT_SfntName& name) {
  if (name.platform_id == kPlatformMac) {
    // Mac Roman: ASCII is shared; other bytes are rare in legacy names and taken as Latin-1.
    std::u16string wide;
    for (FT_UInt i = 0; i < name.string_len; ++i) wide += static_cast<char16_t>(name.string[i]);
    return Utf16ToUtf8(wide);
  }
  std::u16string wide;  // UTF-16 big-endian
  // Each pair of bytes makes one unit, high byte first: 0x00 0x41 gives U+0041, "A". An odd last
  // byte is dropped.
  for (FT_UInt i = 0; i + 1 < name.string_len; i += 2) {
    wide += static_cast<char16_t>((name.string[i] << 8) | name.string[i + 1]);
  }
  return Utf16ToUtf8(wide);
}

// A legacy name: Microsoft platform in US English first, then any Microsoft language,
// then the Unicode platform, then Mac Roman English.
std::optional<std::string> SfntName(FT_Face face, FT_UShort id) {
  int best_rank = 0;
  std::optional<std::string> best;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != id || name.string_len == 0) continue;
    int rank = 0;
    if (name.platform_id == kPlatformMicrosoft && name.language_id == kLanguageEnglishUs) {
      rank = 4;
    } else if (name.platform_id == kPlatformMicrosoft) {
      rank = 3;
    } else if (name.platform_id == kPlatformUnicode) {
      rank = 2;
    } else if (name.platform_id == kPlatformMac && name.encoding_id == 0 && name.language_id == 0) {
      rank = 1;
    }
    // The strict comparison keeps the first of equally ranked records, and rank 0 is never taken.
    // A French Microsoft name (3) gives way to a later US English one (4), but not to a Mac name
    // (1).
    if (rank > best_rank) {
      std::string text = DecodeName(name);
      // A name that decodes to nothing leaves the rank alone, so a lower-ranked record further on
      // can still be used.
      if (!text.empty()) {
        best_rank = rank;
        best = std::move(text);
      }
    }
  }
  return best;
}

std::string OrEmpty(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

std::optional<ScannedFace> FaceNames(FT_Face face, FontTechnology technology) {
  ScannedFace names;
  if (technology == FontTechnology::kType1) {
    names.family = OrEmpty(face->family_name);
    names.style = OrEmpty(face->style_name);
    PS_FontInfoRec info;
    // Without font info the full name stays empty, and CompleteFaceNames builds one from family
    // and style.
    if (FT_Get_PS_Font_Info(face, &info) == 0 && info.full_name != nullptr) names.full_name = info.full_name;
  } else {
    names.family = SfntName(face, 1).value_or(OrEmpty(face->family_name));
    names.style = SfntName(face, 2).value_or(OrEmpty(face->style_name));
    names.full_name = SfntName(face, 4).value_or(std::string());
  }
  if (!CompleteFaceNames(names)) return std::nullopt;
  return names;
}

// The format alone is not enough: "CFF" counts as OpenType only inside an SFNT container.
std::optional<FontTechnology> TechnologyOf(FT_Face face) {
  const std::string format = OrEmpty(FT_Get_Font_Format(face));
  if (FT_IS_SFNT(face)) {
    if (format == "TrueType") return FontTechnology::kTrueType;
    if (format == "CFF") return FontTechnology::kOpenType;
    return std::nullopt;
  }
  if (format == "Type 1") return FontTechnology::kType1;
  return std::nullopt;  // bitmap formats, bare CFF, CID and others are not listed
}

std::optional<fs::path> MetricsBeside(const fs::path& outline) {
  // The order decides when several exist: a .pfm beats an .afm. Both letter cases are tried
  // because file names may be case-sensitive.
  for (const char* extension : {".pfm", ".PFM", ".afm", ".AFM"}) {
    fs::path candidate = outline;
    candidate.replace_extension(extension);
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::string RegistryName(const fs::path& file, const std::string& folder) {
  fs::path parent = fs::path(folder).parent_path();  // folder ends in '/'
  // With the folder "/fonts/", "/fonts/a.ttf" is listed as "a.ttf", while "/fonts/sub/a.ttf" keeps
  // its whole path.
  if (file.parent_path() == parent) return file.filename().string();
  return file.string();
}

std::optional<ScannedFont> ScanFile(FT_Library library, const fs::path& file, const std::string& folder) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return std::nullopt;
  ScannedFont font;
  auto technology = TechnologyOf(face);
  // Read now because the face is released before the loop over the remaining faces needs the
  // count.
  const FT_Long face_count = face->num_faces;
  if (technology) {
    font.technology = *technology;
    if (auto names = FaceNames(face, *technology)) font.faces.push_back(std::move(*names));
  }
  FT_Done_Face(face);
  if (!technology || font.faces.empty()) return std::nullopt;
  for (FT_Long index = 1; index < face_count; ++index) {
    if (FT_New_Face(library, file.c_str(), index, &face) != 0) return std::nullopt;
    // Later faces are named by the technology of face 0, which stands for the whole file.
    auto names = FaceNames(face, font.technology);
    FT_Done_Face(face);
    if (!names) return std::nullopt;  // a collection lists all its faces or none
    font.faces.push_back(std::move(*names));
  }
  font.path = file.string();
  font.registry_file = RegistryName(file, folder);
  if (font.technology == FontTechnology::kType1) {
    auto metrics = MetricsBeside(file);
    if (!metrics) return std::nullopt;  // an outline without metrics cannot be installed
    font.registry_metrics = RegistryName(*metrics, folder);
  }
  return font;
}

std::vector<ScannedFont> Scan(const std::string& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  // A folder that cannot be opened gives an empty list. An error while advancing ends the walk but
  // keeps the files found so far.
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code file_error;
    if (it->is_regular_file(file_error)) files.push_back(it->path());
  }
  // Directory order is unspecified, so sorting is what makes the font order repeatable.
  std::sort(files.begin(), files.end());

  std::vector<ScannedFont> fonts;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return fonts;
  for (const auto& file : files) {
    if (auto font = ScanFile(library, file, folder)) fonts.push_back(std::move(*font));
  }
  FT_Done_FreeType(library);
  return fonts;
}

}  // namespace

std::optional<ScannedFont> ScanFontFile(const std::string& file, const std::string& folder) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return std::nullopt;
  auto font = ScanFile(library, fs::path(file), folder);
  FT_Done_FreeType(library);
  return font;
}

bool CompleteFaceNames(ScannedFace& names) {
  if (names.full_name.empty()) {
    // Family "Demo" with style "Bold" becomes "Demo Bold"; with "Regular" or no style it is just
    // "Demo".
    names.full_name = names.style.empty() || names.style == "Regular" ? names.family : names.family + " " + names.style;
  }
  // The family is tested as well, since an empty family with style "Bold" would still have
  // produced the full name " Bold".
  return !names.family.empty() && !names.full_name.empty();
}

std::string RegistryFileName(const std::string& file, const std::string& folder) {
  return RegistryName(fs::path(file), folder);
}

std::string Type1MetricsBeside(const std::string& outline) {
  auto metrics = MetricsBeside(fs::path(outline));
  return metrics ? metrics->string() : std::string();
}

std::shared_ptr<const std::vector<ScannedFont>> ScanFontsFolder(const std::string& folder) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const std::vector<ScannedFont>>> cache;
  // Held during the scan too, so simultaneous callers wait for one scan rather than each starting
  // their own.
  std::lock_guard<std::mutex> lock(mutex);
  auto& entry = cache[folder];
  // An empty result is cached as well, so fonts added later go unseen by this process. If Scan
  // throws, the slot stays null and the next call scans again.
  if (!entry) entry = std::make_shared<const std::vector<ScannedFont>>(Scan(folder));
  return entry;
}

}  // namespace platform::detail
