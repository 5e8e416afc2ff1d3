// What a guest's bubble shows in the demo, read from the demo's own files: a guest waiting in
// the line pictures the station she wants (the "station" bubble draws the picture named after
// the wanted place, or the one its station's level names: the heated lift's chair), in each
// resort and for each kind of station its guests ask for; and every
// station any guest of the demo can want has such a picture in the catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "anim/AnimationWidget.h"
#include "gamedata/GameStats.h"
#include "render/Image.h"
#include "tests/resort/DemoResort.h"

using namespace resort_test;

namespace {

WString PictureOf(const WString& place) { return u"bubble_" + place; }

struct LineCase {
    const char16_t* resort;
    int level;
    const char16_t* place;
    const char* built;  // a station the shop would have built first (or upgraded), or null
    const char* name;
    int builtLevel = 0;
    // The picture shown when the station's level names its own, else the place's.
    const char16_t* picture = nullptr;
};

const LineCase kLineCases[] = {
    {u"island", 0, u"massage", nullptr, "IslandMassage"},
    {u"island", 1, u"room", "cabana", "IslandCabana"},
    {u"island", 3, u"lounge", nullptr, "IslandLounge"},
    {u"slopes", 0, u"skilift", nullptr, "SlopesLift"},
    // The heated lift: the wish shows the heated chair.
    {u"slopes", 0, u"skilift", "skilift", "SlopesHeatedLift", 1, u"bubble_skilift_1"},
    {u"slopes", 1, u"disco_floor", nullptr, "SlopesDisco"},
    {u"lagoon", 0, u"surfboard", nullptr, "LagoonSurfboard"},
    {u"lagoon", 1, u"submarine", nullptr, "LagoonSubmarine"},
    {u"lagoon", 2, u"boat", nullptr, "LagoonBoat"},
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class DemoLineBubbleTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(DemoLineBubbleTest, ShowsTheWantedStationsPicture) {
    const LineCase& c = GetParam();
    ResortHarness h;
    std::string problem;
    ASSERT_TRUE(LoadDemoResort(h, c.resort, problem)) << problem;
    // Every picture of the catalogue, each its own.
    std::map<WString, std::unique_ptr<Image>> pictures;
    for (const WString& name : DemoAssetNames("image|alias")) {
        pictures[name] = std::make_unique<Image>(nullptr);
        h.mApp.mImages[name] = pictures[name].get();
    }
    if (c.built) h.mStationLevels[c.built] = c.builtLevel;
    h.Start(c.level);
    ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();

    Customer* guest = nullptr;
    ASSERT_TRUE(h.TickUntil([&] {
        for (Customer* customer : h.Board().GetCustomers())
            if (customer->GetSpot() && customer->GetSpot()->IsPlace(u"spawn") && customer->GetWantPlace() == c.place &&
                customer->GetVisual().mBubble)
                guest = customer;
        return guest != nullptr;
    }, 3000));
    AnimationWidget* bubble = guest->GetVisual().mBubble;
    ASSERT_NE(bubble->GetScript(), nullptr);
    EXPECT_EQ(bubble->GetScript()->mName, u"station");
    EXPECT_EQ(bubble->GetVariable(u"place"), c.place);
    auto* picture = dynamic_cast<DynamicWidget*>(bubble->FindNamedWidget(u"bubble"));
    ASSERT_NE(picture, nullptr);
    const WString wanted = c.picture ? WString(c.picture) : PictureOf(c.place);
    ASSERT_EQ(pictures.count(wanted), 1u) << "no picture " << Narrow(wanted);
    EXPECT_EQ(picture->mImage, pictures[wanted].get()) << Narrow(picture->mImage ? picture->mImage->mName : u"none");
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoLineBubbleTest, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// A station want's bubble is the "station" script, which pictures the place: every place a
// guest of the demo can be sent to (the register and the way home included) has its picture.
TEST(DemoWantBubbles, EveryPlaceAGuestCanWantHasItsPicture) {
    ResortHarness h;  // the game tables, emptied afterwards
    GameStats game(kDemoProperties);
    const std::set<WString> pictures = DemoAssetNames("image|alias");
    std::set<WString> places;
    for (const WString& resort : gResortOrder)
        for (const LevelDescription& level : FindResortDescription(resort)->mLevels)
            for (const SpawnRecord& spawn : level.mSpawns)
                for (const WantStep& want : spawn.mWants)
                    if (want.mType == u"station") places.insert(want.mName);
    EXPECT_GE(places.size(), 10u);
    for (const WString& place : places) EXPECT_EQ(pictures.count(PictureOf(place)), 1u) << Narrow(place);
}

}  // namespace
