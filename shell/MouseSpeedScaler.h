#pragma once
// The game's own mouse speed in full screen (the desktop's setting is never changed): the
// game's cursor moves by the mouse's motion times speed / 10, so speed 10 moves it as the
// desktop does, 1 at a tenth and 20 at twice that. The system pointer is then put where the
// game's cursor is, and the report of that move changes nothing.
class MouseSpeedScaler {
public:
    // The factor for a speed of 1 to 20; 0 (not chosen) and anything outside move as the desktop.
    static double Factor(int speed);

    // A pointer report at (x, y) in game points becomes the game's cursor there, within the
    // width and height. True when the pointer must be moved to the new (x, y).
    bool Apply(int& x, int& y, int speed, int width, int height);
    // The next report is taken as it comes (the mode changed, the pointer left).
    void Reset() { mKnown = false; }
    // False until a report has been taken since the last reset.
    bool IsTracking() const { return mKnown; }

private:
    bool mKnown = false;
    double mX = 0, mY = 0;
    int mLastX = 0, mLastY = 0;
};
