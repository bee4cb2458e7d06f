// Output file-name patterns.
#include "host/cli/output_pattern.h"

#include <cstdio>

namespace korvath {
namespace {

// Limits both written widths and runs of '#'.
constexpr int kMaxWidth = 12;

// Reads one or two digits: "04" gives 4, while "13" is over the limit. Checking length and digits
// first means stoi cannot throw. *width may be changed even when the result is false.
bool ParseWidth(const std::string& digits, int* width) {
  if (digits.empty() || digits.size() > 2) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  *width = std::stoi(digits);
  return *width <= kMaxWidth;
}

}  // namespace

// Splits the pattern into the pieces that Path joins for each frame. After a failure the pieces
// read so far remain, so the pattern must not be used.
bool OutputPattern::Parse(const std::string& p, std::string* error) {
  pieces_.clear();
  has_frame_ = false;
  // Extends the last piece if it is text, so "a%%b" becomes the single piece "a%b".
  auto text = [&](const std::string& t) {
    if (pieces_.empty() || pieces_.back().kind != Piece::kText) pieces_.push_back(Piece{});
    pieces_.back().text += t;
  };
  auto frame = [&](int width) {
    pieces_.push_back(Piece{Piece::kFrame, "", width});
    has_frame_ = true;
  };
  // No step here: each branch moves i past what it consumed.
  for (std::size_t i = 0; i < p.size();) {
    if (p[i] == '{') {
      std::size_t close = p.find('}', i);
      // Without a closing brace the field is empty and ends in the error branch, so close is valid
      // wherever i is moved past it.
      std::string field = close == std::string::npos ? "" : p.substr(i + 1, close - i - 1);
      int width = 0;
      if (field == "name") {
        pieces_.push_back(Piece{Piece::kName, "", 0});
      } else if (field == "frame") {
        frame(4);
      } else if (field.rfind("frame:", 0) == 0 && ParseWidth(field.substr(6), &width)) {
        frame(width);
      } else {
        *error = "unknown field \"" + p.substr(i, close == std::string::npos ? std::string::npos : close - i + 1) +
                 "\" (use {name}, {frame}, {frame:N}, %0Nd or ####)";
        return false;
      }
      i = close + 1;
    } else if (p[i] == '%') {
      std::size_t j = i + 1;
      while (j < p.size() && p[j] >= '0' && p[j] <= '9') ++j;
      int width = 0;
      // "%d" has no digits and keeps width 0, meaning no padding; ParseWidth would reject the
      // empty string. "%04d" gives 4.
      if (j < p.size() && p[j] == 'd' && (j == i + 1 || ParseWidth(p.substr(i + 1, j - i - 1), &width))) {
        frame(width);
        i = j + 1;
      } else if (j == i + 1 && j < p.size() && p[j] == '%') {
        text("%");
        i = j + 1;
      } else {
        *error = "\"%\" starts no frame field here (use %d, %04d or %% for a percent sign)";
        return false;
      }
    } else if (p[i] == '#') {
      std::size_t j = i;
      while (j < p.size() && p[j] == '#') ++j;
      if (j - i > static_cast<std::size_t>(kMaxWidth)) {
        *error = "a run of more than " + std::to_string(kMaxWidth) + " '#'";
        return false;
      }
      frame(static_cast<int>(j - i));
      i = j;
    } else {
      text(std::string(1, p[i]));
      ++i;
    }
  }
  return true;
}

// name is inserted as it is: braces or '#' in it are not read as fields.
std::string OutputPattern::Path(const std::string& name, long frame) const {
  std::string out;
  for (const Piece& piece : pieces_) {
    switch (piece.kind) {
      case Piece::kText: out += piece.text; break;
      case Piece::kName: out += name; break;
      case Piece::kFrame: {
        char digits[32];
        // The width is a minimum: at 4, frame 7 gives "0007" and 12345 stays whole. Widths stop at
        // 12, so 32 bytes hold any long.
        std::snprintf(digits, sizeof digits, "%0*ld", piece.width, frame);
        out += digits;
        break;
      }
    }
  }
  return out;
}

}  // namespace korvath
