/*
 * Table tests for the string helpers: integer and decimal parsing in wide and narrow form,
 * narrow–wide conversion, case changes, trimming and thousands grouping. Each row gives the input,
 * whether the call reports success and the value it must leave.
 */
#include "core/StringUtil.h"

#include <gtest/gtest.h>

TEST(StringToInt, Table) {
    struct Case {
        const char16_t* text;
        bool ok;
        int value;
    };
    // Parsing stops at the first unusable character and still succeeds, so "12abc" gives 12 and
    // "-0x1F" gives 0. Only the empty string fails. Results wrap to 32 bits, so "0xFFFFFFFF" gives
    // -1.
    const Case cases[] = {
        {u"", false, 0},       {u"0", true, 0},          {u"007", true, 7},     {u"123", true, 123},
        {u"-45", true, -45},   {u"12abc", true, 12},     {u"abc", true, 0},     {u"0x1F", true, 31},
        {u"0X10", true, 16},   {u"0xff", true, 255},     {u"-0x1F", true, 0},   {u"x10", true, 0},
        {u"1x2", true, 1},     {u"-", true, 0},          {u"0xFFFFFFFF", true, -1},
        {u"2147483647", true, 2147483647},               {u"-2147483648", true, int(0x80000000u)},
        {u"99999999999", true, int(99999999999LL & 0xFFFFFFFF)},
    };
    for (const Case& c : cases) {
        // Starting at 99 shows that the output is overwritten even when parsing fails.
        int out = 99;
        EXPECT_EQ(StringToInt(c.text, out), c.ok) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        EXPECT_EQ(out, c.value);
        std::string narrow = WStringToString(c.text);
        int outA = 99;
        EXPECT_EQ(StringToIntA(narrow, outA), c.ok);
        EXPECT_EQ(outA, c.value);
    }
}

TEST(StringToDouble, Table) {
    struct Case {
        const char16_t* text;
        bool ok;
        double value;
    };
    // Unlike the integer parser, a second point, an exponent, a hex prefix or a leading space
    // fails here, and a failure still writes 0.
    const Case cases[] = {
        {u"", false, 0.0},  {u"1.5", true, 1.5},    {u"1.5.2", false, 0.0}, {u".5", true, 0.5},
        {u"-2.25", true, -2.25}, {u"-", true, 0.0}, {u"12", true, 12.0},    {u"1e5", false, 0.0},
        {u"0x10", false, 0.0},   {u" 1", false, 0.0},
    };
    for (const Case& c : cases) {
        double out = 99;
        EXPECT_EQ(StringToDouble(c.text, out), c.ok);
        EXPECT_DOUBLE_EQ(out, c.value);
    }
}

TEST(StringConversion, NarrowAndWide) {
    EXPECT_EQ(StringToWString("caf\xe9"), u"caf\u00e9");
    EXPECT_EQ(WStringToString(u"caf\u00e9"), "caf\xe9");
    // One character above 0xFF empties the whole narrow result, not just that character.
    EXPECT_EQ(WStringToString(u"a\u20acb"), "");
    EXPECT_EQ(WStringToUpperOrLower(u"Font-Face"), u"FONT-FACE");
    EXPECT_EQ(StringToLower("MiXeD"), "mixed");
    EXPECT_EQ(StringTrim(" \t x y \n"), "x y");
}

TEST(FormatThousands, Table) {
    EXPECT_EQ(FormatThousands(0), u"0");
    EXPECT_EQ(FormatThousands(999), u"999");
    EXPECT_EQ(FormatThousands(1000), u"1,000");
    EXPECT_EQ(FormatThousands(1234567), u"1,234,567");
    EXPECT_EQ(FormatThousands(2147483647), u"2,147,483,647");
    EXPECT_EQ(FormatThousands(-5), u"");
}
