// Labels drawn with FreeType.
#include "host/cli/label_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "platform/codepage.h"
#include "platform/folders.h"
#include "platform/registry.h"

namespace korvath {
namespace {

// Windows lists installed fonts here: a value's name is the font's name with its type, and its
// data is the font file.
constexpr const char* kFontsKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// The file of the installed font "<full_name> (TrueType)" or "(OpenType)", or "".
std::string InstalledFontFile(const std::string& full_name) {
  platform::ScopedRegistryKey key;
  if (key.Open(kFontsKey) != platform::kRegistryOk) return "";
  uint32_t count = 0;
  if (platform::RegistryQueryValueCount(key.get(), &count) != platform::kRegistryOk) return "";
  for (uint32_t i = 0; i < count; ++i) {
    char16_t name[256];
    // In: the buffer's capacity; out: the name's length. It is therefore reset for each value. A
    // name that cannot be read is skipped and the search goes on.
    uint32_t units = 256;
    if (platform::RegistryEnumValueName(key.get(), i, name, &units, nullptr) != platform::kRegistryOk) continue;
    std::string n = platform::ToUtf8(std::u16string_view(name, units));
    if (n != full_name + " (TrueType)" && n != full_name + " (OpenType)") continue;
    // The first call, without a buffer, asks for the size; the second fetches the data. The extra
    // zero byte ends the string even when the stored data has no terminator.
    uint32_t bytes = 0;
    if (platform::RegistryEnumValueData(key.get(), i, nullptr, &bytes, nullptr) != platform::kRegistryOk) return "";
    std::vector<char> data(bytes + 1, '\0');
    if (platform::RegistryEnumValueData(key.get(), i, data.data(), &bytes, nullptr) != platform::kRegistryOk) return "";
    std::string file(data.data());
    // An entry with a slash is already a path. A bare file name is appended directly to the Fonts
    // folder, which must therefore end in a separator.
    if (file.find('/') != std::string::npos) return file;
    char folder[4096];
    uint32_t len = platform::FontsFolder(folder, sizeof folder);
    // A length of 0 or one that does not fit the buffer gives "", which Open reports as not
    // installed.
    return len && len < sizeof folder ? std::string(folder, len) + file : "";
  }
  return "";
}

}  // namespace

// Adding 127 before the division rounds to nearest: 235 over 40 at alpha 128 is (30080 + 5080 +
// 127) / 255 = 138. alpha must not exceed 255, or the unsigned 255 - alpha wraps.
PF_Pixel OverOpaque(const PF_Pixel& colour, unsigned alpha, const PF_Pixel& under) {
  auto over = [alpha](A_u_char c, A_u_char u) {
    return static_cast<A_u_char>((c * alpha + u * (255 - alpha) + 127) / 255);
  };
  return {255, over(colour.red, under.red), over(colour.green, under.green), over(colour.blue, under.blue)};
}

// Owns the FreeType handles. The face goes first, because closing the library also destroys its
// faces. Either may be null after a partly failed Open.
struct LabelFont::Faces {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Faces() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

LabelFont::LabelFont(std::unique_ptr<Faces> faces) : faces_(std::move(faces)) {}
// Defined here, where Faces is complete, as the unique_ptr needs to delete it.
LabelFont::~LabelFont() = default;

std::unique_ptr<LabelFont> LabelFont::Open(const std::string& full_name, int pixel_size, std::string* error) {
  std::string file = InstalledFontFile(full_name);
  if (file.empty()) {
    *error = "the font \"" + full_name + "\" is not installed";
    return nullptr;
  }
  auto faces = std::make_unique<Faces>();
  // FreeType returns 0 on success, so each step runs only if the one before it worked; on failure,
  // faces releases whatever was opened.
  if (FT_Init_FreeType(&faces->library) || FT_New_Face(faces->library, file.c_str(), 0, &faces->face) ||
      FT_Set_Pixel_Sizes(faces->face, 0, static_cast<FT_UInt>(pixel_size))) {
    *error = file + ": FreeType cannot open the font";
    return nullptr;
  }
  return std::unique_ptr<LabelFont>(new LabelFont(std::move(faces)));
}

// Advances are in 1/64 pixel: 576 >> 6 is 9 pixels. Draw truncates each glyph the same way and
// also skips those that fail to load, so the measured width matches the drawn one.
A_long LabelFont::Width(const std::string& text) const {
  A_long width = 0;
  for (unsigned char c : text)
    if (!FT_Load_Char(faces_->face, c, FT_LOAD_DEFAULT)) width += static_cast<A_long>(faces_->face->glyph->advance.x >> 6);
  return width;
}

void LabelFont::Draw(host::World& world, const std::string& text, A_long x, A_long baseline, A_long max_width,
                     const PF_Pixel& colour) const {
  FT_Face face = faces_->face;
  A_long pen = x;  // pixels
  for (unsigned char c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& b = g->bitmap;
    for (unsigned row = 0; row < b.rows; ++row) {
      // bitmap_top counts up from the baseline while y grows downwards: with the baseline at 100
      // and a top of 9, the first row is y = 91.
      A_long y = baseline - g->bitmap_top + static_cast<A_long>(row);
      if (y < 0 || y >= world.Height()) continue;
      for (unsigned col = 0; col < b.width; ++col) {
        A_long px = pen + g->bitmap_left + static_cast<A_long>(col);
        // Clips to the world and to the label's own width, pixel by pixel, so a glyph at the edge
        // is cut rather than dropped.
        if (px < 0 || px >= world.Width() || px >= x + max_width) continue;
        unsigned a = b.buffer[static_cast<std::ptrdiff_t>(row) * b.pitch + col];  // coverage 0..255
        PF_Pixel& d = world.At<PF_Pixel>(px, y);
        d = OverOpaque(colour, a, d);
      }
    }
    pen += static_cast<A_long>(g->advance.x >> 6);
  }
}

}  // namespace korvath
