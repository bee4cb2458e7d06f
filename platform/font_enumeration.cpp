// Font-family enumeration over the registry image's family records.
#include "platform/font_enumeration.h"

#include <algorithm>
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

}  // namespace

int32_t EnumFontFamilies(const char16_t* face_name, FontFamilyProc proc, void* user) noexcept {
  if (proc == nullptr) return 0;
  std::vector<FontFamilyEntry> entries;
  try {
    auto image = detail::CurrentRegistryImage();
    const std::u16string wanted = face_name != nullptr ? std::u16string(face_name) : std::u16string();
    std::set<std::u16string> families_seen;  // folded family names
    for (const auto& record : image->families) {
      const std::u16string family = detail::Utf8ToUtf16(record.family);
      if (wanted.empty()) {
        std::u16string folded;
        for (char16_t c : family) folded += detail::FoldCase(c);
        if (!families_seen.insert(folded).second) continue;
      } else if (detail::CompareIgnoringCase(family, wanted) != 0) {
        continue;
      }
      entries.push_back(EntryOf(record));
    }
    if (wanted.empty()) {
      std::stable_sort(entries.begin(), entries.end(), [](const FontFamilyEntry& a, const FontFamilyEntry& b) {
        return detail::CompareIgnoringCase(a.face_name, b.face_name) < 0;
      });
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
