// Read-only registry over the cached registry image.
#include "platform/registry.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/live_objects_internal.h"
#include "platform/registry_image.h"
#include "platform/unicode.h"

namespace platform {

// `values` is a bare pointer into `image`, or to kNoValues, which is static; the two fields are
// set together so that the pointer cannot outlive what it points to.
struct RegistryKeyRecord {
  std::shared_ptr<const detail::RegistryImage> image;  // keeps the values alive while open
  const std::vector<detail::RegistryValue>* values = nullptr;
};

namespace {

const std::vector<detail::RegistryValue> kNoValues;

const detail::RegistryValue* ValueAt(RegistryKey key, uint32_t index) {
  if (index >= key->values->size()) return nullptr;
  return &(*key->values)[index];
}

}  // namespace

int32_t RegistryOpenKey(uint32_t root, const char* path, RegistryKey* key) noexcept {
  if (key == nullptr) return kRegistryInvalidParameter;
  *key = nullptr;
  if (root != kHkeyLocalMachine || path == nullptr) return kRegistryInvalidParameter;
  try {
    auto image = detail::CurrentRegistryImage();
    const std::string wanted = detail::NormalisedKeyPath(path);
    const std::vector<detail::RegistryValue>* values = nullptr;
    if (auto it = image->keys.find(wanted); it != image->keys.end()) {
      // The pointer leads into the image's map, not into the shared_ptr, so it stays good when the
      // shared_ptr is moved into the record below.
      values = &it->second;
    } else {
      // No entry has this exact path, so look for a key beneath it. "software\microsoft" opens
      // because a longer key continues with '\' right after it; "software\micro" does not, since
      // the next character is 's'. An empty path opens as soon as the image holds one key.
      for (const auto& [name, ignored] : image->keys) {
        if (wanted.empty() || (name.size() > wanted.size() && name.compare(0, wanted.size(), wanted) == 0 &&
                               name[wanted.size()] == '\\')) {
          values = &kNoValues;
          break;
        }
      }
    }
    if (values == nullptr) return kRegistryNotFound;
    *key = new RegistryKeyRecord{std::move(image), values};
    // Counted only once the record exists, so that each successful open is matched by one
    // ObjectDestroyed in RegistryCloseKey.
    detail::ObjectCreated();
    return kRegistryOk;
  } catch (...) {
    // Nothing may escape a noexcept function, so a failed allocation is also reported as not
    // found; *key is still null then.
    return kRegistryNotFound;
  }
}

int32_t RegistryQueryValueCount(RegistryKey key, uint32_t* count) noexcept {
  if (key == nullptr || count == nullptr) return kRegistryInvalidParameter;
  *count = static_cast<uint32_t>(key->values->size());
  return kRegistryOk;
}

int32_t RegistryEnumValueName(RegistryKey key, uint32_t index, char16_t* name, uint32_t* name_units,
                              uint32_t* type) noexcept {
  if (key == nullptr || name == nullptr || name_units == nullptr) return kRegistryInvalidParameter;
  const detail::RegistryValue* value = ValueAt(key, index);
  if (value == nullptr) return kRegistryNoMoreItems;
  try {
    const std::u16string& wide = value->wide_name;
    // Equality is refused too, because the NUL needs a unit: a name of 10 units needs *name_units
    // of at least 11. The count is left unchanged on this path.
    if (wide.size() >= *name_units) return kRegistryMoreData;
    std::memcpy(name, wide.data(), wide.size() * sizeof(char16_t));
    name[wide.size()] = u'\0';
    *name_units = static_cast<uint32_t>(wide.size());
    if (type != nullptr) *type = value->type;
    return kRegistryOk;
  } catch (...) {
    return kRegistryMoreData;
  }
}

int32_t RegistryEnumValueData(RegistryKey key, uint32_t index, char* data, uint32_t* data_bytes,
                              uint32_t* type) noexcept {
  if (key == nullptr || data_bytes == nullptr) return kRegistryInvalidParameter;
  const detail::RegistryValue* value = ValueAt(key, index);
  if (value == nullptr) return kRegistryNoMoreItems;
  try {
    const std::string& bytes = value->delivered_data;
    if (type != nullptr) *type = value->type;
    if (data == nullptr) {
      *data_bytes = static_cast<uint32_t>(bytes.size());
      return kRegistryOk;
    }
    // Unlike the name call, this one hands back the size needed, so the caller can retry with a
    // larger buffer.
    if (bytes.size() > *data_bytes) {
      *data_bytes = static_cast<uint32_t>(bytes.size());
      return kRegistryMoreData;
    }
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    *data_bytes = static_cast<uint32_t>(bytes.size());
    return kRegistryOk;
  } catch (...) {
    return kRegistryMoreData;
  }
}

void RegistryCloseKey(RegistryKey key) noexcept {
  if (key == nullptr) return;
  // Deleting the record also gives up its share of the image.
  delete key;
  detail::ObjectDestroyed();
}

}  // namespace platform
