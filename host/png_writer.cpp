// Writing frames as PNG files, fast: rows filtered with "Up" and deflated at the fastest
// level in strips of a fixed number of rows on the iterate pool, each strip its own deflate
// stream flushed to a byte boundary, so that the strips joined make the one zlib stream of
// a standard PNG (the Adler-32 check combined from the strips'). The strips never depend on
// the thread count: a frame is the same bytes on any number of threads.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "host/iterate_pool.h"
#include "host/png_file.h"
#include "host/png_io.h"

namespace host {
namespace {

constexpr A_long kStripRows = 32;
constexpr unsigned char kFilterUp = 2;

using png_file::File;
using png_file::To16BitFile;

// Row y of the world as the file's RGBA bytes (16 bits: big-endian).
void FileRow(const World& world, A_long y, unsigned char* d) {
  const A_long width = world.Width();
  if (world.Deep()) {
    const PF_Pixel16* p = world.Row<PF_Pixel16>(y);
    for (A_long x = 0; x < width; ++x, d += 8) {
      const unsigned ch[4] = {To16BitFile(p[x].red), To16BitFile(p[x].green), To16BitFile(p[x].blue),
                              To16BitFile(p[x].alpha)};
      for (int i = 0; i < 4; ++i) {
        d[2 * i] = static_cast<unsigned char>(ch[i] >> 8);
        d[2 * i + 1] = static_cast<unsigned char>(ch[i] & 0xFF);
      }
    }
  } else {
    const PF_Pixel* p = world.Row<PF_Pixel>(y);
    for (A_long x = 0; x < width; ++x, d += 4) {
      d[0] = p[x].red;
      d[1] = p[x].green;
      d[2] = p[x].blue;
      d[3] = p[x].alpha;
    }
  }
}

struct Strip {
  std::vector<unsigned char> deflated;
  uLong adler = 1;
  uLong length = 0;  // filtered bytes in the strip
  bool failed = false;
};

// Filters and deflates rows first..end-1; the last strip ends the deflate stream.
void DeflateStrip(const World& world, A_long first, A_long end, bool last, Strip* strip) {
  const std::size_t row_bytes = static_cast<std::size_t>(world.Width()) * (world.Deep() ? 8 : 4);
  std::vector<unsigned char> prev(row_bytes, 0), cur(row_bytes), filtered;
  filtered.resize((row_bytes + 1) * static_cast<std::size_t>(end - first));
  if (first > 0) FileRow(world, first - 1, prev.data());
  unsigned char* out = filtered.data();
  for (A_long y = first; y < end; ++y) {
    FileRow(world, y, cur.data());
    *out++ = kFilterUp;
    for (std::size_t i = 0; i < row_bytes; ++i) *out++ = static_cast<unsigned char>(cur[i] - prev[i]);
    prev.swap(cur);
  }
  strip->length = static_cast<uLong>(filtered.size());
  strip->adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    strip->failed = true;
    return;
  }
  strip->deflated.resize(deflateBound(&z, strip->length) + 16);
  z.next_in = filtered.data();
  z.avail_in = static_cast<uInt>(filtered.size());
  z.next_out = strip->deflated.data();
  z.avail_out = static_cast<uInt>(strip->deflated.size());
  int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  strip->failed = last ? rc != Z_STREAM_END : (rc != Z_OK || z.avail_in != 0);
  strip->deflated.resize(z.total_out);
  deflateEnd(&z);
}

void Put32(std::vector<unsigned char>* v, std::uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v->push_back(static_cast<unsigned char>(x >> s));
}

bool WriteChunk(FILE* f, const char* type, const unsigned char* data, std::size_t size) {
  std::vector<unsigned char> head;
  Put32(&head, static_cast<std::uint32_t>(size));
  head.insert(head.end(), type, type + 4);
  uLong crc = crc32(0, head.data() + 4, 4);
  if (size) crc = crc32(crc, data, static_cast<uInt>(size));
  std::vector<unsigned char> tail;
  Put32(&tail, static_cast<std::uint32_t>(crc));
  return std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
         (size == 0 || std::fwrite(data, 1, size, f) == size) && std::fwrite(tail.data(), 1, 4, f) == 4;
}

}  // namespace

bool WritePng(const World& world, const std::string& path, std::string* error, int threads) {
  if (world.Empty() || world.Width() <= 0 || world.Height() <= 0) {
    *error = path + ": nothing to write (empty world)";
    return false;
  }
  // One row's filtered bytes must fit the 32-bit sizes of zlib's calls.
  if (static_cast<std::uint64_t>(world.Width()) * 8 * kStripRows > UINT32_MAX / 2) {
    *error = path + ": image too large";
    return false;
  }
  const A_long height = world.Height();
  const A_long strips = (height + kStripRows - 1) / kStripRows;
  std::vector<Strip> parts;
  try {
    parts.resize(static_cast<std::size_t>(strips));
    RunRows(strips, threads > 0 ? threads : IterateThreads(), [&](A_long s) -> PF_Err {
      A_long first = s * kStripRows;
      DeflateStrip(world, first, std::min(height, first + kStripRows), s == strips - 1, &parts[static_cast<std::size_t>(s)]);
      return PF_Err_NONE;
    }, nullptr);
  } catch (const std::bad_alloc&) {
    *error = path + ": out of memory";
    return false;
  }
  // The zlib stream: header (deflate, 32 KiB window, fastest), the strips, Adler-32.
  uLong adler = 1;
  for (const Strip& p : parts) {
    if (p.failed) {
      *error = path + ": compression failed";
      return false;
    }
    adler = adler32_combine(adler, p.adler, static_cast<z_off_t>(p.length));
  }
  const unsigned char zlib_head[2] = {0x78, 0x01};
  std::vector<unsigned char> zlib_tail;
  Put32(&zlib_tail, static_cast<std::uint32_t>(adler));

  std::vector<unsigned char> ihdr;
  Put32(&ihdr, static_cast<std::uint32_t>(world.Width()));
  Put32(&ihdr, static_cast<std::uint32_t>(height));
  const unsigned char rest[5] = {static_cast<unsigned char>(world.Deep() ? 16 : 8), 6 /* RGBA */, 0, 0, 0};
  ihdr.insert(ihdr.end(), rest, rest + 5);

  File file;
  file.f = std::fopen(path.c_str(), "wb");
  if (!file.f) {
    *error = path + ": cannot create the file";
    return false;
  }
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  bool ok = std::fwrite(kSignature, 1, 8, file.f) == 8 && WriteChunk(file.f, "IHDR", ihdr.data(), ihdr.size()) &&
            WriteChunk(file.f, "IDAT", zlib_head, 2);
  for (const Strip& p : parts)
    if (ok && !p.deflated.empty()) ok = WriteChunk(file.f, "IDAT", p.deflated.data(), p.deflated.size());
  ok = ok && WriteChunk(file.f, "IDAT", zlib_tail.data(), 4) && WriteChunk(file.f, "IEND", nullptr, 0) &&
       std::fflush(file.f) == 0;
  if (!ok) {
    *error = path + ": writing failed";
    return false;
  }
  return true;
}

}  // namespace host
