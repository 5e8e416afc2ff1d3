#pragma once
// What the shop board reads of the screen that holds it: while the screen presents an
// expansion the shop's tutorial is held, and "wait-for-intro" waits while its intro plays.
class ShopScreen {
public:
    virtual ~ShopScreen() = default;
    virtual bool IsIntroPlaying() const = 0;
    virtual bool IsPresenting() const = 0;
};
