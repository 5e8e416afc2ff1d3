// The minigame frame: the clock and its quirk, the floor rule, bonuses and penalties, goals and
// their layout, the clock as a live value, the tutorial, the ends, and the menu's events.
#include <gtest/gtest.h>

#include <array>

#include "anim/LiveValueRegistry.h"
#include "anim/OverlayAnimation.h"
#include "flow/minigames/CatchMinigame.h"
#include "core/StringUtil.h"
#include "gamedata/ResortDescription.h"
#include "tests/flow/minigames/MinigameTestUtil.h"

namespace {

// A catch minigame that spawns nothing for a long while.
std::string CatchGame(int time, const std::string& commands = "") {
    // Builds one catch definition whose spawn intervals are far longer than any test runs, so no
    // item falls on its own and only the items a test hands in change the goals or the clock. The
    // commands land inside the same "minigames" element after the minigame, as siblings.
    return "<minigame name=\"catch_game\" type=\"catch\" time=\"" + std::to_string(time) +
           "\" interval-good=\"100000\" interval-misc=\"100000\" interval-powerup=\"100000\"/>" + commands;
}

// Every tutorial is marked seen, so an opened minigame goes straight to its intro and then play,
// and TickUntilPlaying needs only a tick or two.
class FrameTest : public MinigameTest {
protected:
    FrameTest() { SeeTutorials(); }
    // A catch minigame with these definition commands, playing. With lingering the end screens
    // wait a long while before they finish (the minigame stays to be looked at).
    Minigame* Play(int time, const std::string& commands = "", bool lingering = false) {
        // The minigame_failed overlay given here comes after the frame's own, pausing 1000 ticks
        // before it signals "failed", so a lost game keeps its menu and its Ended state can still
        // be read.
        Define(CatchGame(time, commands));
        LoadScripts(lingering ? "<animation name=\"minigame_failed\"><pause time=\"1000\"/><signal message=\"failed\"/></animation>"
                              : "");
        menu = Open(0);
        Minigame* game = menu->GetMinigame();
        // EXPECT rather than ASSERT because a helper returning a value cannot use ASSERT; callers
        // check the returned pointer themselves.
        EXPECT_TRUE(game && TickUntilPlaying(game));
        return game;
    }
    // Set by each Play so a test can read the goals and send script events to the menu it opened.
    MinigameMenu* menu = nullptr;
};

// ---- The clock -------------------------------------------------------------------------------

struct ClockCase {
    const char* name;
    // The definition's time; 4550 gives 45 whole seconds and the extra 50 is dropped.
    int time;     // hundredths of a second
    int updates;  // while playing
    // What the seconds left, the tick counter and the state should read after the updates.
    int seconds, ticks, state;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class Clock : public FrameTest, public ::testing::WithParamInterface<ClockCase> {};

// The counter starts at 99 and drops a second when an update finds it at 0, reloading it to 100.
// With 500: update 99 brings it to 0, update 100 drops to 4 and reloads 100, update 200 reaches 0
// again and update 201 drops to 3. The first second takes 100 updates and each later one 101.
// Below 100 there are zero seconds, and the drop at update 100 gives -1 and ends the game.
TEST_P(Clock, TheFirstSecondLasts100UpdatesAndEveryLaterOne101) {
    const ClockCase& c = GetParam();
    // Lingering keeps the lost game shown, so the Ended cases can still read it.
    Minigame* game = Play(c.time, "", true);
    ASSERT_TRUE(game);
    Tick(c.updates);
    EXPECT_EQ(game->GetSecondsLeft(), c.seconds);
    EXPECT_EQ(game->GetTickCounter(), c.ticks);
    EXPECT_EQ(game->GetState(), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Clock,
    ::testing::Values(ClockCase{"TimeIsInHundredths", 4550, 0, 45, 99, Minigame::kPlaying},
                      ClockCase{"Update99EndsNoSecond", 500, 99, 5, 0, Minigame::kPlaying},
                      ClockCase{"Update100EndsTheFirstSecond", 500, 100, 4, 100, Minigame::kPlaying},
                      ClockCase{"Update200IsStillInTheSecond", 500, 200, 4, 0, Minigame::kPlaying},
                      ClockCase{"Update201EndsTheSecond", 500, 201, 3, 100, Minigame::kPlaying},
                      ClockCase{"OneSecondRunsOutAt100", 100, 100, 0, 100, Minigame::kEnded},
                      ClockCase{"Below100HasNoSecondAndEndsAt100", 99, 99, 0, 0, Minigame::kPlaying},
                      ClockCase{"Below100EndsAtTheFirstDrop", 99, 100, -1, 100, Minigame::kEnded}),
    [](const auto& info) { return std::string(info.param.name); });

// The intro pauses 30 ticks before it sends start-playing. After 20 ticks the game is still in its
// intro and the counter has not left 99.
TEST_F(FrameTest, TheClockRunsOnlyWhilePlaying) {
    Define(CatchGame(500));
    LoadScripts("<animation name=\"minigame_intro\"><pause time=\"30\"/><signal message=\"start-playing\"/></animation>");
    menu = Open(0);
    Minigame* game = menu->GetMinigame();
    Tick(20);
    EXPECT_EQ(game->GetState(), Minigame::kIntro);
    EXPECT_EQ(game->GetTickCounter(), 99);
    EXPECT_TRUE(TickUntilPlaying(game));
}

// 100 hundredths is one second, which runs out on the 100th update. The failed overlay signals at
// once, so the shop opens for expansion 0 unwon and the menu is gone in the same update.
TEST_F(FrameTest, RunningOutOfTimeFailsAndOpensTheShopUnwon) {
    Minigame* game = Play(100);
    Tick(99);
    EXPECT_TRUE(minigames.shops.empty());
    EXPECT_EQ(game->GetState(), Minigame::kPlaying);
    Tick();
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{0, false}}));
    EXPECT_FALSE(Shown(menu));
}

// ---- Bonuses, penalties and the floor rule ---------------------------------------------------

struct BonusCase {
    const char* name;
    int n;
    int bonus;
};

void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class TimeBonus : public FrameTest, public ::testing::WithParamInterface<BonusCase> {};

// The fixture sets the bonus to 5 and the bomb to 3, so n power-ups add 5n seconds and -n bombs
// take 3n: 2 gives 30 + 10 = 40 and -2 gives 30 - 6 = 24. AddTime changes only the seconds; the
// counter stays at 99.
TEST_P(TimeBonus, PowerUpsAddTheBonusAndBombsTakeTheirTime) {
    Minigame* game = Play(3000);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->GetTimeBonus(GetParam().n), GetParam().bonus);
    game->AddTime(GetParam().n);
    EXPECT_EQ(game->GetSecondsLeft(), 30 + GetParam().bonus);
    EXPECT_EQ(game->GetTickCounter(), 99);
}

// "catch-timer-bonus" 5, "catch-timer-bomb" 3.
INSTANTIATE_TEST_SUITE_P(Cases, TimeBonus,
                         ::testing::Values(BonusCase{"TwoPowerUps", 2, 10}, BonusCase{"OnePowerUp", 1, 5},
                                           BonusCase{"Nothing", 0, 0}, BonusCase{"OneBomb", -1, -3},
                                           BonusCase{"TwoBombs", -2, -6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture's penalty is 2. An item no open goal wants returns false and costs two seconds, 30
// to 28. A wanted item returns true and leaves the time alone.
TEST_F(FrameTest, AWrongItemCostsThePenalty) {
    Minigame* game = Play(3000, "<goal item=\"shell\"/>");
    EXPECT_FALSE(game->ItemCollected(u"sandal"));
    EXPECT_EQ(game->GetSecondsLeft(), 28);
    EXPECT_TRUE(game->ItemCollected(u"shell"));
    EXPECT_EQ(game->GetSecondsLeft(), 28);
}

// A penalty of 50 against 30 seconds does not go below the floor of one second with the counter at
// 1. The first tick brings the counter to 0, still playing. The second drops the last second, and
// the game fails into the unwon shop.
TEST_F(FrameTest, APenaltyBeyondTheTimeLeavesOneSecondAndOneTickAndFailsTwoUpdatesLater) {
    gConstants.Set(u"catch-timer-penalty", 50);
    Minigame* game = Play(3000, "<goal item=\"shell\"/>");
    game->ItemCollected(u"sandal");
    EXPECT_EQ(game->GetSecondsLeft(), 1);
    EXPECT_EQ(game->GetTickCounter(), 1);
    Tick();
    EXPECT_EQ(game->GetState(), Minigame::kPlaying);
    Tick();
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{0, false}}));
}

// Four bombs at 3 take 12 from 5 seconds, so the floor leaves 1 second with the counter at 1. One
// tick reaches 0. A power-up then gives 6 seconds. The next tick drops to 5 and reloads 100, and
// the tick after that keeps 5.
TEST_F(FrameTest, ABombBeyondTheTimeLeavesOneSecondAndTimeAddedSavesIt) {
    Minigame* game = Play(500);
    game->AddTime(-4);
    EXPECT_EQ(game->GetSecondsLeft(), 1);
    EXPECT_EQ(game->GetTickCounter(), 1);
    Tick();
    game->AddTime(1);
    Tick(2);
    EXPECT_EQ(game->GetState(), Minigame::kPlaying);
    EXPECT_EQ(game->GetSecondsLeft(), 5);
}

// ---- Goals -----------------------------------------------------------------------------------

TEST_F(FrameTest, TheFirstOpenGoalOfTheNameCountsDown) {
    LoadScripts();
    // Goals shell with count 2, star with the default count 1, and a second shell with count 1. A
    // shell counts down the first shell goal still open: the first two go to goal 0 (2, 1, 0) and
    // the third to goal 2. No right item costs time.
    Minigame* game = Play(3000, "<goal item=\"shell\" count=\"2\"/><goal item=\"star\"/><goal item=\"shell\"/>");
    const auto& goals = menu->GetGoals();
    ASSERT_EQ(goals.size(), 3u);
    EXPECT_EQ(menu->GetOpenGoalNames(), (std::vector<WString>{u"shell", u"star", u"shell"}));
    game->ItemCollected(u"shell");
    EXPECT_EQ(goals[0]->mCount, 1);
    EXPECT_EQ(goals[2]->mCount, 1);
    game->ItemCollected(u"shell");
    game->ItemCollected(u"shell");
    EXPECT_EQ(goals[0]->mCount, 0);
    EXPECT_EQ(goals[2]->mCount, 0);
    EXPECT_EQ(menu->GetOpenGoalNames(), (std::vector<WString>{u"star"}));
    EXPECT_EQ(game->GetSecondsLeft(), 30);
    // No shell is wanted any more: a fourth is a wrong item.
    EXPECT_FALSE(game->ItemCollected(u"shell"));
    EXPECT_EQ(game->GetSecondsLeft(), 28);
}

// A goal with count 0 is not open, so its item is wrong and costs the 2-second penalty. The star
// goal keeps the game from being won.
TEST_F(FrameTest, AGoalOfCountZeroWantsNothing) {
    Minigame* game = Play(3000, "<goal item=\"pearl\" count=\"0\"/><goal item=\"star\"/>");
    EXPECT_FALSE(game->ItemCollected(u"pearl"));
    EXPECT_EQ(game->GetSecondsLeft(), 28);
}

// Each count that leaves the goal above zero plays minigame_item_matched on it, and reaching zero
// plays minigame_item_complete. The scripts' defines show which one ran through the goal's "shown"
// variable.
TEST_F(FrameTest, GoalsPlayTheirScriptsAsTheyCountDown) {
    Define(CatchGame(3000, "<goal item=\"shell\" count=\"2\"/><goal item=\"star\"/>"));
    LoadScripts("<animation name=\"minigame_item_matched\"><define shown=\"matched\"/></animation>"
                "<animation name=\"minigame_item_complete\"><define shown=\"complete\"/></animation>");
    menu = Open(0);
    ASSERT_TRUE(TickUntilPlaying(menu->GetMinigame()));
    MinigameGoalItem* shell = menu->GetGoals()[0];
    menu->GetMinigame()->ItemCollected(u"shell");
    EXPECT_EQ(Var(*shell, u"shown"), "matched");
    menu->GetMinigame()->ItemCollected(u"shell");
    EXPECT_EQ(Var(*shell, u"shown"), "complete");
}

// The order of the goals does not matter. Only the item that closes the last open goal wins, and
// the immediate complete overlay opens the shop won and closes the menu.
TEST_F(FrameTest, TheLastGoalWinsAndOpensTheShopWon) {
    Minigame* game = Play(3000, "<goal item=\"shell\"/><goal item=\"star\"/>");
    game->ItemCollected(u"star");
    EXPECT_EQ(game->GetState(), Minigame::kPlaying);
    game->ItemCollected(u"shell");
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_FALSE(Shown(menu));
}

// A goal removed from the widget tree drops out of the open goals at once. After a tick its item
// counts as wrong.
TEST_F(FrameTest, AGoalThatLeavesTheTreeIsForgotten) {
    Minigame* game = Play(3000, "<goal item=\"shell\"/><goal item=\"star\"/>");
    menu->GetGoals()[0]->RemoveFromParent();
    EXPECT_EQ(menu->GetOpenGoalNames(), (std::vector<WString>{u"star"}));
    Tick();
    EXPECT_FALSE(game->ItemCollected(u"shell"));
}

struct LayoutCase {
    const char* name;
    int goals;
    int centerX, dx;
    std::vector<int> xs;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Derived from MinigameTest, not FrameTest. The menu is only opened, never ticked, so unseen
// tutorials do not matter here.
class GoalLayout : public MinigameTest, public ::testing::WithParamInterface<LayoutCase> {};

// The row starts half its width left of the centre, and each goal stands dx further on: 3 goals at
// 400 with 100 give 400 - 150 = 250, then 350 and 450. With dx 75 the start 287.5 appears as 288.
// A negative dx starts right of the centre (2 goals at -100 give 500, 400). No goals give an empty
// row.
TEST_P(GoalLayout, GoalsStandInARowAroundTheCentre) {
    const LayoutCase& c = GetParam();
    std::string goals;
    for (int i = 0; i < c.goals; ++i) goals += "<goal item=\"g" + std::to_string(i) + "\"/>";
    Define(CatchGame(1000, goals));
    // This second minigame_background, after the frame's own, gives the row its centre and
    // spacing. Every goal gets y and the count offsets from it unchanged, as mY, mTextX and
    // mTextY.
    Load(kFrameScripts + "<animation name=\"minigame_background\"><add-minigame/><add-goals center-x=\"" +
         std::to_string(c.centerX) + "\" dx=\"" + std::to_string(c.dx) +
         "\" y=\"600\" count-x=\"30\" count-y=\"-4\"/></animation>");
    MinigameMenu* menu = Open(0);
    std::vector<int> xs;
    for (const MinigameGoalItem* goal : menu->GetGoals()) {
        xs.push_back(int(goal->mX));
        EXPECT_EQ(goal->mY, 600);
        EXPECT_EQ(goal->mTextX, 30);
        EXPECT_EQ(goal->mTextY, -4);
    }
    EXPECT_EQ(xs, c.xs);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoalLayout,
                         ::testing::Values(LayoutCase{"Three", 3, 400, 100, {250, 350, 450}},
                                           LayoutCase{"One", 1, 400, 100, {350}},
                                           LayoutCase{"OddHalf", 3, 400, 75, {288, 363, 438}},
                                           LayoutCase{"NegativeSpacingRunsLeft", 2, 400, -100, {500, 400}},
                                           LayoutCase{"None", 0, 400, 100, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the goal with count 3 draws a number; the star with count 0 draws nothing. The frame's row
// puts the first of two goals at 400 - 100 = 300, y 20, and its count goes 40 right and 50 down.
TEST_F(FrameTest, TheGoalCountIsDrawnBesideThePicture) {
    TestFont font;
    host.fonts[u"small"] = &font;
    gConstantColors.Set(u"minigame-goal-count", ConstantColor{10, 20, 30, 255});
    Play(3000, "<goal item=\"shell\" count=\"3\"/><goal item=\"star\" count=\"0\"/>");
    // A 1024 by 768 target for the drawing. The Graphics lives only inside the block below, so it
    // is gone before the recorded text is checked.
    Image target(nullptr);
    target.Create(1024, 768);
    {
        Graphics g(&target);
        manager->DrawWidgetTo(g);
    }
    ASSERT_EQ(font.drawn.size(), 1u);
    EXPECT_EQ(font.drawn[0].text, u"3");
    // Two goals around 400, 100 apart: the first at (300, 20), its count 40 and 50 further.
    EXPECT_EQ(font.drawn[0].x, 340);
    EXPECT_EQ(font.drawn[0].y, 70);
    EXPECT_EQ(font.drawn[0].color.mRed, 10);
}

// ---- The clock as a live value ---------------------------------------------------------------

TEST_F(FrameTest, TheTimerIsAHandleThatReadsTheSecondsLeft) {
    // The get-timer command stores a handle to the live-value registry, written as a decimal
    // number, in the menu's "timer" variable. Reading it gives the current seconds left (30, then
    // 35 after one power-up). Once the menu is removed and a tick passes, the handle reads
    // nothing.
    Minigame* game = Play(3000);
    int handle = 0;
    ASSERT_TRUE(StringToInt(menu->GetVariable(u"timer"), handle));
    EXPECT_EQ(LiveValueRegistry::Get().ReadInt(handle), 30);
    game->AddTime(1);
    EXPECT_EQ(LiveValueRegistry::Get().ReadInt(handle), 35);
    menu->RemoveFromParent();
    Tick();
    EXPECT_FALSE(LiveValueRegistry::Get().ReadInt(handle).has_value());
}

// ---- Tutorial --------------------------------------------------------------------------------

// The overlays in the widget manager playing the script.
int OverlaysPlaying(const WidgetManager& manager, const WString& script) {
    // Counts only the manager's direct children that are overlay animations playing a script of
    // this name. An overlay with no script is skipped.
    int count = 0;
    for (const Widget* child : manager.GetChildren())
        if (auto* overlay = dynamic_cast<const OverlayAnimation*>(child))
            if (overlay->GetScript() && overlay->GetScript()->mName == script) ++count;
    return count;
}

// Built on MinigameTest, so the tutorial is unseen. The first tick shows catch_tutorial as one
// overlay. Its five-tick pause holds the Tutorial state until the fifth tick, when the overlay is
// gone and the intro starts. One tick more passes the one-tick intro into play.
TEST_F(MinigameTest, AnUnseenTutorialShowsBeforeTheIntro) {
    Define(CatchGame(3000));
    LoadScripts();
    MinigameMenu* menu = Open(0);
    Minigame* game = menu->GetMinigame();
    Tick();
    EXPECT_EQ(game->GetState(), Minigame::kTutorial);
    EXPECT_EQ(game->GetTutorialName(), u"catch_tutorial");
    EXPECT_EQ(OverlaysPlaying(*manager, u"catch_tutorial"), 1);
    int ticks = 1;
    for (; ticks < 10 && game->GetState() == Minigame::kTutorial; ++ticks) Tick();
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(OverlaysPlaying(*manager, u"catch_tutorial"), 0);
    EXPECT_EQ(game->GetState(), Minigame::kStartIntro);
    Tick();
    EXPECT_EQ(game->GetState(), Minigame::kPlaying);
}

// An overlay that the scripts lack (or that has no commands) is left out, and the minigame goes
// on as if it had run: nothing is left that would never end or never send its message.
struct MissingOverlayCase {
    const char* name;
    std::string scripts;
    // Ticks run after the menu is opened and before the checks.
    int updates;  // after the menu is shown
    int state;
    // Shop calls expected by the end: none, or one unwon call for expansion 0.
    std::vector<std::pair<int, bool>> shops;
};

void PrintTo(const MissingOverlayCase& c, std::ostream* os) { *os << c.name; }

class MissingOverlay : public MinigameTest, public ::testing::WithParamInterface<MissingOverlayCase> {};

// The state is checked only while the menu is shown, because a finished menu may take its minigame
// with it. Shown never reads the menu.
TEST_P(MissingOverlay, TheMinigameGoesOnWithoutIt) {
    const MissingOverlayCase& c = GetParam();
    Define(CatchGame(100));
    Load(c.scripts);
    MinigameMenu* menu = Open(0);
    Minigame* game = menu->GetMinigame();
    Tick(c.updates);
    if (Shown(menu)) {
        EXPECT_EQ(game->GetState(), c.state);
    }
    EXPECT_EQ(OverlaysPlaying(*manager, u"catch_tutorial"), 0);
    EXPECT_EQ(minigames.shops, c.shops);
}

// Without a tutorial script, or with an empty one, one tick reaches the intro. Without an intro,
// the five tutorial ticks are followed directly by play. With only the menu script, the one-second
// clock runs out within 104 updates and the shop opens unwon with no failed overlay.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingOverlay,
    ::testing::Values(
        MissingOverlayCase{"NoTutorial", kMenuScript + kIntroScript, 1, Minigame::kStartIntro, {}},
        MissingOverlayCase{"EmptyTutorial", kMenuScript + kIntroScript + "<animation name=\"catch_tutorial\"/>", 1,
                           Minigame::kStartIntro, {}},
        MissingOverlayCase{"NoIntro", kMenuScript + kTutorialScripts, 6, Minigame::kPlaying, {}},
        MissingOverlayCase{"NoFailedOverlay", kMenuScript, 104, Minigame::kEnded, {{0, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no minigame_complete overlay, the winning item opens the won shop in the same call.
TEST_F(MinigameTest, WithoutASuccessOverlayTheWinFinishesAtOnce) {
    SeeTutorials();
    Define(CatchGame(3000, "<goal item=\"shell\"/>"));
    Load(kMenuScript + kIntroScript);
    MinigameMenu* menu = Open(0);
    ASSERT_TRUE(TickUntilPlaying(menu->GetMinigame()));
    menu->GetMinigame()->ItemCollected(u"shell");
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{0, true}}));
}

// A seen tutorial leaves the tutorial name empty, and the first tick is already in the intro.
TEST_F(MinigameTest, ASeenTutorialIsSkipped) {
    SeeTutorials();
    Define(CatchGame(3000));
    LoadScripts();
    MinigameMenu* menu = Open(0);
    Tick();
    EXPECT_EQ(menu->GetMinigame()->GetState(), Minigame::kStartIntro);
    EXPECT_TRUE(menu->GetMinigame()->GetTutorialName().empty());
}

// The restart message closes the menu without a shop or a recorded tutorial and queues a new menu
// for the same expansion, whose tutorial shows again. Only the skip that ends that second game
// records the tutorial, once, and opens the one unwon shop.
TEST_F(MinigameTest, TheTutorialIsSeenOnceTheMinigameEndsButNotAfterARestart) {
    Define(CatchGame(3000));
    LoadScripts();
    MinigameMenu* menu = Open(0);
    ASSERT_TRUE(TickUntilPlaying(menu->GetMinigame()));
    menu->GetMinigame()->OnAnimationMessage(0, u"restart");
    EXPECT_FALSE(Shown(menu));
    EXPECT_TRUE(minigames.profile.mTutorials.empty());
    ASSERT_EQ(app.menus.size(), 1u);
    auto* again = dynamic_cast<MinigameMenu*>(app.menus.back());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetExpansionIndex(), 0);
    Tick();
    EXPECT_EQ(again->GetMinigame()->GetState(), Minigame::kTutorial);
    ASSERT_TRUE(TickUntilPlaying(again->GetMinigame()));
    again->OnScriptEvent(u"skip", u"", 0);
    EXPECT_EQ(minigames.profile.mTutorials.count(u"catch_tutorial"), 1u);
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{0, false}}));
}

// ---- Making the minigame ---------------------------------------------------------------------

struct MissingCase {
    const char* name;
    int expansion;
    bool profile;
    std::string definitions;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingDefinition : public MinigameTest, public ::testing::WithParamInterface<MissingCase> {};

// Expansion 1 names match_game, which has no definition here. Expansions 3 and -1 fall outside the
// three. Without a player the host returns no profile. Each case skips showing the menu and opens
// the unwon shop with the index as given, even out of range.
TEST_P(MissingDefinition, EndsTheMinigameUnwonWithoutShowingIt) {
    minigames.hasProfile = GetParam().profile;
    Define(GetParam().definitions);
    LoadScripts();
    MinigameMenu* menu = Open(GetParam().expansion);
    EXPECT_FALSE(Shown(menu));
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{GetParam().expansion, false}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingDefinition,
    ::testing::Values(MissingCase{"NoRecord", 1, true, CatchGame(1000)},
                      MissingCase{"IndexBeyondTheExpansions", 3, true, CatchGame(1000)},
                      MissingCase{"NegativeIndex", -1, true, CatchGame(1000)},
                      MissingCase{"NoPlayer", 0, false, CatchGame(1000)}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown type makes no minigame, but the menu stays shown through later ticks, opens no shop,
// and its timer variable reads "0".
TEST_F(MinigameTest, AnUnknownTypeMakesNoMinigame) {
    Define("<minigame name=\"catch_game\" type=\"darts\" time=\"1000\"/>");
    LoadScripts();
    MinigameMenu* menu = Open(0);
    Tick(3);
    EXPECT_EQ(menu->GetMinigame(), nullptr);
    EXPECT_TRUE(Shown(menu));
    EXPECT_TRUE(minigames.shops.empty());
    EXPECT_EQ(menu->GetVariable(u"timer"), u"0");
}

// Each expansion's definition makes a minigame that reports its own type. Each menu is removed
// before the next opens.
TEST_F(MinigameTest, TheKindFollowsTheType) {
    Define(CatchGame(1000) + "<minigame name=\"match_game\" type=\"match\" time=\"1000\"/>" +
           "<minigame name=\"slots_game\" type=\"slots\" time=\"1000\"/>");
    LoadScripts();
    for (int expansion = 0; expansion < 3; ++expansion) {
        MinigameMenu* menu = Open(expansion);
        ASSERT_TRUE(menu->GetMinigame());
        EXPECT_EQ(menu->GetMinigame()->GetType(), (std::array<WString, 3>{u"catch", u"match", u"slots"}[size_t(expansion)]));
        menu->RemoveFromParent();
    }
}

// ---- The end ---------------------------------------------------------------------------------

TEST_F(FrameTest, AMinigameEndsOnce) {
    // The failed overlay waits 50 ticks. Once the clock has ended the game, the closing item
    // returns true but starts no complete overlay, and a late start-playing does not bring play
    // back. Sixty ticks later the failed overlay finishes, and the shop opens only once, unwon.
    Define(CatchGame(100, "<goal item=\"shell\"/>"));
    Load(kFrameScripts + "<animation name=\"minigame_failed\"><pause time=\"50\"/><signal message=\"failed\"/></animation>");
    menu = Open(0);
    Minigame* game = menu->GetMinigame();
    ASSERT_TRUE(TickUntilPlaying(game));
    Tick(100);
    ASSERT_EQ(game->GetState(), Minigame::kEnded);
    // The last goal comes too late: the game stays lost.
    EXPECT_TRUE(game->ItemCollected(u"shell"));
    EXPECT_EQ(OverlaysPlaying(*manager, u"minigame_complete"), 0);
    game->OnAnimationMessage(0, u"start-playing");
    EXPECT_EQ(game->GetState(), Minigame::kEnded);
    Tick(60);
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{0, false}}));
}

TEST_F(FrameTest, TheMenuFinishesOnce) {
    // The first finish wins. The later finish and the restart add no shop call and queue no new
    // menu.
    Play(3000);
    menu->FinishMinigame(true);
    menu->FinishMinigame(false);
    menu->RestartMinigame();
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_TRUE(app.menus.empty());
}

// ---- Events ----------------------------------------------------------------------------------

TEST_F(FrameTest, OptionsAndPauseOpenOverTheMinigame) {
    // The pause menu gets the index of the profile's current resort from the resort descriptions,
    // here 2. An unknown event does nothing, and neither menu closes the minigame. The
    // descriptions are cleared at the end for the tests that follow.
    gResortDescriptions[u"island"].mIndex = 2;
    minigames.profile.mCurrentResort = u"island";
    Play(3000);
    menu->OnScriptEvent(u"options", u"", 0);
    menu->OnScriptEvent(u"pause", u"", 0);
    menu->OnScriptEvent(u"other", u"", 0);
    EXPECT_EQ(minigames.options, (std::vector<WString>{u"minigame"}));
    EXPECT_EQ(minigames.pauses, (std::vector<std::pair<WString, int>>{{u"minigame", 2}}));
    EXPECT_TRUE(Shown(menu));
    ClearResortDescriptions();
}

// Skip ends a game in play at once, unwon, and closes the menu.
TEST_F(FrameTest, SkipEndsTheMinigameUnwon) {
    Play(3000);
    menu->OnScriptEvent(u"skip", u"", 0);
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{0, false}}));
    EXPECT_FALSE(Shown(menu));
}

// The cursor set elsewhere is replaced within one tick by the minigame's own cursor.
TEST_F(FrameTest, TheMinigameKeepsTheHandCursor) {
    Play(3000);
    host.SetCursor(0);
    Tick();
    EXPECT_EQ(host.cursor, Minigame::kCursor);
}

}  // namespace
