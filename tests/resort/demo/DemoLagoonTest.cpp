// The demo's lagoon played headless from the demo's own files (game.xml, constants.xml, the walk
// grid and the scripts, run with the game's script commands), by injected mouse input only: a
// player carries each guest to the ride it asks for, pulls the ride's lever, carries it on to
// the register and clicks the desk; the storm's cloud is clicked away. Each family's level is
// won, and the trace counts the guests served and the cash. A second check: every script and
// picture the resort's records name is one the demo defines.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "data/Constants.h"
#include "gamedata/GameStats.h"
#include "render/Image.h"
#include "resort/board/Disaster.h"
#include "resort/stations/offloading/OffLoadingStation.h"
#include "resort/stations/submarine/Submarine.h"
#include "tests/resort/DemoResort.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// Where the player lets go of a guest that wants the place, and the clicks of the levers and
// the desk.
struct BoardPoint {
    int x, y;
};
const std::map<std::u16string, BoardPoint> kDrops = {
    {u"surfboard", {60, 400}}, {u"submarine", {730, 280}}, {u"boat", {475, 400}}, {u"register", {900, 600}}};
constexpr BoardPoint kDesk{850, 600};
constexpr BoardPoint kBoatLever{650, 470};
constexpr BoardPoint kSubLever{790, 470};
constexpr BoardPoint kCloud{520, 150};

class DemoLagoonTest : public ::testing::Test {
protected:
    void Start(int level) {
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, u"lagoon", problem)) << problem;
        mLevel = level;
        // The game's screen, and a cloud with pixels to be clicked.
        UseTheGameScreen(h);
        std::vector<uint32_t> pixels(380 * 200, 0xFFFFFFFFu);
        mCloud.SetBits(380, 200, false, pixels.data());
        h.mApp.mImages[u"lagoon_storm_cloud"] = &mCloud;
        h.Start(level);
        // Every level before it passed.
        h.mProgress->mMaxResort = u"lagoon";
        h.mProgress->mMaxLevel = level;
        std::vector<LevelRecord>& records = PlayerProfile::GetResortState(*h.mProgress, u"lagoon").mLevels;
        records.resize(size_t(level) + 1, LevelRecord{1, 0});
        records.back() = LevelRecord{0, 0};
        ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
    }

    void Click(BoardPoint p) {
        h.Press(p.x, p.y);
        h.Release(p.x, p.y);
    }
    // A guest waiting with its wish shown, on its spot, that asks for a place to go.
    static bool Waiting(Customer& guest) {
        return guest.GetStateId() == Q::kIdle && guest.GetVisual().mBubble && guest.GetSpot() && guest.WantsStation();
    }
    bool InRegisterLine() {
        for (Customer* guest : h.Board().GetCustomers())
            if (guest->GetStateId() == Q::kRegister) return true;
        return false;
    }
    template <class Ride>
    Ride& RideNamed(const char* name) {
        auto* ride = dynamic_cast<Ride*>(h.FindStation(name));
        EXPECT_NE(ride, nullptr) << name;
        return *ride;
    }

    // The player: each tick, looks (`watch`), sends Mirel to the desk when someone waits in
    // its line, or else to a lever when `lever` says so (she is sent only when she stands free),
    // and every tenth tick carries the first guest waiting for a place there. Until the level
    // has ended (its results, or the outro after the last level) or the limit is reached.
    bool Ended() const { return !h.mLevelHost.mResults.empty() || h.mLevelHost.mOutros > 0; }
    bool Play(const std::function<std::optional<BoardPoint>()>& lever, const std::function<void()>& watch = [] {},
              int limit = 20000) {
        for (int tick = 0; tick < limit && !Ended(); ++tick) {
            h.Tick();
            watch();
            if (h.Heroine().GetActionCount() == 0) {
                if (InRegisterLine()) {
                    Click(kDesk);
                    continue;
                }
                if (std::optional<BoardPoint> pull = lever()) {
                    Click(*pull);
                    continue;
                }
            }
            // A guest let go where its place is full goes back; the player tries again later.
            if (tick % 10 != 0) continue;
            for (Customer* guest : h.Board().GetCustomers()) {
                if (!Waiting(*guest) || mRetryAt[guest->GetId()] > tick) continue;
                auto drop = kDrops.find(guest->GetWantPlace());
                if (drop == kDrops.end()) continue;
                StationSpot* from = guest->GetSpot();
                h.Carry(*guest, drop->second.x, drop->second.y, 50);
                // Still where it was: its place is full for now.
                if (guest->GetSpot() == from) mRetryAt[guest->GetId()] = tick + 100;
                break;
            }
        }
        return Ended();
    }
    // The trace, to read when a level was not won.
    std::string Trace() const {
        std::string text;
        for (const std::string& line : h.mTrace) text += line + "\n";
        return text;
    }
    // Every guest served, none lost, the goal reached; the trace says so too.
    void ExpectWon(int guests) {
        const PlayResort& board = h.Board();
        const LevelDescription& level = h.mResort.mLevels.at(size_t(mLevel));
        EXPECT_GE(board.mCash + board.mTips, level.mGoal) << "cash " << board.mCash << " tips " << board.mTips;
        EXPECT_EQ(board.mSatisfiedCustomers, guests);
        EXPECT_EQ(board.mLostCustomers, 0);
        if (!h.mLevelHost.mResults.empty()) {
            EXPECT_GE(h.mLevelHost.mResults.front().mResult, 1);
            EXPECT_EQ(h.mLevelHost.mResults.front().mCash, board.mCash);
        }
        EXPECT_EQ(h.CountTrace(" satisfied"), guests);
        EXPECT_EQ(h.CountTrace(" lost"), 0);
        // The trace's last cash line is the level's cash.
        std::string last;
        for (const std::string& line : h.mTrace)
            if (line.find(": cash ") != std::string::npos) last = line.substr(line.find(": cash ") + 7);
        EXPECT_EQ(last, std::to_string(board.mCash));
        EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
        // The level's tutorial (unless seen) led the player to its last line.
        if (board.GetTutorialName().empty()) return;
        ASSERT_NE(board.GetScript(), nullptr);
        EXPECT_EQ(board.GetScript()->mName, u"play_tutorial_lagoon" + std::u16string(1, char16_t(u'1' + mLevel)));
        const ScriptCommand* command = board.GetCurrentCommand();
        EXPECT_TRUE(board.IsScriptFinished()) << "it waits (" << board.GetWaitKind() << ") at "
                                              << (command ? WStringToString(command->mName) : "the end");
    }

    std::map<int, int> mRetryAt;  // guest id to the tick it may be carried again
    Image mCloud{nullptr};
    ResortHarness h;
    int mLevel = 0;
};

// The first level: surfers ride the wave by themselves and come back to pay.
TEST_F(DemoLagoonTest, SurfersRideTheWaveAndPayAtTheRegister) {
    Start(0);
    ASSERT_TRUE(Play([] { return std::nullopt; })) << Trace();
    EXPECT_EQ(h.CountTrace("state " + std::to_string(int(Q::kSurfing))), 3) << "each guest surfed once";
    ExpectWon(3);
}

// The second level: snorkelers board the submarine, the lever sends it down with them, back up
// they step out on the pier one by one.
TEST_F(DemoLagoonTest, TheSubmarineDivesWithItsGuestsAndLandsThemOnThePier) {
    Start(1);
    Submarine& sub = RideNamed<Submarine>("submarine");
    int dives = 0;
    bool wasSubmerged = false;
    const auto lever = [&]() -> std::optional<BoardPoint> {
        // Pulled once everybody who wants the submarine is aboard.
        if (!sub.HasReadyWidget() || sub.mSubmerged) return std::nullopt;
        for (Customer* guest : h.Board().GetCustomers())
            if (guest->GetWantPlace() == u"submarine") return std::nullopt;
        return kSubLever;
    };
    const auto watch = [&] {
        if (sub.mSubmerged && !wasSubmerged) ++dives;
        wasSubmerged = sub.mSubmerged;
    };
    ASSERT_TRUE(Play(lever, watch)) << Trace();
    EXPECT_GE(dives, 1);
    EXPECT_EQ(h.CountTrace("state " + std::to_string(int(Q::kPaused))), 3) << "three guests went down";
    ExpectWon(4);
}

// The second level again, with the lever held back until every snorkeler of the level sits in
// the line: they dive together, and back up each steps out in turn (the line moves up as the
// one in front boards), the tourist dives later, and the level ends.
TEST_F(DemoLagoonTest, EverySnorkelerBoardsBeforeTheLeverAndAllComeBack) {
    Start(1);
    // The level's lesson seen: it holds the line while its note asks for the lever.
    h.mProgress->mTutorials.insert(u"play_tutorial_lagoon2");
    h.NewBoard();
    Submarine& sub = RideNamed<Submarine>("submarine");
    int snorkelers = 0;
    for (const SpawnRecord& entry : h.mResort.mLevels.at(1).mSpawns) snorkelers += entry.mCustomerType == u"snorkeler";
    ASSERT_EQ(snorkelers, 2);
    const auto aboard = [&](const char16_t* type) {
        int count = 0;
        for (StationSpot* seat : sub.mQueueSpots)
            if (seat->mOccupant && (!type || seat->mOccupant->GetName() == type)) ++count;
        return count;
    };
    std::vector<int> divers;  // guests aboard at each dive
    bool wasSubmerged = false;
    const auto lever = [&]() -> std::optional<BoardPoint> {
        if (!sub.HasReadyWidget() || sub.mSubmerged) return std::nullopt;
        if (divers.empty()) return aboard(u"snorkeler") == snorkelers ? std::optional<BoardPoint>(kSubLever) : std::nullopt;
        for (Customer* guest : h.Board().GetCustomers())
            if (guest->GetWantPlace() == u"submarine") return std::nullopt;
        return kSubLever;
    };
    const auto watch = [&] {
        if (sub.mSubmerged && !wasSubmerged) divers.push_back(aboard(nullptr));
        wasSubmerged = sub.mSubmerged;
    };
    ASSERT_TRUE(Play(lever, watch)) << Trace();
    ASSERT_FALSE(divers.empty());
    EXPECT_EQ(divers.front(), snorkelers) << "both went down in the first dive";
    EXPECT_EQ(h.CountTrace("state " + std::to_string(int(Q::kPaused))), 3) << "each guest dived once";
    ExpectWon(4);
}

// The first level's lesson asks for a surfer on the wave, and its tourist wants the wave too. With
// all three guests in the line, a player who carries the newest (the tourist) to the wave carries
// her on to the register once she has surfed; a surfer then takes the wave, the lesson goes on,
// and the level is played to its end.
TEST_F(DemoLagoonTest, ATouristOnTheWaveBeforeTheSurfersIsNotHeldThere) {
    Start(0);
    // The lesson holds the line until the first drop; the guests it holds back are brought in
    // as its "next-step" brings them, so a tourist stands in the line while it asks for a surfer.
    while (h.Board().GetCustomers().size() < 3u) ASSERT_TRUE(h.Board().SpawnNext());
    ASSERT_EQ(h.Board().GetWaitKind(), PlayResort::kWaitEnterStation);
    Customer* tourist = nullptr;
    for (Customer* guest : h.Board().GetCustomers())
        if (guest->GetName() == u"tourist") tourist = guest;
    ASSERT_NE(tourist, nullptr);
    ASSERT_TRUE(h.TickUntil([&] { return Waiting(*tourist); }, 200));
    const BoardPoint wave = kDrops.at(u"surfboard"), desk = kDrops.at(u"register");
    h.Carry(*tourist, wave.x, wave.y, 50);
    ASSERT_TRUE(tourist->GetSpot() && tourist->GetSpot()->IsPlace(u"surfboard")) << Trace();
    ASSERT_TRUE(h.TickUntil([&] { return tourist->GetStateId() == Q::kSurfing; }, 10)) << Trace();
    ASSERT_TRUE(h.TickUntil([&] { return Waiting(*tourist) && tourist->WantsRegister(); }, 1000)) << Trace();
    EXPECT_EQ(h.Board().GetWaitKind(), PlayResort::kWaitEnterStation) << "the lesson still asks for a surfer";
    h.Carry(*tourist, desk.x, desk.y, 50);
    EXPECT_TRUE(h.TickUntil([&] { return tourist->GetStateId() == Q::kRegister; }, 5)) << "she waits to pay\n"
                                                                                       << Trace();
    ASSERT_TRUE(Play([] { return std::nullopt; })) << Trace();
    EXPECT_EQ(h.CountTrace("state " + std::to_string(int(Q::kSurfing))), 3) << "each guest surfed once";
    ExpectWon(3);
}

// A surfer left on the wave until her hearts are gone asks for the way out: carried to a free
// place in the line, she leaves.
TEST_F(DemoLagoonTest, ASurferOutOfHeartsOnTheWaveIsCarriedOut) {
    Start(0);
    // The level's lesson seen: it holds the hearts of its surfer until she has paid.
    h.mProgress->mTutorials.insert(u"play_tutorial_lagoon1");
    h.NewBoard();
    Customer* surfer = h.WaitForGuestWanting(u"surfboard", 3000);
    ASSERT_NE(surfer, nullptr);
    const WidgetRef<Customer> watched(surfer);
    const BoardPoint wave = kDrops.at(u"surfboard");
    h.Carry(*surfer, wave.x, wave.y, 50);
    ASSERT_TRUE(h.TickUntil([&] { return watched && watched->HasNoHearts(); }, 40000)) << Trace();
    ASSERT_EQ(watched->GetWantPlace(), u"spawn");
    ASSERT_TRUE(watched->GetSpot()->IsPlace(u"surfboard"));
    StationSpot* line = nullptr;
    for (const char* name : {"line0", "line1", "line2"})
        if (!line && !h.SpotNamed("spawn", name)->IsOccupied()) line = h.SpotNamed("spawn", name);
    ASSERT_NE(line, nullptr);
    h.Carry(*watched, int(line->GetBoardX()), int(line->GetBoardY()) - 45, 56);
    EXPECT_TRUE(h.TickUntil([&] { return !watched; }, 1000)) << Trace();
}

// The third level: the banana boat takes its riders over to the islet and comes back; a storm
// blows in and its cloud is clicked away.
TEST_F(DemoLagoonTest, TheBananaBoatCrossesAndTheStormIsClickedAway) {
    Start(2);
    OffLoadingStation& boat = RideNamed<OffLoadingStation>("banana_boat");
    Submarine& sub = RideNamed<Submarine>("submarine");
    int crossings = 0, clouds = 0;
    int lastPhase = 0;
    const auto lever = [&]() -> std::optional<BoardPoint> {
        if (boat.GetPhase() == 0)
            for (StationSpot* seat : boat.mCurrentSpots)
                if (seat->IsOccupied()) return kBoatLever;
        if (sub.HasReadyWidget() && !sub.mSubmerged) return kSubLever;
        return std::nullopt;
    };
    const auto watch = [&] {
        if (boat.GetPhase() == 3 && lastPhase != 3) ++crossings;
        lastPhase = boat.GetPhase();
        if (auto* storm = dynamic_cast<Disaster*>(h.Board().GetCurrentDisaster()); storm && storm->mClickable) {
            ++clouds;
            Click(kCloud);
        }
    };
    ASSERT_TRUE(Play(lever, watch)) << Trace();
    EXPECT_GE(crossings, 2) << "the boat went over and came back for more";
    EXPECT_EQ(clouds, 1) << "one click blew the cloud away";
    EXPECT_EQ(h.Board().GetCurrentDisaster(), nullptr) << "blown away";
    ExpectWon(6);
    EXPECT_EQ(h.mLevelHost.mOutros, 1) << "the last level of the last resort ends in the outro";
}

// ---- Every name the lagoon's records use is defined -----------------------------------------

// The attributes of station definition commands that name scripts.
const std::map<std::u16string, std::vector<std::u16string>> kScriptAttributes = {
    {u"metadata", {u"board-animation", u"surf-animation", u"checkout"}},
    {u"submersion-animations", {u"station", u"customer", u"lid"}},
    {u"station-ready", {u"lift-ready-animation"}},
    {u"station-animations", {u"loading", u"move_from_loading", u"move_to_unloading", u"unload", u"move_from_unloading"}},
    {u"customer-animations", {u"loading", u"move_from_loading", u"move_to_unloading", u"unload", u"move_from_unloading"}},
    {u"switch-animation", {u"name", u"open", u"close"}},
    {u"active_animation", {u"name"}},
    {u"animations", {u"checkout-without-hearts", u"checkout-with-hearts", u"checkout-with-gold-hearts", u"thumb",
                     u"activate", u"deactivate"}}};

TEST(DemoLagoonNames, EveryScriptAndPictureItsRecordsNameIsDefined) {
    ResortHarness h;  // the script table and the game tables, emptied afterwards
    GameStats game(kDemoProperties);
    AnimationStats scripts(false, {}, kDemoProperties);
    const ResortDescription* lagoon = FindResortDescription(u"lagoon");
    ASSERT_NE(lagoon, nullptr);
    const std::set<std::u16string> assets = DemoAssetNames();
    std::set<std::u16string> wantScripts = {u"lagoon", u"submarine_switch_flip"}, wantPictures;
    for (const StationDescription& station : lagoon->mStations) {
        for (size_t level = 0; level < station.mLevels.size(); ++level) {
            const StationLevelDescription& record = station.mLevels[level];
            if (!record.mAnimation.empty()) wantScripts.insert(record.mAnimation);
            if (!record.mImage.empty()) wantPictures.insert(record.mImage);
            for (const ScriptCommand& command : record.mMetadata) {
                auto attributes = kScriptAttributes.find(command.mName);
                if (attributes == kScriptAttributes.end()) continue;
                for (const std::u16string& key : attributes->second)
                    if (!command.GetAttribute(key).empty()) wantScripts.insert(command.GetAttribute(key));
            }
            if (station.mType == u"surfboard") wantPictures.insert(StrFormat(u"summers_surfboard_lvl%i", int(level) + 1));
        }
        if (station.mType == u"submarine")
            for (size_t seat = 1; seat <= 3; ++seat) wantScripts.insert(StrFormat(u"submarine_window_bronze_spot_%i", int(seat)));
        // Every guest's picture in every pose the spots give.
        for (const auto& [name, spot] : station.mSpots)
            for (const std::u16string& pose : spot.mCustomerPositions) {
                if (pose.empty()) continue;
                wantScripts.insert(u"customer_" + pose + u"_idle");
                for (const auto& [type, customer] : lagoon->mCustomerTypes) wantPictures.insert(type + u"_" + pose + u"_idle");
            }
    }
    for (const auto& [type, customer] : lagoon->mCustomerTypes) {
        wantPictures.insert(type + u"_dangle");
        wantScripts.insert(customer.mGainRedHeartAnimation);
        wantScripts.insert(customer.mGainBlueHeartAnimation);
        wantScripts.insert(customer.mLoseAllHeartsAnimation);
    }
    for (size_t level = 0; level < lagoon->mLevels.size(); ++level) {
        wantScripts.insert(StrFormat(u"play_tutorial_lagoon%d", int(level) + 1));
        for (const SpawnRecord& spawn : lagoon->mLevels[level].mSpawns)
            if (!spawn.mIsCustomer) wantScripts.insert(spawn.mDisasterName);
        for (const ExpansionDescription& expansion : lagoon->mLevels[level].mExpansions)
            for (const ExpansionData& data : expansion.mData) wantPictures.insert(data.mImage);
    }
    for (const std::u16string& name : wantScripts) EXPECT_NE(FindScript(name), nullptr) << "script " << Narrow(name);
    for (const std::u16string& name : wantPictures) EXPECT_EQ(assets.count(name), 1u) << "picture " << Narrow(name);
    // The tutorials' lines are texts of "localization.xml".
    const std::string texts = ReadFile(kDemoProperties + "localization.xml");
    const std::string scriptsText = ReadFile(kDemoProperties + "anims/lagoon.xml");
    const std::regex tip(R"re(tip="([a-z_0-9]+)")re");
    int tips = 0;
    for (auto it = std::sregex_iterator(scriptsText.begin(), scriptsText.end(), tip); it != std::sregex_iterator(); ++it, ++tips)
        EXPECT_NE(texts.find("tag=\"" + (*it)[1].str() + "\""), std::string::npos) << "text " << (*it)[1].str();
    EXPECT_GE(tips, 10);
    EXPECT_EQ(assets.count(u"lagoon_music"), 1u);
    EXPECT_EQ(assets.count(u"LagoonSignUp"), 1u) << "the map's sign";
}

}  // namespace
