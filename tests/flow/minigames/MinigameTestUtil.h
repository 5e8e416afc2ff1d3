#pragma once
// The minigames on a headless widget manager: the screens' application stand-in, a recording
// minigame host with a player and a resort whose expansions name the minigames, definitions
// written as "minigames.xml", small scripts, the time constants, and a fixed random seed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/MersenneTwister.h"
#include "data/Constants.h"
#include "flow/minigames/Minigame.h"
#include "flow/minigames/MinigameGoalItem.h"
#include "flow/minigames/MinigameHost.h"
#include "flow/minigames/MinigameMenu.h"
#include "gamedata/MinigameStats.h"
#include "gamedata/ProfileProgress.h"
#include "gamedata/ResortState.h"
#include "render/Image.h"
#include "tests/anim/ScreenTestUtil.h"

class FakeMinigameHost : public MinigameHost {
public:
    FakeMinigameHost() { SetMinigameHost(this); }
    ~FakeMinigameHost() override { SetMinigameHost(nullptr); }

    void ShowShoppingMenu(int expansionIndex, bool success) override { shops.emplace_back(expansionIndex, success); }
    void ShowOptionsMenu(const WString& source) override { options.push_back(source); }
    void ShowPauseMenu(const WString& source, int resortIndex) override { pauses.emplace_back(source, resortIndex); }
    void PlaySoundByName(const WString& name) override { sounds.push_back(name); }
    ProfileProgress* GetCurrentProfile() override { return hasProfile ? &profile : nullptr; }
    ResortState* GetCurrentResortState() override { return hasProfile ? &resort : nullptr; }

    ProfileProgress profile;
    ResortState resort;
    bool hasProfile = true;
    std::vector<std::pair<int, bool>> shops;
    std::vector<WString> options;
    std::vector<std::pair<WString, int>> pauses;
    std::vector<WString> sounds;
};

// The menu's script and the overlays: the intro starts play after a tick (so the first update
// that plays comes after it), the end overlays finish with their result, a tutorial shows for
// five ticks.
inline const std::string kMenuScript =
    "<animation name=\"minigame_background\">"
    "<add-minigame/><get-timer name=\"timer\"/>"
    "<add-goals center-x=\"400\" dx=\"100\" y=\"20\" count-x=\"40\" count-y=\"50\"/>"
    "</animation>";
inline const std::string kIntroScript =
    "<animation name=\"minigame_intro\"><pause time=\"1\"/><signal message=\"start-playing\"/></animation>";
inline const std::string kCompleteScript =
    "<animation name=\"minigame_complete\"><signal message=\"finished\"/></animation>";
inline const std::string kFailedScript = "<animation name=\"minigame_failed\"><signal message=\"failed\"/></animation>";
inline const std::string kTutorialScripts =
    "<animation name=\"catch_tutorial\"><pause time=\"5\"/></animation>"
    "<animation name=\"match_tutorial\"><pause time=\"5\"/></animation>"
    "<animation name=\"slots_tutorial\"><pause time=\"5\"/></animation>";
inline const std::string kFrameScripts = kMenuScript + kIntroScript + kCompleteScript + kFailedScript + kTutorialScripts;

class MinigameTest : public ScreenTest {
protected:
    // Expansion 0 plays "catch_game", 1 "match_game", 2 "slots_game".
    MinigameTest() {
        SeedRandom(20240611);
        minigames.resort.mExpansions.resize(3);
        minigames.resort.mExpansions[0].mMinigame = u"catch_game";
        minigames.resort.mExpansions[1].mMinigame = u"match_game";
        minigames.resort.mExpansions[2].mMinigame = u"slots_game";
        for (const char16_t* type : {u"catch", u"match", u"slots"}) {
            gConstants.Set(WString(type) + u"-timer-bonus", 5);
            gConstants.Set(WString(type) + u"-timer-bomb", 3);
            gConstants.Set(WString(type) + u"-timer-penalty", 2);
        }
    }
    ~MinigameTest() override {
        manager->RemoveAllChildren(false, false);
        host.DeletePending();
        gConstants.Clear();
        gConstantColors.Clear();
        gMinigameDescriptions.clear();
    }

    // The definitions inside one "minigames" element.
    void Define(const std::string& definitions) {
        data.Write("minigames.xml", "<minigames>" + definitions + "</minigames>");
        MinigameStats(data.path() + "/");
    }
    // The frame's scripts and more.
    void LoadScripts(const std::string& more = "") { Load(kFrameScripts + more); }
    void SeeTutorials() {
        for (const char16_t* name : {u"catch_tutorial", u"match_tutorial", u"slots_tutorial"})
            minigames.profile.mTutorials.insert(name);
    }

    MinigameMenu* Open(int expansionIndex) {
        auto* menu = new MinigameMenu(expansionIndex);
        menu->AddToWidgetManager();
        return menu;
    }
    template <class Kind>
    Kind* GameOf(MinigameMenu* menu) {
        return dynamic_cast<Kind*>(menu->GetMinigame());
    }
    // Ticks until the minigame plays (at most a hundred); false when it never does.
    bool TickUntilPlaying(const Minigame* game) {
        for (int i = 0; i < 100 && game->GetState() != Minigame::kPlaying; ++i) Tick();
        return game->GetState() == Minigame::kPlaying;
    }
    // Whether the menu is still shown; the menu is not read (it may be gone).
    bool Shown(const MinigameMenu* menu) const {
        for (const auto& [id, dialog] : app.dialogs)
            if (dialog == menu) return true;
        return false;
    }

    // An opaque picture, so that the per-pixel hit test finds what shows it.
    Image* Solid(int width, int height) {
        auto image = std::make_unique<Image>(nullptr);
        std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xFF80C0E0u);
        image->SetBits(width, height, false, pixels.data());
        images.push_back(std::move(image));
        return images.back().get();
    }
    // A press and release in the middle of the widget, where it is on screen.
    void ClickOn(const Widget& widget) {
        float x = float(widget.mWidth) / 2, y = float(widget.mHeight) / 2;
        widget.ToScreenCoords(x, y);
        Click(int(x), int(y));
    }

    FakeMinigameHost minigames;
    std::vector<std::unique_ptr<Image>> images;
};
