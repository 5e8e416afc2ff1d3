// The demo's minigames in the real game, headless on the demo pak, played through the mouse and
// the game's own tick order: the pairs' face-up preview on every start, a full clear of the
// pairs with the clock card pressed at every tick around the last match, and the help's pages
// turned by presses at every tick.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameTestUtil.h"
#include "anim/AnimationWidget.h"
#include "anim/OverlayAnimation.h"
#include "anim/Script.h"
#include "anim/SwapScreens.h"
#include "data/Assets.h"
#include "data/Constants.h"
#include "data/Localization.h"
#include "flow/IntroMenu.h"
#include "flow/MainMenu.h"
#include "flow/MapMenu.h"
#include "flow/minigames/MatchItem.h"
#include "flow/minigames/MatchMinigame.h"
#include "flow/minigames/Minigame.h"
#include "flow/minigames/MinigameMenu.h"
#include "flow/OpenScreen.h"
#include "flow/ShoppingMenu.h"
#include "flow/UnlockedExpansionMenu.h"
#include "flow/minigames/SlotsColumn.h"
#include "flow/minigames/SlotsItem.h"
#include "flow/minigames/SlotsMinigame.h"
#include "gamedata/MinigameStats.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "render/Image.h"
#include "resort/shop/ShopResort.h"
#include "resort/stations/Station.h"
#include "widgets/WidgetManager.h"

namespace {

class MinigameRoadTest : public GameRunTest {
protected:
    // A new player on the map, the intro seen.
    void ReachMap() {
        MainMenu* menu = ReachMainMenuAsNewPlayer(u"Mirel");
        ASSERT_NE(menu, nullptr);
        ClickOn(*Button(*menu, u"play"));
        for (int line = 0; line < 3 && Find<IntroMenu>(); ++line) {
            TickUntil([] { return false; }, 120);
            if (Find<IntroMenu>()) ClickOn(*Find<IntroMenu>());
        }
        ASSERT_TRUE(TickUntil([&] { return Find<MapMenu>() && mApp->GetActiveMenu() == Find<MapMenu>(); }, 400));
    }
    // The expansion of the demo that plays the minigame, made the current resort's only one.
    void ChooseMinigame(const WString& minigame) {
        for (const WString& resort : gResortOrder)
            for (const LevelDescription& level : FindResortDescription(resort)->mLevels)
                for (const ExpansionDescription& expansion : level.mExpansions)
                    if (expansion.mMinigame == minigame) {
                        PlayerProfile::SetCurrentResort(*gCurrentProfile, resort);
                        gCurrentResortState->mExpansions = {expansion};
                        return;
                    }
        FAIL() << "no expansion plays it";
    }
    // Leaves the minigame's road for the map and lets the swap settle.
    void BackToTheMap() {
        SwapToScreen(new MapMenu());
        TickUntil([] { return false; }, 5);
    }
    MinigameMenu* OpenMinigame() {
        SwapToScreen(new MinigameMenu(0));
        TickUntil([&] { return Find<MinigameMenu>() && Find<MinigameMenu>()->GetMinigame(); }, 400);
        return Find<MinigameMenu>();
    }
    // Cards showing their faces (not the back).
    int FacesUp(const MatchMinigame& game) const {
        const Image* back = Assets::GetImageId(u"match_card_back");
        int up = 0;
        for (const MatchItem* card : game.GetCards())
            if (card && card->mVisible && card->mImage && card->mImage != back) ++up;
        return up;
    }
    // Ticks until the minigame plays, its tutorial read and dismissed with a click.
    bool ReachPlaying(Minigame& game) {
        for (int t = 0; t < 1500 && game.GetState() != Minigame::kPlaying; ++t) {
            if (Overlay((game.GetType() + u"_tutorial").c_str()) && t % 50 == 49) mGame->Click(512, 400);
            if (!mGame->Tick(1)) return false;
        }
        return game.GetState() == Minigame::kPlaying;
    }
    // Turns pairs by presses on their cards until every pair has gone; or, with lastTurnOnly,
    // until the last pair's second card has just been pressed, the pair still turning.
    void ClearThePairs(MatchMinigame& game, bool lastTurnOnly = false) {
        for (int pair = 0; pair < 20 && !game.IsCleared(); ++pair) {
            MatchItem* first = nullptr;
            MatchItem* second = nullptr;
            for (MatchItem* card : game.GetCards()) {
                if (!card || !card->mIsMatchCard || card->mMatched || card->mGone) continue;
                if (!first) first = card;
                else if (!second && card->mItemName == first->mItemName) second = card;
            }
            ASSERT_TRUE(first && second);
            // A card still moving (turning back after the preview) takes no press yet.
            ASSERT_TRUE(TickUntil([&] { return first->IsScriptFinished() && second->IsScriptFinished(); }, 300));
            const bool last = std::count_if(game.GetCards().begin(), game.GetCards().end(), [](const MatchItem* card) {
                                  return card && card->mIsMatchCard && !card->mMatched;
                              }) == 2;
            ClickOn(*first);
            ASSERT_EQ(game.GetOpenCards().size(), 1u) << "the first card turns";
            TickUntil([] { return false; }, 20);
            ClickOn(*second);
            if (last && lastTurnOnly) return;
            ASSERT_TRUE(TickUntil([&] { return first->mMatched && !game.IsPairOpen(); }, 200));
        }
    }
    // Stops each reel as the open goal's symbol is about to reach the pay line, until the last
    // goal is met; or, with lastStopOnly, until the click that stops the last reel on the row
    // that meets it, the reel still turning.
    void LineUpTheGoals(MinigameMenu& menu, SlotsMinigame& game, bool lastStopOnly = false) {
        const float row = float(gConstants.Get(u"slots-dy"));
        for (int t = 0; t < 20000 && game.GetFinalDelay() == 0; ++t) {
            const std::vector<WString> goals = menu.GetOpenGoalNames();
            ASSERT_FALSE(goals.empty());
            const auto& columns = game.GetColumns();
            auto spinning = std::find_if(columns.begin(), columns.end(),
                                         [](const SlotsColumn* c) { return c->GetState() == SlotsColumn::kSpinning; });
            bool press = false;
            if (spinning != columns.end() && game.GetRespinDelay() == 0)
                for (const SlotsItem* item : (*spinning)->GetItems())
                    if (item->mItemName == goals.front() && item->mY >= 0.1f * row && item->mY < 0.6f * row) press = true;
            if (press) {
                mGame->Click(512, 400);
                TickUntil([&] { return (*spinning)->GetState() != SlotsColumn::kSpinning; }, 5);
                if (lastStopOnly && game.IsWinningRowComing()) return;
            } else {
                ASSERT_TRUE(mGame->Tick(1));
            }
        }
    }
    // Presses the minigame's Give up while the game stands as it is.
    void GiveUp(MinigameMenu& menu, Minigame& game) {
        ButtonWidget* skip = Button(menu, u"skip");
        ASSERT_NE(skip, nullptr);
        float x = skip->mWidth / 2.0f, y = skip->mHeight / 2.0f;
        skip->ToScreenCoords(x, y);
        mGame->MouseMove(int(x), int(y));
        mGame->Tick(1);
        ASSERT_EQ(mApp->mWidgetManager->GetWidgetAt(int(x), int(y)), skip);
        ASSERT_EQ(game.GetState(), Minigame::kPlaying) << "still waiting for its last moves";
        mGame->Click(int(x), int(y));
        mGame->Tick(1);
    }
    // The overlay playing the script: over the whole screen, or over the play alone (the intro).
    OverlayAnimation* Overlay(const char16_t* script) const {
        std::vector<Widget*> layer(mApp->mWidgetManager->GetChildren().begin(), mApp->mWidgetManager->GetChildren().end());
        if (const MinigameMenu* menu = Find<MinigameMenu>(); menu && menu->GetMinigame())
            for (Widget* child : menu->GetMinigame()->GetChildren()) layer.push_back(child);
        for (Widget* child : layer) {
            auto* overlay = dynamic_cast<OverlayAnimation*>(child);
            if (overlay && overlay->GetScript() && overlay->GetScript()->mName == script) return overlay;
        }
        return nullptr;
    }
};

// The pairs start the same on a fresh start, with the tutorial seen or not, and after "Try
// again": all fifteen faces show while "Ready?" does, the word in the lane between the first
// and second rows of cards, clear of them.
TEST_F(MinigameRoadTest, ThePairsShowEveryFaceOnEveryStartWithTheWordClearOfTheCards) {
    StartRun();
    ReachMap();
    ChooseMinigame(u"island_match");
    for (const bool tutorialSeen : {false, true}) {
        if (tutorialSeen) gCurrentProfile->mTutorials.insert(u"match_tutorial");
        MinigameMenu* menu = OpenMinigame();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::string(tutorialSeen ? "tutorial seen" : "tutorial shown") + (round ? ", try again" : ""));
            ASSERT_NE(menu, nullptr);
            auto* game = dynamic_cast<MatchMinigame*>(menu->GetMinigame());
            ASSERT_NE(game, nullptr);
            int mostUp = 0;
            const Widget* ready = nullptr;
            for (int t = 0; t < 800 && game->GetState() != Minigame::kPlaying; ++t) {
                if (OverlayAnimation* tutorial = Overlay(u"match_tutorial"); tutorial && t % 50 == 49) mGame->Click(512, 400);
                mGame->Tick(1);
                mostUp = std::max(mostUp, FacesUp(*game));
                if (OverlayAnimation* intro = Overlay(u"minigame_intro"); intro && FacesUp(*game) == 15)
                    ready = intro->FindNamedWidget(u"ready");
            }
            ASSERT_EQ(game->GetState(), Minigame::kPlaying);
            EXPECT_EQ(mostUp, 15);
            ASSERT_NE(ready, nullptr);
            // The word's box at its full size, against the cards of the first two rows.
            float x = 0, y = 0;
            ready->ToScreenCoords(x, y);
            for (const MatchItem* card : game->GetCards()) {
                if (!card || card->mIndex >= 10) continue;
                float cx = 0, cy = 0;
                card->ToScreenCoords(cx, cy);
                const bool apart = x + ready->mWidth <= cx || cx + card->mWidth <= x || y + ready->mHeight <= cy ||
                                   cy + card->mHeight <= y;
                EXPECT_TRUE(apart) << "\"Ready?\" at " << x << "," << y << " " << ready->mWidth << "x" << ready->mHeight
                                   << " over the card at " << cx << "," << cy;
            }
            // Lost, and tried again.
            game->SetTime(1, 0);
            ASSERT_TRUE(TickUntil([&] { return Overlay(u"minigame_failed") && Overlay(u"minigame_failed")->FindButton(u"retry"); }, 400));
            TickUntil([] { return false; }, 100);
            ClickOn(*Button(*Overlay(u"minigame_failed"), u"retry"));
            ASSERT_TRUE(TickUntil([&] { return Find<MinigameMenu>() && Find<MinigameMenu>() != menu && Find<MinigameMenu>()->GetMinigame(); }, 400));
            menu = Find<MinigameMenu>();
        }
    }
    EXPECT_EQ(EndRun(), 0);
}

// Once the game is won, Give up leaves with it won: the shop presents the better attraction. Won
// from the last move: a moment after the last pair's second card was pressed (the pair still
// turning), or the click that stops the last reel on the row that meets the last goal (the reel
// still coming to rest); or later, in the wait before the game ends (the pairs all gone, the
// slots' final delay).
class GiveUpTest : public MinigameRoadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GiveUpTest, GivingUpAWonGameKeepsItWon) {
    const bool lastMoveOnly = GetParam();
    StartRun();
    ReachMap();
    for (const WString minigame : {u"island_match", u"island_slots"}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(minigame));
        ChooseMinigame(minigame);
        gCurrentProfile->mTutorials = {u"match_tutorial", u"slots_tutorial"};
        MinigameMenu* menu = OpenMinigame();
        ASSERT_NE(menu, nullptr);
        Minigame* game = menu->GetMinigame();
        ASSERT_TRUE(ReachPlaying(*game));
        auto* match = dynamic_cast<MatchMinigame*>(game);
        auto* slots = dynamic_cast<SlotsMinigame*>(game);
        if (match) ClearThePairs(*match, lastMoveOnly);
        if (slots) LineUpTheGoals(*menu, *slots, lastMoveOnly);
        if (HasFatalFailure()) return;
        if (lastMoveOnly) {
            ASSERT_TRUE(match ? match->IsPairOpen() : slots && slots->GetFinalDelay() == 0) << "the last move still plays";
        } else {
            ASSERT_TRUE(match ? match->IsCleared() : slots && slots->GetFinalDelay() > 0) << "the board is won";
        }
        GiveUp(*menu, *game);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(TickUntil([&] { return Find<ShoppingMenu>() != nullptr; }, 10));
        EXPECT_EQ(Find<ShoppingMenu>()->GetSuccess(), 1);
        EXPECT_EQ(Overlay(u"minigame_failed"), nullptr);
        BackToTheMap();
    }
    EXPECT_EQ(EndRun(), 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, GiveUpTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AfterTheLastMove" : "InTheWaitBeforeTheEnd"); });

// Each rules panel tells what its game does with its power-ups: it names every power-up the
// game deals (the pairs' clock card, the reels' clock and bomb) with the seconds it gives or
// takes, and shows its picture; the reels' panel gives the seconds a wrong row costs, and the
// pairs', whose wrong pairs cost nothing, speaks of no cost.
TEST_F(MinigameRoadTest, EachRulesPanelTellsAndShowsThePowerUpsOfItsGame) {
    StartRun();
    ReachMap();
    auto words = [](int n) -> std::string {
        static const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
        return n >= 0 && n <= 10 ? kWords[n] : std::to_string(n);
    };
    for (const WString minigame : {u"island_match", u"island_slots"}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(minigame));
        ChooseMinigame(minigame);
        gCurrentProfile->mTutorials.clear();
        MinigameMenu* menu = OpenMinigame();
        ASSERT_NE(menu, nullptr);
        Minigame* game = menu->GetMinigame();
        const WString tutorial = game->GetType() + u"_tutorial";
        ASSERT_TRUE(TickUntil([&] { return Overlay(tutorial.c_str()) && Overlay(tutorial.c_str())->FindNamedWidget(u"picture-3"); }, 300));
        OverlayAnimation* panel = Overlay(tutorial.c_str());
        const std::string rules = platform::Utf16ToUtf8(gLocalizedTexts.Get(panel->GetVariable(u"message")));
        std::set<const Image*> shown;
        for (const char16_t* name : {u"picture-1", u"picture-2", u"picture-3"})
            if (const auto* picture = dynamic_cast<const PassiveWidget*>(panel->FindNamedWidget(name))) shown.insert(picture->mImage);
        // The power-ups the game deals, by name, with their effect.
        std::map<WString, int> powerUps;
        if (const auto* match = dynamic_cast<const MatchMinigame*>(game))
            for (const MatchItem* card : match->GetCards())
                if (card && card->mEffect != 0) powerUps[card->mItemName] = card->mEffect;
        if (const auto* slots = dynamic_cast<const SlotsMinigame*>(game))
            for (const SlotsColumn* column : slots->GetColumns())
                for (const SlotsItem* item : column->GetItems())
                    if (item->mEffect != 0) powerUps[item->mItemName] = item->mEffect;
        ASSERT_FALSE(powerUps.empty());
        for (const auto& [name, effect] : powerUps) {
            const std::string item = platform::Utf16ToUtf8(name);
            EXPECT_NE(rules.find(item), std::string::npos) << "the rules never name the " << item << ": " << rules;
            const std::string seconds = words(std::abs(game->GetTimeBonus(effect))) + (effect > 0 ? " more seconds" : "");
            EXPECT_NE(rules.find(seconds), std::string::npos) << "the " << item << "'s \"" << seconds << "\": " << rules;
            EXPECT_EQ(shown.count(Assets::GetImageId(game->GetType() + u"_" + name)), 1u) << "the panel shows no " << item;
        }
        const int penalty = gConstants.Get(game->GetType() + u"-timer-penalty");
        if (penalty > 0) EXPECT_NE(rules.find("costs " + words(penalty) + " seconds"), std::string::npos) << rules;
        else EXPECT_EQ(rules.find("cost"), std::string::npos) << rules;
        BackToTheMap();
    }
    EXPECT_EQ(EndRun(), 0);
}

// Giving up builds the plain attraction, and the notice that follows shows it: its medal's
// picture is not the won medal's picture (the deluxe attraction) with another rim. The
// expansions whose two levels look different: the slopes' fire pit (blankets and lanterns once
// won) and the lagoon's second surfboard (purple and gold once won).
TEST_F(MinigameRoadTest, TheNoticeAfterGivingUpShowsThePlainAttraction) {
    StartRun();
    ReachMap();
    for (const WString minigame : {u"island_match", u"island_slots"}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(minigame));
        ChooseMinigame(minigame);
        gCurrentProfile->mTutorials = {u"match_tutorial", u"slots_tutorial"};
        const WString expansion = gCurrentResortState->mExpansions.front().GetName();
        MinigameMenu* menu = OpenMinigame();
        ASSERT_NE(menu, nullptr);
        Minigame* game = menu->GetMinigame();
        ASSERT_TRUE(ReachPlaying(*game));
        GiveUp(*menu, *game);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(TickUntil([&] { return Find<UnlockedExpansionMenu>() != nullptr; }, 1000));
        ASSERT_EQ(Find<ShoppingMenu>()->GetSuccess(), 0);
        const auto* picture = dynamic_cast<const PassiveWidget*>(Find<UnlockedExpansionMenu>()->FindNamedWidget(u"picture"));
        ASSERT_TRUE(picture && picture->mImage);
        Image* shown = picture->mImage;
        Image* won = Assets::GetImageId(expansion + u"Silver");
        ASSERT_NE(won, nullptr);
        ASSERT_NE(shown, won);
        ASSERT_EQ(shown->GetWidth(), won->GetWidth());
        ASSERT_EQ(shown->GetHeight(), won->GetHeight());
        const uint32_t* a = shown->GetBits();
        const uint32_t* b = won->GetBits();
        ASSERT_TRUE(a && b);
        // The medal's face inside its rim, above its stars.
        const int w = shown->GetWidth(), h = shown->GetHeight();
        int differ = 0, all = 0;
        for (int y = h * 20 / 100; y < h * 75 / 100; ++y)
            for (int x = w * 33 / 100; x < w * 67 / 100; ++x) {
                const uint32_t p = a[y * w + x], q = b[y * w + x];
                int most = 0;
                for (int shift = 0; shift < 32; shift += 8)
                    most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
                differ += most > 40 ? 1 : 0;
                ++all;
            }
        EXPECT_GT(differ, all / 50) << "the notice shows the won attraction: " << differ << " of " << all << " pixels differ";
        BackToTheMap();
    }
    EXPECT_EQ(EndRun(), 0);
}

// After a minigame the puff of smoke goes up over the attraction just built, given up or won:
// the middle of the station's pictures on the shop's board lies inside the puff as drawn.
TEST_F(MinigameRoadTest, TheExpansionsPuffGoesUpOverTheNewAttraction) {
    StartRun();
    ReachMap();
    struct Case {
        const char16_t* minigame;
        int success;
    };
    for (const Case& c : {Case{u"island_match", 0}, Case{u"island_slots", 0}, Case{u"island_match", 1}}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.minigame) + (c.success ? " won" : " given up"));
        ChooseMinigame(c.minigame);
        const WString station = gCurrentResortState->mExpansions.front().mData.front().mName;
        SwapToScreen(new ShoppingMenu(0, c.success));
        ShoppingMenu* shopping = nullptr;
        const Widget* smoke = nullptr;
        ASSERT_TRUE(TickUntil([&] {
            shopping = Find<ShoppingMenu>();
            smoke = shopping ? shopping->FindNamedWidget(u"smoke") : nullptr;
            return smoke && shopping->GetShop() && shopping->GetShop()->FindStation(station);
        }, 100));
        const Station* built = shopping->GetShop()->FindStation(station);
        ASSERT_NE(built->mStationAnimation, nullptr);
        // The box round the station's own pictures.
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const Widget* child : built->mStationAnimation->GetChildren()) {
            const auto* picture = dynamic_cast<const DynamicWidget*>(child);
            if (!picture || !picture->mImage) continue;
            float x = 0, y = 0;
            picture->ToScreenCoords(x, y);
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + picture->mWidth);
            bottom = std::max(bottom, y + picture->mHeight);
        }
        ASSERT_LT(left, right) << "the station shows no picture";
        const float middleX = (left + right) / 2, middleY = (top + bottom) / 2;
        float x = 0, y = 0;
        smoke->ToScreenCoords(x, y);
        EXPECT_TRUE(middleX >= x && middleX <= x + smoke->mWidth && middleY >= y && middleY <= y + smoke->mHeight)
            << "the puff at " << x << "," << y << " (" << smoke->mWidth << "x" << smoke->mHeight
            << ") misses the station's middle " << middleX << "," << middleY;
        BackToTheMap();
    }
    EXPECT_EQ(EndRun(), 0);
}

// Once the intro says "Go!" the clock runs, and from that update on a press anywhere on the
// play reaches it (the intro's words still fading over it take none), for each kind, after its
// tutorial.
TEST_F(MinigameRoadTest, FromTheFirstTickOfTheClockThePlayTakesThePresses) {
    StartRun();
    ReachMap();
    for (const WString minigame : {u"island_catch", u"island_match", u"island_slots"}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(minigame));
        ChooseMinigame(minigame);
        gCurrentProfile->mTutorials.clear();
        MinigameMenu* menu = OpenMinigame();
        ASSERT_NE(menu, nullptr);
        Minigame* game = menu->GetMinigame();
        ASSERT_TRUE(ReachPlaying(*game));
        const int seconds = game->GetSecondsLeft(), ticks = game->GetTickCounter();
        for (int t = 0; t < 100; ++t) {
            Widget* hit = mApp->mWidgetManager->GetWidgetAt(512, 500);
            bool onThePlay = false;
            for (const WidgetContainer* w = hit; w && !onThePlay; w = w->mParent) onThePlay = w == game;
            ASSERT_TRUE(onThePlay) << "a press " << t << " updates after the clock started goes elsewhere";
            mGame->Tick(1);
        }
        EXPECT_LT(game->GetSecondsLeft() * 1000 + game->GetTickCounter(), seconds * 1000 + ticks) << "the clock runs";
        BackToTheMap();
    }
    EXPECT_EQ(EndRun(), 0);
}


// Give up takes a press from the moment the rules panel has been clicked away: while the panel
// leaves and while the intro says "Ready?", a press on the bar's button ends the game (given up)
// at once, for each kind.
TEST_F(MinigameRoadTest, GiveUpActsWhileTheIntroShows) {
    StartRun();
    ReachMap();
    for (const WString minigame : {u"island_catch", u"island_match", u"island_slots"}) {
        ChooseMinigame(minigame);
        const WString tutorial = FindMinigameDescription(minigame)->mCommands.front().GetAttribute(u"type") + u"_tutorial";
        // After the click that starts, the press comes this many updates later.
        for (const int wait : {40, 80, 120}) {
            SCOPED_TRACE(platform::Utf16ToUtf8(minigame) + ", " + std::to_string(wait) + " updates after the start");
            gCurrentProfile->mTutorials.clear();
            MinigameMenu* menu = OpenMinigame();
            ASSERT_NE(menu, nullptr);
            Minigame* game = menu->GetMinigame();
            ASSERT_TRUE(TickUntil([&] { return Overlay(tutorial.c_str()) && Overlay(tutorial.c_str())->FindNamedWidget(u"hint-text"); }, 300));
            mGame->Tick(60);
            ClickOn(*Overlay(tutorial.c_str()));
            mGame->Tick(wait - 2);
            ASSERT_NE(game->GetState(), Minigame::kPlaying) << "the intro still shows";
            ClickOn(*Button(*menu, u"skip"));
            ASSERT_TRUE(TickUntil([&] { return Find<ShoppingMenu>() != nullptr; }, 5)) << "Give up did nothing";
            EXPECT_EQ(Find<ShoppingMenu>()->GetSuccess(), 0);
            BackToTheMap();
        }
    }
    EXPECT_EQ(EndRun(), 0);
}

}  // namespace

