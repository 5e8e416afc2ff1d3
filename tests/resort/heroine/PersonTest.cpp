// The persons of a running level: the heroine's queue (its limit, its markers, several actions in
// one frame), her animations and walk particles, the level's end, her upgrades and hands, the
// right-button cancel, and the vendor going home.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"
#include "resort/heroine/CarriedItem.h"
#include "resort/heroine/Vendor.h"
#include "resort/walk/Walk.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;

namespace {

// Builds one step of an upgrade track. The tests put these steps in a vector under a track name
// such as "speed", "service" or "blueheart".
UpgradeLevel Upgrade(float speed, float value, int blueHearts) {
    UpgradeLevel level;
    level.mSpeedIncrease = speed;
    level.mValueIncrease = value;
    level.mBlueHeartIncrease = blueHearts;
    return level;
}

// Each test builds its own harness through Start and then reaches the heroine, the vendor and the
// board's children through it.
class PersonTest : public ::testing::Test {
protected:
    // The vendor's fields are set after BuildIsland and before h.Start, so the board places him at
    // (100, 540) when play begins. The first test checks exactly that. Extra animation scripts
    // load here, also before the start.
    void Start(const std::string& scripts = "") {
        h.BuildIsland();
        h.mResort.mVendor.mName = u"pip";
        h.mResort.mVendor.mSpeed = 5.0f;
        h.mResort.mVendor.mQueueLimit = 4;
        h.mResort.mVendor.mX = 100;
        h.mResort.mVendor.mY = 540;
        h.LoadScripts(scripts);
        h.Start();
    }
    Merchant& heroine() { return h.Heroine(); }
    // Dereferences both the current animation and its script, so it must only be called on a
    // person who is already playing an animation.
    const WString& AnimationOf(Person& person) { return person.GetCurrentAnimation()->GetScript()->mName; }
    // Looks only at the board's direct children. A child that is not an AnimationWidget, or that
    // has no script, is skipped rather than counted.
    int CountOnBoard(WStringView script) {
        int count = 0;
        for (Widget* child : h.Board().GetChildren())
            if (auto* animation = dynamic_cast<AnimationWidget*>(child))
                if (animation->GetScript() && animation->GetScript()->mName == script) ++count;
        return count;
    }
    // Keeps the board's child order. The drop test relies on this: the first bubble belongs to the
    // first item thrown away.
    std::vector<AnimationWidget*> Bubbles() {
        std::vector<AnimationWidget*> found;
        for (Widget* child : h.Board().GetChildren())
            if (auto* animation = dynamic_cast<AnimationWidget*>(child))
                if (animation->GetScript() && animation->GetScript()->mName == u"scoring_bubble") found.push_back(animation);
        return found;
    }

    ResortHarness h;
};

TEST_F(PersonTest, TheBoardPutsBothPersonsAtTheirStartPoints) {
    Start();
    ASSERT_NE(gMerchant, nullptr);
    ASSERT_NE(gVendor, nullptr);
    EXPECT_EQ(gVendor->mX, 100.0f);
    EXPECT_EQ(gVendor->mY, 540.0f);
    EXPECT_EQ(AnimationOf(heroine()), u"mirel_move_idle");
    // Her y of 540 is also her drawing priority.
    EXPECT_EQ(heroine().mPriority, 540) << "her depth is her feet (merchant-height 0)";
    // Destroying the manager clears both global person pointers.
    h.mManager.reset();
    EXPECT_EQ(gMerchant, nullptr);
    EXPECT_EQ(gVendor, nullptr);
}

TEST_F(PersonTest, AFullQueueRefusesTheOrderWithoutASound) {
    Start();
    StationSpot* desk = h.SpotNamed("register", "desk");
    // Seven clicks on the desk, but only six orders are taken and six checkmark sounds played, so
    // the seventh is refused silently. The vendor's limit of 4 set in Start is his own and does
    // not apply here.
    for (int i = 0; i < 7; ++i) desk->QueueStationAction();
    EXPECT_EQ(heroine().GetActionCount(), 6u);
    EXPECT_EQ(h.mHost.Count("checkmark_sound"), 6);
}

TEST_F(PersonTest, QueueMarkersCountTheOrdersForEachSpot) {
    Start();
    StationSpot* massage = h.SpotNamed("massage", "massage1");
    StationSpot* desk = h.SpotNamed("register", "desk");
    // Three walks to two spots give one marker per spot, in first-queued order. Massage is number
    // 1 with 2 actions; the desk is number 2 with 1 action.
    heroine().QueueAction(new Walk(&heroine(), massage, 300, 340), false);
    heroine().QueueAction(new Walk(&heroine(), desk, 600, 340), false);
    heroine().QueueAction(new Walk(&heroine(), massage, 300, 340), false);
    ASSERT_EQ(heroine().GetQueueMarkers(), (std::vector<StationSpot*>{massage, desk}));
    EXPECT_EQ(massage->mClickOrderWidget->GetVariable(u"queue-number"), u"1");
    EXPECT_EQ(massage->mClickOrderWidget->GetVariable(u"queue-actions"), u"2");
    EXPECT_EQ(desk->mClickOrderWidget->GetVariable(u"queue-number"), u"2");
    EXPECT_EQ(desk->mClickOrderWidget->GetVariable(u"queue-actions"), u"1");
    heroine().CancelActions();
    // The markers and their click-order widgets are only gone after two ticks, not straight after
    // CancelActions.
    h.Tick(2);
    EXPECT_TRUE(heroine().GetQueueMarkers().empty());
    EXPECT_EQ(massage->mClickOrderWidget, nullptr);
    EXPECT_EQ(desk->mClickOrderWidget, nullptr);
}

TEST_F(PersonTest, ActionsThatFinishInOneFrameLetTheNextStartInIt) {
    Start();
    // A walk with no spot and target (-1, -1) ends at once. Both such walks end inside the single
    // UpdateF, so the third walk is already at the front and planned in that same update.
    heroine().QueueAction(new Walk(&heroine(), nullptr, -1, -1), false);
    heroine().QueueAction(new Walk(&heroine(), nullptr, -1, -1), false);
    auto* walk = new Walk(&heroine(), nullptr, 300, 340);
    heroine().QueueAction(walk, false);
    heroine().UpdateF(1.0f);
    ASSERT_EQ(heroine().GetFrontAction(), walk);
    EXPECT_EQ(walk->GetState(), Action::kWalk) << "planned in the same frame";
}

TEST_F(PersonTest, AnOrderOfAnotherPersonIsDroppedUnrun) {
    Start();
    // This walk belongs to the vendor but is queued on her. It is dropped without running, so the
    // vendor's y stays 540.
    heroine().QueueAction(new Walk(gVendor, nullptr, 300, 340), false);
    heroine().UpdateF(1.0f);
    EXPECT_EQ(heroine().GetActionCount(), 0u);
    EXPECT_EQ(gVendor->mY, 540.0f);
}

TEST_F(PersonTest, TheMoveAnimationShowsTheFacingAndTheLoad) {
    Start();
    // Hand centres of +30 and -30. The second item goes to the left hand (-30); once the cake is
    // taken, the juice becomes the first item and moves to +30.
    gConstants.Set(u"right-hand-center", 30);
    gConstants.Set(u"left-hand-center", -30);
    heroine().QueueAction(new Walk(&heroine(), nullptr, 300, 340), false);
    h.Tick(3);
    EXPECT_EQ(AnimationOf(heroine()), u"mirel_move_up");
    // A walk speed of 4 at speed level 0, the base speed the upgrade table below also starts from.
    EXPECT_EQ(heroine().GetCurrentAnimation()->GetVariable(u"speed"), u"4.000000");
    heroine().AddCarriedItem(new CarriedItem(ResortHarness::Item(u"cake", 5, 2)));
    heroine().StopMoving();
    EXPECT_EQ(AnimationOf(heroine()), u"mirel_move_idle_carry_single");
    heroine().AddCarriedItem(new CarriedItem(ResortHarness::Item(u"juice", 5, 2)));
    heroine().PlayMoveAnimation();
    EXPECT_EQ(AnimationOf(heroine()), u"mirel_move_idle_carry_double");
    EXPECT_EQ(heroine().mSecondItem->mX, -30.0f);
    heroine().TakeCarriedItem(u"cake");
    ASSERT_NE(heroine().mFirstItem, nullptr);
    EXPECT_EQ(heroine().mFirstItem->mItem.mName, u"juice");
    EXPECT_EQ(heroine().mFirstItem->mX, 30.0f) << "the left item moves to the right hand";
    EXPECT_EQ(heroine().mSecondItem, nullptr);
    EXPECT_EQ(heroine().GetCarryAnimation(), u"carry_single");
}

TEST_F(PersonTest, WalkParticlesNeedASpeedUpgrade) {
    gConstants.Set(u"mirel_walk_particle_delay", 10);
    // With a particle delay of 10, walking at speed level 0 makes no particles over 21 ticks. Once
    // there is a speed track and level 1, 20 ticks make 20 / 10 = 2.
    Start(R"(<animation name="mirel_run_slow_up"><pause time="100"/></animation>)");
    heroine().QueueAction(new Walk(&heroine(), nullptr, 300, 340), false);
    h.Tick(21);
    EXPECT_EQ(CountOnBoard(u"mirel_run_slow_up"), 0) << "speed level 0";
    gResortDescriptions[u"island"].mMerchant.mUpgrades[u"speed"] = {Upgrade(1.0f, 0, 0)};
    h.mProgress->mMerchantSpeedLevel = 1;
    h.Tick(20);
    EXPECT_EQ(CountOnBoard(u"mirel_run_slow_up"), 2) << "one every tenth move";
}

TEST_F(PersonTest, TheLevelEndCancelsHerOrdersAndPlaysUntilFinished) {
    // The victory script pauses 5, signals "finished" and persists. IsDone turns true only after
    // that signal.
    Start(R"(<animation name="level_end_mirel_victory"><pause time="5"/><signal message="finished"/><persist/></animation>)");
    heroine().QueueAction(new Walk(&heroine(), nullptr, 300, 340), false);
    heroine().QueueAction(new Walk(&heroine(), nullptr, 600, 340), false);
    h.Tick(5);
    heroine().PlayLevelEnd(true);
    // Two walks were queued, and one action is left: the level's end keeps only the front one
    // until it stops. Any order after that is refused.
    EXPECT_EQ(heroine().GetActionCount(), 1u);
    EXPECT_EQ(AnimationOf(heroine()), u"level_end_mirel_victory");
    heroine().QueueAction(new Walk(&heroine(), nullptr, 300, 340), false);
    EXPECT_EQ(heroine().GetActionCount(), 1u) << "no orders after the level's end";
    h.Tick(2);
    EXPECT_EQ(heroine().GetActionCount(), 0u);
    EXPECT_EQ(AnimationOf(heroine()), u"level_end_mirel_victory") << "stopping changes no animation";
    EXPECT_FALSE(heroine().IsDone());
    ASSERT_TRUE(h.TickUntil([&] { return heroine().IsDone(); }, 10));
    // Without a script the level still ends, after the fallback.
    gVendor->PlayLevelEnd(false);
    // Without a script, the vendor is done after exactly kLevelEndFallbackTicks ticks, and not one
    // tick sooner.
    h.Tick(int(Person::kLevelEndFallbackTicks) - 1);
    EXPECT_FALSE(gVendor->IsDone());
    h.Tick();
    EXPECT_TRUE(gVendor->IsDone());
}

TEST_F(PersonTest, HerUpgradesFollowTheProfileWithinTheTrack) {
    Start();
    PersonDescription& merchant = gResortDescriptions[u"island"].mMerchant;
    merchant.mUpgrades[u"speed"] = {Upgrade(0.5f, 0, 0), Upgrade(1.0f, 0, 0), Upgrade(1.5f, 0, 0)};
    merchant.mUpgrades[u"service"] = {Upgrade(0, 2.5f, 0)};
    struct Row {
        int speedLevel, serviceLevel;
        float speed;
        int speedTier;
        float bonus;
        const char16_t* outfit;
    };
    // The speed track has three steps (0.5, 1.0, 1.5) on a base of 4. Level 2 gives 4 + 1.0 = 5.0;
    // level 5 is held at the last step, 5.5, tier 3. The one-step service track gives 2.5 at every
    // level of 1 or more. The outfit keeps rising with the service level (bronze up to diamond)
    // even past the track's length.
    const Row rows[] = {
        {0, 0, 4.0f, 0, 0.0f, u"bronze"},  {2, 1, 5.0f, 2, 2.5f, u"silver"}, {5, 2, 5.5f, 3, 2.5f, u"gold"},
        {1, 3, 4.5f, 1, 2.5f, u"platinum"}, {1, 4, 4.5f, 1, 2.5f, u"diamond"},
    };
    for (const Row& row : rows) {
        h.mProgress->mMerchantSpeedLevel = row.speedLevel;
        h.mProgress->mMerchantServiceLevel = row.serviceLevel;
        EXPECT_EQ(heroine().GetWalkSpeed(), row.speed) << row.speedLevel;
        EXPECT_EQ(heroine().GetSpeedLevel(), row.speedTier) << row.speedLevel;
        EXPECT_EQ(heroine().GetServiceBonus(), row.bonus) << row.serviceLevel;
        EXPECT_EQ(heroine().GetOutfitTier(), row.outfit) << row.serviceLevel;
    }
}

TEST_F(PersonTest, AHandedOverItemGetsItsHeartsAndTheVendorsBonus) {
    Start();
    gResortDescriptions[u"island"].mMerchant.mUpgrades[u"blueheart"] = {Upgrade(0, 0, 1)};
    gResortDescriptions[u"island"].mVendor.mUpgrades[u"service"] = {Upgrade(0, 2.7f, 0)};
    struct Row {
        bool vendorItem;
        int merchantItemLevel, vendorServiceLevel;
        int heartKind, money;
    };
    // Her blue-heart step raises the heart kind to 2 only for her own items. The vendor's 2.7
    // service bonus raises 10 only on his items, to 12, with the fraction dropped.
    const Row rows[] = {
        {false, 0, 0, 1, 10}, {false, 1, 0, 2, 10},  // her blue hearts are for her own items
        {true, 1, 0, 1, 10},  {true, 0, 1, 1, 12},   // his bonus is added to his items
    };
    for (const Row& row : rows) {
        h.mProgress->mMerchantItemLevel = row.merchantItemLevel;
        h.mProgress->mVendorServiceLevel = row.vendorServiceLevel;
        heroine().AddCarriedItem(new CarriedItem(ResortHarness::Item(u"juice", 10, 1, row.vendorItem)));
        const ItemRecord record = heroine().TakeCarriedItem(u"juice");
        EXPECT_EQ(record.mHeartKind, row.heartKind);
        EXPECT_EQ(record.mMoney, row.money);
    }
    // Taking an item she does not carry returns a record with an empty name.
    EXPECT_EQ(heroine().TakeCarriedItem(u"nothing").mName, u"") << "an item she does not carry";
}

TEST_F(PersonTest, ThrowingTwoItemsAwayShowsTwoLossesTheSecondOffsetAndLater) {
    gConstants.Set(u"drop_second_item_money_x_offset", 12);
    gConstants.Set(u"drop_second_item_money_y_offset", -20);
    gConstants.Set(u"drop_second_item_money_delay", 15);
    Start();
    h.Board().mCash = 50;
    heroine().AddCarriedItem(new CarriedItem(ResortHarness::Item(u"cake", 5, 7)));
    heroine().AddCarriedItem(new CarriedItem(ResortHarness::Item(u"juice", 5, 9)));
    heroine().DropCarriedItems();
    // Dropping both items takes 50 - 7 - 9 = 34 from the cash.
    EXPECT_EQ(h.Board().mCash, 34);
    EXPECT_TRUE(heroine().CarriesNothing());
    const std::vector<AnimationWidget*> bubbles = Bubbles();
    ASSERT_EQ(bubbles.size(), 2u);
    EXPECT_EQ(bubbles[0]->GetVariable(u"reward"), u"-7");
    EXPECT_EQ(bubbles[0]->GetVariable(u"mx"), u"300");
    EXPECT_EQ(bubbles[0]->GetVariable(u"pause-time"), u"0");
    EXPECT_EQ(bubbles[1]->GetVariable(u"reward"), u"-9");
    // The second bubble is moved by the constants: 300 + 12 = 312 across and 540 - 20 = 520 up,
    // and it waits 15 ticks. The first bubble sits at 300 and waits 0.
    EXPECT_EQ(bubbles[1]->GetVariable(u"mx"), u"312");
    EXPECT_EQ(bubbles[1]->GetVariable(u"my"), u"520");
    EXPECT_EQ(bubbles[1]->GetVariable(u"pause-time"), u"15");
}

TEST_F(PersonTest, ARightPressCancelsHerOrdersUnlessTheTutorialSwitchedItOff) {
    Start();
    auto order = [&] {
        heroine().QueueAction(new Walk(&heroine(), nullptr, 300, 340), false);
        heroine().QueueAction(new Walk(&heroine(), nullptr, 600, 340), false);
    };
    h.Board().SetFeatureDisabled(u"right-click", true);
    order();
    // Button -1 is the right button. While "right-click" is disabled, the press cancels nothing.
    h.mManager->MouseDown(10, 10, -1);
    h.mManager->MouseUp(10, 10, -1);
    EXPECT_EQ(heroine().GetActionCount(), 2u);
    h.Board().SetFeatureDisabled(u"right-click", false);
    h.mManager->MouseDown(10, 10, 1);  // a left press cancels nothing
    h.mManager->MouseUp(10, 10, 1);
    EXPECT_EQ(heroine().GetActionCount(), 2u);
    h.mManager->MouseDown(10, 10, -1);
    h.mManager->MouseUp(10, 10, -1);
    // Both orders are cancelled, but the front one stays in the queue marked cancelled, while the
    // one behind it is removed.
    EXPECT_EQ(heroine().GetActionCount(), 1u);
    EXPECT_TRUE(heroine().GetFrontAction()->IsCancelled());
}

TEST_F(PersonTest, TheVendorWalksBackToHisPostWhenHeHasNothingToDo) {
    Start();
    Vendor& vendor = *gVendor;
    // A walk with target (-1, -1) while he is already at his post ends within a tick, and no walk
    // home is added.
    vendor.QueueAction(new Walk(&vendor, nullptr, -1, -1), false);
    h.Tick();
    EXPECT_EQ(vendor.GetActionCount(), 0u) << "at his post he stays";
    vendor.QueueAction(new Walk(&vendor, nullptr, 200, 540), false);
    ASSERT_TRUE(h.TickUntil([&] { return vendor.mX == 200.0f; }, 30));
    // Two ticks after he reaches 200, a walk home has been queued, and it brings him back to the
    // (100, 540) that Start set.
    h.Tick(2);
    ASSERT_EQ(vendor.GetActionCount(), 1u) << "the walk home";
    ASSERT_TRUE(h.TickUntil([&] { return vendor.GetActionCount() == 0; }, 30));
    EXPECT_EQ(vendor.mX, 100.0f);
    EXPECT_EQ(vendor.mY, 540.0f);
}

}  // namespace
