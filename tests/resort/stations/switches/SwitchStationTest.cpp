// The pure switch stations: the blackout's light switch (scares once, shows one thumb, the flip
// ends it) and the group switch (ready only while a customer of the group waits for its service).
#include <gtest/gtest.h>

#include <memory>

#include "resort/stations/switches/BlackoutSwitchStation.h"
#include "resort/heroine/Merchant.h"
#include "resort/stations/switches/MultiActionStationSwitch.h"
#include "resort/heroine/MultiSwitchAction.h"
#include "resort/heroine/SwitchAction.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;

namespace {

// Fixture with two switch stations: a blackout light switch and a group switch that serves the
// massage station's bronze customers. The one guest starts at spawn and wants massage, then bronze
// service.
class SwitchStationTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.BuildIsland();
        StationDescription& light = h.AddStation("blackout_switch", "blackout_switch", {ResortHarness::Spot("light", "light", 500, 120, "")});
        // The animations command names the thumb, dark and bright scripts. The value given to
        // blackout_updatevalue becomes mScareValue, so the test expects 3.
        light.mLevels[0].mMetadata = {ResortHarness::Command("animations", {{"thumb", "thumb"}, {"activate", "dark"}, {"deactivate", "bright"}}),
                                      ResortHarness::Command("blackout_updatevalue", {{"value", "3"}})};
        StationDescription& group = h.AddStation("tubs_switch", "multiaction_station_switch", {ResortHarness::Spot("spot", "lever", 400, 120, "")});
        group.mLevels[0].mActivity = u"bubbles";
        // The station_type and action_type names decide which customers make the group switch
        // ready: those at a massage station whose current want is bronze.
        group.mLevels[0].mMetadata = {ResortHarness::Command("station_type", {{"name", "massage"}}),
                                      ResortHarness::Command("action_type", {{"name", "bronze"}}),
                                      ResortHarness::Command("active_animation", {{"name", "ready"}})};
        h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "register"});
        h.LoadScripts(R"(<animation name="thumb"><persist/></animation><animation name="ready"><persist/></animation>)");
        h.Start();
        h.Tick(3);
        light_ = dynamic_cast<BlackoutSwitchStation*>(h.FindStation("blackout_switch"));
        group_ = dynamic_cast<MultiActionStationSwitch*>(h.FindStation("tubs_switch"));
        ASSERT_TRUE(light_ && group_);
        guest = h.CustomerAt(0);
    }

    ResortHarness h;
    BlackoutSwitchStation* light_ = nullptr;
    MultiActionStationSwitch* group_ = nullptr;
    Customer* guest = nullptr;
};

// The light switch is unavailable until a blackout starts. A second StartBlackout keeps the same
// thumb instead of adding one. The heroine's switch action ends the blackout within 50 ticks,
// clearing mActive and mThumb, and a later EndBlackout leaves it inactive.
TEST_F(SwitchStationTest, TwoBlackoutsScareOnceAndTheFlipEndsIt) {
    EXPECT_FALSE(light_->IsAvailable());
    light_->StartBlackout();
    AnimationWidget* thumb = light_->mThumb;
    light_->StartBlackout();
    EXPECT_EQ(light_->mThumb, thumb) << "one thumb";
    EXPECT_TRUE(light_->IsAvailable());
    EXPECT_EQ(light_->mScareValue, 3);
    auto* action = dynamic_cast<SwitchAction*>(light_->CreateAction(*light_->mSpots[0], -1, -1));
    ASSERT_NE(action, nullptr);
    h.Heroine().QueueAction(action, false);
    EXPECT_TRUE(h.TickUntil([&] { return h.Heroine().GetActionCount() == 0; }, 50));
    EXPECT_FALSE(light_->mActive);
    EXPECT_EQ(light_->mThumb, nullptr);
    light_->EndBlackout();  // nothing to end
    EXPECT_FALSE(light_->mActive);
}

// While no guest waits for bronze at a massage station, the switch finds no ready station, offers
// no action and shows no ready sign. Seating the guest on massage1 and advancing her want to
// bronze makes it ready within two ticks.
TEST_F(SwitchStationTest, TheGroupSwitchIsReadyOnlyForAWaitingCustomerOfItsService) {
    h.Tick();
    EXPECT_EQ(group_->FindReadyStation(), nullptr);
    EXPECT_EQ(std::unique_ptr<Action>(group_->CreateAction(*group_->mSpots[0], -1, -1)), nullptr)
        << "no walk for nothing";
    EXPECT_EQ(group_->mReadySign, nullptr);
    StationSpot* table = h.SpotNamed("massage", "massage1");
    guest->LeaveSpot();
    guest->OccupySpot(*table);
    guest->AdvanceWant();
    guest->mHeartDelay = 0;
    h.Tick(2);
    ASSERT_EQ(guest->GetWantPlace(), u"bronze");
    EXPECT_EQ(group_->FindReadyStation(), table->mStation);
    EXPECT_NE(group_->mReadySign, nullptr);
    auto* action = dynamic_cast<MultiSwitchAction*>(group_->CreateAction(*group_->mSpots[0], -1, -1));
    ASSERT_NE(action, nullptr);
    // Queued and not yet at the switch, it serves every guest ready now: a second is not taken.
    h.Heroine().QueueAction(action, false);
    EXPECT_EQ(std::unique_ptr<Action>(group_->CreateAction(*group_->mSpots[0], -1, -1)), nullptr);
    // Cancelling the queued action frees the switch, so the name check below starts from a switch
    // with no pending action.
    h.Heroine().CancelActions();
    // "Bronze" differs from the guest's "bronze" only in case. After one tick the switch reports
    // no ready station and removes its ready sign.
    group_->mActionType = u"Bronze";
    h.Tick();
    EXPECT_EQ(group_->FindReadyStation(), nullptr) << "names compare exactly";
    EXPECT_EQ(group_->mReadySign, nullptr);
}

}  // namespace
