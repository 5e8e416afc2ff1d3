// The demo's slopes played headless from the demo's own files, by mouse only: a player who drags
// each guest where its bubble asks, pulls the lift's lever once the chairs are taken, plays a
// record at the DJ's booth when its note shows, presses the fuse box in a blackout and rings
// guests up at the ticket hut. One level per family: the chair lift, the disco, the blackout.
// And every name the slopes' records use is a script or a picture of the demo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "anim/AnimationWidget.h"
#include "data/Constants.h"
#include "gamedata/GameStats.h"
#include "gamedata/StationDescription.h"
#include "resort/stations/switches/BlackoutSwitchStation.h"
#include "resort/guests/HeartMeter.h"
#include "resort/stations/switches/MultiActionStationSwitch.h"
#include "resort/stations/room/RoomSpot.h"
#include "resort/stations/skilift/SkiLift.h"
#include "tests/resort/DemoResort.h"
#include "tests/resort/ResortHarness.h"
#include "tools/common/BuildPaths.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// Where a widget's top left is drawn on the screen.
std::pair<float, float> ScreenPlace(const Widget& widget) {
    float x = 0, y = 0;
    widget.ToScreenCoords(x, y);
    return {x, y};
}

class DemoSlopesTest : public ::testing::Test {
protected:
    void Start(int level) {
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, u"slopes", problem)) << problem;
        h.Start(level);
        // A player who passed the levels before this one.
        PlayerProfile::GetResortState(*h.mProgress, u"slopes").mLevels.resize(size_t(level) + 1, LevelRecord{1, 0});
        ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
        lift = dynamic_cast<SkiLift*>(h.FindStation("skilift"));
        dj = dynamic_cast<MultiActionStationSwitch*>(h.FindStation("multiaction_station_switch"));
        fuse = dynamic_cast<BlackoutSwitchStation*>(h.FindStation("blackout_switch"));
        ASSERT_TRUE(lift && dj && fuse);
    }

    StationSpot* FreeSpot(const std::string& station, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            StationSpot* spot = h.SpotNamed(station, name);
            if (spot && !spot->IsOccupied() && !spot->mDisabled) return spot;
        }
        return nullptr;
    }
    void Click(int x, int y) {
        h.Press(x, y);
        h.Release(x, y);
        h.Tick();
        ++moves;
    }
    // The first skier who wants the lift, seated on a free chair, and the lever pulled.
    void SendASkierUp(WidgetRef<Customer>& watched) {
        Customer* skier = h.WaitForGuestWanting(u"skilift", 3000);
        ASSERT_NE(skier, nullptr);
        watched = skier;
        StationSpot* seat = FreeSpot("skilift", {"seat0", "seat1", "seat2"});
        ASSERT_NE(seat, nullptr);
        Drag(*skier, int(seat->GetBoardX()), int(seat->GetBoardY()) - 45);
        ASSERT_TRUE(h.TickUntil([&] { return lift->IsAvailable(); }, 2000));
        Click(440, 330);
    }
    void Drag(Customer& guest, int x, int y) {
        h.Carry(guest, x, y, 50);
        ++moves;
    }
    bool Waiting(Customer& guest) {
        return guest.GetSpot() && guest.GetStateId() == Q::kIdle && guest.GetVisual().mBubble && !guest.IsBeingDragged();
    }

    // One look at the board and at most one move, as a careful player makes them.
    void PlayOneMove() {
        std::vector<Customer*> guests = h.Board().GetCustomers();
        const bool heroineFree = h.Heroine().GetActionCount() == 0;
        // The lights first: nothing goes well in the dark.
        if (fuse->IsAvailable() && heroineFree) {
            ++fusePresses;
            return Click(330, 510);
        }
        bool liftWanted = false;
        for (Customer* guest : guests) {
            if (!Waiting(*guest)) continue;
            const WString want = guest->GetWantPlace();
            if (want == u"skilift") {
                liftWanted = true;
                if (FreeSpot("skilift", {"seat0", "seat1", "seat2"}) && lift->IsAvailable()) {
                    StationSpot* seat = FreeSpot("skilift", {"seat0", "seat1", "seat2"});
                    return Drag(*guest, int(seat->GetBoardX()), int(seat->GetBoardY()) - 45);
                }
            } else if (want == u"disco_floor") {
                // The places are reached through the floor's queue spot only.
                for (const char* place : {"dance0", "dance1", "dance2"})
                    if (!h.SpotNamed("disco_floor", place)->IsOccupied()) return Drag(*guest, 820, 330);
            } else if (want == u"fire_pit_room") {
                if (StationSpot* bench = FreeSpot("fire_pit", {"bench0", "bench1"}))
                    return Drag(*guest, int(bench->GetBoardX()), int(bench->GetBoardY()) - 45);
            } else if (want == u"register" && guest->GetSpot()->mStation->GetName() != u"register") {
                if (FreeSpot("register", {"pay0", "pay1"})) return Drag(*guest, 900, 600);
            }
        }
        if (!heroineFree) return;
        for (Customer* guest : guests)
            if (guest->GetStateId() == Q::kRegister) {
                ++checkouts;
                return Click(850, 600);
            }
        if (dj->mReadySign) {
            ++records;
            return Click(660, 280);
        }
        // The lever once nobody more can take a chair.
        bool seated = false;
        for (StationSpot* seat : lift->mSpots) seated |= seat->IsOccupied();
        const bool seatsLeft = FreeSpot("skilift", {"seat0", "seat1", "seat2"}) != nullptr;
        if (seated && lift->IsAvailable() && !(liftWanted && seatsLeft)) {
            ++levers;
            return Click(440, 330);
        }
    }
    // Plays the level to its results, looking at the board before each move; false when it
    // never ends.
    bool PlayToTheEnd(int limit, const std::function<void()>& look) {
        return h.TickUntil(
            [&] {
                if (!h.mLevelHost.mResults.empty()) return true;
                look();
                PlayOneMove();
                return false;
            },
            limit);
    }

    // What the board shows: each guest's state, want and place, and the trace's last lines.
    std::string Dump() {
        std::string out = "tick " + std::to_string(h.mTick) + ", cash " + std::to_string(h.Board().mCash) + "\n";
        for (Customer* guest : h.Board().GetCustomers())
            out += "  " + Narrow(guest->GetName()) + " state " + std::to_string(guest->GetStateId()) + " wants " +
                   Narrow(guest->GetWantPlace()) + " at " + (guest->GetSpot() ? Narrow(guest->GetSpot()->GetName()) : "-") +
                   (guest->GetVisual().mBubble ? " (bubble)" : "") + "\n";
        for (size_t i = h.mTrace.size() > 40 ? h.mTrace.size() - 40 : 0; i < h.mTrace.size(); ++i) out += h.mTrace[i] + "\n";
        return out;
    }

    ResortHarness h;
    SkiLift* lift = nullptr;
    MultiActionStationSwitch* dj = nullptr;
    BlackoutSwitchStation* fuse = nullptr;
    int moves = 0, levers = 0, records = 0, checkouts = 0, fusePresses = 0;
};

TEST_F(DemoSlopesTest, TheChairLiftLevelIsWonByLiftingEverySkierAndRingingThemUp) {
    Start(0);
    // The lift runs until its last rider has left the chair: no chair is boarded or sent twice.
    // The ticket hut's picture stays through every checkout.
    int ridingOnAFreeLift = 0, hutGone = 0, coinTicks = 0;
    Station* hut = h.FindStation("register");
    ASSERT_TRUE(PlayToTheEnd(12000, [&] {
        for (StationSpot* seat : lift->mSpots)
            if (lift->IsAvailable() && seat->mOccupant && seat->mOccupant->GetStateId() == Q::kSkiLiftMoving)
                ++ridingOnAFreeLift;
        if (!hut->mStationAnimation || !hut->mStationAnimation->FindNamedWidget(u"desk")) ++hutGone;
        else if (hut->mStationAnimation->GetChildren().size() > 1) ++coinTicks;
    })) << Dump();
    EXPECT_EQ(ridingOnAFreeLift, 0);
    EXPECT_EQ(hutGone, 0) << "ticks without the hut's picture";
    EXPECT_GE(coinTicks, 100) << "a coin spun up at the checkouts";
    EXPECT_EQ(hut->mStationAnimation->GetChildren().size(), 1u) << "each checkout's coin went when it had faded";
    const LevelResults& results = h.mLevelHost.mResults.back();
    const int skiers = int(h.mResort.mLevels[0].mSpawns.size());
    EXPECT_EQ(results.mSatisfiedCustomers, skiers);
    EXPECT_EQ(results.mLostCustomers, 0);
    // Each rider pays the lift's 20 when seated and the hut's 25 at checkout, plus a tip.
    EXPECT_EQ(results.mCash, skiers * (20 + 25));
    EXPECT_GE(results.mResult, 1) << "cash " << results.mCash << " tips " << results.mTips;
    EXPECT_GE(levers, 2);
    EXPECT_EQ(h.CountTrace("satisfied"), skiers);
    EXPECT_EQ(h.CountTrace("cash "), 2 * skiers);
    std::printf("slopes 1: %d served, cash %d, tips %d, %d moves (%d levers, %d checkouts), result %d\n",
                results.mSatisfiedCustomers, results.mCash, results.mTips, moves, levers, checkouts, results.mResult);
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

// A skier left at the ski end until her hearts are gone asks for the way out: carried to the
// line, she leaves.
TEST_F(DemoSlopesTest, ASkierOutOfHeartsAtTheSkiEndIsCarriedOut) {
    Start(0);
    // The level's lesson seen: it holds the hearts of its skier until she has paid.
    h.mProgress->mTutorials.insert(u"play_tutorial_slopes1");
    h.NewBoard();
    lift = dynamic_cast<SkiLift*>(h.FindStation("skilift"));
    WidgetRef<Customer> watched;
    SendASkierUp(watched);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(h.TickUntil([&] {
        return watched && watched->GetSpot() && watched->GetSpot()->mStation->GetName() == u"ski_end" &&
               watched->GetStateId() == Q::kIdle;
    }, 3000)) << Dump();
    ASSERT_TRUE(h.TickUntil([&] { return watched && watched->HasNoHearts(); }, 40000)) << Dump();
    ASSERT_EQ(watched->GetWantPlace(), u"spawn");
    StationSpot* line = FreeSpot("spawn", {"line0", "line1", "line2"});
    ASSERT_NE(line, nullptr) << Dump();
    h.Carry(*watched, int(line->GetBoardX()), int(line->GetBoardY()) - 45, 56);
    EXPECT_TRUE(h.TickUntil([&] { return !watched; }, 1000)) << Dump();
}

// A skier's hearts come down the piste over her head, and stand over her head where she lands;
// from the lift's top to the piste they are not left behind on the slope.
TEST_F(DemoSlopesTest, ASkiersHeartsComeDownThePisteWithHer) {
    Start(0);
    WidgetRef<Customer> watched;
    SendASkierUp(watched);
    if (HasFatalFailure()) return;
    int skiing = 0, apart = 0, shownOffThePiste = 0;
    ASSERT_TRUE(h.TickUntil([&] {
        if (!watched) return true;
        const HeartMeter* meter = watched->GetHeartMeter();
        if (!meter) return false;
        const int state = watched->GetStateId();
        if (state == Q::kSkiLiftEnd) {
            for (Widget* child : watched->GetChildren()) {
                auto* end = dynamic_cast<AnimationWidget*>(child);
                const Widget* ski = end ? end->FindNamedWidget(u"ski") : nullptr;
                if (!ski) continue;
                ++skiing;
                // The row over her: above her picture's top, within her picture's width.
                const auto [sx, sy] = ScreenPlace(*ski);
                const auto [hx, hy] = ScreenPlace(*meter);
                if (std::abs(hx - sx) > 60 || hy > sy || hy < sy - 80) ++apart;
            }
        } else if (!watched->GetSpot() && meter->mOpacity > 0.05f) {
            // Off the lift, waiting for her turn down the piste.
            ++shownOffThePiste;
        }
        return state == Q::kIdle && watched->GetSpot() && watched->GetSpot()->mStation->GetName() == u"ski_end";
    }, 3000)) << Dump();
    EXPECT_GT(skiing, 20);
    EXPECT_EQ(apart, 0) << "ticks with the hearts away from the skis";
    EXPECT_EQ(shownOffThePiste, 0) << "ticks with the hearts shown while she waits to ski";
    ASSERT_TRUE(watched);
    const StationSpot* landing = watched->GetSpot();
    const auto [hx, hy] = ScreenPlace(*watched->GetHeartMeter());
    EXPECT_NEAR(hx, landing->GetBoardX() + float(landing->mDescription->mHeartX), 1.0f);
    EXPECT_NEAR(hy, landing->GetBoardY() + float(landing->mDescription->mHeartY), 1.0f);
    EXPECT_GT(watched->GetHeartMeter()->mOpacity, 0.95f);
}

// What the lesson promises, as drawn: the rider is seen on her chair climbing the cable to the
// top, then skis down from above the finish, through its banner, to her place under it.
TEST_F(DemoSlopesTest, ARiderIsSeenRidingUpAndSkiingDownThroughTheFinish) {
    Start(0);
    WidgetRef<Customer> watched;
    SendASkierUp(watched);
    if (HasFatalFailure()) return;
    const Station* finish = h.FindStation("ski_end");
    ASSERT_NE(finish, nullptr);
    ASSERT_NE(finish->mStationAnimation, nullptr);
    const Widget* arch = finish->mStationAnimation->FindNamedWidget(u"arch");
    ASSERT_NE(arch, nullptr);
    // Plain copies: a lambda below takes them, which structured bindings do not allow in every
    // compiler the project builds with.
    const float archX = ScreenPlace(*arch).first, archY = ScreenPlace(*arch).second;
    // The banner's size, as the demo's pictures are made (the harness loads no pictures).
    std::smatch size;
    const std::string manifest = ReadFile(std::string(kSourceDir) + "/tools/demoart/manifest.txt");
    ASSERT_TRUE(std::regex_search(manifest, size, std::regex(R"(slopes_finish\.png\s+(\d+)x(\d+))")));
    const float archWidth = std::stof(size[1].str()), archHeight = std::stof(size[2].str());
    // Where she sat, and the highest place she is seen at on her chair.
    float seatY = -1, seenTopY = 1e9f;
    // The skier's feet (the ski picture's feet are at 48, 106) while she shows.
    std::vector<std::pair<float, float>> feet;
    ASSERT_TRUE(h.TickUntil([&] {
        if (!watched) return true;
        const AnimationWidget* body = watched->GetVisual().mBody;
        const int state = watched->GetStateId();
        if (state == Q::kSkiLiftMoving && body) {
            const float y = ScreenPlace(*body).second;
            if (seatY < 0) seatY = y;
            if (body->mOpacity >= 0.5f) seenTopY = std::min(seenTopY, y);
        } else if (state == Q::kSkiLiftEnd) {
            for (Widget* child : watched->GetChildren()) {
                auto* end = dynamic_cast<AnimationWidget*>(child);
                auto* ski = end ? dynamic_cast<DynamicWidget*>(end->FindNamedWidget(u"ski")) : nullptr;
                if (!ski || ski->mOpacity < 0.5f) continue;
                const auto [x, y] = ScreenPlace(*ski);
                feet.emplace_back(x + 48, y + 106);
            }
        }
        return state == Q::kIdle && watched->GetSpot() && watched->GetSpot()->mStation->GetName() == u"ski_end";
    }, 3000)) << Dump();
    ASSERT_GE(seatY, 0) << "she never rode";
    EXPECT_LE(seenTopY, seatY - 100) << "seen on her chair only " << seatY - seenTopY << " px up the cable";
    ASSERT_FALSE(feet.empty()) << "never seen skiing";
    EXPECT_LT(feet.front().second, archY) << "she starts below the finish's top";
    const bool throughTheFinish = std::any_of(feet.begin(), feet.end(), [&](const std::pair<float, float>& f) {
        return f.first >= archX && f.first <= archX + archWidth && f.second >= archY && f.second <= archY + archHeight;
    });
    EXPECT_TRUE(throughTheFinish) << "her skis never pass through the finish at " << archX << "," << archY;
    for (size_t i = 1; i < feet.size(); ++i) ASSERT_GE(feet[i].second, feet[i - 1].second - 0.5f) << "she skis uphill";
    // Her picture never lies on the DJ's booth, which stands on the piste.
    const Station* booth = h.FindStation("multiaction_station_switch");
    ASSERT_TRUE(booth && booth->mStationAnimation);
    const Widget* boothPicture = booth->mStationAnimation->FindNamedWidget(u"booth");
    ASSERT_NE(boothPicture, nullptr);
    const auto [boothX, boothY] = ScreenPlace(*boothPicture);
    ASSERT_TRUE(std::regex_search(manifest, size, std::regex(R"(slopes_dj_booth\.png\s+(\d+)x(\d+))")));
    const float boothWidth = std::stof(size[1].str()), boothHeight = std::stof(size[2].str());
    ASSERT_TRUE(std::regex_search(manifest, size, std::regex(R"(skier_ski\.png\s+(\d+)x(\d+))")));
    const float skiWidth = std::stof(size[1].str()), skiHeight = std::stof(size[2].str());
    for (const auto& [fx, fy] : feet) {
        const float x = fx - 48, y = fy - 106;
        ASSERT_FALSE(x < boothX + boothWidth && x + skiWidth > boothX && y < boothY + boothHeight && y + skiHeight > boothY)
            << "her picture at " << x << "," << y << " lies on the booth at " << boothX << "," << boothY;
    }
    ASSERT_TRUE(watched);
    const StationSpot* landing = watched->GetSpot();
    EXPECT_NEAR(feet.back().first, landing->GetBoardX() + float(watched->GetVisual().mImageX), 6.0f);
    EXPECT_NEAR(feet.back().second, landing->GetBoardY() + float(watched->GetVisual().mImageY), 6.0f);
}

TEST_F(DemoSlopesTest, TheDiscoLevelIsWonByPlayingRecordsForTheDancers) {
    Start(1);
    std::set<int> danced;
    // The rising money of nothing: the heroine has no bonus yet, so the records pay nothing.
    std::set<int> zeroLabels;
    ASSERT_TRUE(PlayToTheEnd(16000, [&] {
        for (Customer* guest : h.Board().GetCustomers())
            if (guest->GetStateId() == Q::kDanceFloor && guest->GetVisual().mBody &&
                guest->GetVisual().mBody->GetScript()->mName == u"customer_stand_apres")
                danced.insert(guest->GetId());
        for (Widget* child : h.Board().GetChildren()) {
            auto* label = dynamic_cast<AnimationWidget*>(child);
            if (!label || !label->GetScript() || label->GetScript()->mName != u"scoring_bubble") continue;
            const WString reward = label->GetVariable(u"reward");
            if (std::none_of(reward.begin(), reward.end(), [](char16_t c) { return c >= u'1' && c <= u'9'; }))
                zeroLabels.insert(label->GetId());
        }
    })) << Dump();
    EXPECT_TRUE(zeroLabels.empty()) << zeroLabels.size() << " labels of no money rose";
    const LevelResults& results = h.mLevelHost.mResults.back();
    EXPECT_EQ(results.mLostCustomers, 0);
    EXPECT_EQ(results.mSatisfiedCustomers, int(h.mResort.mLevels[1].mSpawns.size()));
    EXPECT_EQ(danced.size(), 3u) << "every boarder danced";
    EXPECT_GE(records, 1);
    EXPECT_GE(results.mResult, 1) << "cash " << results.mCash << " tips " << results.mTips;
    EXPECT_EQ(h.CountTrace("satisfied"), results.mSatisfiedCustomers);
    std::printf("slopes 2: %d served, cash %d, tips %d, %d moves (%d records, %d levers), result %d\n",
                results.mSatisfiedCustomers, results.mCash, results.mTips, moves, records, levers, results.mResult);
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

TEST_F(DemoSlopesTest, TheBlackoutLevelIsWonByPressingTheFuseBox) {
    Start(2);
    bool dark = false;
    int pitWishes = 0;
    ASSERT_TRUE(PlayToTheEnd(18000, [&] {
        dark |= fuse->mActive && fuse->mThumb != nullptr;
        for (Customer* guest : h.Board().GetCustomers()) pitWishes += guest->GetWantPlace() == u"fire_pit_room";
    })) << Dump();
    EXPECT_EQ(pitWishes, 0) << "no guest wants a fire pit that is not built";
    EXPECT_TRUE(dark) << "the blackout came";
    EXPECT_EQ(fusePresses, 1);
    EXPECT_FALSE(fuse->mActive);
    const LevelResults& results = h.mLevelHost.mResults.back();
    EXPECT_EQ(results.mLostCustomers, 0);
    EXPECT_GE(results.mResult, 1) << "cash " << results.mCash << " tips " << results.mTips;
    EXPECT_EQ(h.CountTrace("satisfied"), results.mSatisfiedCustomers);
    EXPECT_GE(h.CountTrace("state " + std::to_string(Q::kScared)), 1) << "the blackout frightens waiting guests";
    std::printf("slopes 3: %d served, cash %d, tips %d, %d moves (%d levers, %d records, %d fuse), result %d\n",
                results.mSatisfiedCustomers, results.mCash, results.mTips, moves, levers, records, fusePresses,
                results.mResult);
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

// The fire pit built before level 3, plain or deluxe: the guests who ask to warm up are dropped
// on its benches, wait there with no wish and no heart lost while they warm up, then ask for the
// lift or the disco; each keeps her bench (her scarf on it) until she has paid, and pays the
// bench's share at the ticket hut; the deluxe pit turns her first heart blue.
struct FirePitCase {
    const char* name;
    int level, benchPay, blueHearts;
};
void PrintTo(const FirePitCase& c, std::ostream* os) { *os << c.name; }
class DemoSlopesFirePitTest : public DemoSlopesTest, public ::testing::WithParamInterface<FirePitCase> {};

TEST_P(DemoSlopesFirePitTest, GuestsWarmUpOnTheBenchesAndPayForThem) {
    const FirePitCase& pit = GetParam();
    h.mStationLevels["fire_pit"] = pit.level;
    Start(2);
    EXPECT_EQ(h.FindStation("snow_drift")->mStationAnimation, nullptr) << "the pit stands where the drift was";
    std::set<int> warmed;
    int blueOnArrival = -1, heartsLostWarming = 0, wishesWarming = 0, scarfShown = 0;
    std::map<int, int> heartsAtArrival;
    ASSERT_TRUE(PlayToTheEnd(20000, [&] {
        for (Customer* guest : h.Board().GetCustomers()) {
            StationSpot* spot = guest->GetSpot();
            const HeartMeter* meter = guest->GetVisual().mHeartMeter;
            if (!spot || !meter || spot->mStation->GetName() != u"fire_pit" || guest->IsBeingDragged()) continue;
            if (warmed.insert(guest->GetId()).second) {
                blueOnArrival = std::max(blueOnArrival, meter->GetCount().GetBlueCount());
                heartsAtArrival[guest->GetId()] = guest->GetHeartCount();
            }
            if (guest->mHeartDelay > 0) {
                heartsLostWarming += guest->GetHeartCount() < heartsAtArrival[guest->GetId()];
                wishesWarming += guest->GetVisual().mBubble != nullptr;
            }
        }
        for (const char* name : {"bench0", "bench1"}) {
            auto* bench = dynamic_cast<RoomSpot*>(h.SpotNamed("fire_pit", name));
            const auto* scarf = dynamic_cast<DynamicWidget*>(bench->mRoomWidget->FindNamedWidget(u"scarf"));
            scarfShown += bench->IsOccupied() && !bench->mOccupant && scarf->mOpacity == 1.0f;
        }
    })) << Dump();
    const LevelResults& results = h.mLevelHost.mResults.back();
    EXPECT_EQ(results.mLostCustomers, 0);
    EXPECT_EQ(results.mSatisfiedCustomers, int(h.mResort.mLevels[2].mSpawns.size()) - 1) << "every guest (and a blackout)";
    EXPECT_EQ(warmed.size(), 3u) << "the three guests who ask to warm up";
    EXPECT_EQ(blueOnArrival, pit.blueHearts);
    EXPECT_EQ(heartsLostWarming, 0);
    EXPECT_EQ(wishesWarming, 0);
    EXPECT_GT(scarfShown, 0) << "a booked bench shows its guest's scarf while she is away";
    // The lift's 20 per skier, the hut's 25 per guest, and the benches' share.
    EXPECT_EQ(results.mCash, 4 * 20 + 7 * 25 + 3 * pit.benchPay);
    EXPECT_GE(results.mResult, 1) << "cash " << results.mCash << " tips " << results.mTips;
    std::printf("slopes 3 with the %s fire pit: %d served, cash %d, tips %d, result %d\n", pit.name,
                results.mSatisfiedCustomers, results.mCash, results.mTips, results.mResult);
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

INSTANTIATE_TEST_SUITE_P(Builds, DemoSlopesFirePitTest,
                         ::testing::Values(FirePitCase{"plain", 0, 15, 0}, FirePitCase{"deluxe", 1, 30, 1}),
                         [](const ::testing::TestParamInfo<FirePitCase>& info) { return info.param.name; });

// The island's last level won opens the slopes, at its first level.
TEST(DemoSlopesRoadTest, TheIslandsLastLevelOpensTheSlopes) {
    ResortHarness h;
    std::string problem;
    ASSERT_TRUE(LoadDemoResort(h, u"island", problem)) << problem;
    const std::vector<WString> order = gResortOrder;
    ASSERT_GE(order.size(), 2u);
    ASSERT_EQ(order[0], u"island");
    ASSERT_EQ(order[1], u"slopes");
    const ResortDescription slopes = *FindResortDescription(u"slopes");
    const int last = int(h.mResort.mLevels.size()) - 1;
    // Its lesson seen before: nobody acts here, and the lesson would hold the clock.
    h.Publish(last);
    h.mProgress->mTutorials.insert(u"play_tutorial_island6");
    h.NewBoard();
    gResortOrder = order;
    gResortDescriptions[u"slopes"] = slopes;
    ProfileProgress& progress = *h.mProgress;
    ResortState& island = PlayerProfile::GetResortState(progress, u"island");
    island.mLevels.resize(size_t(last) + 1, LevelRecord{1, 0});
    progress.mMaxResort = u"island";
    progress.mMaxLevel = last;
    // Nobody is served, but the level has made its money.
    h.Board().mCash = 100000;
    ASSERT_TRUE(h.TickUntil([&] { return !h.mLevelHost.mResults.empty(); }, 30000));
    EXPECT_GE(h.mLevelHost.mResults.back().mResult, 1);
    EXPECT_EQ(progress.mMaxResort, u"slopes");
    EXPECT_EQ(progress.mCurrentResort, u"slopes");
    EXPECT_EQ(progress.mCurrentLevel, 0);
    EXPECT_TRUE(PlayerProfile::HasResortState(progress, u"slopes"));
    EXPECT_EQ(h.mLevelHost.mOutros, 0) << "the island is not the last resort";
}

// ---- Names --------------------------------------------------------------------------------

class DemoSlopesNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameStats game(kDemoProperties);
        slopes = FindResortDescription(u"slopes");
        ASSERT_NE(slopes, nullptr);
        AnimationStats scripts(false, {}, kDemoProperties);
        ASSERT_TRUE(scripts.GetProblems().empty());
        // The catalogue's names (pictures and aliases) and the files the art builder writes.
        const std::string assets = ReadFile(kDemoProperties + "assets.xml");
        const std::string manifest = ReadFile(std::string(kSourceDir) + "/tools/demoart/manifest.txt");
        const std::regex entry(R"re(<(image|alias|sound|music) name="([^"]+)"(?: path="([^"]+)")?)re");
        for (auto it = std::sregex_iterator(assets.begin(), assets.end(), entry); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            names.insert(m[2]);
            const bool ours = std::regex_search(m[2].str(), std::regex("slopes|skier|boarder|fire_pit"));
            if (ours && m[1] == "image" && manifest.find(m[3].str() + "/" + m[2].str() + ".png") == std::string::npos &&
                manifest.find(m[3].str() + "/" + m[2].str() + ".jpg") == std::string::npos)
                unbuilt.push_back(m[2]);
        }
    }
    ~DemoSlopesNamesTest() override {
        ClearResortDescriptions();
        gScriptMap.Clear();
    }
    void ExpectScript(const WString& name, const std::string& user) {
        EXPECT_TRUE(name.empty() || HasScript(name)) << "script " << Narrow(name) << " of " << user;
    }
    void ExpectImage(const WString& name, const std::string& user) {
        EXPECT_TRUE(name.empty() || names.count(Narrow(name))) << "picture " << Narrow(name) << " of " << user;
    }

    const ResortDescription* slopes = nullptr;
    std::set<std::string> names;
    std::vector<std::string> unbuilt;
};

TEST_F(DemoSlopesNamesTest, EveryScriptAndPictureTheSlopesNameExists) {
    ExpectScript(u"slopes", "the level");
    for (int level = 1; level <= int(slopes->mLevels.size()); ++level)
        ExpectScript(u"play_tutorial_slopes" + Wide(std::to_string(level)), "the tutorials");
    for (const StationDescription& station : slopes->mStations) {
        const std::string who = Narrow(station.mName);
        for (const StationLevelDescription& level : station.mLevels) {
            for (const WString* script : {&level.mAnimation, &level.mStationAnimation, &level.mPlayOnStationAnimation,
                                          &level.mSpotAnimation, &level.mMerchantAnimation})
                ExpectScript(*script, who);
            ExpectImage(level.mBubble, who);
            ExpectImage(level.mImage, who);
            for (const ScriptCommand& command : level.mMetadata)
                for (const auto& [key, value] : command.mAttributes) {
                    const std::string k = Narrow(key);
                    // A room's look is its scripts "<room-animation>_init", "_highlight" and so on.
                    if (k == "room-animation") {
                        for (const char16_t* part : {u"_init", u"_highlight", u"_unhighlight", u"_occupy", u"_unoccupy"})
                            ExpectScript(value + part, who + " " + k);
                        continue;
                    }
                    const bool script = k.find("animation") != std::string::npos || k == "checkout" || k == "thumb" ||
                                        k == "activate" || k == "deactivate" || Narrow(command.mName) == "active_animation";
                    if (script) ExpectScript(value, who + " " + k);
                }
            // A group switch plays "<switch>_<activity>_<outfit>" for every outfit of the heroine.
            if (station.mType == u"multiaction_station_switch")
                for (const char16_t* tier : {u"bronze", u"silver", u"gold", u"platinum", u"diamond"})
                    ExpectScript(station.mName + u"_" + level.mActivity + u"_" + tier, who);
            // A dancer dances the floor's activity.
            if (station.mType == u"dancefloor") ExpectScript(u"customer_stand_" + level.mActivity, who);
        }
        for (const auto& [name, spot] : station.mSpots)
            for (const WString& pose : spot.mCustomerPositions)
                if (!pose.empty())
                    for (const char16_t* mood : {u"idle", u"upset", u"upset_idle", u"continual_scared", u"happy", u"attach",
                                                  u"done", u"upset_idle_done"})
                        ExpectScript(u"customer_" + pose + u"_" + mood, who + " " + Narrow(name));
    }
    for (const auto& [name, type] : slopes->mCustomerTypes) {
        for (const WString* script : {&type.mGainRedHeartAnimation, &type.mGainBlueHeartAnimation, &type.mLoseAllHeartsAnimation})
            ExpectScript(*script, Narrow(name));
        for (const char16_t* picture : {u"_stand_idle", u"_lift_idle", u"_dangle", u"_ski"})
            ExpectImage(name + picture, Narrow(name));
    }
    for (const LevelDescription& level : slopes->mLevels) {
        for (const SpawnRecord& entry : level.mSpawns) {
            // A wish for a place shows the place's picture, "bubble_<place>".
            for (const WantStep& want : entry.mWants)
                if (want.mType == u"station") ExpectImage(u"bubble_" + want.mName, "a wish");
            if (entry.mIsCustomer) continue;
            ExpectScript(entry.mDisasterName, "a disaster");
            ExpectScript(u"customer_stand_shiver", "the blackout's scare");
        }
        for (const ExpansionDescription& expansion : level.mExpansions)
            for (const ExpansionData& data : expansion.mData) ExpectImage(data.mImage, "an expansion");
    }
    // The pictures the slopes' scripts add by name.
    const std::string scripts = ReadFile(kDemoProperties + "anims/slopes.xml");
    const std::regex image(R"re(image="([a-z_]+)")re");
    for (auto it = std::sregex_iterator(scripts.begin(), scripts.end(), image); it != std::sregex_iterator(); ++it)
        ExpectImage(Wide((*it)[1]), "anims/slopes.xml");
    for (const char* sound : {"lift_bell", "lever", "swoosh", "disco", "power_down", "power_up", "slopes_music"})
        EXPECT_TRUE(names.count(sound)) << sound;
    EXPECT_TRUE(unbuilt.empty()) << "assets.xml names a picture the art builder does not write: " << unbuilt.front();
}

}  // namespace
