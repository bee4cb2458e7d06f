// Text files loaded into the text dialog's text box: read whole (at most kMaxTextFileBytes)
// and decoded by their byte-order mark (UTF-16 either way round, UTF-8) or their content
// (UTF-8 when it is valid UTF-8 with non-ASCII characters, else ANSI, Windows-1252), with
// every line break made CR LF as the text box shows it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "textfx/common/sequence/text_length_limit.h"

namespace Qor {

// No longer file can hold a text within kMaxTextLength (a character takes at most 4 bytes:
// a UTF-16 CR LF), byte-order mark aside; such a file is refused before it is read.
inline constexpr std::uint64_t kMaxTextFileBytes = 4 * std::uint64_t{kMaxTextLength} + 4;

enum class TextFileStatus { kLoaded, kUnreadable, kTooLarge };

// The text box's text of a file's bytes (no byte-order mark, no terminating NUL): UTF-16 after
// a byte-order mark (files of 4 bytes or more), else the system's ANSI code page, which is
// UTF-8 here, with Windows-1252 for bytes that are not valid UTF-8.
std::u16string DecodeTextFile(std::span<const unsigned char> bytes);

// Reads and decodes the file at path (UTF-8); *text is changed only when kLoaded.
TextFileStatus ReadTextFile(const std::string& path, std::u16string* text);

}  // namespace Qor
