#pragma once
// UTF-8 <-> UTF-16 for text that leaves or enters the program (window titles, clipboard,
// message boxes, terminal output). Not for the game's own byte-to-character conversions.
#include <string>
#include <string_view>

namespace platform {

// A malformed sequence or a lone surrogate becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// The bytes of UTF-16LE text, as the files the game writes in UTF-16 hold it (the profiles, the
// text log): two bytes a code unit, the low one first.
std::string Utf16ToLittleEndianBytes(std::u16string_view text);

}  // namespace platform
