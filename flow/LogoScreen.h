#pragma once
// The maker's animated logo, the first screen of the intro: five letters drop into place one
// after the other, a ball bounces over them drawing its trail and comes to rest, then the
// trade mark shows. It ends after 500 ticks or at a mouse press and hands over to the next
// intro screen.
#include <array>

#include "anim/Menu.h"

class LogoBall;
class LogoLetter;

class LogoScreen : public Menu {
public:
    static constexpr int kTicks = 500;

    LogoScreen();

    void Update() override;
    void UpdateF(float dt) override;
    void Draw(Graphics& g) override;
    void MouseDown(int x, int y, int clickCode) override;

    // Closes the screen and shows the next intro screen; once.
    void Finish();

    LogoBall* GetBall() const { return mBall; }
    const std::array<LogoLetter*, 5>& GetLetters() const { return mLetters; }
    int GetTicks() const { return mTicks; }

private:
    std::array<LogoLetter*, 5> mLetters{};
    LogoBall* mBall = nullptr;
    Image* mTrail;
    Image* mTrademark;
    int mTicks = 0;
    bool mFinished = false;
};
