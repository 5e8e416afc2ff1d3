// The demo's minigames in the real game, headless on the demo pak, played through the mouse and
// the game's own tick order: the pairs' face-up preview on every start, a full clear of the
// pairs with the clock card pressed at every tick around the last match, and the help's pages
// turned by presses at every tick.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GameTestUtil.h"
#include "anim/OverlayAnimation.h"
#include "anim/Script.h"
#include "anim/SwapScreens.h"
#include "data/Assets.h"
#include "flow/IntroMenu.h"
#include "flow/MainMenu.h"
#include "flow/MapMenu.h"
#include "flow/MatchItem.h"
#include "flow/MatchMinigame.h"
#include "flow/Minigame.h"
#include "flow/MinigameMenu.h"
#include "flow/OpenScreen.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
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
    OverlayAnimation* Overlay(const char16_t* script) const {
        for (Widget* child : mApp->mWidgetManager->GetChildren()) {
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

}  // namespace
