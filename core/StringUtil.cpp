/*
 * Converts between narrow and wide text one code unit at a time, with no code page, and parses and
 * formats numbers by hand. The integer and double parsers are templates on the character type, so
 * narrow and wide text follow the same rules.
 */
#include "core/StringUtil.h"

#include <cctype>
#include <cwctype>

WString StringToWString(std::string_view s) {
    WString out(s.size(), u'\0');
    // The unsigned char cast keeps bytes above 127 from sign-extending into code units such as
    // 0xFFE9.
    for (size_t i = 0; i < s.size(); ++i) out[i] = char16_t(static_cast<unsigned char>(s[i]));
    return out;
}

std::string WStringToString(WStringView s) {
    std::string out(s.size(), '\0');
    for (size_t i = 0; i < s.size(); ++i) {
        // One character above 255 throws away everything converted so far.
        if (s[i] > 255) return std::string();
        out[i] = char(static_cast<unsigned char>(s[i]));
    }
    return out;
}

WString CopyWString(WStringView s) { return WString(s); }

WString WStringToUpperOrLower(WStringView s) {
    WString out(s);
    // Only upper-cases, whatever the name says; each UTF-16 code unit goes through towupper on its
    // own.
    for (auto& c : out) c = char16_t(std::towupper(wint_t(c)));
    return out;
}

std::string StringToLower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string StringTrim(std::string_view s) {
    // Both loops stop at b, so an all-space text gives an empty result and the ends never cross.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

namespace {

template <class Ch>
bool ParseInt(std::basic_string_view<Ch> text, int& out) {
    out = 0;
    if (text.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == Ch('-')) {
        negative = true;
        i = 1;
    }
    // Unsigned accumulation: overflow wraps instead of being undefined.
    uint32_t value = 0;
    bool hex = false;
    for (; i < text.size(); ++i) {
        Ch c = text[i];
        // Hex is recognised only as the second character after a leading zero. In "0x1F" the '0'
        // leaves value 0 at i == 1, then 'F' gives 1*16+15 = 31. A sign moves the index, so
        // "-0x1F" stops at 'x' and gives 0.
        if (!hex && i == 1 && value == 0 && (c == Ch('x') || c == Ch('X'))) {
            hex = true;
            continue;
        }
        uint32_t digit;
        if (c >= Ch('0') && c <= Ch('9')) digit = uint32_t(c - Ch('0'));
        else if (hex && c >= Ch('a') && c <= Ch('f')) digit = uint32_t(c - Ch('a') + 10);
        else if (hex && c >= Ch('A') && c <= Ch('F')) digit = uint32_t(c - Ch('A') + 10);
        else break;
        value = value * (hex ? 16u : 10u) + digit;
    }
    // Negating in unsigned keeps the wrap-around defined; a lone "-" still returns true with 0.
    if (negative) value = 0u - value;
    out = static_cast<int>(value);
    return true;
}

template <class Ch>
bool ParseDouble(std::basic_string_view<Ch> text, double& out) {
    out = 0.0;
    if (text.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == Ch('-')) {
        negative = true;
        i = 1;
    }
    double value = 0.0;
    // Unlike ParseInt, any character other than a digit or a single '.' fails the whole parse.
    for (; i < text.size() && text[i] != Ch('.'); ++i) {
        if (text[i] < Ch('0') || text[i] > Ch('9')) return false;
        value = value * 10.0 + double(text[i] - Ch('0'));
    }
    if (i < text.size()) {
        ++i;  // '.'
        double factor = 0.1;
        for (; i < text.size(); ++i) {
            if (text[i] < Ch('0') || text[i] > Ch('9')) return false;
            // Example: "2.05" gives 2 + 0*0.1 + 5*0.01 = 2.05, up to the rounding of the shrinking
            // factors.
            value += double(text[i] - Ch('0')) * factor;
            factor /= 10.0;
        }
    }
    out = negative ? -value : value;
    return true;
}

}  // namespace

bool StringToInt(WStringView text, int& out) { return ParseInt(text, out); }
bool StringToIntA(std::string_view text, int& out) { return ParseInt(text, out); }

bool StringToDouble(WStringView text, double& out) {
    bool ok = ParseDouble(text, out);
    if (!ok) out = 0.0;
    return ok;
}

WString FormatThousands(int n) {
    if (n < 0) return WString();
    if (n == 0) return u"0";
    char16_t buf[16];
    int len = 0, digits = 0;
    // Digits are written lowest first, with a comma before every fourth, and then reversed: 1234
    // builds "432,1" and returns "1,234". INT_MAX needs 13 of the 16 slots.
    for (unsigned v = unsigned(n); v != 0; v /= 10) {
        if (digits > 0 && digits % 3 == 0) buf[len++] = u',';
        buf[len++] = char16_t(u'0' + v % 10);
        ++digits;
    }
    WString out(buf, size_t(len));
    return WString(out.rbegin(), out.rend());
}
