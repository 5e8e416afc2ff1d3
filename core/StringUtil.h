#pragma once
// Conversions between narrow and wide text, number parsing with the game's own tolerance
// rules, case mapping and trimming.
#include <string>

#include "core/Text.h"

// Each byte becomes the wide character with the same code (no code-page conversion).
WString StringToWString(std::string_view s);
// Characters 0..255 become the byte of the same code; any other character makes the
// whole result empty, as the runtime's conversion does in its default locale.
std::string WStringToString(WStringView s);
WString CopyWString(WStringView s);

WString WStringToUpperOrLower(WStringView s);  // upper-cases; keys of the descriptor language
std::string StringToLower(std::string_view s);
std::string StringTrim(std::string_view s);

// Decimal or "0x" hexadecimal; the first character that is no digit ends the number and the
// result is still true. Only an empty text is false. Values that overflow an int wrap as an
// unsigned 32-bit number would, never through signed overflow.
bool StringToInt(WStringView text, int& out);
bool StringToIntA(std::string_view text, int& out);
// Decimal with an optional fraction; any other character makes it false with out 0.0.
bool StringToDouble(WStringView text, double& out);

// "1,234,567"; "0" for 0; empty for negative numbers.
WString FormatThousands(int n);
