/*
 * Checks Color's conversions to and from packed 32-bit ARGB: a packed value with zero alpha reads
 * as opaque, and ToInt premultiplies by alpha, truncates and clamps each channel to 0..255.
 * Premultiplied and Multiply are checked with straight and premultiplied colours mixed.
 */
#include "render/Color.h"

#include <gtest/gtest.h>

TEST(Color, FromPackedTreatsZeroAlphaAsOpaque) {
    EXPECT_EQ(Color(0x00000000u), Color(0, 0, 0, 255));
    EXPECT_EQ(Color(0x80FF0000u), Color(255, 0, 0, 128));
    EXPECT_EQ(Color(0x00FF0000u), Color(255, 0, 0, 255));
}

// Truncation worked: 128 * 128 / 255 = 64.25 becomes 0x40, and 255 * 128 / 255 = 128 gives 0x80.
// Zero alpha zeroes the whole packed value.
TEST(Color, ToIntPremultipliesWithTruncation) {
    struct Case {
        Color color;
        uint32_t packed;
    } cases[] = {
        {Color(255, 128, 0, 128), 0x80804000u},
        {Color(10, 20, 30, 0), 0u},
        {Color(1, 2, 3, 255), 0xFF010203u},
        {Color::ColorRGBAP(200, 100, 50, 128, true), 0x80C86432u},  // taken as given
    };
    for (const auto& c : cases) EXPECT_EQ(c.color.ToInt(), c.packed);
}

// 300 and 256 clamp to 0xFF and -5 clamps to 0. Alpha 400 on a premultiplied colour also clamps to
// 0xFF.
TEST(Color, ToIntClampsComponentsInsteadOfSpilling) {
    EXPECT_EQ(Color(300, -5, 256, 255).ToInt(), 0xFFFF00FFu);
    EXPECT_EQ(Color::ColorRGBAP(0, 0, 0, 400, true).ToInt(), 0xFF000000u);
    EXPECT_EQ(Color(510, 0, 0, 128).ToInt(), 0x80FF0000u);  // 510 * 128 / 255 = 256, clamped
}

TEST(Color, PremultipliedAndMultiply) {
    // 255 * 128 / 255 = 128, so half-transparent red premultiplies to red 128. At alpha 255 the
    // channels are unchanged.
    EXPECT_EQ(Color(255, 0, 0, 128).Premultiplied(), Color::ColorRGBAP(128, 0, 0, 128, true));
    EXPECT_EQ(Color(7, 8, 9, 255).Premultiplied(), Color::ColorRGBAP(7, 8, 9, 255, true));
    Color c(12, 200, 77, 90);
    EXPECT_EQ(Color::Multiply(gColorWhite, c), Color(12, 200, 77, 90));
    // Mixed flags: the straight colour is premultiplied first, the result is premultiplied.
    Color p = Color::ColorRGBAP(100, 100, 100, 255, true);
    // White at alpha 128 premultiplies to 128, and 100 * 128 / 255 = 50.2 truncates to 50.
    EXPECT_EQ(Color::Multiply(p, Color(255, 255, 255, 128)), Color::ColorRGBAP(50, 50, 50, 128, true));
}
