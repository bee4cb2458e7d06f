/*
 * Walks the fonts listed in the registry, at most one face per Next, and finds a font's file by
 * family and style. Phase 0 reads the TrueType key and phase 1 the Type 1 key. A step reads one
 * registry value, or takes the next pending name of a collection file, and looks the name up in a
 * map built from the system's font enumeration. A step may end without a face, so callers loop on
 * HasMore, call Next and skip entries that are not valid.
 */
#include "textfx/common/fonts/font_catalog.h"

#include <sys/stat.h>

#include <new>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/folders.h"
#include "platform/font_enumeration.h"

namespace Qor {
namespace {

constexpr const char* kTrueTypeKeyNt = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr const char* kTrueTypeKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts";
constexpr const char* kType1KeyNt = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts";
constexpr const char* kType1Key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts";

// Registry value names are at most 16383 characters; data beyond 1 MiB is no font entry.
constexpr uint32_t kMaxNameUnits = 16384;
constexpr uint32_t kMaxDataBytes = 1u << 20;

// Only A to Z are folded; other UTF-8 bytes must match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// Registry data comes in the ANSI code page; the file system takes UTF-8.
std::string AnsiToFileSystem(std::string_view ansi) {
  return platform::ToUtf8(platform::MultiByteToWide(platform::kCodePageAnsi, ansi));
}

// The strings of REG_MULTI_SZ data, read within the bytes the registry returned: each ends
// at a NUL or at the end of the data. Empty strings count (a Type 1 entry may have no
// metrics file), so the list's closing NUL adds one empty string at the end.
std::vector<std::string_view> SplitMultiString(std::string_view data) {
  // The five bytes a, NUL, b, NUL, NUL give "a", "b" and an empty string; data without a final NUL
  // still yields its last string.
  std::vector<std::string_view> strings;
  size_t at = 0;
  while (at < data.size()) {
    size_t end = data.find('\0', at);
    if (end == std::string_view::npos) end = data.size();
    strings.push_back(data.substr(at, end - at));
    at = end + 1;
  }
  return strings;
}

std::string FolderSetting(uint32_t (*read)(char*, uint32_t)) {
  // The first call asks for the size, the second fills the buffer. A second result of needed or
  // more does not count as a length, and the setting then comes out empty.
  const uint32_t needed = read(nullptr, 0);
  if (needed == 0) return {};
  std::string folder(needed, '\0');
  const uint32_t length = read(folder.data(), needed);
  folder.resize(length < needed ? length : 0);
  return folder;
}

// Collects what an enumeration callback sees; exceptions stay on this side of the
// platform boundary and are thrown again after the call.
struct NameCollector {
  std::vector<std::u16string> families;
  std::map<std::string, std::pair<std::string, std::string>>* by_full_name = nullptr;
  bool out_of_memory = false;
};

int32_t CollectFamily(const platform::FontFamilyEntry* entry, void* user) {
  auto* collector = static_cast<NameCollector*>(user);
  try {
    collector->families.emplace_back(entry->face_name);
    return 1;
  } catch (const std::bad_alloc&) {
    // Returning 0 ends the enumeration; the flag lets BuildNameMap throw once the platform call
    // has returned.
    collector->out_of_memory = true;
    return 0;
  }
}

int32_t CollectStyle(const platform::FontFamilyEntry* entry, void* user) {
  auto* collector = static_cast<NameCollector*>(user);
  try {
    (*collector->by_full_name)[platform::ToUtf8(entry->full_name)] = {platform::ToUtf8(entry->face_name),
                                                                       platform::ToUtf8(entry->style)};
    return 1;
  } catch (const std::bad_alloc&) {
    collector->out_of_memory = true;
    return 0;
  }
}

}  // namespace

bool FontCatalog::OpenKey(const char* first, const char* second) {
  value_count_ = 0;
  value_index_ = 0;
  key_.emplace();
  // The second path is tried only when the first does not open. With neither open the key is
  // reset, which ReadValue checks for.
  if (key_->Open(first) != platform::kRegistryOk && key_->Open(second) != platform::kRegistryOk) {
    key_.reset();
    return false;
  }
  if (platform::RegistryQueryValueCount(key_->get(), &value_count_) != platform::kRegistryOk) value_count_ = 0;
  return true;
}

void FontCatalog::Open() {
  Close();
  stopped_ = false;
  fonts_folder_ = FolderSetting(platform::FontsFolder);
  // Without a Windows folder the walk starts at the Type 1 fonts, and a key that fails to open
  // ends it at once. In phase 0 the result of OpenKey can be ignored: the count is then 0, and
  // Next moves on to phase 1.
  if (FolderSetting(platform::WindowsFolder).empty()) {
    phase_ = 1;
    if (!OpenKey(kType1KeyNt, kType1Key)) stopped_ = true;
  } else {
    phase_ = 0;
    OpenKey(kTrueTypeKeyNt, kTrueTypeKey);
  }
}

// Phase 0 has more even after its last value, because the Type 1 key is still to come and names of
// a collection may be pending. Collections arise only in phase 0, so the end of phase 1 cuts none
// off.
bool FontCatalog::HasMore() const { return !stopped_ && (value_index_ < value_count_ || phase_ == 0); }

void FontCatalog::Close() {
  key_.reset();
  value_count_ = 0;
  value_index_ = 0;
  stopped_ = true;
  names_pending_ = false;
  pending_names_.clear();
  name_map_.clear();
  name_map_built_ = false;
}

std::string FontCatalog::PathOf(std::string_view file) const {
  // A file name with a slash is taken as a path of its own; a bare one is put behind the fonts
  // folder.
  if (file.find('/') != std::string_view::npos) return std::string(file);
  return fonts_folder_ + std::string(file);
}

bool FontCatalog::ReadValue(std::string* name) {
  // Advanced before anything can fail, so a bad value is skipped and a loop on HasMore still comes
  // to an end.
  const uint32_t index = value_index_++;
  entry_.face_index = 0;
  entry_.path.clear();
  entry_.metrics_path.clear();
  if (!key_) return false;

  std::u16string wide(260, u'\0');
  uint32_t units = 0;
  uint32_t type = 0;
  for (;;) {
    // units is both the room offered and the length returned, so it is set again on each pass. The
    // buffer doubles from 260 up to 16640, and the loop gives up when even that is too small.
    units = static_cast<uint32_t>(wide.size());
    const int32_t result = platform::RegistryEnumValueName(key_->get(), index, wide.data(), &units, &type);
    if (result == platform::kRegistryOk) break;
    if (result != platform::kRegistryMoreData || wide.size() >= kMaxNameUnits) return false;
    wide.resize(wide.size() * 2);
  }
  wide.resize(units);

  uint32_t bytes = 0;
  if (platform::RegistryEnumValueData(key_->get(), index, nullptr, &bytes, &type) != platform::kRegistryOk ||
      bytes > kMaxDataBytes) {
    return false;
  }
  std::string data(bytes, '\0');
  if (bytes > 0 &&
      platform::RegistryEnumValueData(key_->get(), index, data.data(), &bytes, &type) != platform::kRegistryOk) {
    return false;
  }
  // The value may have shrunk between the size query and the read.
  data.resize(bytes < data.size() ? bytes : data.size());

  if (wide.empty() || data.empty() || data[0] == '\0') return false;
  if (type != platform::kRegSz && type != platform::kRegMultiSz) return false;

  std::string_view file;
  std::string_view metrics;
  if (type == platform::kRegMultiSz) {
    // Type 1 installer entries: a kind, the metrics file, the outline file.
    if (phase_ != 1) return false;
    const std::vector<std::string_view> strings = SplitMultiString(data);
    if (strings.size() < 3 || strings[2].empty()) return false;
    metrics = strings[1];
    file = strings[2];
  } else {
    // Going through c_str ends the name at the first NUL, so a terminator stored with the data is
    // dropped.
    file = std::string_view(data.c_str());
  }
  const std::string file_name = AnsiToFileSystem(file);
  const std::string metrics_name = AnsiToFileSystem(metrics);

  *name = platform::ToUtf8(wide);
  if (phase_ == 0) {
    if (file_name.size() > 4 && EndsWithIgnoringAsciiCase(file_name, ".fon")) return false;
    // "Arial Bold (TrueType)" lists the face "Arial Bold".
    if (name->size() > 3 && name->back() == ')') {
      // The last bracket is the one cut, so "Foo (A) (TrueType)" becomes "Foo (A)".
      const size_t open = name->rfind('(');
      if (open != std::string::npos) {
        size_t end = open;
        while (end > 0 && (*name)[end - 1] == ' ') --end;
        name->resize(end);
      }
    }
  }

  entry_.path = PathOf(file_name);
  if (!metrics_name.empty()) entry_.metrics_path = PathOf(metrics_name);
  if (phase_ == 0 && EndsWithIgnoringAsciiCase(file_name, ".ttc")) {
    // The value name of a .ttc file can list several faces, as in "A & B"; Next splits it, the
    // first face included.
    pending_names_ = *name;
    names_pending_ = true;
  }
  return true;
}

bool FontCatalog::TakeCollectionName(std::string* name) {
  // "A & B & C" gives "A" and leaves "B & C"; the last name has no separator and ends the pending
  // state.
  const size_t separator = pending_names_.find(" & ");
  if (separator == std::string::npos) {
    *name = std::move(pending_names_);
    pending_names_.clear();
    names_pending_ = false;
  } else {
    *name = pending_names_.substr(0, separator);
    pending_names_.erase(0, separator + 3);
  }
  return !name->empty();
}

void FontCatalog::BuildNameMap() {
  name_map_built_ = true;
  NameCollector collector;
  collector.by_full_name = &name_map_;
  platform::EnumFontFamilies(nullptr, CollectFamily, &collector);
  // The families are gathered first and their styles asked for afterwards, one call per family.
  for (const std::u16string& family : collector.families) {
    if (collector.out_of_memory) break;
    platform::EnumFontFamilies(family.c_str(), CollectStyle, &collector);
  }
  if (collector.out_of_memory) throw std::bad_alloc();
}

void FontCatalog::Next() {
  entry_.valid = false;
  entry_.full_name.clear();
  entry_.family.clear();
  entry_.style.clear();
  std::string name;
  if (names_pending_) {
    // Same file, next face: the paths stay from the value read before and only the index rises, 0
    // for the first name, 1 for the second.
    ++entry_.face_index;
  } else {
    if (value_index_ >= value_count_ && phase_ == 0) {
      phase_ = 1;
      if (!OpenKey(kType1KeyNt, kType1Key)) {
        stopped_ = true;
        return;
      }
    }
    if (!ReadValue(&name)) return;
  }
  if (names_pending_ && !TakeCollectionName(&name)) return;
  if (name.empty()) return;

  if (!name_map_built_) BuildNameMap();
  entry_.full_name = name;
  if (auto it = name_map_.find(name); it != name_map_.end()) {
    entry_.family = it->second.first;
    entry_.style = it->second.second;
  } else {
    // A registry name the enumeration does not know becomes its own family, in style "Regular".
    entry_.family = name;
    entry_.style = "Regular";
  }
  entry_.valid = true;
}

std::string FontCatalog::FindFile(const char* family, const char* style, int* face_index, std::string* metrics) {
  if (face_index != nullptr) *face_index = 0;
  if (metrics != nullptr) metrics->clear();
  if (family == nullptr || family[0] == '\0') return {};
  const std::string_view wanted_style = style != nullptr ? style : "Regular";

  std::string candidate_path;
  std::string candidate_metrics;
  int candidate_index = 0;
  FontCatalog catalog;
  catalog.Open();
  while (catalog.HasMore()) {
    catalog.Next();
    const FontCatalogEntry& entry = catalog.Entry();
    if (!entry.valid) continue;
    // A match of family and style ends the search. A match of the full name is only remembered, so
    // family "Arial Bold" can still find a file when no such match turns up; the last remembered
    // entry wins, whatever style was asked for.
    if (EqualIgnoringAsciiCase(entry.family, family) && EqualIgnoringAsciiCase(entry.style, wanted_style)) {
      if (face_index != nullptr) *face_index = entry.face_index;
      if (metrics != nullptr) *metrics = entry.metrics_path;
      return entry.path;
    }
    if (EqualIgnoringAsciiCase(entry.full_name, family)) {
      candidate_path = entry.path;
      candidate_metrics = entry.metrics_path;
      candidate_index = entry.face_index;
    }
  }
  if (face_index != nullptr) *face_index = candidate_index;
  if (metrics != nullptr) {
    *metrics = candidate_metrics;
    // When the remembered entry names no metrics file, one is looked for beside the font file.
    if (metrics->empty() && !candidate_path.empty()) *metrics = MetricsFor(candidate_path);
  }
  return candidate_path;
}

std::string MetricsFor(const std::string& path) {
  if (std::string appended = path + ".pfm"; FileExists(appended)) return appended;
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  // The dot must lie in the file name: /a.b/font has none to replace, while /a/font.pfb is tried
  // as /a/font.pfb.pfm and then as /a/font.pfm.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    if (std::string replaced = path.substr(0, dot) + ".pfm"; FileExists(replaced)) return replaced;
  }
  return {};
}

}  // namespace Qor
