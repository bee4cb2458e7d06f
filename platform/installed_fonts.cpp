// The installed fonts through fontconfig. A face's family, style and full name may carry
// several names (languages, the typographic names beside the legacy ones, a second full
// name): fontconfig lists the legacy SFNT family and style last among the English ones,
// and the legacy full name first, which are the names the scan reads.
#include "platform/installed_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

namespace platform::detail {
namespace {

// Releases what fontconfig handed out, on every path.
struct FcConfigOwner {
  FcConfig* config = FcInitLoadConfigAndFonts();
  ~FcConfigOwner() {
    if (config != nullptr) FcConfigDestroy(config);
  }
};
struct FcListOwner {
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FONTFORMAT, FC_FAMILY, FC_FAMILYLANG, FC_STYLE,
                                          FC_STYLELANG, FC_FULLNAME, FC_FULLNAMELANG, nullptr);
  FcFontSet* fonts = nullptr;
  ~FcListOwner() {
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    if (objects != nullptr) FcObjectSetDestroy(objects);
    if (pattern != nullptr) FcPatternDestroy(pattern);
  }
};

bool IsEnglish(std::string_view lang) { return lang == "en" || lang.substr(0, 3) == "en-"; }

enum class Pick { kFirst, kLast };

// The first or last English value of a name object (paired with its language object), else
// the first value; nullopt when there is none.
std::optional<std::string> EnglishName(FcPattern* font, const char* object, const char* lang_object, Pick pick) {
  std::optional<std::string> first, english;
  for (int i = 0;; ++i) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, i, &value) != FcResultMatch || value == nullptr) break;
    const std::string text(reinterpret_cast<const char*>(value));
    if (!first) first = text;
    FcChar8* lang = nullptr;
    if (FcPatternGetString(font, lang_object, i, &lang) == FcResultMatch && lang != nullptr &&
        IsEnglish(reinterpret_cast<const char*>(lang)) && (pick == Pick::kLast || !english)) {
      english = text;
    }
  }
  return english ? english : first;
}

struct ListedFace {
  int index = 0;
  ScannedFace names;
};
struct ListedFile {
  FontTechnology technology = FontTechnology::kTrueType;
  std::vector<ListedFace> faces;
};

std::optional<FontTechnology> TechnologyOf(const char* format) {
  const std::string_view f = format != nullptr ? format : "";
  if (f == "TrueType") return FontTechnology::kTrueType;
  if (f == "CFF") return FontTechnology::kOpenType;
  if (f == "Type 1") return FontTechnology::kType1;
  return std::nullopt;
}

// The string of "/FullName (...)" in the clear-text part of a Type 1 font (.pfb or .pfa/.t1),
// PostScript escapes decoded; nullopt when the header does not hold one.
std::optional<std::string> Type1FullName(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char buffer[8192];
  in.read(buffer, sizeof buffer);
  std::string_view text(buffer, static_cast<size_t>(in.gcount()));
  if (text.size() >= 6 && static_cast<unsigned char>(text[0]) == 0x80 && text[1] == 1) text.remove_prefix(6);
  const size_t eexec = text.find("eexec");
  if (eexec != std::string_view::npos) text = text.substr(0, eexec);
  const size_t key = text.find("/FullName");
  if (key == std::string_view::npos) return std::nullopt;
  size_t i = text.find_first_not_of(" \t\r\n", key + 9);
  if (i == std::string_view::npos || text[i] != '(') return std::nullopt;
  std::string name;
  int depth = 1;
  for (++i; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\') {
      if (++i >= text.size()) return std::nullopt;
      c = text[i];
      if (c >= '0' && c <= '7') {
        int v = 0;
        for (int n = 0; n < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++n, ++i) v = v * 8 + (text[i] - '0');
        --i;
        name += static_cast<char>(v);
        continue;
      }
      switch (c) {
        case 'n': name += '\n'; break;
        case 'r': name += '\r'; break;
        case 't': name += '\t'; break;
        case 'b': name += '\b'; break;
        case 'f': name += '\f'; break;
        case '\n': break;  // a line continuation
        default: name += c; break;
      }
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return name;
    name += c;
  }
  return std::nullopt;
}

std::vector<ScannedFont> List(const std::string& folder, bool* ok) {
  *ok = false;
  std::vector<ScannedFont> out;
  FcConfigOwner config;
  if (config.config == nullptr) return out;
  FcListOwner list;
  if (list.pattern == nullptr || list.objects == nullptr) return out;
  list.fonts = FcFontList(config.config, list.pattern, list.objects);
  if (list.fonts == nullptr || list.fonts->nfont <= 0) return out;

  std::map<std::string, ListedFile> files;  // path order
  for (int i = 0; i < list.fonts->nfont; ++i) {
    FcPattern* font = list.fonts->fonts[i];
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) continue;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    if (index < 0 || (index >> 16) != 0) continue;  // named instances of variable fonts
    FcPatternGetString(font, FC_FONTFORMAT, 0, &format);
    const auto technology = TechnologyOf(reinterpret_cast<const char*>(format));
    if (!technology) continue;
    ListedFace face;
    face.index = index;
    face.names.family = EnglishName(font, FC_FAMILY, FC_FAMILYLANG, Pick::kLast).value_or(std::string());
    face.names.style = EnglishName(font, FC_STYLE, FC_STYLELANG, Pick::kLast).value_or(std::string());
    face.names.full_name = EnglishName(font, FC_FULLNAME, FC_FULLNAMELANG, Pick::kFirst).value_or(std::string());
    if (!CompleteFaceNames(face.names)) continue;
    ListedFile& listed = files[reinterpret_cast<const char*>(file)];
    listed.technology = *technology;
    listed.faces.push_back(std::move(face));
  }
  for (auto& [path, listed] : files) {
    std::sort(listed.faces.begin(), listed.faces.end(),
              [](const ListedFace& a, const ListedFace& b) { return a.index < b.index; });
    // A collection lists all its faces or none.
    bool whole = true;
    for (size_t i = 0; i < listed.faces.size(); ++i) whole = whole && listed.faces[i].index == static_cast<int>(i);
    if (!whole) continue;
    ScannedFont font;
    font.path = path;
    if (listed.technology == FontTechnology::kType1) {
      // The full name is the font info's, which fontconfig does not list: read from the
      // font's clear-text header, or the file is read as the scan reads it.
      const std::optional<std::string> full_name = listed.faces.size() == 1 ? Type1FullName(path) : std::nullopt;
      if (!full_name || full_name->empty()) {
        if (auto scanned = ScanFontFile(path, folder)) out.push_back(std::move(*scanned));
        continue;
      }
      const std::string metrics = Type1MetricsBeside(path);
      if (metrics.empty()) continue;  // an outline without metrics cannot be installed
      listed.faces.front().names.full_name = *full_name;
      font.registry_metrics = RegistryFileName(metrics, folder);
    }
    font.registry_file = RegistryFileName(path, folder);
    font.technology = listed.technology;
    for (ListedFace& face : listed.faces) font.faces.push_back(std::move(face.names));
    out.push_back(std::move(font));
  }
  *ok = !out.empty();
  return out;
}

}  // namespace

std::shared_ptr<const std::vector<ScannedFont>> FontconfigFonts(const std::string& folder) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const std::vector<ScannedFont>>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto found = cache.find(folder);
  if (found != cache.end()) return found->second;
  bool ok = false;
  std::vector<ScannedFont> fonts = List(folder, &ok);
  auto entry = ok ? std::make_shared<const std::vector<ScannedFont>>(std::move(fonts)) : nullptr;
  cache[folder] = entry;
  return entry;
}

}  // namespace platform::detail
