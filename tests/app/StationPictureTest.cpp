// What is drawn for a station takes the drop and the press over all of it, by one rule for every
// station: in every level of every resort of the demo (its stations at an upgrade that changes
// from level to level, so every upgrade's pictures come), each station a guest can be carried to
// is drawn on the real board, and every point of a grid over its picture where the picture shows
// (the point changes colour when the station is hidden) is tried. A guest asking for the station's
// place is taken there by the drop rule while the station has a free place for her; a press there
// reaches a spot of the station (or what lies over it and takes presses of its own: a guest, a
// spot's own press area). Carried for real, she hangs over the station at the picture's four
// outermost points, and let go at the last, she sits there.
#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameTestUtil.h"
#include "LevelBoards.h"
#include "core/StringUtil.h"
#include "flow/LoadingMenu.h"
#include "flow/OpenScreen.h"
#include "flow/PlayLevelMenu.h"
#include "gamedata/GameStats.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "gamedata/StationDescription.h"
#include "resort/board/PlayResort.h"
#include "resort/guests/Customer.h"
#include "resort/guests/states/DraggingState.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "widgets/WidgetManager.h"

namespace {

std::string Utf8(WStringView text) { return platform::Utf16ToUtf8(WString(text)); }

// Levels first to last (indexes) of a resort.
struct LevelRange {
    WString resort;
    int first, last;
};

void PrintTo(const LevelRange& range, std::ostream* os) {
    *os << platform::Utf16ToUtf8(range.resort) << " levels " << range.first + 1 << "-" << range.last + 1;
}

class StationPictureTest : public GameRunTest, public ::testing::WithParamInterface<LevelRange> {
protected:
    // The grid's step, in pixels.
    static constexpr int kStep = 4;

    void Send(platform::MessageKind kind, int x, int y) { SendMouse(*mGame, kind, x, y); }
    // The level on its board, every station built at the upgrade, the lessons seen; the clock
    // and the hearts stand still and nobody is on the board.
    PlayResort* StartLevel(const WString& resort, int level, int tier) {
        PlayResort* board = StartLevelAtUpgrade(*mGame, resort, level, tier, 2);
        if (!board) return nullptr;
        board->SetFeatureDisabled(u"timer", true);
        board->SetFeatureDisabled(u"heart-timer", true);
        for (Customer* guest : std::vector<Customer*>(board->GetCustomers())) guest->Leave();
        mGame->Tick(20);
        return board;
    }
    // A guest who asks for each of the places in turn, in the line.
    Customer* BringGuest(PlayResort& board, const std::vector<WString>& places) {
        SpawnRecord& entry = mEntries.emplace_back();
        entry.mIsCustomer = true;
        entry.mCustomerType = board.mDescription->mCustomerTypes.begin()->first;
        entry.mWants.push_back({u"spawn", u"station"});
        for (const WString& place : places) entry.mWants.push_back({place, u"station"});
        entry.mWants.push_back({u"spawn", u"station"});
        mTable.assign(1, entry);
        board.mSpawnTable = &mTable;
        board.mNextSpawnIndex = 0;
        if (!board.SpawnNext() || board.GetCustomers().empty()) return nullptr;
        Customer* guest = board.GetCustomers().back();
        return TickUntil([&] { return guest->GetVisual().mBubble && guest->GetStateId() == CustomerRequestQueue::kIdle; },
                         300)
                   ? guest
                   : nullptr;
    }
    static void AskFor(Customer& guest, const WString& place) {
        for (int i = 0; i < guest.GetWantCount(); ++i)
            if ((*guest.mWants)[size_t(i)].mName == place) guest.mWantIndex = i;
        guest.ShowWantBubble();
    }
    // The station has a place of the guest's want that takes her.
    static bool HasFreePlace(PlayResort& board, Customer& guest, const Station& station) {
        for (StationSpot* spot : board.GetDropTargets(guest)) {
            if (spot->mStation != &station || !spot->IsPlace(guest.GetWantPlace()) || spot->mDisabled) continue;
            if (StationSpot* drop = spot->GetDropSpot(); drop && guest.CanSitAt(*drop)) return true;
        }
        return false;
    }
    // The drop rule takes her at the point, to a place of her want.
    static bool TakesHer(PlayResort& board, Customer& guest, ScreenPoint p) {
        float x = float(p.x), y = float(p.y);
        board.FromScreenCoords(x, y);
        bool refused = false;
        StationSpot* target = DraggingState::FindDropTarget(guest, int(x), int(y), refused);
        StationSpot* drop = target ? target->GetDropSpot() : nullptr;
        return drop && drop->IsPlace(guest.GetWantPlace());
    }
    // A press at the point reaches a spot of the station, or what lies over it and takes presses
    // of its own.
    bool PressReaches(const Station& station, ScreenPoint p) {
        Widget* hit = mApp->GetWidgetManager()->GetWidgetAt(p.x, p.y);
        auto* spot = dynamic_cast<StationSpot*>(hit);
        if (spot && spot->mStation == &station) return true;
        // Another station's spot, by its own press area or a picture of its station drawn over
        // this one.
        if (spot) return spot->TakesPressAt(float(p.x), float(p.y)) || spot->mStation->ShowsAt(float(p.x), float(p.y));
        return hit && MeantOnTop(hit);
    }
    // The drawn points outermost left, right, up and down, a grid step in from the picture's rim
    // where it has such points (a bobbing boat's rim moves by a pixel or two meanwhile).
    static std::vector<ScreenPoint> Outermost(const std::vector<ScreenPoint>& drawn) {
        std::set<std::pair<int, int>> at;
        for (const ScreenPoint& p : drawn) at.insert({p.x, p.y});
        std::vector<ScreenPoint> points;
        for (const ScreenPoint& p : drawn)
            if (at.count({p.x - kStep, p.y}) && at.count({p.x + kStep, p.y}) && at.count({p.x, p.y - kStep}) &&
                at.count({p.x, p.y + kStep}))
                points.push_back(p);
        if (points.empty()) points = drawn;
        auto by = [&](auto key) { return *std::min_element(points.begin(), points.end(), key); };
        return {by([](ScreenPoint a, ScreenPoint b) { return a.x < b.x; }),
                by([](ScreenPoint a, ScreenPoint b) { return a.x > b.x; }),
                by([](ScreenPoint a, ScreenPoint b) { return a.y < b.y; }),
                by([](ScreenPoint a, ScreenPoint b) { return a.y > b.y; })};
    }
    static ScreenPoint Middle(const StationSpot& spot) {
        float x = 0, y = 0;
        spot.GetPressAreaMiddle(x, y);
        return {int(x), int(y)};
    }
    // Each station of the board: its picture over the grid (the drop for each place of the
    // guest's wants it has, the press where a spot of it takes presses); then she is carried for
    // real to its outermost points, and let go at the last one of the last station she is carried to.
    void CheckBoard(PlayResort& board, const std::vector<WString>& places, const std::string& where) {
        Customer* guest = BringGuest(board, places);
        ASSERT_NE(guest, nullptr) << where << ": no guest came";
        StationSpot* home = guest->GetSpot();
        ASSERT_NE(home, nullptr);
        struct Check {
            Station* station;
            WString place;  // empty: the press only
            bool free = false;
        };
        std::vector<Check> checks;
        size_t lastCarried = 0;
        for (Station* station : board.mStations) {
            bool placed = false;
            for (const WString& place : places)
                if (std::any_of(station->mCustomerSpots.begin(), station->mCustomerSpots.end(),
                                [&](const StationSpot* spot) { return spot->IsPlace(place); })) {
                    AskFor(*guest, place);
                    checks.push_back({station, place, HasFreePlace(board, *guest, *station)});
                    if (checks.back().free) lastCarried = checks.size();
                    placed = true;
                }
            if (!placed && std::any_of(station->mSpots.begin(), station->mSpots.end(),
                                       [](const StationSpot* spot) { return spot->TakesPresses(); }))
                checks.push_back({station, {}});
        }
        ASSERT_GT(lastCarried, 0u) << where << ": no station to carry her to";
        const Station* pressChecked = nullptr;
        for (size_t c = 0; c < checks.size(); ++c) {
            Station& station = *checks[c].station;
            const WString& place = checks[c].place;
            const std::string name = where + " " + Utf8(station.GetName()) + (place.empty() ? "" : " for \"" + Utf8(place) + "\"");
            SCOPED_TRACE(name);
            if (!place.empty()) AskFor(*guest, place);
            mGame->Tick(2);
            const std::vector<ScreenPoint> drawn = PointsDrawnFor(*mGame, station, kStep);
            if (place.empty() && drawn.empty()) continue;  // not drawn in this level (the clouds)
            ASSERT_FALSE(drawn.empty()) << "nothing is drawn for it";
            // Each station's press once; the drop for each of its places.
            const bool press = pressChecked != &station &&
                               std::any_of(station.mSpots.begin(), station.mSpots.end(),
                                           [](const StationSpot* spot) { return spot->TakesPresses(); });
            pressChecked = &station;
            std::ostringstream refused, unpressed;
            int refusedCount = 0, unpressedCount = 0;
            for (const ScreenPoint& p : drawn) {
                if (checks[c].free && !TakesHer(board, *guest, p) && ++refusedCount <= 8) refused << " " << p.x << "," << p.y;
                if (press && !PressReaches(station, p) && ++unpressedCount <= 8) unpressed << " " << p.x << "," << p.y;
            }
            EXPECT_EQ(refusedCount, 0) << "of " << drawn.size() << " drawn points these refuse her:" << refused.str();
            EXPECT_EQ(unpressedCount, 0) << "of " << drawn.size() << " drawn points these take no press:"
                                         << unpressed.str();
            if (!checks[c].free) continue;
            // Carried for real over the picture's edges.
            const ScreenPoint from = Middle(*home);
            Send(platform::MessageKind::MouseMove, from.x, from.y);
            Send(platform::MessageKind::LButtonDown, from.x, from.y);
            ASSERT_TRUE(TickUntil([&] { return guest->IsBeingDragged(); }, 5)) << "she was not picked up";
            for (const ScreenPoint& p : Outermost(drawn)) {
                // Moved from one place onto another, she is over it a tick later.
                Send(platform::MessageKind::MouseMove, p.x, p.y);
                mGame->Tick(1);
                const StationSpot* over = guest->GetDragVisual() ? guest->GetDragVisual()->mSpot : nullptr;
                EXPECT_TRUE(guest->GetStateId() == CustomerRequestQueue::kDraggingAttached && over && over->IsPlace(place))
                    << "held at " << p.x << "," << p.y << " she hangs from the cursor";
            }
            const ScreenPoint last = Outermost(drawn).back();
            if (c + 1 == lastCarried) {
                Send(platform::MessageKind::LButtonUp, last.x, last.y);
                mGame->Tick(3);
                EXPECT_TRUE(guest->GetSpot() && guest->GetSpot()->IsPlace(place))
                    << "let go at " << last.x << "," << last.y << " she does not sit there";
                return;
            }
            // Back to her place in the line, for the next station.
            Send(platform::MessageKind::MouseMove, from.x, from.y);
            Send(platform::MessageKind::LButtonUp, from.x, from.y);
            ASSERT_TRUE(TickUntil([&] { return guest->GetSpot() == home && !guest->IsBeingDragged(); }, 10));
        }
    }

    std::deque<SpawnRecord> mEntries;
    std::vector<SpawnRecord> mTable;
};

// Every place a guest of the resort asks to be carried to (the line aside: its own test carries
// her back to it), from the resort's spawn tables.
std::vector<WString> CarriedToPlaces(const ResortDescription& resort) {
    std::set<WString> places;
    for (const LevelDescription& level : resort.mLevels)
        for (const SpawnRecord& entry : level.mSpawns)
            for (const WantStep& want : entry.mWants)
                if (want.mType == u"station" && want.mName != u"spawn") places.insert(want.mName);
    return {places.begin(), places.end()};
}

TEST_P(StationPictureTest, EveryStationTakesTheDropAndThePressOverAllThatIsDrawnForIt) {
    const LevelRange& range = GetParam();
    StartRun();
    ASSERT_NE(ReachMainMenuAsNewPlayer(u"Ana"), nullptr);
    gCurrentProfile->mPlayTime.mStarted = 1;
    const ResortDescription* description = FindResortDescription(range.resort);
    ASSERT_NE(description, nullptr);
    PlayerProfile::SetCurrentResort(*gCurrentProfile, range.resort);
    SwapToScreen(new LoadingMenu());
    ASSERT_NE(Find<LoadingMenu>(), nullptr);
    Find<LoadingMenu>()->WaitUntilDone();
    mGame->Tick(2);
    int tiers = 0;
    for (const StationDescription& station : description->mStations) tiers = std::max(tiers, int(station.mLevels.size()));
    const std::vector<WString> places = CarriedToPlaces(*description);
    for (int level = range.first; level <= range.last; ++level) {
        const int tier = level % std::max(tiers, 1);
        const std::string where =
            Utf8(range.resort) + " level " + std::to_string(level + 1) + " upgrade " + std::to_string(tier);
        PlayResort* board = StartLevel(range.resort, level, tier);
        ASSERT_NE(board, nullptr) << where;
        CheckBoard(*board, places, where);
    }
    EXPECT_EQ(EndRun(), 0);
}

// The demo's resorts, in the order of its "game.xml", their levels a few at a time (a game run
// each).
std::vector<LevelRange> DemoLevelRanges() {
    constexpr int kLevelsARun = 3;
    GameStats game(std::string(kSourceDir) + "/demo/properties/");
    std::vector<LevelRange> ranges;
    for (const WString& resort : gResortOrder) {
        const int levels = int(FindResortDescription(resort)->mLevels.size());
        for (int first = 0; first < levels; first += kLevelsARun)
            ranges.push_back({resort, first, std::min(first + kLevelsARun, levels) - 1});
    }
    ClearResortDescriptions();
    return ranges;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, StationPictureTest, ::testing::ValuesIn(DemoLevelRanges()),
                         [](const auto& info) {
                             return platform::Utf16ToUtf8(info.param.resort) + "_levels_" +
                                    std::to_string(info.param.first + 1) + "_to_" + std::to_string(info.param.last + 1);
                         });

}  // namespace
