// Where the demo's guests, their wishes and hearts stand on each resort's board, read from the
// demo's own files: the scripts run with the game's commands on pictures of the sizes the demo's
// art has, so every box below is where the game draws it. A guest in the line shows her wish
// beside herself, clear of the other guests, their wishes and the stations; heart rows of
// neighbouring places stay apart and off the signs; a tip at the register stays on the screen;
// the submarine's "ready" arrow points at its lever.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "render/Image.h"
#include "resort/Customer.h"
#include "resort/Station.h"
#include "resort/Vendor.h"
#include "tests/resort/DemoResort.h"
#include "tests/support/BuildPaths.h"

using namespace resort_test;

namespace {

constexpr float kScreenWidth = 1024, kScreenHeight = 768;

struct Box {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string what;

    bool Overlaps(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
    bool OnScreen() const { return x1 >= 0 && y1 >= 0 && x2 <= kScreenWidth && y2 <= kScreenHeight; }
    Box Grown(float by) const { return {x1 - by, y1 - by, x2 + by, y2 + by, what}; }
    Box& Add(const Box& o) {
        x1 = std::min(x1, o.x1), y1 = std::min(y1, o.y1), x2 = std::max(x2, o.x2), y2 = std::max(y2, o.y2);
        return *this;
    }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.what << " (" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")";
}

// Where a widget's picture is drawn on the board (its scale turns it about its middle).
Box DrawnBox(const DynamicWidget& w, const std::string& what) {
    float cx = float(w.mWidth) / 2, cy = float(w.mHeight) / 2;
    w.ToScreenCoords(cx, cy);
    const float hx = float(w.mWidth) / 2 * std::fabs(w.mScaleX), hy = float(w.mHeight) / 2 * std::fabs(w.mScaleY);
    return {cx - hx, cy - hy, cx + hx, cy + hy, what};
}

// Every picture shown in the subtree.
void CollectPictures(const WidgetContainer& root, const std::string& what, std::vector<Box>& out) {
    for (Widget* child : root.GetChildren()) {
        auto* w = dynamic_cast<DynamicWidget*>(child);
        if (!w || !w->mVisible || dynamic_cast<Customer*>(w)) continue;
        if (w->mImage && w->mOpacity > 0) out.push_back(DrawnBox(*w, what + ":" + Narrow(w->mImage->mName)));
        CollectPictures(*w, what, out);
    }
}

// A place of a guest: a spot with her pose (a lever's or a desk's has none).
bool GuestsStandOn(const SpotDescription& spot) {
    return !spot.mCustomerPositions.empty() && !spot.mCustomerPositions[0].empty();
}

// Pictures of the demo's catalogue at the sizes of its art ("manifest.txt" lists them), named as
// "assets.xml" names them, aliases included.
class DemoPictures {
public:
    DemoPictures() {
        std::map<std::string, std::pair<int, int>> sizes;
        std::map<std::string, std::pair<int, int>> cels;
        std::istringstream manifest(ReadFile(std::string(kSourceDir) + "/tools/demoart/manifest.txt"));
        const std::regex line(R"(^(\S+)\.png\s+(\d+)x(\d+)(?:\s+cels\s+(\d+)x(\d+))?)");
        for (std::string text; std::getline(manifest, text);) {
            std::smatch m;
            if (!std::regex_search(text, m, line)) continue;
            sizes[m[1]] = {std::stoi(m[2]), std::stoi(m[3])};
            if (m[4].matched) cels[m[1]] = {std::stoi(m[4]), std::stoi(m[5])};
        }
        const std::string assets = ReadFile(kDemoProperties + "assets.xml");
        const std::regex image(R"re(<image\s+name="([^"]+)"\s+path="([^"]+)")re");
        for (auto it = std::sregex_iterator(assets.begin(), assets.end(), image); it != std::sregex_iterator(); ++it) {
            const std::string file = (*it)[2].str() + "/" + (*it)[1].str();
            auto size = sizes.find(file);
            if (size == sizes.end()) continue;
            auto picture = std::make_unique<Image>(nullptr);
            picture->mName = Wide((*it)[1].str());
            picture->mWidth = size->second.first;
            picture->mHeight = size->second.second;
            if (auto cel = cels.find(file); cel != cels.end()) {
                picture->mNumCols = cel->second.first;
                picture->mNumRows = cel->second.second;
            }
            mByName[picture->mName] = picture.get();
            mPictures.push_back(std::move(picture));
        }
        const std::regex alias(R"re(<alias\s+name="([^"]+)"\s+image="([^"]+)")re");
        for (auto it = std::sregex_iterator(assets.begin(), assets.end(), alias); it != std::sregex_iterator(); ++it)
            if (auto found = mByName.find(Wide((*it)[2].str())); found != mByName.end())
                mByName[Wide((*it)[1].str())] = found->second;
    }
    void Lend(ResortHarness& h) const {
        for (const auto& [name, picture] : mByName) h.mApp.mImages[name] = picture;
    }

private:
    std::vector<std::unique_ptr<Image>> mPictures;
    std::map<WString, Image*> mByName;
};

const DemoPictures& Pictures() {
    static const DemoPictures pictures;
    return pictures;
}

// A resort of the demo on a board of the game's size, every expansion built.
class DemoLayoutTest : public ::testing::TestWithParam<const char16_t*> {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, GetParam(), problem)) << problem;
        Pictures().Lend(h);
        h.mApp.mWidth = int(kScreenWidth);
        h.mApp.mHeight = int(kScreenHeight);
        h.mManager->SetCoordinateMapping(Rect{0, 0, 1024, 768}, Rect{0, 0, 1024, 768});
        for (const StationDescription& station : h.mResort.mStations)
            if (!station.mStartWith) h.mStationLevels[Narrow(station.mName)] = 0;
        for (const auto& [name, type] : h.mResort.mCustomerTypes) mMostHearts = std::max(mMostHearts, type.mPatienceMax);
        h.Start(0);
    }

    // The level's board after its first ticks: every station's pictures and the vendor's.
    std::vector<Box> StationPictures(int level) {
        if (level != h.mProgress->mCurrentLevel) {
            h.mProgress->mCurrentLevel = level;
            h.NewBoard();
        }
        h.Tick(5);
        std::vector<Box> pictures;
        for (Station* station : h.Board().mStations) CollectPictures(*station, Narrow(station->mDescription->mName), pictures);
        if (gVendor) CollectPictures(*gVendor, "vendor", pictures);
        return pictures;
    }

    // What scripts draw at (x, y) on the board once they have settled: the box around their
    // named widgets.
    struct Drawing {
        WString script;
        int x, y;
        std::map<WString, WString> values;
    };
    Box Drawn(const std::vector<Drawing>& drawings, const WString& part, const std::string& what) {
        std::vector<AnimationWidget*> widgets;
        for (const Drawing& d : drawings) {
            auto* widget = new AnimationWidget(d.script, d.x, d.y, false);
            for (const auto& [name, value] : d.values) widget->SetVariable(name, value);
            h.Board().AddChild(widget);
            widgets.push_back(widget);
        }
        h.Tick(40);
        Box box{0, 0, 0, 0, what + " (nothing drawn)"};
        bool first = true;
        for (AnimationWidget* widget : widgets) {
            if (auto* drawn = dynamic_cast<DynamicWidget*>(widget->FindNamedWidget(part))) {
                const Box one = DrawnBox(*drawn, what);
                box = first ? one : box.Add(one);
                first = false;
            }
            widget->RemoveFromParent();
        }
        h.Tick();
        return box;
    }

    // A guest at the spot, as its click rectangle gives her figure.
    static Box Figure(const SpotDescription& spot, const std::string& what) {
        return {float(spot.mX + spot.mClickX), float(spot.mY + spot.mClickY),
                float(spot.mX + spot.mClickX + spot.mClickWidth), float(spot.mY + spot.mClickY + spot.mClickHeight),
                what};
    }
    Box Wish(const SpotDescription& spot, const std::string& what) {
        return Drawn({{u"station", spot.mX + spot.mBubbleX, spot.mY + spot.mBubbleY, {{u"place", u"massage"}}}},
                     u"bubble", what);
    }
    // A full row of the most hearts any guest of the resort has.
    Box Hearts(const SpotDescription& spot, const std::string& what) {
        std::vector<Drawing> hearts;
        for (int i = 0; i < mMostHearts; ++i)
            hearts.push_back({u"customer_heart", spot.mX + spot.mHeartX, spot.mY + spot.mHeartY,
                              {{u"index", Wide(std::to_string(i))}, {u"type", u"0"}, {u"full", u"0"}}});
        return Drawn(hearts, u"h", what);
    }

    struct Place {
        std::string name;
        Box figure, wish, hearts;
    };
    // Every spot a guest stands, sits or lies on, named "station/spot".
    std::vector<Place> Places(bool withWishes) {
        std::vector<Place> places;
        for (const StationDescription& station : h.mResort.mStations)
            for (const auto& [name, spot] : station.mSpots) {
                if (!GuestsStandOn(spot)) continue;
                const std::string at = Narrow(station.mName) + "/" + Narrow(name);
                places.push_back({at, Figure(spot, at), withWishes ? Wish(spot, at + " wish") : Box{},
                                  Hearts(spot, at + " hearts")});
            }
        return places;
    }
    const StationDescription* StationNamed(const WString& name) const {
        for (const StationDescription& station : h.mResort.mStations)
            if (station.mName == name) return &station;
        return nullptr;
    }

    ResortHarness h;
    int mMostHearts = 0;
};

// A guest waiting in the line shows her wish beside herself and her hearts with her, so a person
// sees at once who wants what: each wish lies level with its own guest, just beside her, nearer
// to her than to anyone else, and no wish or heart row of the line lies over another guest,
// another guest's wish or hearts, a station or the vendor; no other place's click rectangle
// reaches into hers.
TEST_P(DemoLayoutTest, EachWishInTheLineStandsBesideItsOwnGuest) {
    const StationDescription* line = StationNamed(u"spawn");
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->mSpots.size(), 3u);
    const std::vector<Place> places = Places(true);
    for (int level = 0; level < int(h.mResort.mLevels.size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        const std::vector<Box> stations = StationPictures(level);
        for (const Place& guest : places) {
            if (!guest.name.starts_with("spawn/")) continue;
            const Box& wish = guest.wish;
            const Box& figure = guest.figure;
            EXPECT_TRUE(wish.OnScreen()) << wish;
            EXPECT_TRUE(guest.hearts.OnScreen()) << guest.hearts;
            // Level with her: the wish's middle lies within her height, and it lies beside her.
            const float middle = (wish.y1 + wish.y2) / 2;
            EXPECT_TRUE(middle > figure.y1 && middle < figure.y2) << wish << " beside " << figure;
            const float gap = std::max(wish.x1 - figure.x2, figure.x1 - wish.x2);
            EXPECT_TRUE(gap >= 0 && gap <= 24) << wish << " beside " << figure;
            EXPECT_FALSE(guest.hearts.Overlaps(wish)) << guest.hearts << " under " << wish;
            for (const Place& other : places) {
                if (&other == &guest) continue;
                // Where she is pressed, and dropped, is hers alone.
                EXPECT_FALSE(figure.Overlaps(other.figure)) << figure << " over " << other.figure;
                for (const Box& mine : {wish, guest.hearts}) {
                    EXPECT_FALSE(mine.Overlaps(other.figure)) << mine << " over " << other.figure;
                    if (other.name.starts_with("spawn/")) {
                        EXPECT_FALSE(mine.Grown(2).Overlaps(other.wish)) << mine << " against " << other.wish;
                        EXPECT_FALSE(mine.Grown(2).Overlaps(other.hearts)) << mine << " against " << other.hearts;
                    }
                }
                // Nearer its own guest than any other one.
                const float cx = (wish.x1 + wish.x2) / 2, cy = middle;
                auto distance = [&](const Box& b) {
                    return std::hypot(std::max({b.x1 - cx, 0.0f, cx - b.x2}), std::max({b.y1 - cy, 0.0f, cy - b.y2}));
                };
                EXPECT_LT(distance(figure), distance(other.figure)) << wish << " nearer " << other.figure;
            }
            for (const Box& station : stations) {
                EXPECT_FALSE(wish.Overlaps(station)) << wish << " over " << station;
                EXPECT_FALSE(guest.hearts.Overlaps(station)) << guest.hearts << " over " << station;
            }
        }
    }
}

// The guests of one station sit side by side: their heart rows stay apart, on the screen, and
// off the signs a person reads (the welcome signs, the finish banner).
TEST_P(DemoLayoutTest, HeartRowsOfNeighboursStayApartAndOffTheSigns) {
    const std::vector<Box> stations = StationPictures(int(h.mResort.mLevels.size()) - 1);
    const std::vector<Place> places = Places(false);
    for (const Place& a : places) {
        EXPECT_TRUE(a.hearts.OnScreen()) << a.hearts;
        for (const Place& b : places) {
            if (&a != &b && a.name.substr(0, a.name.find('/')) == b.name.substr(0, b.name.find('/'))) {
                EXPECT_FALSE(a.hearts.Grown(2).Overlaps(b.hearts)) << a.hearts << " against " << b.hearts;
            }
        }
        for (const Box& station : stations) {
            if (std::regex_search(station.what, std::regex("spawn_sign|finish"))) {
                EXPECT_FALSE(a.hearts.Overlaps(station)) << a.hearts << " over " << station;
            }
        }
    }
}

// A tip rises from the register's line, its text starting at the spot's tip point: the widest
// the demo pays, "+$24" (six hearts of a surfer) in the large font, some 64 pixels, stays on the
// screen with room to spare.
TEST_P(DemoLayoutTest, ATipAtTheRegisterStaysOnTheScreen) {
    const StationDescription* reg = StationNamed(u"register");
    ASSERT_NE(reg, nullptr);
    constexpr int kWidestTip = 90;
    for (const auto& [name, spot] : reg->mSpots) {
        if (!GuestsStandOn(spot)) continue;
        const int x = spot.mX + spot.mTipX, y = spot.mY + spot.mTipY;
        EXPECT_GE(x, 0) << Narrow(name);
        EXPECT_LE(x + kWidestTip, int(kScreenWidth)) << Narrow(name);
        EXPECT_GE(y - 60, 0) << Narrow(name);
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoLayoutTest, ::testing::Values(u"island", u"slopes", u"lagoon"),
                         [](const ::testing::TestParamInfo<const char16_t*>& info) { return Narrow(info.param); });

// The submarine's "ready" arrow points at the lever that sends it down, as the tutorial says.
TEST(DemoLagoonLayout, TheSubmarinesReadyArrowPointsAtItsLever) {
    ResortHarness h;
    std::string problem;
    ASSERT_TRUE(LoadDemoResort(h, u"lagoon", problem)) << problem;
    Pictures().Lend(h);
    h.Start(1);
    h.Tick(5);
    Station* lever = h.FindStation("submarine_switch");
    Station* submarine = h.FindStation("submarine");
    ASSERT_TRUE(lever && submarine);
    std::vector<Box> pictures;
    CollectPictures(*lever, "lever", pictures);
    std::erase_if(pictures, [](const Box& b) { return b.what.find("lagoon_lever") == std::string::npos; });
    ASSERT_EQ(pictures.size(), 1u);
    int x = 0, y = 0;
    WString script;
    for (const ScriptCommand& command : submarine->mDescription->mLevels[0].mMetadata)
        if (command.mName == u"station-ready") {
            script = command.GetAttribute(u"lift-ready-animation");
            x = std::stoi(Narrow(command.GetAttribute(u"offset-x")));
            y = std::stoi(Narrow(command.GetAttribute(u"offset-y")));
        }
    ASSERT_FALSE(script.empty());
    auto* ready = new AnimationWidget(script, x, y, false);
    h.Board().AddChild(ready);
    h.Tick(3);
    auto* arrow = dynamic_cast<DynamicWidget*>(ready->FindNamedWidget(u"arrow"));
    ASSERT_NE(arrow, nullptr);
    // The arrow points down: its tip is the middle of its foot.
    const Box drawn = DrawnBox(*arrow, "arrow");
    const float tipX = (drawn.x1 + drawn.x2) / 2, tipY = drawn.y2;
    const Box& target = pictures[0];
    EXPECT_TRUE(tipX > target.x1 && tipX < target.x2) << drawn << " over " << target;
    EXPECT_TRUE(tipY > target.y1 - 24 && tipY < target.y1 + 24) << drawn << " over " << target;
}

}  // namespace
