// Every spot a player presses, in every level of every resort of the demo with every station
// built at each of its levels: where the pointer lies in the spot's press area, the widget the
// game finds there is the spot (a guest, a person or the hud may stand over it: they move, or are
// meant to be on top; spots of one station may overlap), the pointer hovers it and a press
// reaches it. A station's, a ride's or a
// decoration's picture drawn over a spot would take those presses instead.
#include <algorithm>
#include <sstream>
#include <string>
#include <typeinfo>

#include "GameTestUtil.h"
#include "LevelBoards.h"
#include "anim/AnimationWidget.h"
#include "core/StringUtil.h"
#include "flow/LoadingMenu.h"
#include "flow/OpenScreen.h"
#include "flow/PlayLevelMenu.h"
#include "gamedata/GameStats.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "resort/heroine/Vendor.h"
#include "widgets/WidgetManager.h"

namespace {

// Who a widget is, for the report: its class and script, then its parents'.
std::string Describe(const Widget* widget) {
    std::ostringstream out;
    for (int depth = 0; widget && depth < 3; ++depth) {
        if (depth) out << " in ";
        out << typeid(*widget).name();
        if (auto* animation = dynamic_cast<const AnimationWidget*>(widget); animation && animation->GetScript())
            out << " \"" << platform::Utf16ToUtf8(animation->GetScript()->mName) << "\"";
        if (auto* spot = dynamic_cast<const StationSpot*>(widget))
            out << " spot \"" << platform::Utf16ToUtf8(spot->GetName()) << "\"";
        widget = dynamic_cast<const Widget*>(widget->mParent);
    }
    return out.str();
}

bool TakesPresses(const StationSpot& spot) {
    const SpotDescription& d = *spot.mDescription;
    return spot.mMouseVisible && !spot.mDisabled && spot.mVisible && spot.mStation->mVisible &&
           (d.mWalkToX != 0 || d.mWalkToY != 0) && d.mClickWidth > 0 && d.mClickHeight > 0;
}

class SpotPressTest : public GameRunTest {
protected:
    // The level of the resort on its board, each station at its upgrade `tier` (or its last),
    // every lesson of the levels seen.
    PlayResort* StartLevel(const WString& resort, int level, int tier) {
        return StartLevelAtUpgrade(*mGame, resort, level, tier, 30);
    }
    void Press(int x, int y, bool down) {
        SendMouse(*mGame, down ? platform::MessageKind::LButtonDown : platform::MessageKind::LButtonUp, x, y);
    }
    // The spot's press area on a grid of points, in game coordinates.
    static std::vector<std::pair<int, int>> Grid(const StationSpot& spot) {
        const SpotDescription& d = *spot.mDescription;
        float left = float(d.mClickX), top = float(d.mClickY);
        spot.ToScreenCoords(left, top);
        std::vector<std::pair<int, int>> points;
        constexpr int kSteps = 5;
        for (int i = 0; i < kSteps; ++i)
            for (int j = 0; j < kSteps; ++j)
                points.push_back({int(left) + (2 * i + 1) * d.mClickWidth / (2 * kSteps),
                                  int(top) + (2 * j + 1) * d.mClickHeight / (2 * kSteps)});
        return points;
    }
    // Each spot's grid: the widget found there is the spot and the pointer hovers it; then a
    // press at the first such point is held by the spot.
    void CheckSpots(PlayResort& board, const std::string& where) {
        WidgetManager& manager = *mApp->GetWidgetManager();
        std::vector<std::pair<StationSpot*, std::pair<int, int>>> pressAt;
        for (Station* station : board.mStations)
            for (StationSpot* spot : station->mSpots) {
                if (!TakesPresses(*spot)) continue;
                const std::string name = where + " " + platform::Utf16ToUtf8(station->mDescription->mName) + "/" +
                                         platform::Utf16ToUtf8(spot->GetName());
                bool pressed = false;
                for (const auto& [x, y] : Grid(*spot)) {
                    Widget* hit = manager.GetWidgetAt(x, y);
                    if (hit && hit != spot && MeantOnTop(hit)) continue;
                    // The register's desk and its pay spots overlap: either press reaches it.
                    auto* other = dynamic_cast<StationSpot*>(hit);
                    if (other && other->mStation == station && TakesPresses(*other)) continue;
                    EXPECT_EQ(hit, spot) << name << " at " << x << "," << y << " is covered by " << Describe(hit);
                    if (hit != spot) continue;
                    mGame->MouseMove(x, y);
                    mGame->Tick(1);
                    EXPECT_TRUE(spot->mIsOver) << name << " at " << x << "," << y << " is not hovered";
                    if (!pressed) pressAt.push_back({spot, {x, y}});
                    pressed = true;
                }
            }
        for (const auto& [spot, point] : pressAt) {
            if (!TakesPresses(*spot) || manager.GetWidgetAt(point.first, point.second) != spot) continue;
            mGame->MouseMove(point.first, point.second);
            mGame->Tick(1);
            Press(point.first, point.second, true);
            EXPECT_TRUE(spot->mIsDown) << where << " " << platform::Utf16ToUtf8(spot->GetName()) << " is not pressed";
            Press(point.first, point.second, false);
            if (gMerchant) gMerchant->CancelActions();
            if (gVendor) gVendor->CancelActions();
        }
    }
};

TEST_F(SpotPressTest, EverySpotAPlayerPressesTakesThePressesOverItsArea) {
    StartRun();
    ASSERT_NE(ReachMainMenuAsNewPlayer(u"Ana"), nullptr);
    gCurrentProfile->mPlayTime.mStarted = 1;
    for (const WString& resort : gResortOrder) {
        const ResortDescription& description = *FindResortDescription(resort);
        int tiers = 0;
        for (const StationDescription& station : description.mStations)
            tiers = std::max(tiers, int(station.mLevels.size()));
        PlayerProfile::SetCurrentResort(*gCurrentProfile, resort);
        SwapToScreen(new LoadingMenu());
        ASSERT_NE(Find<LoadingMenu>(), nullptr);
        Find<LoadingMenu>()->WaitUntilDone();
        mGame->Tick(2);
        for (int level = 0; level < int(description.mLevels.size()); ++level)
            for (int tier = 0; tier < tiers; ++tier) {
                const std::string where = platform::Utf16ToUtf8(resort) + " level " + std::to_string(level + 1) +
                                          " upgrade " + std::to_string(tier);
                PlayResort* board = StartLevel(resort, level, tier);
                ASSERT_NE(board, nullptr) << where;
                CheckSpots(*board, where);
            }
    }
    EXPECT_EQ(EndRun(), 0);
}

}  // namespace
