/*
 * Builds altered fonts by patching the bytes of real ones, and manages the scratch folder and
 * environment that tests run in. Small big-endian readers and writers sit at the bottom, a table
 * lookup uses them to find a table by its tag, and the patching functions change a few fields at
 * the offset found. Checksums in the table directory are left as they were. Failures in reading,
 * writing or lookup are thrown as runtime errors, while the two classes undo their effects in
 * their destructors.
 */
#include "font_fixtures.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace font_fixtures {
namespace {

// Font files are big-endian, so the bytes 0x01 0x02 give 258 on a machine of either byte order.
// The bounds check turns a truncated font into an exception.
uint16_t Read16(const Bytes& b, size_t at) {
  if (at + 2 > b.size()) throw std::runtime_error("font fixture: read past the end");
  return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}
// Both halves go through Read16, so all four bytes are bounds-checked.
uint32_t Read32(const Bytes& b, size_t at) {
  return (static_cast<uint32_t>(Read16(b, at)) << 16) | Read16(b, at + 2);
}
// Does not check the range: the caller must pass an offset with two bytes left in the buffer.
void Write16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}
void Write32(Bytes& b, size_t at, uint32_t v) {
  Write16(b, at, static_cast<uint16_t>(v >> 16));
  Write16(b, at + 2, static_cast<uint16_t>(v));
}

// Offset of a table in a single-face font (its directory starts at 0).
size_t TableOffset(const Bytes& font, const char (&tag)[5]) {
  // The table count is at byte 4, and the directory begins at byte 12 with 16 bytes per record:
  // tag, checksum, offset, length. The third record therefore starts at 44 and its offset field is
  // at 52.
  const uint16_t tables = Read16(font, 4);
  for (uint16_t i = 0; i < tables; ++i) {
    const size_t record = 12 + 16u * i;
    if (std::memcmp(&font.at(record), tag, 4) == 0) return Read32(font, record + 8);
  }
  throw std::runtime_error(std::string("font fixture: no table ") + tag);
}

}  // namespace

std::string DejaVuPath(const std::string& file) { return "/usr/share/fonts/truetype/dejavu/" + file; }

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // Stream buffer iterators copy raw bytes; formatted extraction would skip those that look like
  // white space.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers opening and
  // writing.
  if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, Bytes(text.begin(), text.end()));
}

Bytes MakeCollection(const std::vector<Bytes>& fonts) {
  // 'ttcf', version 1.0, font count, one offset per font; table offsets count from the
  // start of the collection.
  Bytes out(12 + 4 * fonts.size(), 0);
  std::memcpy(out.data(), "ttcf", 4);
  Write32(out, 4, 0x00010000);
  Write32(out, 8, static_cast<uint32_t>(fonts.size()));
  for (size_t k = 0; k < fonts.size(); ++k) {
    while (out.size() % 4 != 0) out.push_back(0);
    // The header of a two-font collection takes 12 + 8 = 20 bytes, so the first font starts at 20.
    // If that font had 101 bytes it would end at 121, and padding would move the second to 124.
    const auto base = static_cast<uint32_t>(out.size());
    Write32(out, 12 + 4 * k, base);
    out.insert(out.end(), fonts[k].begin(), fonts[k].end());
    const uint16_t tables = Read16(fonts[k], 4);
    for (uint16_t i = 0; i < tables; ++i) {
      const size_t at = base + 12 + 16u * i + 8;
      // A single font counts its table offsets from its own start. With base 20, a table at 300
      // has to be recorded at 320.
      Write32(out, at, Read32(out, at) + base);
    }
  }
  return out;
}

int RetagCharacterMaps(Bytes& font, uint16_t platform, uint16_t from_encoding, uint16_t to_encoding) {
  const size_t cmap = TableOffset(font, "cmap");
  const uint16_t records = Read16(font, cmap + 2);
  int changed = 0;
  for (uint16_t i = 0; i < records; ++i) {
    // The table header is 4 bytes and each record 8: platform, encoding, then the subtable offset.
    // Only the encoding is rewritten, so the record still leads to the same character data.
    const size_t record = cmap + 4 + 8u * i;
    if (Read16(font, record) == platform && Read16(font, record + 2) == from_encoding) {
      Write16(font, record + 2, to_encoding);
      ++changed;
    }
  }
  return changed;
}

void RemoveCharacterMaps(Bytes& font) {
  // The record count is at byte 2 of the table. Setting it to zero hides the subtables without
  // moving any bytes, so the other table offsets stay valid.
  Write16(font, TableOffset(font, "cmap") + 2, 0);
  // FreeType would build a Unicode map from the glyph names; "post" version 3 has none.
  Write32(font, TableOffset(font, "post"), 0x00030000);
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvath-fonts-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's writable buffer.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The overload with an error code does not throw on a file system error, which matters in a
  // destructor.
  std::filesystem::remove_all(path_, ignored);
}

ScopedEnvironment::~ScopedEnvironment() {
  for (const auto& [name, value] : saved_) {
    // An empty optional means the variable did not exist, which is not the same as an empty value.
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

void ScopedEnvironment::Remember(const std::string& name) {
  // Only the first change of a name records its value; a second Set would otherwise save the
  // test's own value as the one to restore.
  if (saved_.count(name) != 0) return;
  const char* value = std::getenv(name.c_str());
  // The value is copied into a string because the pointer from getenv may not survive the next
  // setenv.
  saved_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void ScopedEnvironment::Set(const std::string& name, const std::string& value) {
  Remember(name);
  setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::Unset(const std::string& name) {
  Remember(name);
  unsetenv(name.c_str());
}

std::string FixturesFolder() {
  const char* folder = std::getenv("KORVATH_FIXTURES");
  // Without the setting: tests/fixtures beside this file's folder (the build passes
  // absolute source paths).
  std::string path = folder != nullptr && folder[0] != '\0'
                         ? std::string(folder)
                         : (std::filesystem::path(__FILE__).parent_path() / "../../fixtures").lexically_normal().string();
  // A setting that is present but empty was already treated as absent above; here the slash is
  // added once, so callers can append a file name directly.
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace font_fixtures
