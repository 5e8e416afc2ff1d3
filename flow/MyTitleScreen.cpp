/*
 * Runs the title screen's loading animation and its play button. Update counts frames, and every
 * kCloudTicks updates it moves the big cloud one place along three slots, wrapping from 2 back to
 * 0. Draw paints the clouds until LoadingCompleted sets mLoaded and adds the play button. Play
 * goes to the board when a player name is already set; otherwise the button is removed and the
 * name entry opens.
 */
#include "flow/MyTitleScreen.h"

#include "flow/EnterNameMenu.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "shell/GameApp.h"
#include "widgets/ButtonWidget.h"

namespace {
Image* TitlePicture(const char16_t* name) { return gGameApp ? gGameApp->GetImage(name) : nullptr; }
}  // namespace

MyTitleScreen::MyTitleScreen()
    : TitleScreen(TitlePicture(u"TitleBackground")), mCloudBig(TitlePicture(u"cloud_big")), mCloudSmall(TitlePicture(u"cloud_small")) {}

void MyTitleScreen::Update() {
    TitleScreen::Update();
    if (++mTicks < kCloudTicks) return;
    mTicks = 0;
    mBigCloud = (mBigCloud + 1) % 3;
    RequestRedraw();
}

void MyTitleScreen::Draw(Graphics& g) {
    TitleScreen::Draw(g);
    if (mLoaded || !mCloudBig || !mCloudSmall) return;
    const int bigW = mCloudBig->mWidth, bigH = mCloudBig->mHeight;
    // The row of three slots, each as wide as the big cloud, is centred. With a 1024-wide screen
    // and a 200-wide cloud, the row starts at 212. The big cloud is raised by half its extra
    // height, so the centres of both cloud sizes stay level.
    int x = int(mWidth / 2 - bigW * 1.5);
    for (int i = 0; i < 3; ++i) {
        if (i == mBigCloud) g.DrawImage(mCloudBig, x, kCloudY - (bigH - mCloudSmall->mHeight) / 2);
        else g.DrawImage(mCloudSmall, x + (bigW - mCloudSmall->mWidth) / 2, kCloudY);
        x += bigW;
    }
}

void MyTitleScreen::LoadingCompleted() {
    TitleScreen::LoadingCompleted();
    // This guard stops a second call from adding a second play button.
    if (mLoaded) return;
    mLoaded = true;
    mPlayButton = AddImageButton(mWidth / 2, kPlayButtonY, u"PlayGame", u"", false);
    mPlayButton->mListener = this;
}

void MyTitleScreen::OnButtonClicked(int id) {
    if (!mPlayButton || id != mPlayButton->GetId()) {
        TitleScreen::OnButtonClicked(id);
        return;
    }
    if (gGameApp && !gGameApp->mCurrentPlayerName.empty()) {
        FinishToBoard();
        return;
    }
    mPlayButton->RemoveFromParent();
    mPlayButton = nullptr;
    // A name menu that cannot be added is deleted here instead of being left behind.
    if (auto* menu = new EnterNameMenu(this); !menu->AddToWidgetManager()) delete menu;
}
