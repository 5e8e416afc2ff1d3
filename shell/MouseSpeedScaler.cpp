/*
 * Keeps a fractional game-cursor position. Each report's distance from the last point is
 * multiplied by the factor and added, and the rounded result replaces the report.
 */
#include "shell/MouseSpeedScaler.h"

#include <algorithm>
#include <cmath>

double MouseSpeedScaler::Factor(int speed) { return speed >= 1 && speed <= 20 ? speed / 10.0 : 1.0; }

bool MouseSpeedScaler::Apply(int& x, int& y, int speed, int width, int height) {
    const double factor = Factor(speed);
    // With factor 1, or with no earlier report, the report is taken as it is and becomes the base,
    // and the pointer needs no move.
    if (!mKnown || factor == 1.0) {
        mKnown = true;
        mX = x;
        mY = y;
        mLastX = x;
        mLastY = y;
        return false;
    }
    // The fraction left over stays in the position, so slow speeds still move.
    mX = std::clamp(mX + (x - mLastX) * factor, 0.0, double(std::max(width - 1, 0)));
    mY = std::clamp(mY + (y - mLastY) * factor, 0.0, double(std::max(height - 1, 0)));
    const int newX = int(std::lround(mX)), newY = int(std::lround(mY));
    const bool moved = newX != x || newY != y;
    x = mLastX = newX;
    y = mLastY = newY;
    return moved;
}
