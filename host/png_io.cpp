// PNG reading through libpng (writing: png_writer.cpp).
#include "host/png_io.h"

#include <png.h>

#include <sys/stat.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/png_file.h"

namespace host {
namespace {

// Same limit as a comp side, in libpng's unsigned type so that the size check compares like with
// like.
constexpr png_uint_32 kMaxLayerSide = static_cast<png_uint_32>(kMaxCompSide);

using png_file::File;
using png_file::From16BitFile;

// libpng's own handlers print; ours only jump back to the caller, which reports.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// libpng carries on after a warning, so returning here lets a file with a recoverable defect still
// load.
void PngWarning(png_structp, png_const_charp) {}

}  // namespace

// File closes itself on each return, but libpng's structs do not, so each exit between their
// creation and the end of decoding destroys them by hand.
std::unique_ptr<World> ReadPng(const std::string& path, std::string* error) {
  File file;
  file.f = std::fopen(path.c_str(), "rb");
  if (!file.f) {
    *error = path + ": cannot open the file";
    return nullptr;
  }
  // Asking the open descriptor rather than the path makes the check and the reading concern the
  // same file. Only a regular file has a size that the plausibility test below can use.
  struct stat st;
  if (fstat(fileno(file.f), &st) != 0 || !S_ISREG(st.st_mode)) {
    *error = path + ": not a regular file";
    return nullptr;
  }
  const std::uint64_t file_size = static_cast<std::uint64_t>(st.st_size);
  unsigned char sig[8];
  if (std::fread(sig, 1, 8, file.f) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
    *error = path + ": not a PNG file";
    return nullptr;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info covers both failed creations; png_destroy_read_struct accepts a png that is itself
  // null.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    *error = path + ": out of memory";
    return nullptr;
  }
  // Everything libpng may jump over is made before setjmp.
  auto world = std::make_unique<World>();
  std::vector<unsigned char> pixels;
  std::vector<png_bytep> rows;
  // setjmp returns 0 on the first pass and 1 when PngError jumps back, so an error in any libpng
  // call from here to the final destroy ends in this branch.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    *error = path + ": damaged PNG file";
    return nullptr;
  }
  png_init_io(png, file.f);
  // The signature was already read above; without this libpng would look for it again at the wrong
  // offset.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  int depth = png_get_bit_depth(png, info);
  int type = png_get_color_type(png, info);
  if (width > kMaxLayerSide || height > kMaxLayerSide) {
    png_destroy_read_struct(&png, &info, nullptr);
    *error = path + ": the image is " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels; a layer is at most " + std::to_string(kMaxLayerSide) + " x " + std::to_string(kMaxLayerSide);
    return nullptr;
  }
  // Deflate packs at most about 1032 bytes into one, so a file too short for its pixels is
  // refused before anything of their size is allocated.
  std::uint64_t raw = (std::uint64_t(width) * png_get_channels(png, info) * std::uint64_t(depth) + 7) / 8 + 1;
  // raw held one row with its filter byte. For 100 x 50 RGB at 8 bits a row is 301 bytes, the
  // image 15050.
  raw *= height;
  // The added 1024 and the factor 1100 leave slack over the true ratio. A 68-byte file may claim
  // up to 1,201,200 bytes: 500 x 500 RGBA at 8 bits (1,000,500) passes, 1000 x 1000 (4,001,000)
  // does not.
  if (raw > (file_size + 1024) * 1100) {
    png_destroy_read_struct(&png, &info, nullptr);
    *error = path + ": the file is too short for the " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels its header claims (truncated or damaged)";
    return nullptr;
  }
  // These conversions bring each colour type to four channels of 8 or 16 bits, the layout the copy
  // loop at the end assumes.
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  bool deep = depth == 16;
  // An opaque alpha is added only when neither the colour type nor a tRNS chunk supplies one, so
  // real transparency is kept.
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, deep ? 0xFFFF : 0xFF, PNG_FILLER_AFTER);
  // Must come after the conversions and before png_get_rowbytes, which then gives the converted
  // row size: a 1-bit grey row of 3 pixels grows from 1 byte to 12.
  png_read_update_info(png, info);
  std::size_t rowbytes = png_get_rowbytes(png, info);
  pixels.resize(rowbytes * height);
  rows.resize(height);
  // All rows stay in memory together because an interlaced image is filled in over several passes.
  // The pointers hold as long as pixels is not resized.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * rowbytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  if (world->Allocate(static_cast<A_long>(width), static_cast<A_long>(height), deep, true) != PF_Err_NONE) {
    *error = path + ": out of memory";
    return nullptr;
  }
  for (png_uint_32 y = 0; y < height; ++y) {
    const unsigned char* s = rows[y];
    for (png_uint_32 x = 0; x < width; ++x) {
      if (deep) {
        const unsigned char* p = s + x * 8;
        // PNG stores 16-bit samples high byte first: 0x80 0x00 is 32768, which becomes 16384 in
        // the world.
        auto ch = [&](int i) { return From16BitFile(static_cast<unsigned>(p[2 * i] << 8 | p[2 * i + 1])); };
        // The file order is red, green, blue, alpha; the world's pixel starts with alpha, hence 3,
        // 0, 1, 2.
        world->At<PF_Pixel16>(static_cast<A_long>(x), static_cast<A_long>(y)) = {ch(3), ch(0), ch(1), ch(2)};
      } else {
        const unsigned char* p = s + x * 4;
        world->At<PF_Pixel>(static_cast<A_long>(x), static_cast<A_long>(y)) = {p[3], p[0], p[1], p[2]};
      }
    }
  }
  return world;
}

}  // namespace host
