/*
 * Creates five letters and drops the first. Each landing drops the next letter, and the first
 * landing also brings in the ball. Each ball landing tilts a letter, with the ball riding on it.
 * Draw paints white and reveals the trail image up to the ball's centre, turning downward past
 * kTrailTurn, and adds the trade mark once the ball rests. The tick limit or a mouse press calls
 * Finish.
 */
#include "flow/LogoScreen.h"

#include <algorithm>

#include "flow/LogoBall.h"
#include "flow/LogoLetter.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "shell/GameApp.h"

namespace {
constexpr const char16_t* kLetters[5] = {u"V", u"E", u"L", u"N", u"O"};
constexpr int kLetterX[5] = {0, 88, 172, 263, 354};
// Where the trail starts growing downward behind the ball.
constexpr int kTrailTurn = 408;

Image* LogoPicture(const char16_t* name) { return gGameApp ? gGameApp->GetImage(name) : nullptr; }
}  // namespace

LogoScreen::LogoScreen() : Menu(nullptr, false, false), mTrail(LogoPicture(u"Trail")), mTrademark(LogoPicture(u"VelnorTM")) {
    const int x0 = mWidth / 2 - 270;
    const int y = mHeight / 2 - 550;
    for (int i = 0; i < 5; ++i) {
        mLetters[size_t(i)] = new LogoLetter(x0 + kLetterX[i], y, LogoPicture(kLetters[i]));
        AddChild(mLetters[size_t(i)]);
    }
    mLetters[0]->Drop();
}

void LogoScreen::UpdateF(float dt) {
    Menu::UpdateF(dt);
    // Stopping at size minus one means the last letter's landing starts nothing.
    for (size_t i = 0; i + 1 < mLetters.size(); ++i) {
        if (!mLetters[i]->IsLanded()) continue;
        mLetters[i]->ClearLanded();
        mLetters[i + 1]->Drop();
        // The mBall check keeps the ball to one, made at the first letter's landing.
        if (i == 0 && !mBall) {
            mBall = new LogoBall(LogoPicture(u"Ball"));
            AddChild(mBall);
        }
    }
    if (!mBall || !mBall->HasBounced()) return;
    mBall->ClearBounced();
    // The first landing tilts the second letter and the second landing tilts the fourth, each
    // dipping at the ball's current vertical speed.
    if (mBall->GetBounceCount() == 1) mLetters[1]->Tilt(LogoPicture(u"E_Tilt"), -4, 5, mBall->GetVelocityY(), mBall);
    else if (mBall->GetBounceCount() == 2) mLetters[3]->Tilt(LogoPicture(u"N_Tilt"), -6, 17, mBall->GetVelocityY(), mBall);
}

void LogoScreen::Update() {
    Menu::Update();
    // The tick is checked before it is counted, so Finish comes on the 501st Update.
    if (mTicks >= kTicks) {
        Finish();
        return;
    }
    ++mTicks;
}

void LogoScreen::MouseDown(int x, int y, int clickCode) {
    Menu::MouseDown(x, y, clickCode);
    // Only a positive click code ends the screen.
    if (clickCode > 0) Finish();
}

void LogoScreen::Draw(Graphics& g) {
    g.SetColor(Color(255, 255, 255));
    g.FillRect(0, 0, mWidth, mHeight);
    if (!mBall) return;
    const int x0 = mWidth / 2 - 229;
    const int y0 = mHeight / 2 - 73;
    int bx = int(mBall->mX + mBall->mWidth / 2.0f);
    // Nothing is drawn until the ball's centre passes the trail's left edge.
    if (bx <= x0 || !mTrail) return;
    if (bx > x0 + kTrailTurn) {
        // Past the turn the trail grows downward with the ball.
        const int height = std::min(int(mBall->mY + mBall->mHeight / 2.0f) - y0, mTrail->mHeight);
        if (height > 0) g.DrawImage(mTrail, x0 + kTrailTurn, y0, Rect{kTrailTurn, 0, mTrail->mWidth - kTrailTurn, height});
        if (mBall->HasStopped() && mTrademark)
            g.DrawImage(mTrademark, int(mBall->mX) + mBall->mWidth - 15,
                        int(mBall->mY) + mBall->mHeight - mTrademark->mHeight - 5);
        // Past the turn, the horizontal part is drawn in full up to the turn.
        bx = x0 + kTrailTurn;
    }
    g.DrawImage(mTrail, x0, y0, Rect{0, 0, std::min(bx - x0, mTrail->mWidth), mTrail->mHeight});
}

void LogoScreen::Finish() {
    // Both the tick limit and a click can call Finish; the flag makes the splash screens load
    // once.
    if (mFinished) return;
    mFinished = true;
    RemoveFromParent();
    if (gGameApp) gGameApp->LoadSplashScreens();
}
