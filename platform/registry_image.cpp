// The registry image: generated from the Fonts folder, or read from the registry file.
#include "platform/registry_image.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>
#include <tuple>

#include "platform/font_scan.h"
#include "platform/installed_fonts.h"
#include "platform/registry_file.h"
#include "platform/settings.h"
#include "platform/unicode.h"

namespace platform::detail {
namespace {

constexpr uint32_t kSz = 1;
constexpr uint32_t kMultiSz = 7;

// Names are compared byte for byte, so two that differ only in case are both kept.
void AddUnique(std::vector<RegistryValue>& values, RegistryValue value) {
  for (const auto& existing : values) {
    if (existing.name == value.name) return;  // a key holds a name once: the first file wins
  }
  values.push_back(std::move(value));
}

// The installed fonts: fontconfig's list for the system's own fonts, the scan of the Fonts
// folder when a setting names the folder (or fontconfig lists nothing).
bool FontsFolderNamed() {
  // A setting that is present but empty counts as not set.
  return !Setting("KORVATH_FONTS_DIR").value_or("").empty() || !Setting("KORVATH_WINDOWS_DIR").value_or("").empty();
}

std::shared_ptr<const std::vector<ScannedFont>> InstalledFonts(const std::string& folder) {
  if (!FontsFolderNamed()) {
    if (auto fonts = FontconfigFonts(folder)) return fonts;
  }
  return ScanFontsFolder(folder);
}

RegistryImage Generate(const std::string& folder) {
  RegistryImage image;
  std::vector<RegistryValue> outline_fonts;
  std::vector<RegistryValue> type1_fonts;
  // One set spans all fonts and technologies, so a face found in two files with the same family,
  // full name and style is enumerated once.
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  for (const auto& font : *InstalledFonts(folder)) {
    for (const auto& face : font.faces) {
      if (seen.emplace(face.family, face.full_name, face.style).second) {
        image.families.push_back(FontFamilyRecord{face.family, face.full_name, face.style});
      }
    }
    if (font.technology == FontTechnology::kType1) {
      // Form the font catalogue reads: a type letter, the metrics file, the outline file.
      std::string data = std::string("T") + '\0' + font.registry_metrics + '\0' + font.registry_file + '\0' + '\0';
      // Only the first face names a Type 1 font, so `faces` must not be empty here.
      AddUnique(type1_fonts, RegistryValue{font.faces.front().full_name, kMultiSz, std::move(data), {}, {}});
      continue;
    }
    std::string name;
    // The faces of a collection share one value: "A" and "B" give "A & B (TrueType)".
    for (const auto& face : font.faces) name += (name.empty() ? "" : " & ") + face.full_name;
    name += font.technology == FontTechnology::kOpenType ? " (OpenType)" : " (TrueType)";
    // REG_SZ data carries its NUL, so "a.ttf" is stored as 6 bytes.
    AddUnique(outline_fonts, RegistryValue{std::move(name), kSz, font.registry_file + '\0', {}, {}});
  }
  // Both spellings of a key list the same values; the copy has to come before the move that
  // empties the vector.
  image.keys[NormalisedKeyPath(kTrueTypeFontsKeyNt)] = outline_fonts;
  image.keys[NormalisedKeyPath(kTrueTypeFontsKey)] = std::move(outline_fonts);
  image.keys[NormalisedKeyPath(kType1FontsKeyNt)] = type1_fonts;
  image.keys[NormalisedKeyPath(kType1FontsKey)] = std::move(type1_fonts);
  // Stable, so that records whose family names match without regard to case keep the order in
  // which the fonts were listed.
  std::stable_sort(image.families.begin(), image.families.end(),
                   [](const FontFamilyRecord& a, const FontFamilyRecord& b) {
                     return CompareIgnoringCase(Utf8ToUtf16(a.family), Utf8ToUtf16(b.family)) < 0;
                   });
  return image;
}

RegistryImage Load(const std::string& path) {
  RegistryImage image;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "korvath-platform: cannot read the registry file %s; the registry is empty\n", path.c_str());
    // An unreadable file gives an empty registry and does not fall back to the installed fonts.
    return image;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string problems;
  ParseRegistryText(text.str(), path, &image, &problems);
  // Problems are only reported; the well-formed lines of the file remain in the image.
  if (!problems.empty()) std::fprintf(stderr, "korvath-platform: %s", problems.c_str());
  return image;
}

// Identifies a source: the registry file with its size and time (so that a rewritten file
// is read again), the installed fonts, or the Fonts folder a setting names.
std::string SourceKey(std::string* file) {
  if (auto setting = Setting("KORVATH_REGISTRY"); setting && !setting->empty()) {
    *file = *setting;
    std::error_code error;
    auto size = std::filesystem::file_size(*setting, error);
    auto time = std::filesystem::last_write_time(*setting, error);
    // A missing file gives 0 for both parts, as in "file:x.reg:0:0"; once it exists its key
    // differs, so the empty image cached for it is no longer used.
    return "file:" + *setting + ":" + std::to_string(error ? 0 : size) + ":" +
           std::to_string(error ? 0 : time.time_since_epoch().count());
  }
  // The prefix keeps a folder scan and the fontconfig list apart even when the folder path is the
  // same.
  return (FontsFolderNamed() ? "folder:" : "installed:") + FontsFolderPath();
}

}  // namespace

// Keys are stored and looked up in this form, so both sides must pass through here:
// "/SOFTWARE//Microsoft/" becomes "software\microsoft". Only ASCII letters are lowered, which
// leaves the bytes of UTF-8 characters intact.
std::string NormalisedKeyPath(std::string_view path) {
  std::string out;
  for (char c : path) {
    if (c == '/') c = '\\';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    // Drops leading and repeated separators; a trailing one can only be removed after the loop.
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

std::shared_ptr<const RegistryImage> CurrentRegistryImage() {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const RegistryImage>> cache;
  std::string file;
  const std::string key = SourceKey(&file);
  // Held while the image is built, so threads that arrive together wait for one scan instead of
  // each running their own.
  std::lock_guard<std::mutex> lock(mutex);
  auto& entry = cache[key];
  // If building throws, the entry stays null and the next call tries again.
  if (!entry) {
    RegistryImage image = file.empty() ? Generate(FontsFolderPath()) : Load(file);
    for (auto& [path, values] : image.keys) {
      for (RegistryValue& value : values) {
        // Both converted forms are made once, before the image becomes const and shared, so the
        // enumeration calls in registry.cpp only have to copy them.
        value.wide_name = Utf8ToUtf16(value.name);
        const bool text = value.type == kSz || value.type == kMultiSz;
        // Only the two string types are converted; a dword must keep its 4 bytes as they are.
        value.delivered_data = text ? Utf16ToAnsi(Utf8ToUtf16(value.data)) : value.data;
      }
    }
    entry = std::make_shared<const RegistryImage>(std::move(image));
  }
  return entry;
}

}  // namespace platform::detail
