/*
 * Converts text between UTF-8 and UTF-16 and turns UTF-16 into little-endian bytes. Decoding UTF-8
 * checks lead bytes, continuation bytes and the range of the result. Each malformed sequence
 * becomes one U+FFFD, and decoding goes on after it. Encoding to UTF-8 joins surrogate pairs and
 * replaces lone surrogates the same way, so every output is well formed.
 */
#include "platform/Utf.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Example: U+1F600 less 0x10000 is 0xF600. Its top ten bits, 0x3D, give D83D, and its low ten
// bits, 0x200, give DE00.
void AppendUtf16(char32_t c, std::u16string& out) {
    if (c >= 0x10000) {
        c -= 0x10000;
        out += char16_t(0xD800 + (c >> 10));
        out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
        out += char16_t(c);
    }
}

// Callers pass only values up to U+10FFFF with no surrogates, so four bytes is the longest form
// needed.
void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t c;
        if (lead < 0x80) {
            extra = 0;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            c = lead & 0x07;
        } else {
            out += char16_t(kReplacement);
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j <= size_t(extra); ++j) {
            if (i + j >= text.size()) break;
            unsigned char cont = static_cast<unsigned char>(text[i + j]);
            if ((cont & 0xC0) != 0x80) break;
            c = (c << 6) | (cont & 0x3F);
        }
        // Example: E2 82 followed by 'A' stops at j = 2. It yields one U+FFFD and advances 2, so
        // 'A' is decoded next.
        if (j <= size_t(extra)) {  // cut short: the bytes read so far stand for one bad character
            out += char16_t(kReplacement);
            i += j;
            continue;
        }
        i += j;
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // Examples: E0 80 80 decodes to 0, below 0x800. ED A0 80 gives the surrogate D800. F4 90
        // 80 80 gives 0x110000.
        if (c < kMinimum[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
        AppendUtf16(c, out);
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(c, out);
    }
    return out;
}

// Writes two bytes per code unit, low byte first, with no byte-order mark or terminator.
std::string Utf16ToLittleEndianBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    return bytes;
}

}  // namespace platform
