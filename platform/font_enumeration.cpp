// Font-family enumeration over the registry image's family records.
#include "platform/font_enumeration.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/registry_image.h"
#include "platform/unicode.h"

namespace platform {
namespace {

template <size_t N>
void CopyName(char16_t (&out)[N], const std::string& utf8) {
  std::u16string wide = detail::Utf8ToUtf16(utf8);
  size_t n = wide.size() < N - 1 ? wide.size() : N - 1;
  // never cut a surrogate pair in half
  if (n > 0 && n < wide.size() && wide[n - 1] >= 0xD800 && wide[n - 1] <= 0xDBFF) --n;
  for (size_t i = 0; i < n; ++i) out[i] = wide[i];
  for (size_t i = n; i < N; ++i) out[i] = u'\0';
}

FontFamilyEntry EntryOf(const detail::FontFamilyRecord& record) {
  FontFamilyEntry entry;
  CopyName(entry.face_name, record.family);
  CopyName(entry.full_name, record.full_name);
  CopyName(entry.style, record.style);
  return entry;
}

std::u16string Folded(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) c = detail::FoldCase(c);
  return folded;
}

// The entries of one registry image, made once: each record's entry, the first record of
// each family in alphabetical order, and the records of each family (folded name) in order.
struct FamilyIndex {
  std::shared_ptr<const detail::RegistryImage> image;  // keeps the records the index was made from
  std::vector<FontFamilyEntry> entries;
  std::vector<FontFamilyEntry> first_of_each;
  std::map<std::u16string, std::vector<size_t>> by_family;
};

std::shared_ptr<const FamilyIndex> IndexOf(std::shared_ptr<const detail::RegistryImage> image) {
  static std::mutex mutex;
  static std::map<const detail::RegistryImage*, std::shared_ptr<const FamilyIndex>> indexes;
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = indexes[image.get()];
  if (slot) return slot;
  auto index = std::make_shared<FamilyIndex>();
  std::set<std::u16string> families_seen;
  for (size_t i = 0; i < image->families.size(); ++i) {
    const detail::FontFamilyRecord& record = image->families[i];
    index->entries.push_back(EntryOf(record));
    std::u16string folded = Folded(detail::Utf8ToUtf16(record.family));
    if (families_seen.insert(folded).second) index->first_of_each.push_back(index->entries.back());
    index->by_family[std::move(folded)].push_back(i);
  }
  std::stable_sort(index->first_of_each.begin(), index->first_of_each.end(),
                   [](const FontFamilyEntry& a, const FontFamilyEntry& b) {
                     return detail::CompareIgnoringCase(a.face_name, b.face_name) < 0;
                   });
  index->image = std::move(image);
  slot = index;
  return slot;
}

}  // namespace

int32_t EnumFontFamilies(const char16_t* face_name, FontFamilyProc proc, void* user) noexcept {
  if (proc == nullptr) return 0;
  std::vector<FontFamilyEntry> entries;
  try {
    const auto index = IndexOf(detail::CurrentRegistryImage());
    const std::u16string wanted = face_name != nullptr ? std::u16string(face_name) : std::u16string();
    if (wanted.empty()) {
      entries = index->first_of_each;
    } else if (auto found = index->by_family.find(Folded(wanted)); found != index->by_family.end()) {
      for (size_t i : found->second) entries.push_back(index->entries[i]);
    }
  } catch (...) {
    return 0;
  }
  // The entries are copied out first, so that the procedure may enumerate again.
  int32_t last = 1;
  for (const auto& entry : entries) {
    last = proc(&entry, user);
    if (last == 0) break;
  }
  return last;
}

}  // namespace platform
