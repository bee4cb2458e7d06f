// Font fixtures that no package ships, made at test time from DejaVu files: a collection,
// a face without character maps and a face with a Microsoft symbol map; plus a scratch
// folder and environment settings that are restored when the test ends.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace font_fixtures {

using Bytes = std::vector<uint8_t>;

// A file of the fonts-dejavu-core package, e.g. "DejaVuSans.ttf".
std::string DejaVuPath(const std::string& file);
Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
void WriteText(const std::string& path, const std::string& text);

// A TrueType collection holding the given single-face fonts in order.
Bytes MakeCollection(const std::vector<Bytes>& fonts);
// Re-tags every character map record (platform, from) as (platform, to); returns how many.
int RetagCharacterMaps(Bytes& font, uint16_t platform, uint16_t from_encoding, uint16_t to_encoding);
// Empties the character map table and drops the glyph names (no maps at all).
void RemoveCharacterMaps(Bytes& font);

// A fresh folder below the system's temporary folder, removed with its content.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // The folder with a trailing '/'.
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// Sets or unsets environment variables; the destructor restores every earlier value.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);

 private:
  void Remember(const std::string& name);
  std::map<std::string, std::optional<std::string>> saved_;
};

// The fixture folder of the tests (KORVATH_FIXTURES), with a trailing '/'.
std::string FixturesFolder();

}  // namespace font_fixtures
