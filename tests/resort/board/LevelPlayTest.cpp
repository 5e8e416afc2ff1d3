// A level played headless from its start to its results, the way the game runs it: customers
// are carried by injected mouse input, presses send the heroine to serve them at the station and
// to check them out at the register; the time runs out, the last customer leaves, the persons play their end, and
// the level's result reaches the saved profile and the screen after the level. Left alone, the
// same level is lost.
#include <gtest/gtest.h>

#include "core/AppDataFolder.h"
#include "resort/guests/CustomerRequestQueue.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

const char* const kScripts = R"(
    <animation name="massage_massage1_rub_bronze"><pause time="50"/><signal message="complete"/></animation>
    <animation name="customer_stand_done"><pause time="30"/><signal message="done"/></animation>)";

// "profiles.xml" as text (its UTF-16LE characters below 128).
std::string ReadProfiles(const TempDir& folder) {
    const std::string bytes = folder.Read("profiles.xml");
    std::string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        if (bytes[i + 1] == 0 && (unsigned char)bytes[i] < 128) text += bytes[i];
    return text;
}

class LevelPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAppDataFolder(mData.path());
        h.mSavedProfile = true;
        h.BuildIsland();
        h.mResort.mLevels[0].mLength = 1500;
        h.mResort.mLevels.push_back(h.mResort.mLevels[0]);
        h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "register", "spawn"});
        h.AddCustomer(150, "guest", {"spawn", "massage", "bronze/service", "register", "spawn"});
        h.LoadScripts(kScripts);
        h.Start();
    }
    void TearDown() override { SetAppDataFolder(""); }

    // Presses on the customer where it sits, drags it onto the spot and lets go there.
    void Carry(Customer& customer, StationSpot& target) {
        StationSpot* from = customer.GetSpot();
        ASSERT_NE(from, nullptr);
        h.Press(int(from->GetBoardX()), int(from->GetBoardY()) - 10);
        h.Tick();
        ASSERT_EQ(customer.GetStateId(), Q::kDragging);
        h.DragTo(int(target.GetBoardX()), int(target.GetBoardY()) - 10);
        h.Tick();
        h.Release(int(target.GetBoardX()), int(target.GetBoardY()) - 10);
        h.Tick();
        ASSERT_EQ(customer.GetSpot(), &target);
    }
    // The whole road of one customer: carried to the massage table, where a press sends the
    // heroine to serve; carried to the register, where a press on the desk sends her to check out.
    void Serve(Customer& customer) {
        StationSpot* massage = h.SpotNamed("massage", "massage1");
        ASSERT_TRUE(h.TickUntil([&] { return customer.GetVisual().mBubble != nullptr; }, 50));
        Carry(customer, *massage);
        ASSERT_TRUE(h.TickUntil([&] { return customer.GetVisual().mBubble != nullptr; }, 50));
        h.Press(300, 290);
        h.Release(300, 290);
        ASSERT_EQ(h.Heroine().GetActionCount(), 1u);
        ASSERT_TRUE(h.TickUntil([&] { return customer.GetStateId() == Q::kIdle && customer.GetWantPlace() == u"register"; }, 300));
        ASSERT_TRUE(h.TickUntil([&] { return customer.GetVisual().mBubble != nullptr; }, 50));
        h.Carry(customer, 685, 290);
        h.Tick();
        ASSERT_EQ(customer.GetStateId(), Q::kRegister);
        h.Press(600, 290);
        h.Release(600, 290);
    }
    // Ticks until the board has judged the level, then until the heroine has played her end.
    void PlayToTheEnd() {
        ASSERT_TRUE(h.TickUntil([&] { return h.Board().mLevelEnded; }, 2000));
        EXPECT_TRUE(h.mLevelHost.mResults.empty()) << "the heroine's end animation runs";
        ASSERT_TRUE(h.TickUntil([&] { return !h.mLevelHost.mResults.empty(); }, 1500));
        EXPECT_TRUE(h.Heroine().IsDone());
        h.Tick(5);
        ASSERT_EQ(h.mLevelHost.mResults.size(), 1u) << "the level finishes once";
    }

    TempDir mData;
    ResortHarness h;
};

TEST_F(LevelPlayTest, ServedCustomersWinTheLevelAndOpenTheNext) {
    ASSERT_TRUE(h.TickUntil([&] { return h.CustomerAt(0) != nullptr; }, 5));
    Customer* first = h.CustomerAt(0);
    Serve(*first);
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mSatisfiedCustomers == 1; }, 200));
    ASSERT_TRUE(h.TickUntil([&] { return h.CustomerAt(0) != nullptr; }, 300));
    Serve(*h.CustomerAt(0));
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mSatisfiedCustomers == 2; }, 200));
    EXPECT_FALSE(h.Board().mLevelEnded) << "the level runs its whole time";
    PlayToTheEnd();

    const int total = h.Board().mCash + h.Board().mTips;
    EXPECT_EQ(h.Board().mCash, 130);
    EXPECT_GT(h.Board().mTips, 0);
    const LevelResults& results = h.mLevelHost.mResults[0];
    EXPECT_EQ(results.mResult, total >= 200 ? 2 : 1);
    EXPECT_TRUE(results.mNewLevel);
    EXPECT_EQ(results.mSatisfiedCustomers, 2);
    EXPECT_EQ(results.mLostCustomers, 0);
    EXPECT_EQ(results.mCash, 130);
    EXPECT_EQ(h.mProgress->mCash, total);
    EXPECT_EQ(h.mProgress->mMaxLevel, 1);

    // The next level is open in the saved profile.
    const std::string saved = ReadProfiles(mData);
    EXPECT_NE(saved.find("<profile name=\"Mirel\">"), std::string::npos) << saved;
    EXPECT_NE(saved.find("max-level=\"1\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<level state=\"" + std::to_string(results.mResult) + "\" cash=\"" + std::to_string(total) +
                         "\"/>\n<level state=\"0\" cash=\"0\"/>"),
              std::string::npos)
        << saved;
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

TEST_F(LevelPlayTest, ALevelLeftAloneIsLost) {
    PlayToTheEnd();
    const LevelResults& results = h.mLevelHost.mResults[0];
    EXPECT_EQ(results.mResult, 0);
    EXPECT_FALSE(results.mNewLevel);
    EXPECT_EQ(results.mLostCustomers, 2);
    EXPECT_EQ(results.mSatisfiedCustomers, 0);
    EXPECT_EQ(results.mCash + results.mTips, 0);
    EXPECT_EQ(h.mProgress->mMaxLevel, 0);
    const std::string saved = ReadProfiles(mData);
    EXPECT_NE(saved.find("<level state=\"0\" cash=\"0\" losses=\"1\"/>\n<station"), std::string::npos) << saved;
    // Late ticks change nothing.
    h.Tick(50);
    EXPECT_EQ(h.mLevelHost.mResults.size(), 1u);
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

}  // namespace
