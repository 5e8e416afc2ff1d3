// The game's own mouse speed in full screen: the factor for each speed and the cursor's motion
// scaled from the pointer's, kept within the game and with the pointer put where it lands.
#include <gtest/gtest.h>

#include "shell/MouseSpeedScaler.h"

namespace {

TEST(MouseSpeedScalerTest, SpeedsGiveTheirFactors) {
    const struct {
        int speed;
        double factor;
    } cases[] = {{1, 0.1}, {5, 0.5}, {10, 1.0}, {11, 1.1}, {20, 2.0}, {0, 1.0}, {21, 1.0}, {-4, 1.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(MouseSpeedScaler::Factor(c.speed), c.factor) << c.speed;
}

TEST(MouseSpeedScalerTest, MotionIsScaledFromWhereTheCursorIs) {
    const struct {
        int speed;
        int moveX, moveY;
        int expectX, expectY;
        bool warp;
    } cases[] = {
        {20, 10, -5, 120, 90, true},   // twice as far
        {5, 10, 10, 105, 105, true},   // half as far
        {10, 7, 3, 107, 103, false},   // as the desktop: the pointer stays
        {20, 2000, 0, 1023, 100, true},  // held inside the game
        {20, 0, -500, 100, 0, true},
    };
    for (const auto& c : cases) {
        MouseSpeedScaler scaler;
        int x = 100, y = 100;
        EXPECT_FALSE(scaler.Apply(x, y, c.speed, 1024, 768));  // the first report is taken as it is
        x += c.moveX;
        y += c.moveY;
        EXPECT_EQ(scaler.Apply(x, y, c.speed, 1024, 768), c.warp) << c.speed;
        EXPECT_EQ(x, c.expectX) << c.speed;
        EXPECT_EQ(y, c.expectY) << c.speed;
        // The report of the pointer's move to the cursor changes nothing.
        EXPECT_FALSE(scaler.Apply(x, y, c.speed, 1024, 768));
        EXPECT_EQ(x, c.expectX);
    }
}

TEST(MouseSpeedScalerTest, SlowSpeedsKeepTheFractionsTheyDoNotShowYet) {
    MouseSpeedScaler scaler;
    int x = 50, y = 50;
    scaler.Apply(x, y, 1, 1024, 768);
    for (int i = 0; i < 10; ++i) {
        x += 1;
        scaler.Apply(x, y, 1, 1024, 768);
    }
    EXPECT_EQ(x, 51);  // ten pixels of mouse at a tenth: one pixel of cursor
}

TEST(MouseSpeedScalerTest, ResetTakesTheNextReportAsItComes) {
    MouseSpeedScaler scaler;
    int x = 10, y = 10;
    scaler.Apply(x, y, 20, 1024, 768);
    scaler.Reset();
    x = 600;
    y = 400;
    EXPECT_FALSE(scaler.Apply(x, y, 20, 1024, 768));
    EXPECT_EQ(x, 600);
}

}  // namespace
