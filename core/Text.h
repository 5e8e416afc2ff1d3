#pragma once
// Game text is UTF-16 code units (wchar_t is 32-bit on Linux and is not used for it).
#include <string>
#include <string_view>

using WChar = char16_t;
using WString = std::u16string;
using WStringView = std::u16string_view;
