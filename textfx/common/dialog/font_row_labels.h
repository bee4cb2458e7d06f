// Labels of the font rows of the text dialogs: five rows, one row, or a font and a random font.
#pragma once

namespace Qor {

inline constexpr const char* kFiveFontRowLabels[] = {"Font1", "Font2", "Font3", "Font4", "Font5"};
inline constexpr const char* kOneFontRowLabels[] = {"Font"};
inline constexpr const char* kFontAndRandomFontRowLabels[] = {"Font", "Random Font"};

}  // namespace Qor
