/*
 * Checks the two built-in hand cursors as pictures. Each is 32 by 32 pixels of opaque white,
 * opaque black or clear only: a white hand outlined one pixel thick in black, with its hot spot on
 * the hand. A failing check prints the picture as text.
 */
#include "platform/HandCursors.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kClear = 0;

// The picture as text, for a failure message.
std::string Draw(const platform::CursorImage& c) {
    std::string text;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            uint32_t p = c.pixels[size_t(y) * c.width + x];
            // Marks are * for the hot spot, o for white, # for black and . for anything else; at
            // the hot spot the * is drawn whatever the pixel's colour.
            text += x == c.hotX && y == c.hotY ? '*' : p == kWhite ? 'o' : p == kBlack ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

void ExpectOutlinedHand(const platform::CursorImage& c, int hotX, int hotY) {
    ASSERT_EQ(c.width, 32);
    ASSERT_EQ(c.height, 32);
    ASSERT_EQ(c.pixels.size(), 32u * 32u);
    EXPECT_EQ(c.hotX, hotX);
    EXPECT_EQ(c.hotY, hotY);
    // Pixels outside the picture read as clear, so a white pixel on the border counts as not
    // outlined.
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= 32 || y >= 32 ? kClear : c.pixels[size_t(y) * 32 + x]; };
    EXPECT_NE(at(hotX, hotY), kClear) << "the hot spot lies on the hand\n" << Draw(c);
    int white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t p = at(x, y);
            ASSERT_TRUE(p == kWhite || p == kBlack || p == kClear) << x << "," << y;
            // Each pixel's 3 by 3 neighbourhood, itself included, is searched for clear and for
            // white.
            bool nextToClear = false, nextToWhite = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    nextToClear |= at(x + dx, y + dy) == kClear;
                    nextToWhite |= at(x + dx, y + dy) == kWhite;
                }
            if (p == kWhite) {
                ++white;
                EXPECT_FALSE(nextToClear) << "white at " << x << "," << y << " is not outlined\n" << Draw(c);
            }
            // Every black pixel must touch white, so no black pixel lies two or more pixels away
            // from the hand.
            if (p == kBlack) {
                EXPECT_TRUE(nextToWhite) << "outline thicker than a pixel at " << x << "," << y;
            }
        }
    // Requiring more than 150 white pixels rules out a nearly empty picture that would pass the
    // outline checks.
    EXPECT_GT(white, 150) << Draw(c);
}

}  // namespace

TEST(HandCursors, PointingHandIsAnOutlinedWhiteHandWithTheHotSpotAtTheFingertip) {
    platform::CursorImage c = platform::MakePointingHandCursor();
    ExpectOutlinedHand(c, 11, 4);
    // Nothing of the hand above the fingertip.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 32; ++x) EXPECT_EQ(c.pixels[size_t(y) * 32 + x], kClear);
}

TEST(HandCursors, DraggingHandIsAnotherOutlinedWhiteHand) {
    platform::CursorImage c = platform::MakeDraggingHandCursor();
    ExpectOutlinedHand(c, 15, 10);
    // Comparing the whole pixel vectors shows the dragging picture is not the pointing one again.
    EXPECT_NE(c.pixels, platform::MakePointingHandCursor().pixels);
}
