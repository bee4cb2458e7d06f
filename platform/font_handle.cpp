// Fonts as records of what they were made from; a set of live fonts guards every use.
#include "platform/font_handle.h"

#include <memory>
#include <mutex>
#include <new>
#include <set>

#include "platform/live_objects_internal.h"

namespace platform {

// A font handle is the address of a heap record, and g_fonts holds the addresses that are still
// live. Creation adds to the set, deletion removes from it, and a lookup reads the record only
// after finding its address there, all under g_mutex.
struct FontRecord {
  FontFamilyEntry entry;
  int32_t height;
  int32_t width;
};

namespace {

std::mutex g_mutex;
std::set<Font> g_fonts;

}  // namespace

Font CreateFontFromEntry(const FontFamilyEntry* entry, int32_t height, int32_t width) noexcept {
  if (entry == nullptr) return nullptr;
  try {
    auto font = std::make_unique<FontRecord>(FontRecord{*entry, height, width});
    std::lock_guard<std::mutex> lock(g_mutex);
    // Ownership is released only after the insert, so if that throws, the unique_ptr still frees
    // the record.
    g_fonts.insert(font.get());
    detail::ObjectCreated();
    return font.release();
  } catch (...) {
    return nullptr;
  }
}

bool DeleteFont(Font font) noexcept {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_fonts.erase(font) == 0) return false;
  }
  // The address has already left the set, so no lookup can reach the record and a second delete
  // returns false.
  delete font;
  detail::ObjectDestroyed();
  return true;
}

bool GetFontEntry(Font font, FontFamilyEntry* entry) noexcept {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (entry == nullptr || g_fonts.count(font) == 0) return false;
  *entry = font->entry;
  return true;
}

}  // namespace platform
