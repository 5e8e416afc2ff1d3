// The heart meter's widgets: one scripted widget per heart and per empty slot, in step with the
// count; a lost heart plays out and then leaves.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"
#include "resort/guests/HeartMeter.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;

namespace {

class HeartMeterTest : public ::testing::Test {
protected:
    // Each meter is built with a null first argument and added as a child of the harness manager,
    // so ticks and scripts reach it.
    HeartMeter* Add(int initial, int maximum, int heartTime) {
        auto* meter = new HeartMeter(nullptr, initial, maximum, heartTime);
        h.mManager->AddChild(meter);
        return meter;
    }
    // Joins a heart widget's index, type and full variables with slashes. The third heart after a
    // blue is added reads "2/1/0".
    static std::string Values(const AnimationWidget& heart) {
        return Narrow(heart.GetVariable(u"index")) + "/" + Narrow(heart.GetVariable(u"type")) + "/" +
               Narrow(heart.GetVariable(u"full"));
    }
    ResortHarness h;
};

TEST_F(HeartMeterTest, OneWidgetPerHeartAndSlot) {
    // Two hearts and two empty slots make four children. A heart added later takes a slot's place,
    // so the count stays at 4.
    HeartMeter* meter = Add(2, 4, 3);
    EXPECT_EQ(meter->GetChildCount(), 4);
    ASSERT_EQ(meter->GetHeartWidgets().size(), 2u);
    EXPECT_EQ(Values(*meter->GetHeartWidgets()[0]), "0/0/0");
    EXPECT_EQ(Values(*meter->GetHeartWidgets()[1]), "1/0/0");
    EXPECT_EQ(Narrow(meter->GetHeartWidgets()[1]->GetVariable(u"done")), "1") << "the last heart was refreshed";
    meter->AddHeart(HeartCount::kBlue);
    EXPECT_EQ(meter->GetChildCount(), 4) << "a new heart takes an empty slot's place";
    EXPECT_EQ(Values(*meter->GetHeartWidgets()[2]), "2/1/0");
    // Two fills bring four places to full. The last widget then keeps the blue heart's former type
    // in old-type and runs the indestructible script.
    meter->FillHearts(HeartCount::kNormal);
    meter->FillHearts(HeartCount::kNormal);
    ASSERT_TRUE(meter->GetCount().IsFull());
    ASSERT_EQ(meter->GetHeartWidgets().size(), 4u);
    EXPECT_EQ(meter->GetChildCount(), 4);
    EXPECT_EQ(Narrow(meter->GetHeartWidgets()[3]->GetVariable(u"old-type")), "1") << "the blue heart's place";
    EXPECT_EQ(meter->GetHeartWidgets()[3]->GetScript()->mName, u"customer_indestructible_heart");
}

TEST_F(HeartMeterTest, ALostHeartLeavesWhenItsAnimationEnds) {
    // The loss script pauses for 5 ticks. After 4 ticks the heart is still losing; after 6 it is
    // gone, and the meter is back to 2 hearts and 1 slot.
    h.LoadScripts(R"(<animation name="customer_lose_heart"><pause time="5"/></animation>)");
    HeartMeter* meter = Add(3, 3, 3);
    meter->LoseHeart(false);
    EXPECT_EQ(meter->GetChildCount(), 4) << "the lost heart plays beside the new slot";
    EXPECT_EQ(meter->GetLosingCount(), 1);
    h.Tick(4);
    EXPECT_EQ(meter->GetLosingCount(), 1);
    h.Tick(2);
    EXPECT_EQ(meter->GetLosingCount(), 0);
    EXPECT_EQ(meter->GetChildCount(), 3);
}

TEST_F(HeartMeterTest, ALostHeartWithoutItsScriptLeavesAtOnce) {
    // With no customer_lose_heart script loaded, each lost widget is removed at once, leaving only
    // the three slots.
    HeartMeter* meter = Add(2, 3, 3);
    meter->LoseHeart(false);
    meter->LoseHeart(false);
    EXPECT_EQ(meter->GetLosingCount(), 0);
    EXPECT_EQ(meter->GetChildCount(), 3);
    EXPECT_TRUE(meter->GetCount().ShowsNoHearts());
}

TEST_F(HeartMeterTest, ALostHeartThatSignalsCompleteLeavesThen) {
    // The script signals complete after a 2-tick pause and then persists. Within 3 ticks the
    // complete signal alone removes the lost widget.
    h.LoadScripts(R"(<animation name="customer_lose_heart"><pause time="2"/><signal message="complete"/>
                     <persist/></animation>)");
    HeartMeter* meter = Add(2, 2, 3);
    meter->LoseHeart(false);
    h.Tick(3);
    EXPECT_EQ(meter->GetLosingCount(), 0);
    EXPECT_EQ(meter->GetChildCount(), 2);
}

TEST_F(HeartMeterTest, TheDraggedCopyHasHeartsOfItsOwn) {
    HeartMeter* meter = Add(2, 4, 3);
    meter->AddHeart(HeartCount::kBlue);
    // The copy builds its own count and widgets: equal hearts and one blue, but different widget
    // objects. Converting the copy's blue heart leaves the original's blue count at 1.
    auto* copy = new HeartMeter(*meter);
    h.mManager->AddChild(copy);
    EXPECT_EQ(copy->GetCount().GetHearts(), meter->GetCount().GetHearts());
    EXPECT_EQ(copy->GetCount().GetBlueCount(), 1);
    EXPECT_EQ(copy->GetChildCount(), 4);
    EXPECT_NE(copy->GetHeartWidgets()[0], meter->GetHeartWidgets()[0]);
    copy->ConvertHeart(HeartCount::kBlue);
    EXPECT_EQ(copy->GetCount().GetBlueCount(), 0);
    EXPECT_EQ(meter->GetCount().GetBlueCount(), 1);
}

TEST_F(HeartMeterTest, TheHeartTimerStopsWithTheFeature) {
    // BuildIsland and Start come first, so Board exists for the feature switch.
    h.BuildIsland();
    h.Start();
    HeartMeter* meter = Add(2, 3, 2);
    h.Board().SetFeatureDisabled(u"heart-timer", true);
    // With the feature off, ten ticks report no run-out and the 2-tick timer stays at 2. Turned
    // back on, the second tick runs out and costs one of the two hearts.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(meter->TickHeartTimer());
    EXPECT_EQ(meter->GetCount().GetTimer(), 2);
    h.Board().SetFeatureDisabled(u"heart-timer", false);
    EXPECT_FALSE(meter->TickHeartTimer());
    EXPECT_TRUE(meter->TickHeartTimer());
    EXPECT_EQ(meter->GetCount().GetHeartCount(), 1);
}

}  // namespace
