#pragma once
// The title screen: the title picture with three clouds below it, the big one stepping from
// left to right while the game loads; once loading has finished the clouds give way to the
// play button for good. Play goes to the board and the main menu when a player is chosen, otherwise to
// the name entry.
#include "anim/TitleScreen.h"

class ButtonWidget;

class MyTitleScreen : public TitleScreen {
public:
    static constexpr int kCloudTicks = 75;
    static constexpr int kCloudY = 450;
    static constexpr int kPlayButtonY = 460;

    MyTitleScreen();

    void Update() override;
    void Draw(Graphics& g) override;
    void LoadingCompleted() override;
    void OnButtonClicked(int id) override;

    ButtonWidget* GetPlayButton() const { return mPlayButton; }
    int GetBigCloud() const { return mBigCloud; }

private:
    Image* mCloudBig;
    Image* mCloudSmall;
    ButtonWidget* mPlayButton = nullptr;
    bool mLoaded = false;
    int mTicks = 0;
    int mBigCloud = 0;
};
