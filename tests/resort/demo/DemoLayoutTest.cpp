// Where the demo's guests, their wishes and hearts stand on each resort's board, read from the
// demo's own files: the scripts run with the game's commands on pictures of the sizes the demo's
// art has, so every box below is where the game draws it. A guest in the line shows her wish
// beside herself, clear of the other guests, their wishes and the stations; heart rows of
// neighbouring places stay apart and off the signs; with every place filled no wish or heart row
// lies on another guest, her wish or her hearts, or on a sign; a tip at the register stays on
// the screen; the submarine's "ready" arrow points at its lever, the DJ's note stands over its booth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <regex>
#include <sstream>
#include <typeinfo>

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "anim/ScriptCommand.h"
#include "core/Matrix4.h"
#include "core/StrFormat.h"
#include "render/Image.h"
#include "resort/guests/Customer.h"
#include "resort/guests/HeartMeter.h"
#include "resort/lessons/OutOfHeartsGuide.h"
#include "resort/board/Hud.h"
#include "resort/board/Payment.h"
#include "resort/board/PlayResort.h"
#include "resort/guests/CustomerRequestQueue.h"
#include "resort/stations/switches/MultiActionStationSwitch.h"
#include "resort/stations/Station.h"
#include "resort/heroine/Person.h"
#include "resort/heroine/Vendor.h"
#include "data/Constants.h"
#include "tests/resort/DemoLessons.h"
#include "tests/resort/DemoPictures.h"
#include "tests/resort/DemoResort.h"
#include "tools/common/BuildPaths.h"

using namespace resort_test;

namespace {

constexpr float kScreenWidth = 1024, kScreenHeight = 768;
// The hud's bar and its shadow cover the board's top rows.
constexpr float kHudBottom = 64;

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

// The signs a person reads on the stations: the whole picture, or for a building with its name
// on a board, the board within the picture.
const std::regex kSignPictures("spawn_sign|slopes_finish|slopes_dj_booth|slopes_ticket_hut");
const std::map<std::string, Box> kBoardsWithin = {
    {"slopes_ticket_hut", {54, 110, 126, 130, "the ticket hut's 'Tickets'"}},
};
// Signs painted into a resort's picture of the level, where the demo's art draws them.
struct PaintedSign {
    const char16_t* resort;
    Box box;
};
const PaintedSign kPaintedSigns[] = {
    {u"slopes", {784, 138, 916, 170, "the chalet's name 'Apres Ski'"}},
};

// Where a widget's picture is drawn on the board: its corners through its drawn mapping (about
// the cel's middle: its scale, turn and centre), then to the screen.
Box DrawnBox(const DynamicWidget& w, const std::string& what) {
    const Matrix4& m = w.GetMatrix();
    const float hx = float(w.mWidth) / 2, hy = float(w.mHeight) / 2;
    Box box{0, 0, 0, 0, what};
    bool first = true;
    for (const auto& [px, py] : {std::pair{-hx, -hy}, {hx, -hy}, {-hx, hy}, {hx, hy}}) {
        float x = m.m[0] * px + m.m[1] * py + m.m[3] + hx, y = m.m[4] * px + m.m[5] * py + m.m[7] + hy;
        w.ToScreenCoords(x, y);
        box = first ? Box{x, y, x, y, what} : box.Add({x, y, x, y, what});
        first = false;
    }
    return box;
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

// The opacity a picture is drawn with: its own, times that of each scripted widget above it
// that passes its colour on to what it holds (a widget's fade is its own picture's only).
float DrawnOpacity(const DynamicWidget& picture) {
    if (!picture.mVisible) return 0;
    float opacity = picture.mOpacity;
    for (const WidgetContainer* up = picture.mParent; up;) {
        const auto* widget = dynamic_cast<const Widget*>(up);
        if (!widget) break;
        if (!widget->mVisible) return 0;
        if (const auto* dynamic = dynamic_cast<const DynamicWidget*>(widget); dynamic && dynamic->mRecursiveColor)
            opacity *= dynamic->mOpacity;
        up = widget->mParent;
    }
    return opacity;
}

// The pictures drawn in the subtree (seen at all), with where they are drawn.
void DrawnPictures(const WidgetContainer& root, std::vector<Box>& out) {
    for (Widget* child : root.GetChildren()) {
        if (const auto* w = dynamic_cast<const DynamicWidget*>(child); w && w->mImage && DrawnOpacity(*w) > 0.02f)
            out.push_back(DrawnBox(*w, Narrow(w->mImage->mName)));
        DrawnPictures(*child, out);
    }
}

// A place of a guest: a spot with her pose (a lever's or a desk's has none).
bool GuestsStandOn(const SpotDescription& spot) {
    return !spot.mCustomerPositions.empty() && !spot.mCustomerPositions[0].empty();
}

// A resort of the demo on a board of the game's size, every expansion built.
class DemoLayoutTest : public ::testing::TestWithParam<const char16_t*> {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, GetParam(), problem)) << problem;
        DemoPictures::Shared().Lend(h);
        UseTheGameScreen(h);
        for (const StationDescription& station : h.mResort.mStations)
            if (!station.mStartWith) h.mStationLevels[Narrow(station.mName)] = 0;
        for (const auto& [name, type] : h.mResort.mCustomerTypes) mMostHearts = std::max(mMostHearts, type.mPatienceMax);
        mMissingBefore = ReportedMissingScripts();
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
        bool wishes = false;  // a spot with a bubble point shows the guest's next wish there
    };
    // Every spot a guest stands, sits or lies on, named "station/spot".
    std::vector<Place> Places(bool withWishes) {
        std::vector<Place> places;
        for (const StationDescription& station : h.mResort.mStations)
            for (const auto& [name, spot] : station.mSpots) {
                if (!GuestsStandOn(spot)) continue;
                const std::string at = Narrow(station.mName) + "/" + Narrow(name);
                const bool wishes = spot.mBubbleX != 0 || spot.mBubbleY != 0;
                places.push_back({at, Figure(spot, at), withWishes ? Wish(spot, at + " wish") : Box{},
                                  Hearts(spot, at + " hearts"), wishes});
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
    Script::NameSet mMissingBefore;  // the scripts reported missing before this resort's first board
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

// Every place of the board filled: wherever guests wait with a wish (the register's places, a
// ride's landing, the disco's floor, the loungers, the tables, the line), each wish lies below the
// hud and clear of every other guest: off her figure, her wish and her hearts; no heart row lies
// over another guest or her hearts; and neither lies on a sign a person reads (the welcome signs,
// the finish banner, the DJ's booth, the ticket hut's board, the chalet's name painted on the
// slopes).
TEST_P(DemoLayoutTest, WishesAndHeartsStayApartAndOffTheSigns) {
    std::vector<Box> signs;
    for (const Box& picture : StationPictures(int(h.mResort.mLevels.size()) - 1)) {
        if (!std::regex_search(picture.what, kSignPictures)) continue;
        const std::string name = picture.what.substr(picture.what.find(':') + 1);
        const auto board = kBoardsWithin.find(name);
        if (board == kBoardsWithin.end()) signs.push_back(picture);
        else signs.push_back({picture.x1 + board->second.x1, picture.y1 + board->second.y1, picture.x1 + board->second.x2,
                              picture.y1 + board->second.y2, board->second.what});
    }
    for (const PaintedSign& painted : kPaintedSigns)
        if (WString(painted.resort) == GetParam()) signs.push_back(painted.box);
    ASSERT_FALSE(signs.empty());
    const std::vector<Place> places = Places(true);
    for (const Place& a : places) {
        EXPECT_GE(a.hearts.y1, kHudBottom) << a.hearts;
        if (a.wishes) {
            EXPECT_TRUE(a.wish.OnScreen()) << a.wish;
            EXPECT_GE(a.wish.y1, kHudBottom) << a.wish;
        }
        for (const Place& b : places) {
            if (&a == &b) continue;
            if (a.wishes) {
                if (b.wishes) {
                    EXPECT_FALSE(a.wish.Grown(2).Overlaps(b.wish)) << a.wish << " against " << b.wish;
                }
                EXPECT_FALSE(a.wish.Overlaps(b.hearts)) << a.wish << " over " << b.hearts;
                EXPECT_FALSE(a.wish.Overlaps(b.figure)) << a.wish << " over " << b.figure;
            }
            EXPECT_FALSE(a.hearts.Overlaps(b.figure)) << a.hearts << " over " << b.figure;
            EXPECT_FALSE(a.hearts.Grown(2).Overlaps(b.hearts)) << a.hearts << " against " << b.hearts;
        }
        for (const Box& sign : signs) {
            if (a.wishes) {
                EXPECT_FALSE(a.wish.Overlaps(sign)) << a.wish << " over " << sign;
            }
            EXPECT_FALSE(a.hearts.Overlaps(sign)) << a.hearts << " over " << sign;
        }
    }
}

// Every place of the board filled, every station built: no guest's wish or hearts lie on a place
// of another station as drawn (where its press or drop rectangle meets its pictures): the
// register's second place in the lagoon stood on the pier with her wish over the submarine,
// where its riders are dropped.
TEST_P(DemoLayoutTest, NoWishOrHeartsLieOnAnotherStationsPlace) {
    StationPictures(int(h.mResort.mLevels.size()) - 1);
    std::vector<Box> places;
    for (Station* station : h.Board().mStations) {
        const std::string name = Narrow(station->mDescription->mName);
        std::vector<Box> pictures;
        CollectPictures(*station, name, pictures);
        for (StationSpot* spot : station->mSpots) {
            const SpotDescription& d = *spot->mDescription;
            const float x = spot->GetBoardX() + float(d.mClickX), y = spot->GetBoardY() + float(d.mClickY);
            const Box press{x, y, x + float(d.mClickWidth), y + float(d.mClickHeight), ""};
            for (const Box& picture : pictures)
                if (press.Overlaps(picture))
                    places.push_back({std::max(press.x1, picture.x1), std::max(press.y1, picture.y1),
                                      std::min(press.x2, picture.x2), std::min(press.y2, picture.y2),
                                      name + "/" + Narrow(spot->GetName()) + " on " + picture.what});
        }
    }
    ASSERT_FALSE(places.empty());
    for (const Place& guest : Places(true)) {
        const std::string own = guest.name.substr(0, guest.name.find('/') + 1);
        std::vector<Box> labels{guest.hearts};
        if (guest.wishes) labels.push_back(guest.wish);
        for (const Box& place : places) {
            if (place.what.starts_with(own)) continue;
            for (const Box& label : labels) EXPECT_FALSE(label.Overlaps(place)) << label << " over " << place;
        }
    }
}

// A guest's hearts are drawn above her, wherever she waits: over her head, or beside her at the
// height of her head; never at her feet (a skier's were, at the finish).
TEST_P(DemoLayoutTest, EachGuestsHeartsStandAboveHer) {
    for (const Place& place : Places(false)) {
        const float hearts = (place.hearts.y1 + place.hearts.y2) / 2, figure = (place.figure.y1 + place.figure.y2) / 2;
        EXPECT_LT(hearts, figure) << place.hearts << " beside " << place.figure;
    }
}

// A guest's body plays "customer_<pose>_<mood>" (or her own "<name>_<pose>_<mood>") for each mood
// the game gives her at a place; in every one she is drawn where her place's pose puts her (a hop
// or a shake aside). A mood the resort had no script for left her picture at its corner on the
// spot (the cabana's guest out of hearts lay outside the hut).
TEST_P(DemoLayoutTest, EveryMoodOfAPlaceDrawsTheGuestWhereItsPoseDoes) {
    const char16_t* moods[] = {u"idle", u"upset", u"upset_idle", u"happy", u"attach", u"done", u"upset_idle_done"};
    std::set<WString> poses;
    for (const StationDescription& station : h.mResort.mStations)
        for (const auto& [name, spot] : station.mSpots)
            if (GuestsStandOn(spot)) poses.insert(spot.mCustomerPositions[0]);
    ASSERT_FALSE(h.mResort.mCustomerTypes.empty());
    for (const auto& entry : h.mResort.mCustomerTypes) {
        const WString& guest = entry.first;  // a plain name: lambdas below capture it
        for (const WString& pose : poses) {
            Image* picture = h.mApp.mImages[guest + u"_" + pose + u"_idle"];
            // Where the picture stands in the body once its script has begun.
            auto place = [&](const char16_t* mood) {
                const WString own = guest + u"_" + pose + u"_" + mood;
                auto* body = new AnimationWidget(HasScript(own) ? own : u"customer_" + pose + u"_" + mood, 400, 400, false);
                auto* c = new DynamicWidget(0, 0, picture, 1.0f);
                body->AddNamedWidget(u"c", c);
                h.Board().AddChild(body);
                h.Tick(2);
                const std::pair<float, float> at{c->mX, c->mY};
                body->RemoveFromParent();
                h.Tick();
                return at;
            };
            const auto idle = place(u"idle");
            for (const char16_t* mood : moods) {
                const auto at = place(mood);
                EXPECT_TRUE(std::fabs(at.first - idle.first) <= 16 && std::fabs(at.second - idle.second) <= 16)
                    << Narrow(guest) << " " << Narrow(pose) << " " << Narrow(mood) << " at (" << at.first << ", "
                    << at.second << "), idle at (" << idle.first << ", " << idle.second << ")";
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

// Money paid at a place rises from it and fades below the hud: a payment at every place of the
// board (what a guest pays there, or the tip at the register), its figure's top followed to its
// end (a "$5" rose under the bar).
TEST_P(DemoLayoutTest, MoneyPaidAtAnyPlaceRisesBelowTheHud) {
    StationPictures(int(h.mResort.mLevels.size()) - 1);
    PlayResort& board = h.Board();
    for (Station* station : board.mStations)
        for (StationSpot* spot : station->mSpots) {
            const SpotDescription& d = *spot->mDescription;
            const int x = int(spot->GetBoardX()), y = int(spot->GetBoardY());
            board.AddCash(5, x + d.mMoneyX, y + d.mMoneyY, 0, Payment::Kind::kService);
            board.ShowReward(5, x + d.mTipX, y + d.mTipY, 0);
            float top = kScreenHeight;
            for (int tick = 0; tick < 400; ++tick) {
                h.Tick();
                for (Widget* child : board.GetChildren())
                    if (auto* bubble = dynamic_cast<AnimationWidget*>(child);
                        bubble && bubble->GetScript() && bubble->GetScript()->mName == u"scoring_bubble")
                        for (Widget* part : bubble->GetChildren())
                            if (auto* reward = dynamic_cast<DynamicWidget*>(part); reward && reward->mOpacity > 0.02f) {
                                float rx = 0, ry = 0;
                                reward->ToScreenCoords(rx, ry);
                                top = std::min(top, ry);
                            }
            }
            EXPECT_GE(top, kHudBottom) << Narrow(station->mDescription->mName) << "/" << Narrow(spot->GetName()) << " rose to " << top;
        }
}

// Every place Mirel takes orders at (a spot with a walk point), every station built: the number
// of her order there stands at its place as drawn, its middle in the place a press takes (not
// 170 pixels above the massage table, over the sea), whole on the screen below the hud, and is
// drawn over every guest, her wish and hearts, and every station's picture (a ride's ready arrow,
// a guest's wish hid it).
TEST_P(DemoLayoutTest, EachOrdersNumberStandsOnItsPlaceOverEverythingOnTheBoard) {
    StationPictures(int(h.mResort.mLevels.size()) - 1);
    PlayResort& board = h.Board();
    ASSERT_TRUE(h.TickUntil([&] { return !board.GetCustomers().empty(); }, 3000)) << "a guest came";
    int markers = 0;
    for (Station* station : board.mStations)
        for (StationSpot* spot : station->mSpots) {
            const SpotDescription& d = *spot->mDescription;
            if (d.mWalkToX == 0 && d.mWalkToY == 0) continue;
            const std::string name = Narrow(station->mDescription->mName) + "/" + Narrow(spot->GetName());
            spot->ShowClickOrder(1, 1);
            h.Tick(20);
            AnimationWidget* marker = spot->mClickOrderWidget;
            ASSERT_NE(marker, nullptr) << name;
            const std::vector<Box> drawn = [&] {
                std::vector<Box> boxes;
                DrawnPictures(*marker, boxes);
                return boxes;
            }();
            ASSERT_EQ(drawn.size(), 1u) << name;
            const Box& number = drawn[0];
            ++markers;
            const float x = spot->GetBoardX(), y = spot->GetBoardY();
            const Box press{x + float(d.mClickX), y + float(d.mClickY), x + float(d.mClickX + d.mClickWidth),
                            y + float(d.mClickY + d.mClickHeight), name + " press"};
            const float cx = (number.x1 + number.x2) / 2, cy = (number.y1 + number.y2) / 2;
            EXPECT_TRUE(cx > press.x1 && cx < press.x2 && cy > press.y1 && cy < press.y2) << name << ": " << number
                                                                                      << " off " << press;
            EXPECT_TRUE(number.OnScreen()) << name << ": " << number;
            EXPECT_GE(number.y1, kHudBottom) << name << ": " << number;
            // It takes no press: one on it goes to what lies under it.
            for (const Widget* under = h.mManager->GetWidgetAt(int(cx), int(cy)); under;
                 under = dynamic_cast<const Widget*>(under->mParent))
                EXPECT_NE(under, marker) << name << ": the number takes the press";
            // Drawn after (over) everything of the stations and the guests: a widget draws itself,
            // then its children in order.
            std::vector<const Widget*> order;
            std::function<void(const WidgetContainer&)> walk = [&](const WidgetContainer& root) {
                for (Widget* child : root.GetChildren()) {
                    order.push_back(child);
                    walk(*child);
                }
            };
            walk(board);
            const auto at = std::find(order.begin(), order.end(), marker);
            ASSERT_NE(at, order.end()) << name;
            for (auto later = at + 1; later != order.end(); ++later) {
                const Widget& over = **later;
                if (dynamic_cast<const Station*>(&over) || dynamic_cast<const Customer*>(&over) ||
                    dynamic_cast<const HeartMeter*>(&over) || dynamic_cast<const Person*>(&over))
                    ADD_FAILURE() << name << ": a " << typeid(over).name() << " is drawn over the number";
            }
            spot->HideClickOrder();
            h.Tick();
            EXPECT_EQ(spot->mClickOrderWidget, nullptr) << name;
        }
    EXPECT_GT(markers, 2);
}

// Every level of the resort played a while by a plain player (each waiting guest carried to a
// free place she asks for, the places where Mirel works and the levers pressed in turn), every
// station at its top level, its lesson seen: everything the board draws (the stations, the
// guests and their hearts and wishes, rides, notes, the persons) is whole on the screen whenever
// it shows on it, at its left, right and bottom edges (the hud covers the top). Pictures wholly
// off the screen are not seen and not counted.
TEST_P(DemoLayoutTest, EverythingTheBoardDrawsIsWholeOnTheScreen) {
    const WString resort = GetParam();
    for (const StationDescription& station : h.mResort.mStations)
        h.mStationLevels[Narrow(station.mName)] = int(station.mLevels.size()) - 1;
    std::map<std::string, std::string> cut;  // picture -> where it was first seen cut
    int seen = 0;
    for (int level = 0; level < int(h.mResort.mLevels.size()); ++level) {
        h.Publish(level);
        for (int lesson = 1; lesson <= int(h.mResort.mLevels.size()); ++lesson)
            h.mProgress->mTutorials.insert(StrFormat(u"play_tutorial_%s%d", resort, lesson));
        h.NewBoard();
        PlayResort& board = h.Board();
        std::vector<StationSpot*> workplaces;
        for (Station* station : board.mStations)
            for (StationSpot* spot : station->mSpots)
                if (spot->mDescription->mWalkToX != 0 || spot->mDescription->mWalkToY != 0) workplaces.push_back(spot);
        size_t next = 0;
        for (int tick = 0; tick < 1600; ++tick) {
            h.Tick();
            if (tick % 20 == 10) {
                // A waiting guest to a free place she asks for.
                for (Customer* guest : board.GetCustomers()) {
                    if (guest->IsBeingDragged() || guest->GetStateId() != CustomerRequestQueue::kIdle ||
                        !guest->GetVisual().mBubble || !guest->GetSpot())
                        continue;
                    StationSpot* free = nullptr;
                    for (StationSpot* spot : board.GetCustomerSpots())
                        if (!spot->IsOccupied() && !spot->mDisabled && spot->IsPlace(guest->GetWantPlace()) &&
                            spot != guest->GetSpot())
                            free = spot;
                    if (!free) continue;
                    const SpotDescription& d = *free->mDescription;
                    h.Carry(*guest, int(free->GetBoardX()) + d.mClickX + d.mClickWidth / 2,
                            int(free->GetBoardY()) + d.mClickY + d.mClickHeight / 2, 40);
                    break;
                }
            } else if (tick % 20 == 0 && !workplaces.empty()) {
                StationSpot* spot = workplaces[next++ % workplaces.size()];
                const SpotDescription& d = *spot->mDescription;
                const int x = int(spot->GetBoardX()) + d.mClickX + d.mClickWidth / 2;
                const int y = int(spot->GetBoardY()) + d.mClickY + d.mClickHeight / 2;
                h.Press(x, y);
                h.Release(x, y);
            }
            if (tick % 2) continue;
            std::vector<Box> drawn;
            DrawnPictures(board, drawn);
            for (const Box& b : drawn) {
                // The hud covers the top rows: what comes in from above is hidden until below it.
                const bool shows = b.x2 > 0 && b.y2 > kHudBottom && b.x1 < kScreenWidth && b.y1 < kScreenHeight;
                if (!shows) continue;
                ++seen;
                const bool whole = b.x1 > -0.5f && b.x2 < kScreenWidth + 0.5f && b.y2 < kScreenHeight + 0.5f;
                if (whole || cut.count(b.what)) continue;
                std::ostringstream where;
                where << b << " on level " << level + 1 << ", tick " << tick;
                cut[b.what] = where.str();
            }
        }
    }
    EXPECT_GT(seen, 10000);
    for (const auto& [picture, where] : cut) ADD_FAILURE() << picture << " cut: " << where;
}

// ---- Notes and arrows -------------------------------------------------------------------------
// Each lesson of the resort played through by mouse, every place built: at every tick, a note
// (a lesson's, the cabana's, the guide's for a guest out of hearts) or a heart cloud waiting to
// be taken covers nothing the step or the board needs (a guest, her wish or her hearts, a
// station's picture or the place a press takes, the arrow of the step, the hud), and an arrow
// lies over no guest's wish or hearts (the clouds lay over the tables' wishes, the clouds'
// arrow over one).
constexpr int kNoteDepth = 5500, kHudDepth = 6000, kCloudDepth = 800;

// Money rising on the board is drawn over the heroine and the guests wherever they stand (a
// "$28" rose behind the heroine's head and hid its "$"), and under the notes and the hud: its
// depth lies above that of a person whose feet are at the board's bottom edge.
TEST_P(DemoLayoutTest, MoneyRisesOverTheHeroineAndTheGuests) {
    StationPictures(int(h.mResort.mLevels.size()) - 1);
    PlayResort& board = h.Board();
    auto* heroine = dynamic_cast<Person*>(board.mMerchant);
    ASSERT_NE(heroine, nullptr);
    const int x = int(heroine->mX), y = int(heroine->mY);
    board.AddCash(28, x, y, 0, Payment::Kind::kService);
    board.ShowReward(5, x, y, 0);
    h.Tick(2);
    const int lowestPerson = gConstants.Get(u"merchant-height") + int(kScreenHeight);
    int labels = 0;
    bool heroineSeen = false;
    for (Widget* child : board.GetChildren()) {
        heroineSeen = heroineSeen || child == heroine;
        auto* label = dynamic_cast<AnimationWidget*>(child);
        if (!label || !label->GetScript() || label->GetScript()->mName != u"scoring_bubble") continue;
        ++labels;
        EXPECT_TRUE(heroineSeen) << "a money label is drawn before the heroine";
        EXPECT_GT(label->mPriority, heroine->mPriority);
        EXPECT_GT(label->mPriority, lowestPerson) << "a person low on the board stands over the money";
        EXPECT_LT(label->mPriority, gConstants.Get(u"moving-z-order")) << "over the guest in the player's hand";
        EXPECT_LT(label->mPriority, kNoteDepth);
    }
    EXPECT_EQ(labels, 2);
}

// Every level of the resort, every station built: the board plays no script its data lacks (the
// resort's clock, a station's settings, its pictures).
TEST_P(DemoLayoutTest, EveryLevelPlaysOnlyScriptsItHas) {
    // Each name is reported once a run: what this resort's boards report is what is new since
    // the first board was built.
    for (const StationDescription& station : h.mResort.mStations) h.mStationLevels[Narrow(station.mName)] = 0;
    for (size_t level = 0; level < h.mResort.mLevels.size(); ++level) {
        h.mProgress->mCurrentLevel = int(level);
        h.NewBoard();
        h.Tick(200);
    }
    for (const WString& name : ReportedMissingScripts())
        EXPECT_TRUE(mMissingBefore.count(name)) << "a level plays \"" << Narrow(name) << "\", which the data lacks";
}

TEST_P(DemoLayoutTest, ANoteCoversNothingItsStepOrTheBoardNeedsAndNoArrowLiesOnHearts) {
    const WString resort = GetParam();
    const std::vector<Place> places = Places(true);
    std::map<std::string, int> covers;  // what covered what, and for how many ticks
    int noteTicks = 0, arrowRun = 0, longestArrowRun = 0;
    std::string arrowOnHearts, longestArrowSeen;
    for (const DemoLesson& c : kDemoLessons) {
        if (resort != c.resort) continue;
        SCOPED_TRACE(c.name);
        // A player who passed the levels before it, the lesson unseen.
        h.mProgress->mCurrentLevel = c.level - 1;
        h.mProgress->mTutorials.clear();
        PlayerProfile::GetResortState(*h.mProgress, resort).mLevels.assign(size_t(c.level), LevelRecord{1, 0});
        h.NewBoard();
        if (c.seen) h.mProgress->mTutorials.insert(c.seen);
        if (c.lesson) {
            // No level lesson: only the board's own notes.
            h.mProgress->mTutorials.insert(StrFormat(u"play_tutorial_%s%d", c.resort, c.level));
            h.NewBoard();
        }
        PlayResort& board = h.Board();
        // What the board needs, wherever it is: the stations' pictures, the places presses take,
        // every place's guest with her wish and hearts.
        std::vector<Box> needed;
        for (Station* station : board.mStations) {
            CollectPictures(*station, Narrow(station->mDescription->mName), needed);
            for (StationSpot* spot : station->mSpots) {
                const SpotDescription& d = *spot->mDescription;
                const float x = spot->GetBoardX() + float(d.mClickX), y = spot->GetBoardY() + float(d.mClickY);
                needed.push_back({x, y, x + float(d.mClickWidth), y + float(d.mClickHeight),
                                  Narrow(station->mDescription->mName) + "/" + Narrow(spot->GetName()) + " press"});
            }
        }
        for (const Place& place : places) {
            needed.push_back(place.figure);
            needed.push_back(place.hearts);
            if (place.wishes) needed.push_back(place.wish);
        }
        auto look = [&] {
            std::vector<Box> notes, arrows, now = needed, hearts, clouds;
            // The mother cloud, the station's own picture.
            for (const Box& b : needed)
                if (b.what.starts_with("heartcloud:")) clouds.push_back(b);
            for (Widget* child : board.GetChildren()) {
                // The heart clouds waiting to be taken float over the board.
                if (child->mPriority == kCloudDepth) {
                    std::vector<Box> drawn;
                    DrawnPictures(*child, drawn);
                    for (const Box& b : drawn)
                        if (b.what.starts_with("heart_cloud")) clouds.push_back(b);
                }
                // The notes and arrows lie between the carried guest and the hud.
                if (child->mPriority < kNoteDepth || child->mPriority >= kHudDepth) continue;
                std::vector<Box> drawn;
                if (const auto* w = dynamic_cast<const DynamicWidget*>(child); w && w->mImage && DrawnOpacity(*w) > 0.02f)
                    drawn.push_back(DrawnBox(*w, Narrow(w->mImage->mName)));
                DrawnPictures(*child, drawn);
                for (Box& b : drawn) {
                    if (b.what.empty()) b.what = "a note's band or words";
                    (b.what == "pointer_arrow" ? arrows : notes).push_back(b);
                }
            }
            // A guest's wish and hearts, which an arrow must leave in view.
            std::vector<Box> wishesAndHearts;
            for (Customer* guest : board.GetCustomers()) {
                if (guest->IsBeingDragged()) continue;
                std::vector<Box> drawn;
                DrawnPictures(*guest, drawn);
                for (const Box& b : drawn)
                    if (b.what.find("bubble") != std::string::npos) wishesAndHearts.push_back(b);
                now.insert(now.end(), drawn.begin(), drawn.end());
                if (const HeartMeter* meter = guest->GetHeartMeter()) DrawnPictures(*meter, hearts);
            }
            wishesAndHearts.insert(wishesAndHearts.end(), hearts.begin(), hearts.end());
            now.insert(now.end(), hearts.begin(), hearts.end());
            now.insert(now.end(), arrows.begin(), arrows.end());
            if (!notes.empty()) ++noteTicks;
            for (const Box& note : notes) {
                if (note.y1 < kHudBottom) ++covers[note.what + " under the hud"];
                for (const Box& thing : now)
                    if (note.Overlaps(thing)) ++covers[note.what + " over " + thing.what];
            }
            // A cloud covers nothing but its own station (the mother cloud, the place a press takes
            // one); the arrow that points at it is drawn over it.
            for (const Box& cloud : clouds)
                for (const Box& thing : now)
                    if (!thing.what.starts_with("heartcloud") && thing.what != "pointer_arrow" && cloud.Overlaps(thing))
                        ++covers[cloud.what + " over " + thing.what];
            bool onHearts = false;
            for (const Box& arrow : arrows)
                for (const Box& heart : wishesAndHearts)
                    if (arrow.Overlaps(heart)) {
                        onHearts = true;
                        std::ostringstream seen;
                        seen << c.name << ": " << arrow << " over " << heart;
                        arrowOnHearts = seen.str();
                    }
            // It follows her a tick behind as she is put down.
            arrowRun = onHearts ? arrowRun + 1 : 0;
            if (arrowRun > longestArrowRun) {
                longestArrowRun = arrowRun;
                longestArrowSeen = arrowOnHearts;
            }
        };
        bool guideSpoke = false;
        auto play = [&](int ticks) {
            for (int i = 0; i < ticks; ++i) {
                h.Tick();
                look();
                guideSpoke = guideSpoke || board.GetOutOfHeartsGuide().GetNote() != nullptr;
            }
        };
        play(400);
        for (const auto& step : c.steps) {
            step(h);
            play(500);
        }
        ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
        if (std::string(c.name).ends_with("OutOfHearts")) {
            EXPECT_TRUE(guideSpoke) << "the guide's note was seen";
        }
    }
    EXPECT_GT(noteTicks, 300) << "notes were seen";
    EXPECT_LE(longestArrowRun, 2) << "ticks on end with an arrow over a guest's wish or hearts (" << longestArrowSeen << ")";
    for (const auto& [what, ticks] : covers) ADD_FAILURE() << what << " for " << ticks << " ticks";
}

// The goals' banners ("Goal reached!", "Expert goal!") come in on the hud's bar, clear of the money
// so far and the goal: the player reads both while a banner shows (it lay over them).
TEST_P(DemoLayoutTest, TheGoalsBannersLeaveTheMoneyInView) {
    StationPictures(0);
    Hud* hud = h.Board().GetHud();
    ASSERT_NE(hud, nullptr);
    std::vector<Box> money;
    for (const char16_t* name : {u"cash-plate", u"goal-plate"}) {
        const auto* plate = dynamic_cast<const DynamicWidget*>(hud->FindNamedWidget(name));
        ASSERT_NE(plate, nullptr) << Narrow(name);
        money.push_back(DrawnBox(*plate, Narrow(name)));
    }
    h.Board().AddCash(100000, 500, 400, 0, Payment::Kind::kService);
    int seen = 0;
    for (int tick = 0; tick < 600; ++tick) {
        h.Tick();
        for (Widget* child : hud->GetChildren()) {
            auto* banner = dynamic_cast<AnimationWidget*>(child);
            if (!banner || !banner->GetScript() || !Narrow(banner->GetScript()->mName).ends_with("goal_achieved")) continue;
            std::vector<Box> drawn;
            DrawnPictures(*banner, drawn);
            seen += drawn.empty() ? 0 : 1;
            for (const Box& b : drawn)
                for (const Box& m : money) EXPECT_FALSE(b.Overlaps(m)) << Narrow(banner->GetScript()->mName) << " " << b << " over " << m;
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(seen, 100) << "ticks a banner was seen";
}

// The day's clock: its bar runs down from its right end over the level's time, its left end
// where it started (it shrank from both ends).
TEST(DemoHudLayout, TheClocksBarShrinksFromItsRightEnd) {
    ResortHarness h;
    std::string problem;
    ASSERT_TRUE(LoadDemoResort(h, u"island", problem)) << problem;
    DemoPictures::Shared().Lend(h);
    UseTheGameScreen(h);
    h.Publish(1);
    h.mProgress->mTutorials.insert(u"play_tutorial_island2");
    h.NewBoard();
    Hud* hud = h.Board().GetHud();
    ASSERT_TRUE(hud && hud->GetTimerWidget());
    const int length = h.Board().GetLevel()->mLength;
    auto bar = [&] {
        const auto* time = dynamic_cast<const DynamicWidget*>(hud->GetTimerWidget()->FindNamedWidget(u"time"));
        return time ? DrawnBox(*time, "the clock's bar") : Box{0, 0, 0, 0, "no clock's bar"};
    };
    h.Tick(2);
    const Box full = bar();
    ASSERT_GT(full.x2 - full.x1, 100) << full;
    for (int quarter = 1; quarter <= 3; ++quarter) {
        h.Tick(length / 4);
        const Box now = bar();
        EXPECT_NEAR(now.x1, full.x1, 1) << now;
        EXPECT_NEAR(now.x2 - now.x1, (full.x2 - full.x1) * float(4 - quarter) / 4, 6) << now;
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoLayoutTest, ::testing::Values(u"island", u"slopes", u"lagoon"),
                         [](const ::testing::TestParamInfo<const char16_t*>& info) { return Narrow(info.param); });

// A character stands on a resort's board only where there is work for him: the vendor (Pip) only
// where a vendor's counter is (he stood idle on the slopes).
TEST(DemoBoards, TheVendorStandsOnlyWhereHisCounterIs) {
    ResortHarness h;  // the game tables, emptied afterwards
    GameStats game(kDemoProperties);
    ASSERT_GE(gResortOrder.size(), 3u);
    for (const WString& name : gResortOrder) {
        const ResortDescription& resort = *FindResortDescription(name);
        const bool counter = std::any_of(resort.mStations.begin(), resort.mStations.end(),
                                         [](const StationDescription& s) { return s.mType == u"vendor"; });
        EXPECT_EQ(!resort.mVendor.mName.empty(), counter) << Narrow(name);
    }
}

// The submarine's "ready" arrow points at the lever that sends it down, as the tutorial says.
TEST(DemoLagoonLayout, TheSubmarinesReadyArrowPointsAtItsLever) {
    ResortHarness h;
    std::string problem;
    ASSERT_TRUE(LoadDemoResort(h, u"lagoon", problem)) << problem;
    DemoPictures::Shared().Lend(h);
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

// Each surf spot shows its wave while nobody rides it, under the place of the surfer's feet: a
// newcomer sees where to drop her (the flag beside it is not the wave).
TEST(DemoLagoonLayout, EachEmptySurfSpotShowsItsWaveUnderTheSurfersFeet) {
    ResortHarness h;
    std::string problem;
    ASSERT_TRUE(LoadDemoResort(h, u"lagoon", problem)) << problem;
    DemoPictures::Shared().Lend(h);
    h.mStationLevels["surfboard_2"] = 0;
    h.Start(2);
    h.Tick(5);
    for (const char* name : {"surfboard", "surfboard_2"}) {
        SCOPED_TRACE(name);
        Station* station = h.FindStation(name);
        ASSERT_NE(station, nullptr);
        ASSERT_EQ(station->mSpots.size(), 1u);
        const StationSpot& spot = *station->mSpots[0];
        ASSERT_FALSE(spot.IsOccupied());
        std::vector<Box> pictures;
        CollectPictures(*station, name, pictures);
        std::erase_if(pictures, [](const Box& b) { return b.what.find("surf_sign") != std::string::npos; });
        const float feetX = spot.GetBoardX(), feetY = spot.GetBoardY();
        bool under = false;
        for (const Box& b : pictures) under |= b.x1 < feetX - 30 && feetX + 30 < b.x2 && b.y1 < feetY && feetY < b.y2;
        EXPECT_TRUE(under) << "nothing but the flag at (" << feetX << ", " << feetY << ")";
    }
}

// A rider climbs on a chair of the lift's level, the plain one or the heated one the shop sells,
// drawn under her picture and going with her (the rider's own picture holds no chair: it showed
// a blue chair on the heated lift).
TEST(DemoSlopesLayout, ARiderClimbsOnAChairOfTheLiftsLevel) {
    const struct {
        int level;
        const char16_t* chair;
    } cases[] = {{0, u"slopes_lift_chair"}, {1, u"slopes_lift_chair_1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("lift level " + std::to_string(c.level));
        ResortHarness h;
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, u"slopes", problem)) << problem;
        DemoPictures::Shared().Lend(h);
        h.mStationLevels["skilift"] = c.level;
        h.Start(0);
        Station* lift = h.FindStation("skilift");
        ASSERT_NE(lift, nullptr);
        ASSERT_EQ(lift->mLevel, c.level);
        Customer* skier = h.WaitForGuestWanting(u"skilift", 3000);
        ASSERT_NE(skier, nullptr);
        const WidgetRef<Customer> watched(skier);
        StationSpot* seat = h.SpotNamed("skilift", "seat0");
        ASSERT_NE(seat, nullptr);
        h.Carry(*skier, int(seat->GetBoardX()), int(seat->GetBoardY()) - 45, 50);
        ASSERT_TRUE(h.TickUntil([&] { return lift->IsAvailable(); }, 2000));
        h.Press(440, 330);
        h.Release(440, 330);
        ASSERT_TRUE(h.TickUntil([&] { return watched && watched->GetStateId() == CustomerRequestQueue::kSkiLiftMoving; }, 2000));
        h.Tick(30);
        AnimationWidget* body = watched->GetVisual().mBody;
        ASSERT_NE(body, nullptr);
        const Widget* picture = body->FindNamedWidget(u"c");
        ASSERT_NE(picture, nullptr);
        const DynamicWidget* chair = nullptr;
        for (Widget* child : body->GetChildren())
            if (auto* w = dynamic_cast<DynamicWidget*>(child); w && w->mImage && Narrow(w->mImage->mName).find("chair") != std::string::npos)
                chair = w;
        ASSERT_NE(chair, nullptr) << "no chair under the rider";
        EXPECT_EQ(chair->mImage->mName, c.chair);
        EXPECT_LT(chair->mPriority, picture->mPriority) << "the chair lies under her";
        // Its seat is hers.
        EXPECT_NEAR(chair->mX + 52, picture->mX + 48, 2);
        EXPECT_NEAR(chair->mY + 141, picture->mY + 140, 2);
    }
}

// Three skiers ride the lift (plain and heated): each is drawn in one place at a time, on her
// chair or on the slope, never both (one stayed drawn on the top chair while she already skied
// down); on the lift she and her hearts fade before they reach the hud.
TEST(DemoSlopesLayout, EachRiderIsDrawnInOnePlaceBelowTheHud) {
    for (int level : {0, 1}) {
        SCOPED_TRACE("lift level " + std::to_string(level));
        ResortHarness h;
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, u"slopes", problem)) << problem;
        DemoPictures::Shared().Lend(h);
        UseTheGameScreen(h);
        h.mStationLevels["skilift"] = level;
        h.Publish(0);
        h.mProgress->mTutorials.insert(u"play_tutorial_slopes1");
        h.NewBoard();
        Station* lift = h.FindStation("skilift");
        ASSERT_NE(lift, nullptr);
        std::vector<WidgetRef<Customer>> riders;
        for (const char* seat : {"seat0", "seat1", "seat2"}) {
            Customer* skier = h.WaitForGuestWanting(u"skilift", 3000);
            ASSERT_NE(skier, nullptr);
            StationSpot* chair = h.SpotNamed("skilift", seat);
            h.Carry(*skier, int(chair->GetBoardX()), int(chair->GetBoardY()) - 45, 50);
            ASSERT_EQ(skier->GetSpot(), chair);
            riders.emplace_back(skier);
        }
        h.Press(440, 330);
        h.Release(440, 330);
        int both = 0, underTheHud = 0, onTheLift = 0;
        auto landed = [](const Customer& rider) {
            return rider.GetSpot() && rider.GetSpot()->mStation->GetName() == u"ski_end" &&
                   rider.GetStateId() == CustomerRequestQueue::kIdle;
        };
        ASSERT_TRUE(h.TickUntil([&] {
            bool all = true;
            for (const WidgetRef<Customer>& rider : riders) {
                if (!rider) continue;
                all = all && landed(*rider);
                std::vector<Box> drawn;
                DrawnPictures(*rider, drawn);
                if (const HeartMeter* meter = rider->GetHeartMeter()) DrawnPictures(*meter, drawn);
                int lifted = 0, other = 0;
                for (const Box& picture : drawn) {
                    // Her figure: on the chair, or skiing and standing; her hearts and wish go with it.
                    const bool figure = picture.what != "hearts" && picture.what.find("bubble") == std::string::npos;
                    if (picture.what.find("lift") != std::string::npos) ++lifted;
                    else if (figure) ++other;
                    if (picture.y1 < kHudBottom) ++underTheHud;
                }
                onTheLift += lifted > 0 && other == 0 ? 1 : 0;
                if (lifted > 0 && other > 0) ++both;
            }
            return all;
        }, 6000));
        EXPECT_GT(onTheLift, 100) << "the riders were seen on the lift";
        EXPECT_EQ(both, 0) << "ticks with a rider on her chair and on the slope";
        EXPECT_EQ(underTheHud, 0) << "pictures of riders drawn under the hud";
        (void)lift;
    }
}

// The slopes past their lesson, a boarder on the dance floor and the DJ's switch asking for a
// record; the booth's picture as drawn.
void ADancerAsksForARecord(ResortHarness& h, MultiActionStationSwitch*& dj, Box& booth) {
    std::string problem;
    ASSERT_TRUE(LoadDemoResort(h, u"slopes", problem)) << problem;
    UseTheGameScreen(h);
    DemoPictures::Shared().Lend(h);
    h.Publish(1);
    h.mProgress->mTutorials.insert(u"play_tutorial_slopes2");
    h.NewBoard();
    Customer* boarder = h.WaitForGuestWanting(u"disco_floor", 3000);
    ASSERT_NE(boarder, nullptr);
    h.Carry(*boarder, 820, 330, 50);
    dj = dynamic_cast<MultiActionStationSwitch*>(h.FindStation("multiaction_station_switch"));
    ASSERT_NE(dj, nullptr);
    ASSERT_TRUE(h.TickUntil([&] { return dj->mReadySign != nullptr; }, 3000)) << "no dancer asked for a record";
    std::vector<Box> boxes;
    CollectPictures(*dj, "booth", boxes);
    std::erase_if(boxes, [](const Box& b) { return b.what.find("slopes_dj_booth") == std::string::npos; });
    ASSERT_EQ(boxes.size(), 1u);
    booth = boxes[0];
}

}  // namespace

// A dancer on the floor asks for a record: the note the DJ's switch shows bounces over the
// booth, on the screen, as the disco's lesson says ("A note over the DJ booth: click it").
TEST(DemoSlopesLayout, TheDJsReadyNoteBouncesOverTheBooth) {
    ResortHarness h;
    MultiActionStationSwitch* dj = nullptr;
    Box booth;
    ASSERT_NO_FATAL_FAILURE(ADancerAsksForARecord(h, dj, booth));
    h.Tick(30);
    std::vector<Box> note;
    CollectPictures(*dj->mReadySign, "ready", note);
    ASSERT_EQ(note.size(), 1u);
    const float middle = (note[0].x1 + note[0].x2) / 2;
    EXPECT_TRUE(note[0].OnScreen()) << note[0];
    EXPECT_TRUE(middle > booth.x1 && middle < booth.x2) << note[0] << " over " << booth;
    EXPECT_TRUE(note[0].y2 > booth.y1 - 30 && note[0].y2 < booth.y1 + 30) << note[0] << " over " << booth;
}

// The DJ's record lights the floor: the beams shine from the booth's own glitter ball (the ball
// of the lights lies on it), clear of every dancer's wish and hearts and of the money she pays,
// which rises from her place (the lights' ball hung among the dancers' hearts).
TEST(DemoSlopesLayout, TheDiscosLightsShineFromTheBoothsBall) {
    ResortHarness h;
    MultiActionStationSwitch* dj = nullptr;
    Box booth;
    ASSERT_NO_FATAL_FAILURE(ADancerAsksForARecord(h, dj, booth));
    h.Press(660, 300);
    h.Release(660, 300);
    AnimationWidget* lights = nullptr;
    ASSERT_TRUE(h.TickUntil([&] {
        for (Widget* child : h.Board().GetChildren())
            if (auto* a = dynamic_cast<AnimationWidget*>(child); a && a->GetScript() && a->GetScript()->mName == u"slopes_disco_lights")
                lights = a;
        return lights != nullptr;
    }, 600)) << "no lights";
    h.Tick(20);
    auto* beams = dynamic_cast<DynamicWidget*>(lights->FindNamedWidget(u"beams"));
    ASSERT_NE(beams, nullptr);
    // The ball at the top middle of the beams' picture, as the demo's art paints it.
    const Box picture = DrawnBox(*beams, "beams");
    const float middle = (picture.x1 + picture.x2) / 2;
    const Box ball{middle - 13, picture.y1 + 1, middle + 13, picture.y1 + 27, "the lights' ball"};
    // The booth's ball: 30 wide, its middle 32 below the top of the booth's picture.
    const float boothMiddle = (booth.x1 + booth.x2) / 2;
    const Box boothBall{boothMiddle - 16, booth.y1 + 16, boothMiddle + 16, booth.y1 + 48, "the booth's ball"};
    EXPECT_TRUE(ball.x1 >= boothBall.x1 && ball.x2 <= boothBall.x2 && ball.y1 >= boothBall.y1 && ball.y2 <= boothBall.y2)
        << ball << " on " << boothBall;
    const StationDescription* floor = nullptr;
    for (const StationDescription& station : h.mResort.mStations)
        if (station.mName == u"disco_floor") floor = &station;
    ASSERT_NE(floor, nullptr);
    int dancers = 0;
    for (const auto& [name, spot] : floor->mSpots) {
        if (!GuestsStandOn(spot)) continue;
        ++dancers;
        // Her hearts (a full row of six), her wish and the money rising from her place.
        const float hx = float(spot.mX + spot.mHeartX), hy = float(spot.mY + spot.mHeartY);
        const float wx = float(spot.mX + spot.mBubbleX), wy = float(spot.mY + spot.mBubbleY);
        const float mx = float(spot.mX + spot.mMoneyX), my = float(spot.mY + spot.mMoneyY);
        for (const Box& hers : {Box{hx, hy, hx + 66, hy + 44, Narrow(name) + " hearts"},
                                Box{wx - 12, wy - 23, wx + 84, wy + 62, Narrow(name) + " wish"},
                                Box{mx, my - 60, mx + 64, my + 30, Narrow(name) + " money"}})
            EXPECT_FALSE(ball.Overlaps(hers)) << ball << " over " << hers;
    }
    EXPECT_EQ(dancers, 3);
}

// The island's notes: the words of each (a lesson's, the cabana's, the guide's for a guest out of
// hearts) begin below the hibiscus painted in the note's top right corner (a line ran under it).
TEST(DemoIslandNotes, NoWordsOfANoteLieUnderItsFlower) {
    ResortHarness h;
    std::string problem;
    ASSERT_TRUE(LoadDemoResort(h, u"island", problem)) << problem;
    // The hibiscus within the note's picture, as the demo's art paints it.
    const Box flower{262, 0, 300, 34, "the note's hibiscus"};
    constexpr float kLineHeight = 20;
    int words = 0;
    for (const char16_t* name : {u"play_tutorial_island1", u"play_tutorial_island4", u"play_tutorial_island5",
                                 u"play_tutorial_island6", u"island_lesson_cabana", u"island_out_of_hearts"}) {
        SCOPED_TRACE(Narrow(name));
        const std::shared_ptr<const Script> script = FindScript(name);
        ASSERT_NE(script, nullptr);
        std::map<WString, WString> defined;
        auto value = [&](const ScriptCommand& command, const char16_t* attribute) {
            const WString text = command.GetAttribute(attribute);
            auto it = defined.find(text);
            return std::stof(Narrow(it == defined.end() ? text : it->second));
        };
        Box note{4, 68, 0, 0, "the note"};
        for (const ScriptCommand& command : script->mCommands) {
            if (command.mName == u"define")
                for (const auto& [key, text] : command.mAttributes) defined[WString(key)] = text;
            if (command.mName == u"call" && command.GetAttribute(u"animation") == u"tutorial_note_in")
                note = {std::stof(Narrow(defined[u"note-x"])), std::stof(Narrow(defined[u"note-y"])), 0, 0, "the note"};
            if (command.mName == u"add" && command.GetAttribute(u"image") == u"tutorial_note")
                note = {value(command, u"x"), value(command, u"y"), 0, 0, "the note"};
            if (command.mName != u"add" || command.GetAttribute(u"text").empty()) continue;
            const float x = value(command, u"x"), y = value(command, u"y"), half = value(command, u"width") / 2;
            const Box line{x - half, y, x + half, y + kLineHeight, Narrow(command.GetAttribute(u"text"))};
            const Box hibiscus{note.x1 + flower.x1, note.y1 + flower.y1, note.x1 + flower.x2, note.y1 + flower.y2,
                               flower.what};
            EXPECT_FALSE(line.Overlaps(hibiscus)) << line << " under " << hibiscus;
            ++words;
        }
    }
    EXPECT_GT(words, 10);
}
