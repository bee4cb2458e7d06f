// Breaking a laid-out line into pieces at white space, by pixels or by characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textfx/Glintara/line_breaking.h"

namespace {

// Runs NextPiece over lines of known width and checks where each piece stops, where the next one
// starts and how wide the piece is. Line turns a string into the parallel code and record arrays
// that the breaker reads, and Piece hands them over with the total advance. A second test checks
// the white-space classifier alone.
struct Line {
  std::vector<uint32_t> codes;
  std::vector<Qor::CharRecord> records;
  int32_t advance;
  // Every character 10 pixels wide.
  explicit Line(const std::string& text) : advance(static_cast<int32_t>(text.size()) * 640) {
    for (size_t i = 0; i < text.size(); ++i) {
      codes.push_back(static_cast<unsigned char>(text[i]));
      Qor::CharRecord r{};
      Qor::CharRecord::InitNew(r);
      // Positions are in 1/64 pixel, so 640 is 10 pixels and character 3 starts at 1920.
      r.pen_x = static_cast<int32_t>(i) * 640;
      records.push_back(r);
    }
  }
  Glintara::LinePiece Piece(A_long mode, double length, bool vertical = false) const {
    return Glintara::NextPiece(codes.data(), records.data(), static_cast<A_long>(codes.size()), advance, mode, length,
                               vertical);
  }
};

TEST(LineBreaking, PiecesEndAtTheWhiteSpaceBeforeTheLength) {
  struct Case {
    const char* name;
    std::string text;
    A_long mode;
    double length;
    bool vertical;
    A_long count, next;
  };
  const Case cases[] = {
      {"off", "ab cd ef", Glintara::kLinesOff, 1, false, 8, 8},
      {"pixels", "ab cd ef", Glintara::kLinesByPixels, 55, false, 5, 6},
      {"pixels, a run of spaces", "ab   cdef", Glintara::kLinesByPixels, 40, false, 2, 5},
      {"pixels, fits", "ab cd ef", Glintara::kLinesByPixels, 100, false, 8, 8},
      {"pixels, one long word", "abcdefgh", Glintara::kLinesByPixels, 20, false, 8, 8},
      {"characters", "ab cd ef", Glintara::kLinesByCharacters, 3.9, false, 2, 3},
      {"pixels count characters when vertical", "ab cd ef", Glintara::kLinesByPixels, 5, true, 5, 6},
      {"a negative length breaks at the first space", "ab cd", Glintara::kLinesByPixels, -10, false, 2, 3},
      {"leading space gives an empty piece that moves on", " abc", Glintara::kLinesByCharacters, 0, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Line line(c.text);
    const Glintara::LinePiece p = line.Piece(c.mode, c.length, c.vertical);
    EXPECT_EQ(p.count, c.count);
    EXPECT_EQ(p.next, c.next);
    // A cut piece is as wide as its kept characters, 5 * 640 = 3200 for a count of 5; an uncut one
    // keeps the line's full advance.
    EXPECT_EQ(p.advance, c.count < static_cast<A_long>(c.text.size()) ? c.count * 640 : line.advance);
  }
}

TEST(LineBreaking, WhiteSpaceIsClassifiedForEveryCode) {
  for (uint32_t c : {9u, 10u, 13u, 32u}) EXPECT_TRUE(Glintara::IsSpaceCode(c)) << c;
  // 0x80000020 has 32 in its low byte, so a classifier that narrowed the code would wrongly accept
  // it.
  for (uint32_t c : {0u, 8u, 33u, 0xA0u, 0x3000u, 0x80000020u, 0xFFFFFFFFu}) EXPECT_FALSE(Glintara::IsSpaceCode(c)) << c;
}

}  // namespace
