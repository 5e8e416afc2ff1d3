#pragma once
// A running disaster as the board and its tutorial see it: a widget whose input the tutorial
// blocks, a click lock, and the script flag that tells it a tutorial explains it. The disaster
// sets itself as the board's current one while it runs (PlayResort::SetCurrentDisaster).
class Widget;

class LevelDisaster {
public:
    virtual ~LevelDisaster() = default;

    virtual Widget& GetDisasterWidget() = 0;
    // While set, pressing the disaster's clickable widget does nothing.
    virtual void SetClickLock(bool locked) = 0;
    // Sets its script variable "tutorial" to 1.
    virtual void SetTutorialFlag() = 0;
    // A press on a customer at the board point; true when it fell on the disaster's clickable
    // widget (which then counts as clicked).
    virtual bool OnCustomerPress(int x, int y) = 0;
};
