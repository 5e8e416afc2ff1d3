#pragma once
// Game text is UTF-16 code units (wchar_t is 32-bit on Linux and is not used for it).
#include <string>
#include <string_view>

using WChar = char16_t;
using WString = std::u16string;
using WStringView = std::u16string_view;

// A character beyond the basic plane (an emoji) is two code units, a surrogate pair: a first
// half (0xD800-0xDBFF), then a second half (0xDC00-0xDFFF).
constexpr bool IsSurrogateFirstHalf(WChar c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsSurrogateSecondHalf(WChar c) { return c >= 0xDC00 && c <= 0xDFFF; }
