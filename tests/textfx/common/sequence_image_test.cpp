// The stored sequence image as bytes: the version 6 writer and the reader of versions 1 to 6.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "textfx/common/sequence/sequence_image_reader.h"
#include "textfx/common/sequence/sequence_image_writer.h"
#include "textfx/common/sequence/text_length_limit.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Concatenates byte values and NUL-terminated strings.
struct Image {
  // B and S append in place and return the same object, so a chain started on a temporary can end
  // in .bytes; the bytes are copied out before the temporary dies at the end of the expression.
  Bytes bytes;
  Image& B(std::initializer_list<int> values) {
    // Taking int lets a list mix character literals with values up to 255; each one is cut to its
    // low byte.
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Image& S(const std::string& s) {
    // S("") adds a single 0, which is how an image holds an empty family or style.
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.push_back(0);
    return *this;
  }
};

// Reads from an allocation of exactly the image's size, so that AddressSanitizer catches any
// read past its end.
Qor::SequenceImageRead ReadExact(const Bytes& bytes) {
  // The copy is freed on return, so the result must hold its own names and text: the tests look at
  // them after this function has ended.
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size()]);
  if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
  // An empty image goes in as a null pointer with size 0, so the reader has to look at the size
  // before the first byte.
  return Qor::ReadSequenceImage(bytes.empty() ? nullptr : copy.get(), bytes.size());
}

// Gives the units in the byte order of the machine, so an expectation written as 0x0041 holds
// whichever order that is; on a little-endian one it becomes 41 00.
Bytes Native16(std::initializer_list<std::uint16_t> units) {
  Bytes b(units.size() * 2);
  std::memcpy(b.data(), std::data(units), b.size());
  return b;
}

// A stored image starts with the version and four kept bytes. Then come the character size code
// (from version 4), the new-instance flag (from version 5) and the font count (from version 2),
// followed by the names and the text.
struct OldImageCase {
  // Also the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  Bytes image;
  // Byte 0 is 0 whatever version was read, bytes 1 to 4 are the stored ones, byte 5 is the
  // character size code and byte 6 the new-instance flag. A field that the version does not store
  // is expected as 0.
  std::array<std::uint8_t, 7> header;
  std::vector<std::pair<std::string, std::string>> fonts;  // slots from 0
  Bytes text;                                               // native order
};

class OldImages : public testing::TestWithParam<OldImageCase> {};

TEST_P(OldImages, ReadAsTheyWereWritten) {
  const OldImageCase& c = GetParam();
  const Qor::SequenceImageRead read = ReadExact(c.image);
  // Stops here on a refused image, as the comparisons below would only repeat the failure.
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.image.header, c.header);
  // Goes through all slots, not just the listed fonts, so a name left in an unused slot fails too:
  // with two fonts listed, slots 2 to 4 must be empty.
  for (int i = 0; i < Qor::kSequenceFontSlots; ++i) {
    const bool set = i < static_cast<int>(c.fonts.size());
    EXPECT_EQ(read.image.family[i], set ? c.fonts[i].first : "") << "slot " << i;
    EXPECT_EQ(read.image.style[i], set ? c.fonts[i].second : "") << "slot " << i;
  }
  EXPECT_EQ(read.image.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Versions1To5, OldImages,
    testing::Values(
        // One family, no count, no style; byte 4 kept, 8-bit text with its NUL runs collapsed.
        OldImageCase{"v1_one_family_collapsed_text",
                     Image().B({1, 0x03, 0x00, 0x80, 0x7F}).S("Arial").B({'A', 0, 0, 'B', 0, 0, 0}).bytes,
                     {0, 0x03, 0x00, 0x80, 0x7F, 0, 0},
                     {{"Arial", ""}},
                     {'A', 0, 'B', 0}},
        OldImageCase{"v2_text_41_00_00_00_42_00_00",
                     Image().B({2, 1, 0, 0, 0, 2}).S("Arial").S("Verdana").B({0x41, 0, 0, 0, 0x42, 0, 0}).bytes,
                     {0, 1, 0, 0, 0, 0, 0},
                     {{"Arial", ""}, {"Verdana", ""}},
                     {0x41, 0, 0x42, 0}},
        OldImageCase{"v2_leading_nul_run",
                     Image().B({2, 0, 0, 0, 0, 0}).B({0, 0, 'x'}).bytes,
                     {0, 0, 0, 0, 0, 0, 0},
                     {},
                     {0, 'x'}},
        // Version 3: styles appear, byte 5 is not stored so the text is 8-bit and copied.
        OldImageCase{"v3_family_and_style",
                     Image().B({3, 1, 2, 3, 4, 1}).S("Arial").S("Bold").B({'H', 0, 0, 'i'}).bytes,
                     {0, 1, 2, 3, 4, 0, 0},
                     {{"Arial", "Bold"}},
                     {'H', 0, 0, 'i'}},
        // Version 4 with 16-bit text: units whose first byte is 0 everywhere are big-endian.
        OldImageCase{"v4_utf16_big_endian",
                     Image().B({4, 0, 0, 0, 0, 1, 1}).S("Arial").S("").B({0x00, 0x41, 0x00, 0x42}).bytes,
                     {0, 0, 0, 0, 0, 1, 0},
                     {{"Arial", ""}},
                     Native16({0x0041, 0x0042})},
        OldImageCase{"v4_utf16_kept_as_is",
                     Image().B({4, 0, 0, 0, 0, 1, 1}).S("Arial").S("").B({0x41, 0x00, 0x42, 0x00}).bytes,
                     {0, 0, 0, 0, 0, 1, 0},
                     {{"Arial", ""}},
                     {0x41, 0x00, 0x42, 0x00}},
        // Versions 3 to 5 copy every text byte, a trailing partial unit too (only a
        // big-endian text's whole units are swapped).
        OldImageCase{"v4_utf16_big_endian_partial_unit",
                     Image().B({4, 0, 0, 0, 0, 1, 1}).S("Arial").S("").B({0x00, 0x41, 0x00}).bytes,
                     {0, 0, 0, 0, 0, 1, 0},
                     {{"Arial", ""}},
                     {0x41, 0x00, 0x00}},
        OldImageCase{"v5_utf32_partial_unit",
                     Image().B({5, 0, 0, 0, 0, 2, 0, 0}).B({'a', 0, 0, 0, 'b'}).bytes,
                     {0, 0, 0, 0, 0, 2, 0},
                     {},
                     {'a', 0, 0, 0, 'b'}},
        // Version 5 keeps the new-instance flag; more than five fonts are read past.
        OldImageCase{"v5_new_instance_and_six_fonts",
                     Image()
                         .B({5, 0xFF, 0xFE, 0xFD, 0xFC, 0, 1, 6})
                         .S("F0").S("S0").S("F1").S("").S("").S("").S("F3").S("S3").S("F4").S("S4").S("F5").S("S5")
                         .B({'t'})
                         .bytes,
                     {0, 0xFF, 0xFE, 0xFD, 0xFC, 0, 1},
                     {{"F0", "S0"}, {"F1", ""}, {"", ""}, {"F3", "S3"}, {"F4", "S4"}},
                     {'t'}},
        OldImageCase{"v5_no_text",
                     Image().B({5, 0, 0, 0, 0, 0, 0, 0}).bytes,
                     {0, 0, 0, 0, 0, 0, 0},
                     {},
                     {}}),
    [](const testing::TestParamInfo<OldImageCase>& info) { return std::string(info.param.name); });

// Bytes that cannot be read give a reason, never a record and never a read past the end.
TEST(SequenceImageReader, RefusesHostileImagesWithAReason) {
  // The short images stop inside the fixed part or right behind it. Version 6 has its font count
  // in byte 7, so seven bytes are still refused; version 4 has it in byte 6, so six are. Version 1
  // has no count, but its five bytes lack the NUL that ends even an empty family.
  const struct {
    const char* name;
    Bytes image;
  } cases[] = {
      {"empty", {}},
      {"v6 size 1", {6}},
      {"v6 size 2", {6, 1}},
      {"v6 size 3", {6, 1, 0}},
      {"v6 size 4", {6, 1, 0, 0}},
      {"v6 size 5", {6, 1, 0, 0, 0}},
      {"v6 size 6", {6, 1, 0, 0, 0, 0}},
      {"v6 size 7, no font count", {6, 1, 0, 0, 0, 0, 0}},
      {"v1 size 4", {1, 0, 0, 0}},
      {"v1 header only, family missing", {1, 0, 0, 0, 0}},
      {"v2 size 5, no font count", {2, 0, 0, 0, 0}},
      {"v4 size 6, no font count", {4, 0, 0, 0, 0, 0}},
      {"unterminated family", Image().B({6, 0, 0, 0, 0, 0, 0, 1, 'A', 'r', 'i'}).bytes},
      {"unterminated style", Image().B({6, 0, 0, 0, 0, 0, 0, 1}).S("Arial").B({'B', 'o'}).bytes},
      {"v3 family without its style", Image().B({3, 0, 0, 0, 0, 1}).S("Arial").bytes},
      {"font count 255, no strings", {6, 0, 0, 0, 0, 0, 0, 255}},
      {"version 7", Image().B({7, 0, 0, 0, 0, 0, 0, 0}).bytes},
      {"version 255", {255}},
      {"first byte 0", Image().B({0, 1, 0, 0, 0, 0, 0, 0}).bytes},
  };
  for (const auto& c : cases) {
    const Qor::SequenceImageRead read = ReadExact(c.image);
    // EXPECT rather than ASSERT, so that one image wrongly accepted does not hide the cases after
    // it.
    EXPECT_FALSE(read.ok()) << c.name;
    EXPECT_NE(read.error.find("Sequence data"), std::string::npos) << c.name << ": " << read.error;
  }
}

TEST(SequenceImageReader, SmallestValidImagesOfEachVersion) {
  // Version 1 has no font count and needs at least the NUL of one empty family. The others end
  // with a count of 0: six bytes for versions 2 and 3, seven for version 4, eight for versions 5
  // and 6. No fonts and no text is a valid record.
  const Bytes smallest[] = {
      Image().B({1, 0, 0, 0, 0}).S("").bytes, Image().B({2, 0, 0, 0, 0, 0}).bytes,
      Image().B({3, 0, 0, 0, 0, 0}).bytes,    Image().B({4, 0, 0, 0, 0, 0, 0}).bytes,
      Image().B({5, 0, 0, 0, 0, 0, 0, 0}).bytes, Image().B({6, 0, 0, 0, 0, 0, 0, 0}).bytes,
  };
  for (const Bytes& image : smallest) {
    const Qor::SequenceImageRead read = ReadExact(image);
    // The cast prints the version as a number; a std::uint8_t would be streamed as a character.
    EXPECT_TRUE(read.ok()) << "version " << int(image[0]) << ": " << read.error;
    EXPECT_TRUE(read.image.text.empty());
  }
}

TEST(SequenceImageReader, Version6TextIsBigEndianWholeUnits) {
  // Byte 5 is 1, the code for 16-bit text; the 2 further down stands for 32-bit text.
  const Bytes head16 = {6, 0, 0, 0, 0, 1, 0, 0};
  Bytes image = head16;
  image.insert(image.end(), {0x00, 0x41, 0x30, 0x42, 0x99});  // U+0041, U+3042, a stray byte
  Qor::SequenceImageRead read = ReadExact(image);
  ASSERT_TRUE(read.ok()) << read.error;
  // The stray 0x99 is dropped, unlike in versions 3 to 5, where a partial unit is kept.
  EXPECT_EQ(read.image.text, Native16({0x0041, 0x3042}));

  // After the eight header bytes come one whole 32-bit unit, 00 01 F6 00, and two bytes of a
  // second one, which are dropped.
  image = {6, 0, 0, 0, 0, 2, 0, 0, 0x00, 0x01, 0xF6, 0x00, 0x12, 0x34};
  read = ReadExact(image);
  ASSERT_TRUE(read.ok()) << read.error;
  const std::uint32_t expected = 0x0001F600;
  // Must stop the test on a wrong size, since the memcmp below reads four bytes.
  ASSERT_EQ(read.image.text.size(), 4u);
  EXPECT_EQ(std::memcmp(read.image.text.data(), &expected, 4), 0);
}

// Fills in the header and the text; a test that needs names sets family and style itself. The
// header array must outlive the source, which is handed its address.
Qor::SequenceImageSource Source(const std::uint8_t* header, const Bytes& text) {
  Qor::SequenceImageSource s;
  s.header = header;
  s.text = text;
  return s;
}

// A stored text may hold kMaxTextLength characters of any size; one more is refused (by its
// characters, not its bytes), whatever the version.
TEST(SequenceImageReader, RefusesATextBeyondTheLengthLimit) {
  struct Case {
    // char_code and unit_bytes must agree: code 0 is 1 byte, 1 is 2 and 2 is 4. Version 2 stores
    // no code and its text is 8-bit.
    int version, char_code, unit_bytes;
  };
  for (const Case c : {Case{6, 0, 1}, Case{6, 1, 2}, Case{6, 2, 4}, Case{5, 1, 2}, Case{2, 0, 1}}) {
    // At 4 bytes a unit the accepted text takes 4194304 bytes, so a limit counted in bytes would
    // fail this case.
    for (const std::int64_t length : {Qor::kMaxTextLength, Qor::kMaxTextLength + 1}) {
      SCOPED_TRACE("version " + std::to_string(c.version) + ", " + std::to_string(c.unit_bytes) + "-byte units, " +
                   std::to_string(length) + " characters");
      Image image;
      // One font in either layout; version 2 has neither the code, the flag nor a style behind the
      // family.
      if (c.version >= 5) image.B({c.version, 0, 0, 0, 0, c.char_code, 0, 1}).S("F").S("S");
      else image.B({c.version, 0, 0, 0, 0, 1}).S("F");
      // The filler must not be 0: version 2 would collapse runs of NULs and the size would no
      // longer match, and version 5 could take units with a zero first byte for big-endian text.
      image.bytes.resize(image.bytes.size() + static_cast<std::size_t>(length * c.unit_bytes), 'x');
      const Qor::SequenceImageRead read = ReadExact(image.bytes);
      if (length <= Qor::kMaxTextLength) {
        EXPECT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.image.text.size(), static_cast<std::size_t>(length * c.unit_bytes));
      } else {
        EXPECT_EQ(read.error, "The stored text is too large: more than 1048576 characters.");
      }
    }
  }
}

TEST(SequenceImageWriter, LaysOutVersion6) {
  // Byte 0 gives way to the version in the image, and the new-instance flag in byte 6 is written
  // as 0 although it is 1 here.
  const std::uint8_t header[7] = {0, 0x11, 0x22, 0x33, 0x44, 1, 1};
  const Bytes text = Native16({0x0041, 0x3042, 0x0000, 0x0042});
  Qor::SequenceImageSource s = Source(header, text);
  s.family = {"Arial", "", "DejaVu Sans", "", ""};
  // Slot 2 is the last one with a family, so the image gets three fonts. "Ignored?" is still
  // written, because slot 1 lies before it, while "Orphan" in slot 3 is left out.
  s.style = {"Bold", "Ignored?", "", "Orphan", ""};
  const Bytes expected = Image()
                             .B({6, 0x11, 0x22, 0x33, 0x44, 1, 0, 3})
                             .S("Arial").S("Bold").S("").S("Ignored?").S("DejaVu Sans").S("")
                             .B({0x00, 0x41, 0x30, 0x42, 0x00, 0x00, 0x00, 0x42})
                             .bytes;
  // 8 header bytes, 34 for the names with their NULs and 8 for the text make 50. The sizes must
  // agree before the writer is given the buffer.
  ASSERT_EQ(Qor::SequenceImageSize(s), expected.size());
  Bytes out(expected.size());
  Qor::WriteSequenceImage(s, out);
  EXPECT_EQ(out, expected);
}

TEST(SequenceImageWriter, WritesWholeUnitsAndCutsNamesAtNul) {
  const std::uint8_t header[7] = {0, 0, 0, 0, 0, 2, 0};  // 32-bit text
  const Bytes text = {1, 2, 3, 4, 5, 6};                  // one unit and a stray half
  Qor::SequenceImageSource s = Source(header, text);
  // The explicit length keeps the inner NUL; without it the string would end at "Ari" and the cut
  // would not be tested.
  const std::string with_nul("Ari\0al", 6);
  s.family[0] = with_nul;
  const std::size_t size = Qor::SequenceImageSize(s);
  // The header, "Ari" with its NUL, the NUL of the empty style, and the one whole 32-bit unit: 17
  // bytes.
  EXPECT_EQ(size, 8u + 4 + 1 + 4);
  Bytes out(size);
  Qor::WriteSequenceImage(s, out);
  const Qor::SequenceImageRead read = ReadExact(out);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.image.family[0], "Ari");
  // The unit is stored big-endian and turned back on reading, so the original byte order returns
  // without the two stray bytes.
  EXPECT_EQ(read.image.text, Bytes({1, 2, 3, 4}));
}

TEST(SequenceImageWriter, RefusesABufferOfTheWrongSize) {
  const std::uint8_t header[7] = {};
  const Qor::SequenceImageSource s = Source(header, {});
  // With no fonts and no text the image takes 8 bytes, so these are one too few and one too many.
  // The buffer has to match SequenceImageSize exactly; a larger one is refused as well.
  Bytes small(7), large(9);
  EXPECT_THROW(Qor::WriteSequenceImage(s, small), std::logic_error);
  EXPECT_THROW(Qor::WriteSequenceImage(s, large), std::logic_error);
}

}  // namespace
