/*
 * Tests StrFormat, a printf-style formatter with narrow and UTF-16 formats. It is compared against
 * snprintf for numbers and checked against its own rules for wide text, narrowing, the length
 * limit, length modifiers and missing or mismatched arguments.
 */
#include "core/StrFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/StringUtil.h"

TEST(StrFormat, WideFormatTakesWideText) {
    WString name = u"Mirel";
    EXPECT_EQ(StrFormat(u"Hello %s!", name), u"Hello Mirel!");
    // In a wide format, %s takes narrow and wide text alike, and %S is accepted as well.
    EXPECT_EQ(StrFormat(u"%s and %s", u"\u00e9t\u00e9", "narrow"), u"\u00e9t\u00e9 and narrow");
    EXPECT_EQ(StrFormat(u"%S", "x"), u"x");
    EXPECT_EQ(StrFormat(u"\u4e2d%d", 5), u"\u4e2d5");
}

TEST(StrFormat, NarrowingACharacterAbove255GivesEmptyText) {
    EXPECT_EQ(StrFormat("[%s]", u"caf\u00e9"), "[caf\xe9]");
    // A character that does not fit in one byte empties the whole result, brackets included, not
    // just that argument.
    EXPECT_EQ(StrFormat("[%s]", u"a\u0100b"), "[]");
    EXPECT_EQ(StrFormat("[%c]", 0x100), "[]");
}

TEST(StrFormat, LongResultsAreComplete) {
    std::string longText(200, 'a');
    EXPECT_EQ(StrFormat("%s", longText), longText);
    WString wide(5000, u'w');
    EXPECT_EQ(StrFormat(u"<%s>", wide).size(), 5002u);
    // Output is cut at kMaxFormattedLength characters.
    EXPECT_EQ(StrFormat("%s", std::string(kMaxFormattedLength + 10, 'z')).size(), kMaxFormattedLength);
}

// Matches snprintf for the conversions the game uses.
TEST(StrFormat, MatchesPrintfOnNumbers) {
    struct Case {
        const char* format;
        double d;
        int i;
    };
    const Case cases[] = {
        {"%d|%5d|%-5d|%05d|%+d|% d|%.3d", 0, 42},
        {"%d|%5d|%-5d|%05d|%+d|% d|%.3d", 0, -42},
        {"%x|%X|%#x|%08X|%o|%u", 0, 255},
        {"%x|%X|%#x|%08X|%o|%u", 0, -1},
        {"%.2f|%8.3f|%-8.1f|%e|%g|%%", 3.14159, 0},
        {"%.0f|%f|%G|%.10g", -1234567.891, 0},
    };
    for (const Case& c : cases) {
        char expected[256];
        std::string fmt = c.format;
        // Rows whose format contains f or g get the double, and the others get the int.
        if (fmt.find('f') != std::string::npos || fmt.find('g') != std::string::npos) {
            std::snprintf(expected, sizeof expected, c.format, c.d, c.d, c.d, c.d, c.d);
            EXPECT_EQ(StrFormat(fmt, c.d, c.d, c.d, c.d, c.d), expected) << c.format;
        } else {
            std::snprintf(expected, sizeof expected, c.format, c.i, c.i, c.i, c.i, c.i, c.i, c.i);
            EXPECT_EQ(StrFormat(fmt, c.i, c.i, c.i, c.i, c.i, c.i, c.i), expected) << c.format;
        }
    }
}

TEST(StrFormat, LengthModifiersAndOddInput) {
    EXPECT_EQ(StrFormat("%I64d|%lld", int64_t(1) << 40, int64_t(-5)), "1099511627776|-5");
    EXPECT_EQ(StrFormat("%d", int64_t(1) << 32), "0");  // a plain %d is 32-bit
    // %hd keeps 16 bits: 70000 minus 65536 is 4464.
    EXPECT_EQ(StrFormat("%hd", 70000), "4464");
    // Each * takes the width from the argument before the value: 4 for 7, then 3 for 8,
    // left-aligned.
    EXPECT_EQ(StrFormat("%*d|%-*d|", 4, 7, 3, 8), "   7|8  |");
    EXPECT_EQ(StrFormat("%.3s|%6s|%-6s|", "abcdef", "ab", "ab"), "abc|    ab|ab    |");
    EXPECT_EQ(StrFormat("%d %s", 1), "1 ");  // missing arguments are empty
    EXPECT_EQ(StrFormat("%s", static_cast<const char*>(nullptr)), "(null)");
    // A lone trailing percent sign is dropped.
    EXPECT_EQ(StrFormat("100%"), "100");
    EXPECT_EQ(StrFormat("%c%c", 'o', 'k'), "ok");
    // A double passed to %d is truncated to 2, not read as raw bits.
    EXPECT_EQ(StrFormat("%d", 2.9), "2");
}

// Every digit count, both ends of each width, in decimal, hexadecimal and octal.
TEST(StrFormat, IntegersMatchPrintfAcrossTheRange) {
    // Extremes of both widths; the loops below add values around each power of ten and each power
    // of two.
    std::vector<int64_t> values = {0, INT32_MIN, INT32_MAX, int64_t(UINT32_MAX), INT64_MIN, INT64_MAX};
    for (int64_t p = 1; p <= INT64_MAX / 10; p *= 10)
        for (int64_t v : {p - 1, p, p + 1, 2 * p - 1, 9 * p + 1}) values.insert(values.end(), {v, -v});
    for (int shift = 0; shift < 64; ++shift) values.push_back(int64_t(uint64_t(1) << shift));
    char expected[64];
    for (int64_t v : values) {
        for (const char* format : {"%d", "%u", "%x", "%X", "%o", "%#x", "%.12d"}) {
            // A 32-bit conversion of a 64-bit value must match printf on the value's low 32 bits,
            // which is what int(v) gives.
            std::snprintf(expected, sizeof expected, format, int(v));
            ASSERT_EQ(StrFormat(format, v), expected) << format << " " << v;
        }
        for (const char* format : {"%lld", "%llu", "%llx", "%llX", "%llo", "%+22lld"}) {
            std::snprintf(expected, sizeof expected, format, (long long)v);
            ASSERT_EQ(StrFormat(format, v), expected) << format << " " << v;
        }
        std::snprintf(expected, sizeof expected, "%lld", (long long)v);
        // %I64d in a wide format must match %lld, compared after widening the expected text.
        ASSERT_EQ(StrFormat(u"%I64d", v), StringToWString(expected)) << v;
    }
}
