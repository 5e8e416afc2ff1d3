// The real game, headless, on the built demo pak: from start-up through the logo and the two
// splash screens to the title, the name entry and the main menu, with the profile saved in the
// temporary data folder; a second run with that profile goes from the title straight to the main
// menu. Also the player screen, the refused ninth player and pausing on loss of focus.
#include "GameTestUtil.h"
#include "anim/DynamicWidget.h"
#include "anim/ConfirmMenu.h"
#include "anim/NoticeMenu.h"
#include "core/StringUtil.h"
#include "flow/EnterNameMenu.h"
#include "flow/PlayerSelectMenu.h"
#include "flow/ProfileNameWidget.h"
#include "gamedata/ProfileManager.h"
#include "platform/VirtualKeys.h"
#include "render/Font.h"
#include "render/Fonts.h"
#include "render/Image.h"
#include "widgets/Board.h"
#include "widgets/EditWidget.h"

namespace {

// "&", "<" and a quote that XML must escape, and letters beyond Latin-1.
const WString kName = u"A&<'b\u00FC\u03A9\u65E5";

using GameRoadTest = GameRunTest;

TEST_F(GameRoadTest, FirstRunGoesThroughTheIntroAndTheNameToTheMainMenuAndSecondRunStraightToIt) {
    StartRun();
    // The logo plays its 500 ticks; the splashes theirs, a press in the first 100 ticks ignored.
    int ticks = 0;
    ASSERT_NE(Find<LogoScreen>(), nullptr);
    ASSERT_TRUE(TickUntil([&] { return Find<LogoScreen>() == nullptr; }, 600, &ticks));
    EXPECT_EQ(ticks, LogoScreen::kTicks + 1);
    ASSERT_NE(Find<DistributorScreen>(), nullptr);
    EXPECT_TRUE(Find<DistributorScreen>()->HasPicture());
    ClickOn(*Find<DistributorScreen>());
    ASSERT_NE(Find<DistributorScreen>(), nullptr);
    DistributorScreen* first = Find<DistributorScreen>();
    ASSERT_TRUE(TickUntil([&] { return Find<DistributorScreen>() != first; }, 500));
    ASSERT_NE(Find<DistributorScreen>(), nullptr);
    ASSERT_TRUE(TickUntil([&] { return Find<DistributorScreen>()->GetTicks() > 100; }, 200));
    ClickOn(*Find<DistributorScreen>());
    EXPECT_EQ(Find<DistributorScreen>(), nullptr);

    // The title waits for loading, then offers to play; with no player it asks for a name.
    mApp->mLoadingDone.wait(false);
    ASSERT_TRUE(TickUntil([&] { return Find<MyTitleScreen>() && Find<MyTitleScreen>()->GetPlayButton(); }, 5));
    EXPECT_EQ(mApp->GetLoadingCount(), mApp->GetLoadingTotal());
    ClickOn(*Find<MyTitleScreen>()->GetPlayButton());
    EnterNameMenu* names = Find<EnterNameMenu>();
    ASSERT_NE(names, nullptr);
    // A leading blank is refused; the name rule's other characters are typed as they come.
    Type(u" " + kName + u"\\\"xyz");
    EXPECT_EQ(names->GetNameBox()->GetText(), kName + u"xy");
    mGame->KeyPress(platform::VK_BACK);
    mGame->KeyPress(platform::VK_BACK);
    mGame->KeyPress(platform::VK_RETURN);
    mGame->Tick(1);

    MainMenu* menu = ReachedMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsAnimated());
    EXPECT_EQ(Find<MyTitleScreen>(), nullptr);
    EXPECT_NE(mApp->mBoard, nullptr);
    EXPECT_EQ(mApp->mCurrentPlayerName, kName);
    EXPECT_EQ(gSelectedProfile, 0);
    // Saved as soon as it was made, with the name escaped.
    EXPECT_NE(SavedProfiles().find(u"name=\"A&amp;&lt;'b\u00FC\u03A9\u65E5\""), WString::npos);
    EXPECT_EQ(EndRun(), 0);

    // The second run knows the player: play goes to the board and the main menu at once.
    StartRun();
    MyTitleScreen* title = ReachTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(mApp->mCurrentPlayerName, kName);
    ClickOn(*title->GetPlayButton());
    EXPECT_EQ(Find<EnterNameMenu>(), nullptr);
    ASSERT_NE(ReachedMainMenu(), nullptr);
    EXPECT_EQ(EndRun(), 0);
    EXPECT_NE(SavedProfiles().find(u"name=\"A&amp;&lt;'b\u00FC\u03A9\u65E5\""), WString::npos);
}

// An emoji comes as two halves: as a name's tenth character both are taken, and Backspace
// takes both.
const WString kNineAndASmile = u"ABCDEFGHI\U0001F600";

TEST_F(GameRoadTest, ANamesTenthCharacterMayBeAnEmojiOnTheNameEntry) {
    StartRun();
    ASSERT_NE(ReachTitle(), nullptr);
    ClickOn(*Find<MyTitleScreen>()->GetPlayButton());
    EnterNameMenu* names = Find<EnterNameMenu>();
    ASSERT_NE(names, nullptr);
    Type(kNineAndASmile + u"x");
    EXPECT_EQ(names->GetNameBox()->GetText(), kNineAndASmile);
    mGame->KeyPress(platform::VK_RETURN);
    ASSERT_NE(ReachedMainMenu(), nullptr);
    EXPECT_EQ(mApp->mCurrentPlayerName, kNineAndASmile);
    EXPECT_EQ(gProfiles[0].mName, kNineAndASmile);
    EXPECT_EQ(EndRun(), 0);
}

TEST_F(GameRoadTest, ANamesTenthCharacterMayBeAnEmojiOnThePlayerScreen) {
    StartRun();
    ASSERT_NE(ReachMainMenuAsNewPlayer(u"Mirel"), nullptr);
    ClickOn(*Button(*Find<MainMenu>(), u"players"));
    ASSERT_TRUE(TickUntil([&] { return Find<PlayerSelectMenu>() && mApp->GetActiveMenu() == Find<PlayerSelectMenu>(); }, 300));
    PlayerSelectMenu* players = Find<PlayerSelectMenu>();
    ClickOn(*players->GetSlot(1));
    Type(kNineAndASmile + u"x");
    EXPECT_EQ(players->GetSlot(1)->mLabel, kNineAndASmile);
    mGame->KeyPress(platform::VK_BACK);
    Type(u"\b");
    EXPECT_EQ(players->GetSlot(1)->mLabel, u"ABCDEFGHI");
    Type(u"\U0001F600");
    ClickOn(*players->GetOkButton(1));
    EXPECT_EQ(gProfiles[1].mName, kNineAndASmile);
    EXPECT_EQ(mApp->mCurrentPlayerName, kNineAndASmile);
    EXPECT_EQ(EndRun(), 0);
}

// The main menu greets a player whose name has a character the font lacks: the greeting stays on
// its one line, from its first letter to its last, the emoji drawn as one box.
TEST_F(GameRoadTest, TheGreetingShowsANameWithAnEmoji) {
    StartRun();
    const WString name = u"Konstan\U0001F334\u00E9";
    MainMenu* menu = ReachMainMenuAsNewPlayer(name);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(mApp->mCurrentPlayerName, name);
    auto* welcome = dynamic_cast<DynamicWidget*>(menu->FindNamedWidget(u"welcome"));
    ASSERT_NE(welcome, nullptr);
    Image* picture = welcome->mImage;
    ASSERT_NE(picture, nullptr);
    Font* font = Fonts::GetFont(u"tutorial");
    ASSERT_NE(font, nullptr);
    const WString greeting = u"Welcome, " + name + u"!";
    EXPECT_EQ(picture->mWidth, font->StringWidth(greeting));
    // The box stands for the emoji once, not once per half.
    EXPECT_EQ(font->StringWidth(u"\U0001F334"), font->StringWidth(u"\uFFFF"));
    const uint32_t* bits = picture->GetBits();
    ASSERT_NE(bits, nullptr);
    // Ink at both ends of the line: the "W" at the left, the name's end at the right.
    auto inked = [&](int from, int to) {
        int count = 0;
        for (int y = 0; y < picture->mHeight; ++y)
            for (int x = from; x < to; ++x)
                if (bits[size_t(y) * size_t(picture->mWidth) + size_t(x)] >> 24 > 128) ++count;
        return count;
    };
    const int width = picture->mWidth, edge = font->StringWidth(u"W");
    EXPECT_GT(inked(0, edge), 10) << "the greeting's first letter";
    EXPECT_GT(inked(width - font->StringWidth(u"\u00E9!"), width), 10) << "the name's last letter";
    EXPECT_EQ(EndRun(), 0);
}

TEST_F(GameRoadTest, WithEveryPlaceTakenANewNameLeadsToThePlayerScreenAndLosesNoOne) {
    SaveEightProfiles();
    StartRun();
    MyTitleScreen* title = ReachTitle();
    ASSERT_NE(title, nullptr);
    ClickOn(*title->GetPlayButton());
    ASSERT_NE(Find<EnterNameMenu>(), nullptr);
    Type(u"Newcomer");
    ClickOn(*Find<EnterNameMenu>()->GetOkButton());
    ASSERT_TRUE(TickUntil([&] { return Find<PlayerSelectMenu>() && Find<NoticeMenu>(); }, 300));
    EXPECT_EQ(Find<MainMenu>(), nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(gProfiles[size_t(i)].mName, u"Guest " + StringToWString(std::to_string(i)));
    EXPECT_EQ(EndRun(), 0);
    const WString saved = SavedProfiles();
    EXPECT_EQ(saved.find(u"Newcomer"), WString::npos);
    for (int i = 0; i < 8; ++i) EXPECT_NE(saved.find(u"Guest " + StringToWString(std::to_string(i))), WString::npos);
}

TEST_F(GameRoadTest, ThePlayerScreenNamesSelectsAndDeletesPlayers) {
    SaveEightProfiles();
    StartRun();
    ASSERT_NE(ReachTitle(), nullptr);
    // A chosen player makes the title lead to the menu; from there to the player screen.
    gProfiles[3].mName.clear();
    SelectProfile(2);
    ClickOn(*Find<MyTitleScreen>()->GetPlayButton());
    MainMenu* menu = ReachedMainMenu();
    ASSERT_NE(menu, nullptr);
    ButtonWidget* playersButton = Button(*menu, u"players");
    ASSERT_NE(playersButton, nullptr);
    ClickOn(*playersButton);
    ASSERT_TRUE(TickUntil([&] { return Find<PlayerSelectMenu>() && mApp->GetActiveMenu() == Find<PlayerSelectMenu>(); }, 300));
    PlayerSelectMenu* players = Find<PlayerSelectMenu>();
    EXPECT_EQ(players->GetSelected(), 2);
    EXPECT_TRUE(players->GetDoneButton()->mVisible);

    // The free slot: typed into, Backspace on the placeholder does nothing, then confirmed.
    ClickOn(*players->GetSlot(3));
    EXPECT_EQ(players->GetSelected(), 3);
    EXPECT_FALSE(players->GetDoneButton()->mVisible);
    EXPECT_TRUE(players->GetOkButton(3)->mVisible);
    mGame->KeyPress(platform::VK_BACK);
    Type(u"\bZo\u00EB");
    ClickOn(*players->GetOkButton(3));
    EXPECT_EQ(gProfiles[3].mName, u"Zo\u00EB");
    EXPECT_EQ(gSelectedProfile, 3);
    EXPECT_EQ(mApp->mCurrentPlayerName, u"Zo\u00EB");
    EXPECT_TRUE(players->GetDoneButton()->mVisible);
    EXPECT_NE(SavedProfiles().find(u"Zo\u00EB"), WString::npos);

    // Delete asks first; confirming frees the slot and chooses the player who came to the
    // screen, so that done and delete stay.
    auto deleteSelected = [&] {
        ClickOn(*players->GetDeleteButton());
        ConfirmMenu* confirm = Find<ConfirmMenu>();
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(TickUntil([&] { return mApp->GetActiveMenu() == confirm; }, 100));
        ClickOn(*Button(*confirm, u"ok"));
        ASSERT_TRUE(TickUntil([&] { return mApp->GetActiveMenu() == players; }, 100));
    };
    deleteSelected();
    EXPECT_TRUE(gProfiles[3].mName.empty());
    EXPECT_TRUE(players->GetSlot(3)->IsEmpty());
    EXPECT_EQ(players->GetSelected(), 2);
    EXPECT_EQ(gSelectedProfile, 2);
    EXPECT_EQ(mApp->mCurrentPlayerName, u"Guest 2");
    EXPECT_TRUE(players->GetDoneButton()->mVisible);
    EXPECT_TRUE(players->GetDeleteButton()->mVisible);
    EXPECT_NE(SavedProfiles().find(u"selected=\"2\""), WString::npos);
    // That player deleted too: the first one left.
    deleteSelected();
    EXPECT_TRUE(gProfiles[2].mName.empty());
    EXPECT_EQ(gSelectedProfile, 0);
    EXPECT_EQ(mApp->mCurrentPlayerName, u"Guest 0");
    EXPECT_TRUE(players->GetDoneButton()->mVisible);

    // Choosing another named player; done returns to the main menu.
    ClickOn(*players->GetSlot(5));
    EXPECT_EQ(gSelectedProfile, 5);
    ClickOn(*players->GetDoneButton());
    ASSERT_NE(ReachedMainMenu(), nullptr);
    EXPECT_FALSE(Find<MainMenu>()->IsAnimated());
    EXPECT_EQ(Find<PlayerSelectMenu>(), nullptr);
}

TEST_F(GameRoadTest, LosingTheFocusPausesTheBoardAndTheMenuUntilEveryLossIsRegained) {
    StartRun();
    MainMenu* menu = ReachMainMenuAsNewPlayer(u"Mirel");
    ASSERT_NE(menu, nullptr);
    Focus(false);
    EXPECT_TRUE(mApp->mBoard->IsPaused());
    EXPECT_EQ(mApp->GetSuspendCount(), 1);
    EXPECT_TRUE(menu->IsUpdateSuspended());
    EXPECT_FALSE(menu->IsActive());
    Focus(true);
    EXPECT_FALSE(mApp->mBoard->IsPaused());
    EXPECT_EQ(mApp->GetSuspendCount(), 0);
    EXPECT_TRUE(menu->IsActive());
    EXPECT_FALSE(menu->IsUpdateSuspended());
    // Its buttons take the mouse again.
    ButtonWidget* playersButton = Button(*menu, u"players");
    ASSERT_NE(playersButton, nullptr);
    ClickOn(*playersButton);
    EXPECT_TRUE(TickUntil([&] { return Find<PlayerSelectMenu>() != nullptr; }, 100));
}

}  // namespace
