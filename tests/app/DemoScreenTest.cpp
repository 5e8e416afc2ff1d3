// The program's demo screen end to end, headless, over the built demo pak: it appears once
// the loading thread is done, its buttons play their sounds, and "Quit" ends the run cleanly.
#include <cstdlib>

#include "AppTestUtil.h"
#include "flow/DemoApp.h"
#include "flow/DemoBoard.h"
#include "render/ImageData.h"
#include "render/ImageFiles.h"
#include "widgets/ButtonWidget.h"

namespace {

class DemoScreenTest : public ::testing::Test {
protected:
    DemoScreenTest() : mApp(mGame.Create<DemoApp>("Palmoria", "v1.2", 1024, 768)) {
        mApp.mAppDir = PALMORIA_DEMO_DIR;  // where main.pak is built
    }

    void ShowBoard() {
        ASSERT_TRUE(mGame.Start());
        mApp.mLoadingDone.wait(false);
        ASSERT_TRUE(mGame.Tick(2));
        ASSERT_NE(mApp.GetBoard(), nullptr);
    }
    // False when the run ended.
    bool ClickOn(const Widget* widget) {
        float x = widget->mWidth / 2.0f, y = widget->mHeight / 2.0f;
        widget->ToScreenCoords(x, y);
        mGame.MouseMove(int(x), int(y));
        mGame.Click(int(x), int(y));
        return mGame.Tick(3);
    }

    IsolatedFolders mFolders;
    HeadlessGame mGame;
    DemoApp& mApp;
};

bool Audible(const std::vector<int16_t>& samples) {
    for (int16_t s : samples)
        if (std::abs(s) > 1000) return true;
    return false;
}

}  // namespace

TEST_F(DemoScreenTest, TheBackgroundFromThePakFillsTheFrame) {
    ShowBoard();
    ASSERT_TRUE(mGame.DrawFrame());
    std::unique_ptr<ImageData> background = GetImage("images/demo_background", false);
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->mWidth, 1024);
    // Sky, sea and sand, away from the text and the buttons.
    for (auto [x, y] : {std::pair{20, 20}, std::pair{20, 500}, std::pair{1000, 700}})
        EXPECT_EQ(mGame.Pixel(x, y) & 0xFFFFFF, background->mBits[size_t(y) * 1024 + x] & 0xFFFFFF) << x << "," << y;
}

TEST_F(DemoScreenTest, TitleAndTextAreWrittenInTheImageFontAndASystemFont) {
    ShowBoard();
    ASSERT_NE(mApp.GetContent().titleFont, nullptr);
    ASSERT_NE(mApp.GetContent().textFont, nullptr);
    ASSERT_TRUE(mGame.DrawFrame());
    std::unique_ptr<ImageData> background = GetImage("images/demo_background", false);
    ASSERT_NE(background, nullptr);
    auto changedInRows = [&](int top, int bottom) {
        int changed = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 1024; ++x)
                changed += (mGame.Pixel(x, y) & 0xFFFFFF) != (background->mBits[size_t(y) * 1024 + x] & 0xFFFFFF);
        return changed;
    };
    EXPECT_GT(changedInRows(90, 130), 100);   // the title
    EXPECT_GT(changedInRows(170, 200), 100);  // the line of text
    EXPECT_EQ(changedInRows(230, 290), 0);    // nothing between them and the buttons
}

TEST_F(DemoScreenTest, PlayButtonPlaysItsSoundAndQuitEndsTheRunCleanly) {
    ShowBoard();
    DemoBoard* board = mApp.GetBoard();
    // The buttons found their sounds in the catalogue by the names push buttons use.
    EXPECT_EQ(board->mPlayButton->mPressSound, mApp.GetContent().clickSound);
    EXPECT_EQ(board->mPlayButton->mHoverSound, mApp.GetContent().hoverSound);
    EXPECT_GE(mApp.GetContent().clickSound, 0);
    mGame.PullAudio(44100);  // anything before the press
    ASSERT_TRUE(ClickOn(board->mPlayButton));
    EXPECT_EQ(board->mPlays, 1);
    EXPECT_TRUE(Audible(mGame.PullAudio(4410)));

    EXPECT_FALSE(ClickOn(board->mQuitButton));
    EXPECT_TRUE(mApp.IsShutdown());
    EXPECT_EQ(mGame.Finish(), 0);
    EXPECT_NE(mFolders.dir.Read("config/Velnor/Palmoria/settings.ini").find("InProgress=i:0"), std::string::npos);
}
