// The game's application layer on the real game: the intro in screen-saver mode, loading that
// ends before the title, a splash without its picture, the voice volume in the settings, focus
// losses that overlap, the typed codes and the scripts' named values.
#include <filesystem>
#include <string>
#include <vector>

#include "GameTestUtil.h"
#include "data/PakInterface.h"
#include "flow/IntroMenu.h"
#include "flow/MapMenu.h"
#include "flow/LogoBall.h"
#include "flow/LogoLetter.h"
#include "gamedata/PlayerProfile.h"
#include "platform/VirtualKeys.h"
#include "render/ShaderProgram.h"
#include "widgets/Board.h"
#include "widgets/WidgetManager.h"
#include "tools/common/BuildPaths.h"

#include <filesystem>

namespace {

using GameAppTest = GameRunTest;

TEST_F(GameAppTest, AScreenSaverShowsTheTitleAtOnce) {
    mGame = std::make_unique<HeadlessGame>();
    mApp = &mGame->Create<MyGameApp>();
    mApp->mAppDir = kDemoDir;
    mApp->SetCommandLine({"-screensaver"});
    ASSERT_TRUE(mGame->Start());
    EXPECT_EQ(Find<LogoScreen>(), nullptr);
    EXPECT_EQ(Find<DistributorScreen>(), nullptr);
    EXPECT_NE(Find<MyTitleScreen>(), nullptr);
}

TEST_F(GameAppTest, LoadingDoneBeforeTheTitleGivesTheTitleItsPlayButtonAtOnce) {
    StartRun();
    mApp->mLoadingDone.wait(false);
    ASSERT_TRUE(mGame->Tick(1));
    EXPECT_TRUE(mApp->mLoadingDoneSeen);
    ASSERT_NE(Find<LogoScreen>(), nullptr);
    // The intro goes on; the title, made after loading, offers to play from its first tick.
    Find<LogoScreen>()->Finish();
    for (int splash = 0; splash < 2; ++splash) Find<DistributorScreen>()->Finish();
    ASSERT_NE(Find<MyTitleScreen>(), nullptr);
    EXPECT_NE(Find<MyTitleScreen>()->GetPlayButton(), nullptr);
    EXPECT_EQ(mApp->GetTitleScreen(), Find<MyTitleScreen>());
}

TEST_F(GameAppTest, ASplashWithoutItsPictureIsSkipped) {
    StartRun();
    ASSERT_NE(ReachTitle(), nullptr);
    auto* missing = new DistributorScreen(u"no_such_picture");
    EXPECT_FALSE(missing->HasPicture());
    const int id = missing->GetId();
    mApp->mIntroStep = 0;
    mApp->AddDialog(missing);
    ASSERT_TRUE(mGame->Tick(1));
    EXPECT_EQ(mApp->GetDialog(id), nullptr);
    // Its end showed the next intro screen: "splash".
    EXPECT_EQ(mApp->mIntroStep, 1);
    EXPECT_NE(Find<DistributorScreen>(), nullptr);
}

TEST_F(GameAppTest, TheVoiceVolumeIsKeptInTheSettingsAsWholePercent) {
    mFolders.dir.Write("config/Velnor/Palmoria/settings.ini", "VoiceVolume=i:85\n");
    StartRun();
    EXPECT_DOUBLE_EQ(mApp->GetVoiceVolume(), 0.85);
    mApp->SetVoiceVolume(0.857);
    EXPECT_EQ(EndRun(), 0);
    EXPECT_NE(mFolders.dir.Read("config/Velnor/Palmoria/settings.ini").find("VoiceVolume=i:85\n"), std::string::npos);
}

// What start-up finds before the text log opens reaches it once it opens: a damaged settings
// file (read before the constants that turn the log on) is told in the log, before the line
// that the log opened with.
TEST_F(GameAppTest, ADamagedSettingsFileIsToldInTheLog) {
    ScopedEnv desktop("XDG_DESKTOP_DIR", mFolders.dir / "desktop");
    std::filesystem::create_directories(mFolders.dir / "desktop");
    mFolders.dir.Write("config/Velnor/Palmoria/settings.ini", "this is not a settings file\n");
    mGame = std::make_unique<HeadlessGame>();
    mApp = &mGame->Create<MyGameApp>();
    mApp->mAppDir = kDemoDir;
    mApp->mIsWindowed = true;
    mApp->mLogging = true;
    ASSERT_TRUE(mGame->Start());
    mApp->mLoadingDone.wait(false);
    std::string log;
    const std::string bytes = mFolders.dir.Read("desktop/Palmoria.log");
    for (size_t i = 0; i < bytes.size(); i += 2) log += bytes[i];
    const std::string settings = mFolders.dir / "config/Velnor/Palmoria/settings.ini";
    const size_t told = log.find(settings + " is damaged; it is kept as " + settings + ".bad");
    EXPECT_NE(told, std::string::npos) << log;
    EXPECT_LT(told, log.find("Started Palmoria")) << log;
}

TEST_F(GameAppTest, OverlappingFocusLossesKeepTheBoardPausedUntilEachIsRegained) {
    StartRun();
    ASSERT_NE(ReachTitle(), nullptr);
    mApp->mCurrentPlayerName = u"Mirel";
    ClickOn(*Find<MyTitleScreen>()->GetPlayButton());
    ASSERT_NE(mApp->mBoard, nullptr);
    mApp->FocusCursorUpdate(true);
    mApp->FocusCursorUpdate(true);
    mApp->FocusCursorUpdate(false);
    EXPECT_TRUE(mApp->mBoard->IsPaused());
    mApp->FocusCursorUpdate(false);
    EXPECT_FALSE(mApp->mBoard->IsPaused());
    // A gain without a loss never counts below none.
    mApp->FocusCursorUpdate(false);
    EXPECT_EQ(mApp->GetSuspendCount(), 0);
    mApp->FocusCursorUpdate(true);
    EXPECT_TRUE(mApp->mBoard->IsPaused());
}

TEST_F(GameAppTest, TheQuitCodeEndsTheRunWithoutSavingTheProfiles) {
    StartRun();
    ASSERT_NE(ReachTitle(), nullptr);
    mApp->HandleTypedCode(u"kavrulen");  // saves the (empty) profiles at once
    const std::string saved = mFolders.dir.Read("data/Velnor/Palmoria/profiles.xml");
    EXPECT_FALSE(saved.empty());
    mApp->HandleTypedCode(u"ruvintal");
    EXPECT_FALSE(mApp->mSaveProfilesOnExit);
    EXPECT_TRUE(mApp->IsShutdown());
}

// main.pak shortened while the game runs (a copy cut to 1 MB): the next read of what lay past
// the cut tells the player, and the game ends without writing over the saved profiles.
TEST_F(GameAppTest, AnArchiveShortenedUnderTheGameEndsItWithTheSavesAsTheyWere) {
    SaveEightProfiles();
    const std::string saved = mFolders.dir.Read("data/Velnor/Palmoria/profiles.xml");
    TempDir game;
    std::filesystem::copy_file(std::string(kDemoDir) + "/main.pak", game / "main.pak");
    StartRun(game.path());
    mApp->mLoadingDone.wait(false);
    ASSERT_TRUE(mGame->Tick(1));
    const PakRecord* last = nullptr;
    for (const auto& [key, record] : mApp->mPakInterface->GetEntries())
        if (!last || record.mOffset > last->mOffset) last = &record;
    ASSERT_NE(last, nullptr);
    ASSERT_GT(last->mOffset, 1u << 20);
    std::filesystem::resize_file(game / "main.pak", 1 << 20);

    std::vector<uint8_t> bytes;
    EXPECT_FALSE(PakReadAll(last->mName, bytes, size_t(1) << 30));
    mGame->Tick(1);
    EXPECT_TRUE(mApp->IsShutdown());
    ASSERT_EQ(mGame->Boxes().size(), 1u);
    const std::string& told = mGame->Boxes()[0].text;
    for (const std::string& part : {std::string("\"main.pak\" changed while the game was running"),
                                    "\"" + last->mName + "\" can no longer be read",
                                    std::string("Your progress stays as it was last saved")})
        EXPECT_NE(told.find(part), std::string::npos) << told;
    EXPECT_EQ(EndRun(), 0);
    EXPECT_EQ(mFolders.dir.Read("data/Velnor/Palmoria/profiles.xml"), saved);
}

TEST_F(GameAppTest, ScriptsReadTheMouseAndFixedValues) {
    StartRun();
    mGame->MouseMove(123, 45);
    ASSERT_TRUE(mGame->Tick(1));
    EXPECT_EQ(mApp->GetScriptValue(u"mouse-x"), u"123");
    EXPECT_EQ(mApp->GetScriptValue(u"mouse-y"), u"45");
    EXPECT_EQ(mApp->GetScriptValue(u"debug"), u"0");
    EXPECT_EQ(mApp->GetScriptValue(u"mac"), u"0");
    EXPECT_EQ(mApp->GetScriptValue(u"support-shader"), u"1");
    EXPECT_EQ(mApp->GetScriptValue(u"anything"), u"");
}

TEST_F(GameAppTest, TheBlendModesReachTheirProgramsAndTheScreensTheirPictures) {
    StartRun();
    // The logo's, before the loading thread has read the rest of the catalogue.
    for (LogoLetter* letter : Find<LogoScreen>()->GetLetters()) EXPECT_NE(letter->mImage, nullptr);
    for (int mode : {2, 3, 4}) EXPECT_NE(mApp->mBlendShaders[mode], nullptr) << mode;
    for (int cursor = 0; cursor < 5; ++cursor) EXPECT_NE(mApp->mCursorImages[cursor], nullptr) << cursor;
}

TEST_F(GameAppTest, TheLogoBallBouncesTwiceOnTheLettersAndRestsBeforeTheLogoEnds) {
    StartRun();
    LogoScreen* logo = Find<LogoScreen>();
    ASSERT_NE(logo, nullptr);
    ASSERT_TRUE(TickUntil([&] { return logo->GetBall() && logo->GetBall()->HasStopped(); }, LogoScreen::kTicks - 1));
    EXPECT_EQ(logo->GetBall()->GetBounceCount(), 3);
    // The two bounces knocked the second and the fourth letter askew, lower than the others.
    const auto& letters = logo->GetLetters();
    EXPECT_EQ(letters[1]->mImage, mApp->GetImage(u"E_Tilt"));
    EXPECT_EQ(letters[3]->mImage, mApp->GetImage(u"N_Tilt"));
    EXPECT_GT(letters[3]->mY, letters[2]->mY);
    // Every letter came down onto its place.
    for (LogoLetter* letter : letters) EXPECT_GE(letter->mY, float(mApp->GetHeight() / 2));
}

TEST_F(GameAppTest, TheStandardButtonsWearTheLargeFontsAndATextButtonIsItsLabel) {
    StartRun();
    ASSERT_NE(ReachTitle(), nullptr);
    std::unique_ptr<ButtonWidget> button(mApp->MakeButton(300, 40, u"Go"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mNormalImage, mApp->GetImage(u"ButtonUp"));
    EXPECT_NE(button->GetStateFont(ButtonWidget::STATE_OVER), nullptr);
    EXPECT_EQ(button->mLabel, u"Go");
    std::unique_ptr<ButtonWidget> text(mApp->MakeTextButton(300, 40, u""));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->mNormalImage, nullptr);
    EXPECT_EQ(text->mWidth, 0);
    EXPECT_GT(text->mHeight, 0);
    EXPECT_EQ(text->mX, 300);
    EXPECT_EQ(text->mY, 40);
}

TEST_F(GameAppTest, TheFirstPlayShowsTheIntroOnceForTheProfile) {
    StartRun();
    MainMenu* menu = ReachMainMenuAsNewPlayer(u"Mirel");
    ASSERT_NE(menu, nullptr);
    ButtonWidget* play = Button(*menu, u"play");
    ASSERT_NE(play, nullptr);
    ClickOn(*play);
    ASSERT_TRUE(TickUntil([&] { return Find<IntroMenu>() != nullptr; }, 50));
    EXPECT_EQ(gCurrentProfile->mPlayTime.mStarted, 1);
    // Each line of the story waits for a click; its end comes back through the board.
    for (int line = 0; line < 3; ++line) {
        ASSERT_NE(Find<IntroMenu>(), nullptr) << "line " << line + 1 << " never came";
        TickUntil([] { return false; }, 120);
        ClickOn(*Find<IntroMenu>());
    }
    ASSERT_TRUE(TickUntil([&] { return Find<IntroMenu>() == nullptr; }, 300));
    // Then the map; from its "options" the main menu, and play goes straight to the map.
    ASSERT_TRUE(TickUntil([&] { return Find<MapMenu>() && mApp->GetActiveMenu() == Find<MapMenu>(); }, 300));
    ButtonWidget* back = Button(*Find<MapMenu>(), u"back");
    ASSERT_NE(back, nullptr);
    ClickOn(*back);
    menu = ReachedMainMenu();
    ASSERT_NE(menu, nullptr);
    play = Button(*menu, u"play");
    ASSERT_NE(play, nullptr);
    ClickOn(*play);
    mGame->Tick(5);
    EXPECT_EQ(Find<IntroMenu>(), nullptr);
    EXPECT_NE(Find<MapMenu>(), nullptr);
}

}  // namespace
