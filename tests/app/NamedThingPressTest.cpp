// What a lesson's note or arrow names, on the board as a player sees it: every point of every
// picture drawn for it (the point changes colour when the picture is hidden) takes a press made
// through the game's input (a move, then the left button down), and the press reaches the thing:
// the smoothie on its tray, the blender, the heart clouds in the sky, the DJ booth and the note
// over it, the levers and the ready signs over them, the desks and huts, the juice bar and the
// bin, a guest in the line. Each row brings its level to where the thing shows, by the player's
// own moves where it takes some (a guest carried to a ride, Pip sent to blend).
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameTestUtil.h"
#include "LevelBoards.h"
#include "anim/AnimationWidget.h"
#include "render/Image.h"
#include "core/StringUtil.h"
#include "flow/LoadingMenu.h"
#include "flow/OpenScreen.h"
#include "flow/PlayLevelMenu.h"
#include "gamedata/GameStats.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "gamedata/StationDescription.h"
#include "flow/CreditsMenu.h"
#include "resort/guests/Customer.h"
#include "resort/board/Disaster.h"
#include "resort/board/Hud.h"
#include "resort/stations/spawn/SpawnStation.h"
#include "tests/app/HeadlessPlayer.h"
#include "widgets/WidgetFlags.h"
#include "resort/stations/clouds/HeartCloud.h"
#include "resort/stations/clouds/HeartCloudSpot.h"
#include "resort/heroine/Merchant.h"
#include "resort/stations/switches/MultiActionStationSwitch.h"
#include "resort/stations/offloading/OffloadingStationSwitch.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/skilift/SkiLiftSwitch.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "resort/stations/submarine/Submarine.h"
#include "resort/heroine/Vendor.h"
#include "resort/stations/vendor/VendorItemSpot.h"
#include "resort/stations/vendor/VendorPrepSpot.h"
#include "resort/stations/vendor/VendorStation.h"
#include "widgets/WidgetManager.h"

namespace {

// A widget and its parents up to the board, by class and script.
std::string DescribePicture(const Widget& widget) {
    std::string out;
    for (const WidgetContainer* at = &widget; at && !dynamic_cast<const PlayResort*>(at); at = at->mParent) {
        const auto* shown = dynamic_cast<const Widget*>(at);
        if (!shown) break;
        std::string name = typeid(*shown).name();
        if (auto* animation = dynamic_cast<const AnimationWidget*>(shown); animation && animation->GetScript())
            name += " \"" + platform::Utf16ToUtf8(animation->GetScript()->mName) + "\"";
        out += (out.empty() ? "" : " in ") + name;
    }
    return out;
}

class NamedThingPressTest : public GameRunTest {
public:
    using GameRunTest::TickUntil;

    // One thing a note or an arrow names.
    struct Thing {
        std::string name;
        // Brings the board to where the thing shows; false when it could not.
        std::function<bool(NamedThingPressTest&, PlayResort&)> show;
        // The pictures drawn for it.
        std::function<std::vector<Widget*>(PlayResort&)> pictures;
        // The press on a picture reached the thing: the widget holding the press is given.
        std::function<bool(PlayResort&, Widget* holder)> reached;
        // What holds while the button is down at the point, besides; none: nothing more.
        std::function<bool(PlayResort&, ScreenPoint)> held = nullptr;
    };
    struct Level {
        const char16_t* resort;
        int level;    // index
        bool lesson;  // the level's lesson runs (else it counts as seen)
        std::vector<Thing> things;
    };

    // The level on its board, its stations as a new player has them.
    PlayResort* StartLevel(const WString& resort, int level, bool lesson) {
        ProfileProgress& profile = *gCurrentProfile;
        PlayerProfile::SetCurrentResort(profile, resort);
        ResortState& state = PlayerProfile::GetResortState(profile, resort);
        state.mLevels.assign(size_t(level) + 1, LevelRecord{1, 100});
        state.mLevels.back() = {};
        profile.mMaxLevel = profile.mCurrentLevel = level;
        const ResortDescription& description = *FindResortDescription(resort);
        for (size_t i = 0; i < description.mLevels.size(); ++i) {
            const WString name = u"play_tutorial_" + resort + StringToWString(std::to_string(i + 1));
            if (lesson && int(i) == level) profile.mTutorials.erase(name);
            else profile.mTutorials.insert(name);
        }
        SwapToScreen(new PlayLevelMenu());
        mGame->Tick(30);
        return gCurrentPlayResort;
    }
    void LoadResort(const WString& resort) {
        PlayerProfile::SetCurrentResort(*gCurrentProfile, resort);
        SwapToScreen(new LoadingMenu());
        if (LoadingMenu* loading = Find<LoadingMenu>()) loading->WaitUntilDone();
        mGame->Tick(2);
    }
    void Send(platform::MessageKind kind, int x, int y) { SendMouse(*mGame, kind, x, y); }
    // A press and its release at the point, as a player makes them; the widget that held it.
    Widget* PressAt(ScreenPoint p, const std::function<void()>& whileDown = nullptr) {
        Send(platform::MessageKind::MouseMove, p.x, p.y);
        Send(platform::MessageKind::LButtonDown, p.x, p.y);
        Widget* holder = mApp->GetWidgetManager()->mHolder.Get();
        if (whileDown) whileDown();
        Send(platform::MessageKind::LButtonUp, p.x, p.y);
        return holder;
    }
    // A guest taken at the middle of her place and let go at the point, in steps.
    void Carry(Customer& guest, ScreenPoint to) {
        const SpotDescription& d = *guest.GetSpot()->mDescription;
        const ScreenPoint from{int(guest.GetSpot()->GetBoardX()) + d.mClickX + d.mClickWidth / 2,
                               int(guest.GetSpot()->GetBoardY()) + d.mClickY + d.mClickHeight / 2};
        Send(platform::MessageKind::MouseMove, from.x, from.y);
        Send(platform::MessageKind::LButtonDown, from.x, from.y);
        for (int i = 1; i <= 8; ++i)
            Send(platform::MessageKind::MouseMove, from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
        mGame->Tick(2);
        Send(platform::MessageKind::LButtonUp, to.x, to.y);
        mGame->Tick(3);
    }
    // The first guest whose bubble asks for the place.
    Customer* WaitForGuestWanting(PlayResort& board, const WString& place, int ticks = 3000) {
        Customer* found = nullptr;
        TickUntil(
            [&] {
                for (Customer* guest : board.GetCustomers())
                    if (guest->GetWantPlace() == place && guest->GetVisual().mBubble && guest->GetVisual().mBody)
                        found = guest;
                return found != nullptr;
            },
            ticks);
        return found;
    }
    // A guest asking for the place, carried onto the first spot that takes her there.
    bool CarryGuestTo(PlayResort& board, const WString& place) {
        Customer* guest = WaitForGuestWanting(board, place);
        if (!guest) return false;
        for (StationSpot* spot : board.GetDropTargets(*guest)) {
            if (!spot->IsPlace(place) || spot->mDisabled || !spot->GetDropSpot()) continue;
            const SpotDescription& d = *spot->mDescription;
            Carry(*guest, {int(spot->GetBoardX()) + d.mClickX + d.mClickWidth / 2,
                           int(spot->GetBoardY()) + d.mClickY + d.mClickHeight / 2});
            return guest->GetSpot() && guest->GetSpot()->IsPlace(place);
        }
        return false;
    }
    static ScreenPoint Centre(const Widget& widget) {
        float x = widget.mWidth / 2.0f, y = widget.mHeight / 2.0f;
        widget.ToScreenCoords(x, y);
        return {int(x), int(y)};
    }
    // Where the picture shows: the points of a grid over it whose colour changes when it is
    // hidden; at most about kSamples of them, spread over the picture.
    std::vector<ScreenPoint> DrawnPoints(Widget& picture) {
        static constexpr int kStep = 3, kSamples = 24;
        const std::vector<ScreenPoint> drawn = PointsDrawnFor(*mGame, picture, kStep);
        if (drawn.size() <= size_t(kSamples)) return drawn;
        std::vector<ScreenPoint> spread;
        for (int i = 0; i < kSamples; ++i) spread.push_back(drawn[drawn.size() * size_t(i) / kSamples]);
        spread.push_back(drawn.back());
        return spread;
    }
    // Every thing of the level, every picture, every sampled point.
    void CheckLevel(const Level& level) {
        const std::string where = platform::Utf16ToUtf8(level.resort) + " level " + std::to_string(level.level + 1);
        PlayResort* board = StartLevel(level.resort, level.level, level.lesson);
        ASSERT_NE(board, nullptr) << where;
        for (const Thing& thing : level.things) {
            SCOPED_TRACE(where + ": " + thing.name);
            ASSERT_TRUE(thing.show(*this, *board)) << "the thing does not show";
            const size_t count = thing.pictures(*board).size();
            ASSERT_GT(count, 0u) << "nothing is drawn for it";
            for (size_t i = 0; i < count; ++i) {
                std::vector<Widget*> pictures = thing.pictures(*board);
                ASSERT_LT(i, pictures.size());
                const std::vector<ScreenPoint> points = DrawnPoints(*pictures[i]);
                EXPECT_FALSE(points.empty()) << "picture " << i << " shows nowhere";
                int missed = 0;
                std::ostringstream misses;
                for (const ScreenPoint& p : points) {
                    bool held = true;
                    Widget* holder = PressAt(p, [&] { held = !thing.held || thing.held(*board, p); });
                    const bool reached = held && thing.reached(*board, holder);
                    if (gMerchant) gMerchant->CancelActions();
                    if (gVendor) gVendor->CancelActions();
                    mGame->Tick(2);
                    if (reached) continue;
                    ++missed;
                    misses << " " << p.x << "," << p.y << " ("
                           << (holder ? typeid(*holder).name() : "nothing") << ")";
                }
                EXPECT_EQ(missed, 0) << "picture " << i << ": of " << points.size() << " points, these missed:"
                                     << misses.str();
            }
        }
    }

    // ---- The things ------------------------------------------------------------------------------
    static Station* StationOf(PlayResort& board, const char16_t* name) { return board.FindStation(name); }
    static Widget* Picture(PlayResort& board, const char16_t* station, const char16_t* id) {
        Station* found = board.FindStation(station);
        return found && found->mStationAnimation ? found->mStationAnimation->FindNamedWidget(id) : nullptr;
    }
    static std::vector<Widget*> Present(std::initializer_list<Widget*> widgets) {
        std::vector<Widget*> present;
        for (Widget* widget : widgets)
            if (widget) present.push_back(widget);
        return present;
    }
    // A spot of the station took the press.
    static std::function<bool(PlayResort&, Widget*)> SpotOf(const char16_t* station) {
        return [station](PlayResort&, Widget* holder) {
            auto* spot = dynamic_cast<StationSpot*>(holder);
            return spot && spot->mStation->GetName() == station;
        };
    }
    static Thing StationPicture(std::string name, const char16_t* station, const char16_t* id) {
        return {std::move(name), [](NamedThingPressTest&, PlayResort&) { return true; },
                [station, id](PlayResort& board) { return Present({Picture(board, station, id)}); }, SpotOf(station)};
    }
    // A switch with its ready sign, once the sign shows.
    static Thing Lever(std::string name, const char16_t* station, const char16_t* id,
                       std::function<Widget*(PlayResort&)> sign, const char16_t* ridersPlace) {
        return {std::move(name),
                [sign, ridersPlace](NamedThingPressTest& test, PlayResort& board) {
                    if (!test.CarryGuestTo(board, ridersPlace)) return false;
                    return test.TickUntil([&] { return sign(board) != nullptr; }, 300);
                },
                [station, id, sign](PlayResort& board) { return Present({Picture(board, station, id), sign(board)}); },
                SpotOf(station)};
    }
};

TEST_F(NamedThingPressTest, EveryThingANoteNamesTakesThePressOverAllThatIsDrawnForIt) {
    StartRun();
    ASSERT_NE(ReachMainMenuAsNewPlayer(u"Ana"), nullptr);
    gCurrentProfile->mPlayTime.mStarted = 1;

    // The lesson's first guest, at the front of the line.
    auto firstGuest = [](PlayResort& board) -> Customer* {
        return board.GetCustomers().empty() ? nullptr : board.GetCustomers().front();
    };
    const Thing lineGuest{"the guest in the line",
                          [](NamedThingPressTest& test, PlayResort& board) {
                              return test.WaitForGuestWanting(board, u"massage") != nullptr;
                          },
                          [firstGuest](PlayResort& board) {
                              Customer* guest = firstGuest(board);
                              return Present({guest ? guest->GetVisual().mBody : nullptr});
                          },
                          [firstGuest](PlayResort& board, Widget* holder) { return holder && holder == firstGuest(board); }};
    const Thing blender{"the blender",
                        [](NamedThingPressTest&, PlayResort&) { return true; },
                        [](PlayResort& board) {
                            auto* counter = dynamic_cast<VendorStation*>(StationOf(board, u"smoothies"));
                            return counter ? Present({counter->mPrepSpots.at(0)->mSpotWidget}) : std::vector<Widget*>{};
                        },
                        SpotOf(u"smoothies")};
    // Pip sent to blend by a press on the blender, as the lesson asks; the smoothie comes to
    // the tray.
    const Thing smoothie{"the smoothie on its tray",
                         [](NamedThingPressTest& test, PlayResort& board) {
                             auto* counter = dynamic_cast<VendorStation*>(StationOf(board, u"smoothies"));
                             if (!counter) return false;
                             test.PressAt(Centre(*counter->mPrepSpots.at(0)->mSpotWidget));
                             return test.TickUntil([&] { return counter->mItemSpots.at(0)->mItemWidget != nullptr; }, 1500) &&
                                    test.TickUntil([&] { return board.GetWaitKind() == PlayResort::kWaitItemPickedUp; }, 50);
                         },
                         [](PlayResort& board) {
                             auto* counter = dynamic_cast<VendorStation*>(StationOf(board, u"smoothies"));
                             return Present({counter ? counter->mItemSpots.at(0)->mItemWidget : nullptr});
                         },
                         [](PlayResort& board, Widget* holder) {
                             auto* counter = dynamic_cast<VendorStation*>(StationOf(board, u"smoothies"));
                             return counter && holder == counter->mItemSpots.at(0);
                         }};
    // Each cloud in the sky: a press on it takes that cloud (let go in the sky, it comes back).
    const Thing clouds{"the heart clouds",
                       [](NamedThingPressTest& test, PlayResort& board) {
                           auto* sky = dynamic_cast<HeartCloud*>(StationOf(board, u"heartcloud"));
                           return sky && test.TickUntil([&] { return sky->mCloudCount > 0; }, 50);
                       },
                       [](PlayResort& board) {
                           std::vector<Widget*> present;
                           if (auto* sky = dynamic_cast<HeartCloud*>(StationOf(board, u"heartcloud")))
                               for (AnimationWidget* cloud : sky->mClouds)
                                   if (cloud) present.push_back(cloud);
                           return present;
                       },
                       [](PlayResort& board, Widget* holder) {
                           auto* sky = dynamic_cast<HeartCloud*>(StationOf(board, u"heartcloud"));
                           return sky && holder == sky->mSpot;
                       },
                       // The cloud under the pointer is the one taken.
                       [](PlayResort& board, ScreenPoint p) {
                           auto* sky = dynamic_cast<HeartCloud*>(StationOf(board, u"heartcloud"));
                           if (!sky) return false;
                           for (AnimationWidget* cloud : sky->mClouds)
                               if (cloud && cloud->DrawsAt(float(p.x), float(p.y))) return false;
                           return true;
                       }};
    auto boothNote = [](PlayResort& board) -> Widget* {
        auto* booth = dynamic_cast<MultiActionStationSwitch*>(StationOf(board, u"multiaction_station_switch"));
        return booth ? booth->mReadySign : nullptr;
    };
    // The lesson's booth tip comes with the note over the booth, not before it.
    const Thing booth{"the DJ booth and the note over it",
                      [boothNote](NamedThingPressTest& test, PlayResort& board) {
                          if (!test.CarryGuestTo(board, u"disco_floor")) return false;
                          bool early = false;
                          const bool shown = test.TickUntil(
                              [&] {
                                  early = early || (!boothNote(board) && board.GetVariable(u"tip-text") == u"slopes_tip_booth");
                                  return boothNote(board) != nullptr;
                              },
                              600);
                          EXPECT_FALSE(early) << "the lesson spoke of the note before it was drawn";
                          EXPECT_TRUE(test.TickUntil([&] { return board.GetVariable(u"tip-text") == u"slopes_tip_booth"; }, 10))
                              << "the lesson speaks of the note once it is drawn";
                          return shown;
                      },
                      [boothNote](PlayResort& board) {
                          return Present({Picture(board, u"multiaction_station_switch", u"booth"), boothNote(board)});
                      },
                      // The booth's spot, or a dancer standing before it who hands the press on to
                      // it: either way Mirel goes to play the record.
                      [](PlayResort& board, Widget* holder) {
                          Station* booth = StationOf(board, u"multiaction_station_switch");
                          return booth && gMerchant && !gMerchant->ActionsAt(*booth->mSpots.at(0)).empty() &&
                                 (SpotOf(u"multiaction_station_switch")(board, holder) ||
                                  dynamic_cast<Customer*>(holder));
                      }};

    const std::vector<Level> levels = {
        {u"island", 0, false,
         {lineGuest, StationPicture("the massage table", u"massage", u"table0"),
          StationPicture("the register's desk", u"register", u"desk")}},
        {u"island", 3, false,
         {StationPicture("the juice bar", u"juicebar", u"bar"), StationPicture("the bin", u"bin", u"bin")}},
        {u"island", 4, true, {blender, smoothie}},
        {u"island", 5, true, {clouds}},
        {u"slopes", 0, false,
         {Lever("the lift's lever and its lamp", u"skilift_switch", u"lever",
                [](PlayResort& board) -> Widget* {
                    auto* lever = dynamic_cast<SkiLiftSwitch*>(StationOf(board, u"skilift_switch"));
                    return lever ? lever->mReadyWidget : nullptr;
                },
                u"skilift"),
          StationPicture("the ticket hut", u"register", u"desk")}},
        {u"slopes", 1, true, {booth}},
        {u"slopes", 2, false, {StationPicture("the fuse box", u"blackout_switch", u"box")}},
        {u"lagoon", 0, false, {StationPicture("the register's desk", u"register", u"desk")}},
        {u"lagoon", 1, false,
         {Lever("the submarine's lever and its arrow", u"submarine_switch", u"lever",
                [](PlayResort& board) -> Widget* {
                    auto* submarine = dynamic_cast<Submarine*>(StationOf(board, u"submarine"));
                    return submarine ? submarine->mReadyWidget : nullptr;
                },
                u"submarine")}},
        {u"lagoon", 2, false,
         {Lever("the boat's lever and its arrow", u"OffloadingStation_switch", u"lever",
                [](PlayResort& board) -> Widget* {
                    auto* lever = dynamic_cast<OffloadingStationSwitch*>(StationOf(board, u"OffloadingStation_switch"));
                    return lever ? lever->mReadySign : nullptr;
                },
                u"boat")}},
    };
    WString loaded;
    for (const Level& level : levels) {
        if (loaded != level.resort) {
            loaded = level.resort;
            LoadResort(loaded);
        }
        CheckLevel(level);
    }
    EXPECT_EQ(EndRun(), 0);
}

// A guest out of hearts carried back to the line is taken anywhere on it, by one rule in every
// resort: over a place (taken or free), over a guest of the line or her wish, on the welcome sign,
// or beside the line within the drop margin whoever stands there (the slopes' snowman stands
// right beside it); further off she is refused. She goes to the free place under the pointer,
// else to the line's first free place.
struct LineDropCase {
    const char16_t* resort;
    int level;            // index
    const char16_t* want;  // the place she is left at until her hearts are gone
};

void PrintTo(const LineDropCase& c, std::ostream* os) { *os << platform::Utf16ToUtf8(c.resort); }

class LineDropTest : public NamedThingPressTest, public ::testing::WithParamInterface<LineDropCase> {};

TEST_P(LineDropTest, AGuestGoingHomeIsTakenAnywhereOnTheLine) {
    const LineDropCase& c = GetParam();
    StartRun();
    ASSERT_NE(ReachMainMenuAsNewPlayer(u"Ana"), nullptr);
    gCurrentProfile->mPlayTime.mStarted = 1;
    LoadResort(c.resort);
    PlayResort* board = StartLevel(c.resort, c.level, false);
    ASSERT_NE(board, nullptr);
    // Left at her place unserved until her hearts are gone.
    Customer* guest = WaitForGuestWanting(*board, c.want);
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(CarryGuestTo(*board, c.want));
    ASSERT_TRUE(TickUntil([&] { return guest->WaitsToBeCarried(); }, 30000));
    auto* line = dynamic_cast<SpawnStation*>(board->FindStation(u"spawn"));
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(TickUntil([&] { return line->FirstFreeSpot() != nullptr; }, 3000)) << "a place of the line is free";

    // The points: each place's middle, the line's guests' wishes, the sign, beside the line.
    std::vector<ScreenPoint> points;
    int left = 10000, top = 10000, right = -10000, bottom = -10000;
    for (StationSpot* place : line->mSpots) {
        const SpotDescription& d = *place->mDescription;
        const int x = int(place->GetBoardX()) + d.mClickX, y = int(place->GetBoardY()) + d.mClickY;
        points.push_back({x + d.mClickWidth / 2, y + d.mClickHeight / 2});
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + d.mClickWidth);
        bottom = std::max(bottom, y + d.mClickHeight);
        if (place->mOccupant && place->mOccupant->GetVisual().mBubble)
            for (const ScreenPoint& p : DrawnPoints(*place->mOccupant->GetVisual().mBubble)) points.push_back(p);
    }
    ASSERT_NE(line->mStationAnimation, nullptr);
    Widget* sign = line->mStationAnimation->FindNamedWidget(u"sign");
    ASSERT_NE(sign, nullptr);
    const std::vector<ScreenPoint> onSign = DrawnPoints(*sign);
    ASSERT_FALSE(onSign.empty());
    points.insert(points.end(), onSign.begin(), onSign.end());
    const int m = SpawnStation::kDropMargin, middleX = (left + right) / 2;
    const ScreenPoint beside{right + m - 1, top + (bottom - top) * 2 / 3};
    points.push_back(beside);
    points.push_back({left - m + 1, (top + bottom) / 2});
    points.push_back({middleX, top - m + 1});
    // Not the line: above it beyond the margin, and far right of it above its sign.
    const std::vector<ScreenPoint> refused = {{middleX, top - m - 20}, {right + m + 60, top - 30}};

    // Held over each point in turn: she hangs over the place she would take, or from the hand.
    const SpotDescription& at = *guest->GetSpot()->mDescription;
    const ScreenPoint from{int(guest->GetSpot()->GetBoardX()) + at.mClickX + at.mClickWidth / 2,
                           int(guest->GetSpot()->GetBoardY()) + at.mClickY + at.mClickHeight / 2};
    Send(platform::MessageKind::MouseMove, from.x, from.y);
    Send(platform::MessageKind::LButtonDown, from.x, from.y);
    for (const ScreenPoint& p : points) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
        Send(platform::MessageKind::MouseMove, p.x, p.y);
        mGame->Tick(2);
        StationSpot* expected = line->FirstFreeSpot();
        for (StationSpot* place : line->mSpots)
            if (!place->mOccupant && place->InClickRect(int(float(p.x) - place->GetBoardX()), int(float(p.y) - place->GetBoardY())))
                expected = place;
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(guest->GetStateId(), CustomerRequestQueue::kDraggingAttached) << "refused";
        EXPECT_EQ(guest->mDrag ? guest->mDrag->mSpot : nullptr, expected);
    }
    for (const ScreenPoint& p : refused) {
        SCOPED_TRACE(testing::Message() << "off the line at " << p.x << "," << p.y);
        Send(platform::MessageKind::MouseMove, p.x, p.y);
        mGame->Tick(2);
        EXPECT_EQ(guest->GetStateId(), CustomerRequestQueue::kDragging);
    }
    // Let go beside the line: she takes its first free place and leaves from there.
    Send(platform::MessageKind::MouseMove, beside.x, beside.y);
    mGame->Tick(2);
    StationSpot* place = line->FirstFreeSpot();
    Send(platform::MessageKind::LButtonUp, beside.x, beside.y);
    mGame->Tick(3);
    EXPECT_EQ(guest->GetSpot(), place);
    EXPECT_TRUE(TickUntil([&] {
        const auto& all = board->GetCustomers();
        return std::find(all.begin(), all.end(), guest) == all.end();
    }, 1000)) << "she leaves from the line";
    EXPECT_EQ(EndRun(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryResort, LineDropTest,
                         ::testing::Values(LineDropCase{u"island", 1, u"massage"},
                                           LineDropCase{u"slopes", 1, u"disco_floor"},
                                           LineDropCase{u"lagoon", 0, u"surfboard"}),
                         [](const auto& info) { return platform::Utf16ToUtf8(info.param.resort); });

// Two guests taken from the line one after the other: the newcomer held back while the first
// hung from the pointer does not push the line as she is let go, so the press that comes right
// after, where the second guest stood, takes her.
TEST_F(NamedThingPressTest, TwoGuestsTakenFromTheLineInARowAreTheOnesUnderThePointer) {
    StartRun();
    ASSERT_NE(ReachMainMenuAsNewPlayer(u"Ana"), nullptr);
    gCurrentProfile->mPlayTime.mStarted = 1;
    LoadResort(u"island");
    PlayResort* board = StartLevel(u"island", 2, false);
    ASSERT_NE(board, nullptr);
    auto* line = dynamic_cast<SpawnStation*>(board->FindStation(u"spawn"));
    ASSERT_NE(line, nullptr);
    auto inLine = [&] {
        std::vector<Customer*> guests;
        for (StationSpot* place : line->mSpots)
            if (place->mOccupant && place->mOccupant->GetVisual().mBubble) guests.push_back(place->mOccupant);
        return guests;
    };
    ASSERT_TRUE(TickUntil([&] { return inLine().size() >= 2; }, 2000));
    Customer* first = nullptr;
    for (Customer* guest : inLine())
        if (guest->GetWantPlace() == u"massage") first = guest;
    ASSERT_NE(first, nullptr);
    Customer* second = inLine().front() == first ? inLine().back() : inLine().front();
    auto middle = [](const StationSpot& place) {
        const SpotDescription& d = *place.mDescription;
        return ScreenPoint{int(place.GetBoardX()) + d.mClickX + d.mClickWidth / 2,
                           int(place.GetBoardY()) + d.mClickY + d.mClickHeight / 2};
    };
    const ScreenPoint secondAt = middle(*second->GetSpot());
    StationSpot* table = board->FindStation(u"massage")->mSpots.at(0);
    ASSERT_FALSE(table->IsOccupied());

    // The first is carried to the table and held there until the next guest is due.
    const ScreenPoint from = middle(*first->GetSpot()), to = middle(*table);
    Send(platform::MessageKind::MouseMove, from.x, from.y);
    Send(platform::MessageKind::LButtonDown, from.x, from.y);
    for (int i = 1; i <= 8; ++i)
        Send(platform::MessageKind::MouseMove, from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
    ASSERT_TRUE(TickUntil(
        [&] {
            return size_t(board->mNextSpawnIndex) < board->mSpawnTable->size() &&
                   board->mTicksSinceSpawn > (*board->mSpawnTable)[size_t(board->mNextSpawnIndex)].mTime;
        },
        2000));
    const size_t guests = board->GetCustomers().size();
    Send(platform::MessageKind::LButtonUp, to.x, to.y);
    mGame->Tick(3);
    ASSERT_EQ(first->GetSpot(), table);

    // A moment later, a press where the second stood.
    mGame->Tick(20);
    Send(platform::MessageKind::MouseMove, secondAt.x, secondAt.y);
    Send(platform::MessageKind::LButtonDown, secondAt.x, secondAt.y);
    EXPECT_EQ(mApp->GetWidgetManager()->mHolder.Get(), second) << "another guest was taken";
    Send(platform::MessageKind::LButtonUp, secondAt.x, secondAt.y);
    // Left alone, the line takes the newcomer.
    Send(platform::MessageKind::MouseMove, 600, 120);
    EXPECT_TRUE(TickUntil([&] { return board->GetCustomers().size() > guests; }, SpawnStation::kRestTicks + 50));
    EXPECT_EQ(EndRun(), 0);
}

// The demo's lessons draw their notes and arrows from this depth up.
constexpr int kNoteDepth = 5500;

// Where a lesson's arrow standing still points: at a guest it follows (its tip just over her
// head), or at a thing drawn under its tip (within a few pixels, as a person reads an arrow) that
// takes the press there (and the drop: one rule for both). Empty when it does; else where it
// points.
std::string WhereTheArrowPoints(WidgetManager& manager, PlayResort& board, const DynamicWidget& arrow) {
    float x = 24, y = 50;  // the tip, in the arrow's picture
    arrow.ToScreenCoords(x, y);
    for (Customer* guest : board.GetCustomers()) {
        float tx = 0, ty = 0;
        if (!guest->GetFigureTop(tx, ty)) continue;
        board.ToScreenCoords(tx, ty);
        if (std::fabs(tx - x) <= 4 && ty - y >= -2 && ty - y <= 12) return {};
    }
    // Drawn there: anything on the board but the island itself, the hud and the lessons' own
    // pictures.
    auto drawn = [&](float px, float py) {
        for (const Widget* child : board.mChildren)
            if (child != board.mBackdrop && !dynamic_cast<const Hud*>(child) && child->mPriority < kNoteDepth &&
                child->DrawsAt(px, py))
                return true;
        return false;
    };
    for (int below = 0; below <= 8; ++below) {
        const Widget* hit = manager.GetWidgetAt(int(x), int(y) + below);
        if (drawn(x, y + float(below)) && (dynamic_cast<const StationSpot*>(hit) || dynamic_cast<const Customer*>(hit)))
            return {};
    }
    return "the arrow's tip at " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " points at nothing";
}

// Over a whole game played through, nothing on the board takes a press but what is pressed: the
// places, the guests, the hud's buttons and a disaster's clickable cloud. Every other picture
// (a wish, a heart, a smoothie, a sign, a sparkle, a cloud in the sky) lets the press through to
// what lies under it. And every arrow a lesson shows, once it stands still, points at what takes
// the press and the drop there.
TEST_F(NamedThingPressTest, NoPictureOnTheBoardTakesAPressAndEveryArrowPointsAtSomething) {
    StartRun();
    HeadlessPlayer player(*mGame, *mApp, u"Mirel");
    std::map<std::string, int> takers;
    // Each arrow picture where it stood last tick; what the still ones pointed at.
    std::map<int, std::pair<float, float>> arrowsAt;
    std::set<std::pair<int, int>> stillArrows;
    std::map<std::string, int> strayArrows;
    std::function<void(PlayResort&, const WidgetContainer&)> findArrows = [&](PlayResort& board,
                                                                              const WidgetContainer& container) {
        for (const Widget* child : container.mChildren) {
            if (!child->mVisible) continue;
            findArrows(board, *child);
            const auto* arrow = dynamic_cast<const DynamicWidget*>(child);
            if (!arrow || !arrow->mImage || arrow->mImage->mName != u"pointer_arrow" || arrow->mOpacity < 0.95f) continue;
            float x = 0, y = 0;
            arrow->ToScreenCoords(x, y);
            auto [last, added] = arrowsAt.try_emplace(arrow->GetId(), x, y);
            const bool still = !added && last->second == std::pair{x, y};
            last->second = {x, y};
            if (!still) continue;
            stillArrows.insert({int(x), int(y)});
            const std::string stray = WhereTheArrowPoints(*mApp->GetWidgetManager(), board, *arrow);
            if (!stray.empty()) ++strayArrows[platform::Utf16ToUtf8(board.mResortName) + " level " +
                                              std::to_string(board.mLevelIndex + 1) + ": " + stray];
        }
    };
    std::function<void(const WidgetContainer&, int)> scan = [&](const WidgetContainer& container, int flags) {
        flags = container.mWidgetFlagsMod.Apply(flags);
        for (const Widget* child : container.mChildren) {
            if (!child->mVisible) continue;
            const int own = child->mWidgetFlagsMod.Apply(flags);
            const bool pressed = dynamic_cast<const StationSpot*>(child) || dynamic_cast<const Customer*>(child) ||
                                 dynamic_cast<const Disaster*>(child->mParent);
            if ((own & WIDGETFLAGS_MOUSE) && child->mMouseVisible && child->mWidth > 0 && child->mHeight > 0 && !pressed)
                ++takers[DescribePicture(*child)];
            if (!dynamic_cast<const Hud*>(child)) scan(*child, flags);
        }
    };
    const bool credits = player.PlayUntil(
        [&] {
            if (gCurrentPlayResort) {
                scan(*gCurrentPlayResort, WIDGETFLAGS_UPDATE | WIDGETFLAGS_DRAW | WIDGETFLAGS_MOUSE);
                findArrows(*gCurrentPlayResort, *gCurrentPlayResort);
            }
            for (Widget* dialog : mApp->mDialogList)
                if (dynamic_cast<CreditsMenu*>(dialog)) return true;
            return false;
        },
        400000);
    ASSERT_TRUE(credits) << player.Trace();
    std::string found;
    for (const auto& [what, count] : takers) found += "\n  " + what + " (" + std::to_string(count) + " times)";
    EXPECT_TRUE(takers.empty()) << "these took presses:" << found;
    EXPECT_GE(stillArrows.size(), 5u) << "the lessons' arrows were seen";
    // A tick or two while what it points at changes its pose or is carried off.
    for (const auto& [stray, ticks] : strayArrows)
        if (ticks > 2) ADD_FAILURE() << stray << " (" << ticks << " ticks)";
    EXPECT_EQ(EndRun(), 0);
}

}  // namespace
