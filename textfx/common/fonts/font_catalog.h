// The fonts installed on the machine as the registry lists them, one entry per face with
// its family, style, font file and metrics file; collections are split into their faces
// and Type 1 fonts carry their metrics files. Made afresh for each search or list.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/registry.h"

namespace Qor {

struct FontCatalogEntry {
  bool valid = false;        // callers skip invalid entries
  int face_index = 0;        // face of a collection, 0 otherwise
  std::string path;          // font file (UTF-8 file-system path)
  std::string metrics_path;  // Type 1 metrics file, or empty
  std::string full_name;     // UTF-8
  std::string family;        // UTF-8
  std::string style;         // UTF-8
};

class FontCatalog {
 public:
  FontCatalog() = default;
  ~FontCatalog() { Close(); }
  FontCatalog(const FontCatalog&) = delete;
  FontCatalog& operator=(const FontCatalog&) = delete;

  // Starts the walk: the TrueType key, or the Type 1 key when there is no Windows folder.
  void Open();
  // True while values of the current key remain or the TrueType key is still walked.
  bool HasMore() const;
  // Moves to the next entry; Entry().valid tells whether it is usable.
  void Next();
  // Closes the key and frees the name map.
  void Close();

  const FontCatalogEntry& Entry() const { return entry_; }

  // The font file of (family, style), "" when none: an entry with that family and style
  // (ASCII case ignored; a null style means "Regular") wins, else the last entry whose
  // full name equals the family. face_index receives the face; metrics, when not null,
  // the metrics file (for the full-name fallback MetricsFor of its path when it has none).
  static std::string FindFile(const char* family, const char* style, int* face_index, std::string* metrics);

 private:

  bool OpenKey(const char* first, const char* second);
  void BuildNameMap();
  // Reads the next value of the key into the entry; false when it is not usable.
  bool ReadValue(std::string* name);
  // The next face name of a collection; false when it is empty.
  bool TakeCollectionName(std::string* name);
  std::string PathOf(std::string_view file) const;

  std::optional<platform::ScopedRegistryKey> key_;  // empty while no key is open
  uint32_t value_count_ = 0;
  uint32_t value_index_ = 0;
  int phase_ = 0;  // 0: TrueType key, 1: Type 1 key
  bool stopped_ = true;  // no key to walk (before Open, after Close, no Type 1 key)
  std::string fonts_folder_;      // ends in '/'
  std::string pending_names_;     // faces of a collection not yet yielded, " & " separated
  bool names_pending_ = false;
  bool name_map_built_ = false;
  std::map<std::string, std::pair<std::string, std::string>> name_map_;  // full name: family, style  // by full name, case-sensitive
  FontCatalogEntry entry_;
};

// The metrics file of a Type 1 font file: path + ".pfm", else the path with its extension
// replaced by ".pfm", whichever exists; "" when neither does.
std::string MetricsFor(const std::string& path);

}  // namespace Qor
