/*
 * Shows an owned picture over the whole app area and counts Update calls to decide when to close.
 * Finish, reached from Update or a mouse press, removes the screen and asks the app for the next
 * splash screen.
 */
#include "flow/DistributorScreen.h"

#include "core/StringUtil.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "shell/GameApp.h"

DistributorScreen::DistributorScreen(const WString& image) : Menu(nullptr, false, false) {
    if (gGameApp) mPicture.reset(gGameApp->LoadImage("images/" + WStringToString(image), false, 1, 1));
    SetImage(mPicture.get());
    if (gGameApp) SetBounds(0, 0, gGameApp->GetWidth(), gGameApp->GetHeight());
}

// Detaches the picture from Menu before the owning unique_ptr member frees it.
DistributorScreen::~DistributorScreen() { SetImage(nullptr); }

void DistributorScreen::Update() {
    Menu::Update();
    // Without its picture the splash is skipped; not from the constructor, which runs before
    // the screen is shown.
    if (!mPicture || mTicks >= kTicks) {
        Finish();
        return;
    }
    // The count rises after the check, so with kTicks at 400 the screen finishes on the 401st
    // Update.
    ++mTicks;
}

void DistributorScreen::MouseDown(int x, int y, int clickCode) {
    Menu::MouseDown(x, y, clickCode);
    if (clickCode > 0 && mTicks > kPressAfter) Finish();
}

void DistributorScreen::Draw(Graphics& g) {
    if (!mPicture) return;
    if (mPicture->mWidth < mWidth || mPicture->mHeight < mHeight) {
        g.SetColor(Color(255, 255, 255));
        g.FillRect(0, 0, mWidth, mHeight);
    }
    g.DrawImageCentered(mPicture.get());
}

void DistributorScreen::Finish() {
    // A press and a tick can both reach this, and the flag keeps the next screen from being loaded
    // twice.
    if (mFinished) return;
    mFinished = true;
    RemoveFromParent();
    if (gGameApp) gGameApp->LoadSplashScreens();
}
