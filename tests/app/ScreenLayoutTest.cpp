// The screens between the levels as a person sees them, in the real game on the demo pak: each
// text stays on its panel, named boxes keep apart, every resort's expansion screens show that
// resort, the testing link is the developer's alone, the way back to the main menu asks over the
// screen it leaves, and the ending has words of its own.
#include <algorithm>
#include <regex>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "GameTestUtil.h"
#include "anim/AnimationWidget.h"
#include "anim/ConfirmMainMenu.h"
#include "anim/ConfirmMenu.h"
#include "data/Localization.h"
#include "flow/ConfirmLeaveMenu.h"
#include "flow/ExpansionMenu.h"
#include "flow/HelpMenu.h"
#include "flow/IntroMenu.h"
#include "flow/LevelCompleteMenu.h"
#include "flow/LevelStartMenu.h"
#include "flow/LoadingMenu.h"
#include "flow/MapMenu.h"
#include "flow/OpenScreen.h"
#include "flow/OptionsMenu.h"
#include "flow/OutroMenu.h"
#include "flow/PauseMenu.h"
#include "flow/PlayLevelMenu.h"
#include "flow/PlayerSelectMenu.h"
#include "flow/ShoppingMenu.h"
#include "flow/UnlockedExpansionMenu.h"
#include "flow/UpgradeStationMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "gamedata/StationDescription.h"
#include "resort/shop/ShopHud.h"
#include "resort/shop/ShopItem.h"
#include "resort/shop/ShopResort.h"
#include "resort/stations/Station.h"
#include "render/Image.h"
#include "gamedata/StationDescription.h"

namespace {

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

Box ScreenBox(const Widget& widget) {
    float x = 0, y = 0;
    widget.ToScreenCoords(x, y);
    return {int(x), int(y), int(x) + widget.mWidth, int(y) + widget.mHeight};
}

// Widget boxes as a screen names them; a name its script did not make is reported, not skipped.
class ScreenLayoutTest : public GameRunTest {
protected:
    template <class T>
    T* Active(int limit = 400) {
        TickUntil([&] { return Find<T>() && mApp->GetActiveMenu() == Find<T>(); }, limit);
        return Find<T>() && mApp->GetActiveMenu() == Find<T>() ? Find<T>() : nullptr;
    }
    static const Widget* Named(const Animator& screen, const char16_t* name) {
        const Widget* widget = screen.FindNamedWidget(name);
        EXPECT_NE(widget, nullptr) << platform::Utf16ToUtf8(name) << " is not on the screen";
        return widget;
    }
    // The widget lies within the box, margin pixels in from its edges.
    static void ExpectInside(const Widget* widget, const Box& box, int margin, const std::string& what) {
        if (!widget) return;
        const Box b = ScreenBox(*widget);
        EXPECT_TRUE(b.left >= box.left + margin && b.top >= box.top + margin && b.right <= box.right - margin &&
                    b.bottom <= box.bottom - margin)
            << what << " at " << b << " leaves " << box;
    }
    // At least gap pixels between the two boxes, across or down.
    static void ExpectApart(const Widget* a, const Widget* b, int gap, const std::string& what) {
        if (!a || !b) return;
        const Box p = ScreenBox(*a), q = ScreenBox(*b);
        const bool apart = p.right + gap <= q.left || q.right + gap <= p.left || p.bottom + gap <= q.top ||
                           q.bottom + gap <= p.top;
        EXPECT_TRUE(apart) << what << ": " << p << " and " << q << " are closer than " << gap;
    }
    // A new player whose progress is set by the test, on the main menu.
    ProfileProgress* NewPlayer() {
        if (!ReachMainMenuAsNewPlayer(u"Mirel")) return nullptr;
        gCurrentProfile->mPlayTime.mStarted = 1;  // the story's opening seen
        return gCurrentProfile;
    }
    // The island's shop before its fourth level, for a new player whose profile the test has
    // set first (setup); null when it did not open.
    ShopResort* IslandShopBeforeLevelFour(const std::function<void(ProfileProgress&)>& setup) {
        ProfileProgress* profile = NewPlayer();
        if (!profile) return nullptr;
        ResortState& island = PlayerProfile::GetResortState(*profile, u"island");
        island.mLevels = {{1, 150}, {1, 300}, {1, 400}, {0, 0}};
        island.mExpansions.clear();
        profile->mMaxLevel = profile->mCurrentLevel = 3;
        setup(*profile);
        LoadResort(u"island");
        SwapToScreen(new ShoppingMenu(-1, -1));
        ShoppingMenu* shopping = Active<ShoppingMenu>();
        return shopping ? shopping->GetShop() : nullptr;
    }
    // Points beside the questions' panel, where the screen behind shows.
    static std::vector<std::pair<int, int>> BesideThePanel() {
        std::vector<std::pair<int, int>> points;
        for (int y = 40; y < 760; y += 60)
            for (int x : {30, 110, 180, 850, 920, 1000}) points.push_back({x, y});
        return points;
    }
    std::vector<uint32_t> PixelsAt(const std::vector<std::pair<int, int>>& points) {
        std::vector<uint32_t> pixels;
        if (!mGame->DrawFrame()) return pixels;
        for (const auto& [x, y] : points) pixels.push_back(mGame->Pixel(x, y));
        return pixels;
    }
    // The screen drawn before the question shows through at the points, shaded (its blue-grey may
    // tint a dark point): nowhere brighter, darker at most of them.
    void ExpectShaded(const std::vector<std::pair<int, int>>& points, const std::vector<uint32_t>& before) {
        const std::vector<uint32_t> now = PixelsAt(points);
        ASSERT_EQ(now.size(), points.size());
        ASSERT_EQ(before.size(), points.size());
        auto light = [](uint32_t p) { return int(p >> 16 & 0xFF) + int(p >> 8 & 0xFF) + int(p & 0xFF); };
        int darker = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_LE(light(now[i]), light(before[i]) + 6) << "at " << points[i].first << "," << points[i].second
                                                            << std::hex << ": " << before[i] << " became " << now[i];
            if (light(now[i]) < light(before[i]) * 3 / 4) ++darker;
        }
        EXPECT_GT(darker, int(points.size()) / 2) << "the screen behind is shaded";
    }
    // The player has passed the resort's first level and built every station there, with the
    // cash for everything; the expansions on offer are the given ones.
    static void EveryStationBuilt(ProfileProgress& profile, const WString& resort,
                                  std::vector<ExpansionDescription> expansions = {}) {
        ResortState& state = PlayerProfile::GetResortState(profile, resort);
        state.mLevels = {{1, 150}, {0, 0}};
        state.mExpansions = std::move(expansions);
        for (const StationDescription& station : FindResortDescription(resort)->mStations)
            state.SetStationLevel(station.mName, 0);
        profile.mCash = 100000;
    }
    static std::vector<std::pair<WString, ExpansionDescription>> Expansions() {
        std::vector<std::pair<WString, ExpansionDescription>> all;
        for (const WString& resort : gResortOrder)
            for (const LevelDescription& level : FindResortDescription(resort)->mLevels)
                for (const ExpansionDescription& expansion : level.mExpansions) all.push_back({resort, expansion});
        return all;
    }
};

// Every card the island's shop shows before its fourth level: the popup's words stay on its
// panel and its rows stay under the item's picture.
TEST_F(ScreenLayoutTest, UpgradePopupsKeepTheirWordsOnThePanelAndTheirRowsUnderThePicture) {
    StartRun();
    ShopResort* shop = IslandShopBeforeLevelFour([](ProfileProgress& profile) { profile.mCash = 5000; });
    ASSERT_NE(shop, nullptr);
    std::vector<ShopItem*> items = shop->GetItems();
    ASSERT_NE(shop->FindItem(u"juicebar"), nullptr);
    for (ShopItem* item : items) {
        const std::string name = platform::Utf16ToUtf8(item->GetName());
        SCOPED_TRACE(name);
        OpenScreen(new UpgradeStationMenu(*item));
        UpgradeStationMenu* popup = Active<UpgradeStationMenu>();
        ASSERT_NE(popup, nullptr);
        mGame->Tick(60);
        const Box panel = ScreenBox(*popup);
        for (const char16_t* text : {u"title", u"level-text", u"price"})
            ExpectInside(Named(*popup, text), panel, 12, platform::Utf16ToUtf8(text));
        const Widget* picture = Named(*popup, u"picture");
        ExpectInside(picture, panel, 12, "the picture");
        int rows = 0;
        for (Widget* child : popup->GetChildren()) {
            auto* row = dynamic_cast<AnimationWidget*>(child);
            if (!row || !row->FindNamedWidget(u"row-icon")) continue;
            ++rows;
            const std::string which = "row " + std::to_string(rows);
            ExpectInside(row->FindNamedWidget(u"text"), panel, 12, which + "'s words");
            ExpectInside(row->FindNamedWidget(u"row-icon"), panel, 12, which + "'s icon");
            ExpectApart(row->FindNamedWidget(u"row-icon"), picture, 0, which + "'s icon and the picture");
            ExpectApart(row->FindNamedWidget(u"text"), picture, 0, which + "'s words and the picture");
        }
        EXPECT_GT(rows, 0);
        popup->RemoveFromParent();
        ASSERT_TRUE(TickUntil([&] { return Find<UpgradeStationMenu>() == nullptr; }, 200));
    }
    EXPECT_EQ(EndRun(), 0);
}

// Each resort's expansion, won and tried: its notice names the resort and keeps its medal on the
// panel, clear of the words.
TEST_F(ScreenLayoutTest, EachExpansionsNoticeNamesItsResortAndKeepsItsPictureInItsFrame) {
    StartRun();
    ASSERT_NE(NewPlayer(), nullptr);
    const auto expansions = Expansions();
    ASSERT_EQ(expansions.size(), 3u);
    const std::pair<const char16_t*, const char16_t*> places[] = {
        {u"island", u"island"}, {u"slopes", u"slopes"}, {u"lagoon", u"lagoon"}};
    for (const auto& [resort, expansion] : expansions) {
        for (bool won : {true, false}) {
            SCOPED_TRACE(platform::Utf16ToUtf8(expansion.GetName()) + (won ? " won" : " tried"));
            PlayerProfile::SetCurrentResort(*gCurrentProfile, resort);
            SwapToScreen(new UnlockedExpansionMenu(expansion.GetName(), won));
            mGame->Tick(80);
            UnlockedExpansionMenu* notice = Find<UnlockedExpansionMenu>();
            ASSERT_NE(notice, nullptr);
            const Box panel = ScreenBox(*notice);
            const Widget* picture = Named(*notice, u"picture");
            const Widget* heading = Named(*notice, u"heading");
            const Widget* words = Named(*notice, u"text");
            ASSERT_TRUE(picture && picture->mWidth > 0) << "the medal is drawn";
            ExpectInside(picture, panel, 12, "the medal");
            ExpectInside(heading, panel, 12, "the heading");
            ExpectInside(words, panel, 12, "the words");
            ExpectApart(picture, heading, 2, "the medal and the heading");
            ExpectApart(picture, words, 2, "the medal and the words");
            // The heading says where it was built.
            const WString said = gLocalizedTexts.Get(notice->GetVariable(u"heading-key"));
            for (const auto& [place, word] : places) {
                if (resort == place) {
                    EXPECT_NE(said.find(word), WString::npos) << platform::Utf16ToUtf8(said);
                } else {
                    EXPECT_EQ(said.find(word), WString::npos) << platform::Utf16ToUtf8(said);
                }
            }
        }
    }
    EXPECT_EQ(EndRun(), 0);
}

// The choice of an expansion on each resort: its own picture behind (not black), the caption
// above, the card in the middle, what it brings under it.
TEST_F(ScreenLayoutTest, EachResortsExpansionChoiceShowsTheResortACaptionAndACentredCard) {
    StartRun();
    ASSERT_NE(NewPlayer(), nullptr);
    for (const auto& [resort, expansion] : Expansions()) {
        SCOPED_TRACE(platform::Utf16ToUtf8(resort));
        LoadResort(resort);
        gCurrentResortState->mExpansions = {expansion};
        SwapToScreen(new ExpansionMenu());
        ExpansionMenu* menu = Active<ExpansionMenu>();
        ASSERT_NE(menu, nullptr);
        mGame->MouseMove(1010, 20);  // away from the card
        mGame->Tick(60);
        ASSERT_EQ(menu->GetButtons().size(), 1u);
        const Box card = ScreenBox(*menu->GetButtons()[0]);
        EXPECT_NEAR((card.left + card.right) / 2, 512, 2) << card;
        const Widget* heading = Named(*menu, u"heading");
        const Widget* text = Named(*menu, u"text");
        ExpectInside(heading, Box{0, 0, 1024, card.top}, 0, "the caption over the card");
        ExpectInside(text, Box{0, 0, 1024, card.top}, 0, "the words over the card");
        // What it brings, on its plate under the card, with the pointer away.
        ASSERT_NE(menu->GetPopup(), nullptr);
        const Widget* plate = Named(*menu->GetPopup(), u"plate");
        if (plate) ExpectInside(Named(*menu->GetPopup(), u"name"), ScreenBox(*plate), 4, "the caption on its plate");
        ExpectApart(plate, menu->GetButtons()[0], 8, "the caption's plate and the card");
        ASSERT_TRUE(mGame->DrawFrame());
        // Beside the card the resort shows through the shade: not a black screen.
        int lit = 0, samples = 0;
        for (int y = 40; y < 760; y += 60)
            for (int x : {40, 140, 880, 980}) {
                const uint32_t p = mGame->Pixel(x, y);
                const int brightest = std::max({int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)});
                ++samples;
                if (brightest > 48) ++lit;
            }
        EXPECT_GT(lit, samples / 2) << lit << " of " << samples << " points show the resort";
    }
    EXPECT_EQ(EndRun(), 0);
}

// The results with the expert goal reached, and lost with the expansion taken back: the line
// under the banner keeps clear of the banner and of the money. Lost with the shop's purchases
// taken back as well: their line stands on the screen under the board, clear of it.
TEST_F(ScreenLayoutTest, TheResultsKeepTheirLinesClearOfTheBannerTheMoneyAndTheBoard) {
    StartRun();
    ASSERT_NE(NewPlayer(), nullptr);
    const struct {
        const char* name;
        int result;
        const char16_t* takenBack;
        int refunded;
        const char16_t* line;
    } cases[] = {{"expert", 2, u"", 0, u"expert-line"},
                 {"lost", 0, u"expansion_cabana", 0, u"taken-back"},
                 {"lost, purchases refunded", 0, u"expansion_cabana", 1250, u"taken-back"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelResults results;
        results.mResortName = u"island";
        results.mLevelIndex = 2;
        results.mResult = c.result;
        results.mCash = 480;
        results.mTips = 35;
        results.mSatisfiedCustomers = 9;
        results.mExpansionTakenBack = c.takenBack;
        results.mRefunded = c.refunded;
        SwapToScreen(new LevelCompleteMenu(results));
        LevelCompleteMenu* menu = Active<LevelCompleteMenu>();
        ASSERT_NE(menu, nullptr);
        mGame->Tick(30);
        const Widget* line = Named(*menu, c.line);
        const Widget* panel = Named(*menu, u"panel");
        if (panel) ExpectInside(line, ScreenBox(*panel), 12, "the line");
        ExpectApart(line, Named(*menu, u"banner"), 6, "the line and the banner");
        // 15 pixels between the boxes read as jammed.
        for (const char16_t* money : {u"cash-word", u"cash-amount"})
            ExpectApart(line, Named(*menu, money), 16, "the line and " + platform::Utf16ToUtf8(money));
        if (c.refunded > 0) {
            const Widget* refunded = Named(*menu, u"refunded");
            ExpectInside(refunded, Box{0, 0, 1024, 768}, 8, "the refund's line");
            ExpectApart(refunded, panel, 8, "the refund's line and the board");
        } else {
            EXPECT_EQ(menu->FindNamedWidget(u"refunded"), nullptr);
        }
    }
    EXPECT_EQ(EndRun(), 0);
}

// The main menu: the testing link only while the debug keys are on; the new-wallpaper note on
// the board's page, clear of every button.
TEST_F(ScreenLayoutTest, TheMainMenuShowsTestingOnlyInDebugAndKeepsTheWallpaperNoteClear) {
    StartRun();
    ASSERT_NE(NewPlayer(), nullptr);
    const struct {
        bool debug;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debug ? "debug" : "player");
        mApp->mDebugKeysEnabled = c.debug;
        gCurrentProfile->mNewWallpaper = true;
        SwapToScreen(new MainMenu(false));
        MainMenu* menu = Active<MainMenu>();
        ASSERT_NE(menu, nullptr);
        mGame->Tick(20);
        EXPECT_EQ(menu->FindButton(u"testing") != nullptr, c.debug);
        const Widget* note = Named(*menu, u"new-wallpaper-hint");
        ExpectInside(note, Box{450, 250, 850, 600}, 0, "the note on the page");
        for (const char16_t* button : {u"play", u"options", u"help", u"extras", u"credits", u"players", u"quit"}) {
            const ButtonRecord* record = menu->FindButton(button);
            ASSERT_NE(record, nullptr) << platform::Utf16ToUtf8(button);
            ExpectApart(note, record->mWidget.Get(), 8, "the note and " + platform::Utf16ToUtf8(button));
        }
    }
    mApp->mDebugKeysEnabled = false;
    EXPECT_EQ(EndRun(), 0);
}

// In a level, Menu -> Main menu: until the player confirms, the question stands over the level
// and its menu, shaded (no main menu, not even its picture); confirmed, the main menu comes.
TEST_F(ScreenLayoutTest, BackToTheMainMenuAsksOverTheScreenItLeaves) {
    StartRun();
    ASSERT_NE(NewPlayer(), nullptr);
    SwapToScreen(new MapMenu());
    MapMenu* map = Active<MapMenu>();
    ASSERT_NE(map, nullptr);
    ClickOn(*Button(*map, u"play"));
    if (LoadingMenu* loading = Find<LoadingMenu>()) loading->WaitUntilDone();
    LevelStartMenu* start = Active<LevelStartMenu>();
    ASSERT_NE(start, nullptr);
    ClickOn(*Button(*start, u"done"));
    ASSERT_NE(Active<PlayLevelMenu>(), nullptr);
    mGame->Tick(100);
    OpenScreen(new PauseMenu(u"resort", 0));
    PauseMenu* pause = Active<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    mGame->Tick(100);
    // Beside the pause menu's panel.
    const std::vector<std::pair<int, int>> points = BesideThePanel();
    const std::vector<uint32_t> before = PixelsAt(points);

    ClickOn(*Button(*pause, u"quit"));
    ConfirmLeaveMenu* question = Active<ConfirmLeaveMenu>();
    ASSERT_NE(question, nullptr);
    mGame->Tick(100);
    EXPECT_EQ(Find<MainMenu>(), nullptr);
    ExpectShaded(points, before);

    ButtonWidget* ok = Button(*question, u"ok");
    ASSERT_NE(ok, nullptr);
    ClickOn(*ok);
    EXPECT_NE(ReachedMainMenu(), nullptr);
    EXPECT_EQ(EndRun(), 0);
}

// Every question asked over a screen (quit the game, delete a player, leave for the main menu
// from the options) stands over that screen, shaded, as the question over a level does: the
// quit question showed a picture of the main menu at full light.
TEST_F(ScreenLayoutTest, EveryQuestionShadesTheScreenItStandsOver) {
    StartRun();
    ASSERT_NE(NewPlayer(), nullptr);
    const struct {
        const char* name;
        std::function<Menu*()> screen;  // the screen the question is asked over, settled
        std::function<void()> ask;
    } cases[] = {
        {"quit the game", [&]() -> Menu* { return ReachedMainMenu(); },
         [&] { ClickOn(*Button(*Find<MainMenu>(), u"quit")); }},
        {"delete a player",
         [&]() -> Menu* {
             ClickOn(*Button(*ReachedMainMenu(), u"players"));
             return Active<PlayerSelectMenu>();
         },
         [&] { ClickOn(*Find<PlayerSelectMenu>()->GetDeleteButton()); }},
        {"the main menu from the pause menu's options",
         [&]() -> Menu* {
             ReachedMainMenu();
             OpenScreen(new PauseMenu(u"resort", 0));
             return Active<PauseMenu>();
         },
         [&] {
             ClickOn(*Button(*Find<PauseMenu>(), u"options"));
             OptionsMenu* options = Active<OptionsMenu>();
             ASSERT_NE(options, nullptr);
             ClickOn(*Button(*options, u"main-menu"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SwapToScreen(new MainMenu(false));
        Menu* screen = c.screen();
        ASSERT_NE(screen, nullptr);
        mGame->Tick(60);
        const std::vector<std::pair<int, int>> points = BesideThePanel();
        const std::vector<uint32_t> before = PixelsAt(points);
        c.ask();
        ConfirmMenu* question = Active<ConfirmMenu>();
        ASSERT_NE(question, nullptr);
        mGame->Tick(100);
        ExpectShaded(points, before);
        ClickOn(*Button(*question, u"close"));
        ASSERT_TRUE(TickUntil([&] { return Find<ConfirmMenu>() == nullptr; }, 200));
    }
    EXPECT_EQ(EndRun(), 0);
}

// Each resort's note for a guest out of hearts, with either of its texts: the words stay on its
// panel, which stands in the place of the resort's level lessons (the guide speaks only once a
// lesson's note has gone) and keeps clear of the line, where its arrow points.
TEST_F(ScreenLayoutTest, TheOutOfHeartsNotesKeepTheirWordsOnThePanelOfTheLessons) {
    StartRun();
    ASSERT_NE(NewPlayer(), nullptr);
    const struct {
        const char16_t* resort;
        Box panel;  // as its script draws it, where the resort's lessons draw theirs
    } notes[] = {
        {u"island", {4, 68, 304, 238}},
        {u"slopes", {572, 66, 1016, 136}},
        {u"lagoon", {262, 670, 826, 754}},
    };
    auto apart = [](const Box& p, const Box& q) {
        return p.right <= q.left || q.right <= p.left || p.bottom <= q.top || q.bottom <= p.top;
    };
    for (const auto& note : notes) {
        const std::string resort = platform::Utf16ToUtf8(note.resort);
        LoadResort(note.resort);
        if (HasFatalFailure()) return;
        const ResortDescription* description = FindResortDescription(note.resort);
        ASSERT_NE(description, nullptr);
        for (const StationDescription& station : description->mStations) {
            if (station.mType != u"spawn") continue;
            for (const auto& [name, spot] : station.mSpots) {
                const int left = spot.mX + spot.mClickX, top = spot.mY + spot.mClickY;
                const Box place{left, top, left + spot.mClickWidth, top + spot.mClickHeight};
                EXPECT_TRUE(apart(note.panel, place)) << resort << ": the line's " << platform::Utf16ToUtf8(name);
            }
        }
        for (const char16_t* text : {u"out_of_hearts_lesson", u"out_of_hearts_time_up", u"out_of_hearts_ride_lesson",
                                     u"out_of_hearts_ride_time_up"}) {
            auto* widget = new AnimationWidget(WString(note.resort) + u"_out_of_hearts", 0, 0, false);
            widget->SetVariable(u"text", text);
            mApp->GetWidgetManager()->AddChild(widget);
            mGame->Tick(2);
            ExpectInside(Named(*widget, u"words"), note.panel, 4, resort + " " + platform::Utf16ToUtf8(text));
            widget->RemoveFromParent();
            mGame->Tick(1);
        }
    }
    EXPECT_EQ(EndRun(), 0);
}

// The ending: its own picture and a few lines, each on the screen and on the band under the
// picture's cast, none over another.
TEST_F(ScreenLayoutTest, TheEndingsLinesFitTheBandUnderItsPicture) {
    StartRun();
    ASSERT_NE(NewPlayer(), nullptr);
    SwapToScreen(new OutroMenu());
    OutroMenu* outro = Active<OutroMenu>();
    ASSERT_NE(outro, nullptr);
    mGame->Tick(200);
    const Widget* band = Named(*outro, u"band");
    ASSERT_NE(band, nullptr);
    const char16_t* lines[] = {u"line", u"line-2", u"line-3"};
    for (const char16_t* line : lines) ExpectInside(Named(*outro, line), ScreenBox(*band), 2, platform::Utf16ToUtf8(line));
    for (size_t i = 0; i < std::size(lines); ++i)
        for (size_t j = i + 1; j < std::size(lines); ++j)
            ExpectApart(Named(*outro, lines[i]), Named(*outro, lines[j]), 0, "two lines");
    EXPECT_EQ(EndRun(), 0);
}

// The story's opening read to its end: the last frame it leaves, which the map's transition fades
// from, is its picture, not a black screen holding only "Click to go on".
TEST_F(ScreenLayoutTest, TheStorysOpeningEndsOnItsPictureNotOnABlackFrame) {
    StartRun();
    MainMenu* menu = ReachMainMenuAsNewPlayer(u"Mirel");
    ASSERT_NE(menu, nullptr);
    ClickOn(*Button(*menu, u"play"));
    ASSERT_TRUE(TickUntil([&] { return Find<IntroMenu>() != nullptr; }, 50));
    // Frames drawn as a person sees them: the transition holds the last one.
    mGame->SetLoopDraws(true);
    for (int line = 0; line < 3 && Find<IntroMenu>(); ++line) {
        mGame->Tick(120);
        if (Find<IntroMenu>()) ClickOn(*Find<IntroMenu>());
    }
    ASSERT_TRUE(TickUntil([&] { return Find<IntroMenu>() == nullptr; }, 300));
    mGame->SetLoopDraws(false);
    // The transition holds the opening's last frame at full strength now.
    ASSERT_TRUE(mGame->DrawFrame());
    int lit = 0, samples = 0;
    for (int y = 24; y < 768; y += 48)
        for (int x = 24; x < 1024; x += 48) {
            const uint32_t p = mGame->Pixel(x, y);
            ++samples;
            if (std::max({int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)}) > 64) ++lit;
        }
    EXPECT_GT(lit, samples * 3 / 4) << lit << " of " << samples << " points are lit";
    EXPECT_EQ(EndRun(), 0);
}

// The story's pages: "Click to go on" lies clear of the hibiscus flowers painted in the picture's
// bottom corners (the demo's art paints them at (980, 740) and (40, 740), 30 and 26 across the
// middle), and off the band that holds the story's lines.
TEST_F(ScreenLayoutTest, TheStorysClickToGoOnLiesClearOfTheCornerFlowers) {
    StartRun();
    MainMenu* menu = ReachMainMenuAsNewPlayer(u"Mirel");
    ASSERT_NE(menu, nullptr);
    ClickOn(*Button(*menu, u"play"));
    IntroMenu* intro = Active<IntroMenu>(50);
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(TickUntil([&] { return intro->FindNamedWidget(u"skip") != nullptr; }, 300));
    const Widget* words = Named(*intro, u"skip");
    const Box shown = ScreenBox(*words);
    EXPECT_GT(shown.right - shown.left, 40) << "the words are drawn";
    const Box flowers[] = {{947, 707, 1013, 773}, {11, 711, 69, 769}};
    for (const Box& flower : flowers)
        EXPECT_TRUE(shown.right <= flower.left || flower.right <= shown.left || shown.bottom <= flower.top ||
                    flower.bottom <= shown.top)
            << "\"Click to go on\" at " << shown << " over the flower at " << flower;
    ExpectApart(words, Named(*intro, u"band"), 0, "\"Click to go on\" and the story's band");
    ExpectInside(words, Box{0, 0, 1024, 768}, 0, "\"Click to go on\"");
    EXPECT_EQ(EndRun(), 0);
}

// The heart clouds' blue upgrade bought: the shop shows the cloud with its blue heart, as the
// level will, not the red one it had.
TEST_F(ScreenLayoutTest, TheShopShowsTheHeartCloudsBlueHeartOnceUpgraded) {
    StartRun();
    ShopResort* shop = IslandShopBeforeLevelFour([](ProfileProgress& profile) { profile.mHeartCloudLevel = 1; });
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->FindStation(u"heartcloud"), nullptr);
    mGame->Tick(30);
    ASSERT_TRUE(mGame->DrawFrame());
    // The heart in the middle of the mother cloud.
    int red = 0, blue = 0;
    for (int y = 105; y < 160; ++y)
        for (int x = 395; x < 445; ++x) {
            const uint32_t p = mGame->Pixel(x, y);
            const int r = int(p >> 16 & 0xFF), b = int(p & 0xFF);
            if (r > b + 80) ++red;
            if (b > r + 80) ++blue;
        }
    EXPECT_GT(blue, 100) << blue << " blue and " << red << " red points";
    EXPECT_LT(red, blue / 4) << blue << " blue and " << red << " red points";
    EXPECT_EQ(EndRun(), 0);
}

// The question before a way out, wherever it is asked (a level, the shop, the choice of an
// attraction, its minigame), in a level and the shop with today's purchases to refund and each
// attraction of the game granted, or nothing: its words stay on the panel, clear of the heading
// and the buttons.
TEST_F(ScreenLayoutTest, TheQuestionsBeforeAWayOutKeepTheirWordsOnThePanel) {
    StartRun();
    ASSERT_NE(NewPlayer(), nullptr);
    std::vector<WString> attractions = {WString()};
    for (const WString& resort : gResortOrder)
        for (const LevelDescription& level : FindResortDescription(resort)->mLevels)
            for (const ExpansionDescription& expansion : level.mExpansions) attractions.push_back(expansion.GetName());
    for (const char* where : {"level", "shop", "minigame", "choice"})
        for (const WString& attraction : attractions) {
            // Nothing is granted yet in a minigame or at the choice of an attraction.
            if (!attraction.empty() && (where == std::string("minigame") || where == std::string("choice"))) continue;
            SCOPED_TRACE(std::string(where) + " " + platform::Utf16ToUtf8(attraction));
            DayStanding standing;
            standing.level = where == std::string("level");
            standing.shop = where == std::string("shop");
            standing.minigame = where == std::string("minigame");
            standing.choice = where == std::string("choice");
            // The attraction's day with purchases, the widest amount the cash can hold.
            standing.refund = attraction.empty() ? 0 : 2147483647;
            standing.attraction = attraction;
            LeaveQuestion asked;
            ASSERT_TRUE(ComposeLeaveQuestion(WayOut::kRestart, standing, asked) || standing.minigame || standing.choice);
            ASSERT_TRUE(ComposeLeaveQuestion(WayOut::kMainMenu, standing, asked));
            // Every line is in the game's texts.
            EXPECT_FALSE(asked.text.empty() || asked.text.front() == u'\n' || asked.text.back() == u'\n' ||
                         asked.text.find(u"\n\n") != WString::npos)
                << platform::Utf16ToUtf8(asked.text);
            OpenScreen(new ConfirmLeaveMenu(WayOut::kMainMenu, asked, nullptr));
            ConfirmLeaveMenu* question = Active<ConfirmLeaveMenu>();
            ASSERT_NE(question, nullptr);
            mGame->Tick(2);
            const Widget* words = Named(*question, u"message");
            const Widget* panel = Named(*question, u"panel");
            if (panel) ExpectInside(words, ScreenBox(*panel), 24, "the words");
            ExpectApart(words, Named(*question, u"heading"), 8, "the words and the heading");
            for (const char16_t* button : {u"ok", u"close"})
                ExpectApart(words, Button(*question, button), 8, "the words and " + platform::Utf16ToUtf8(button));
            question->RemoveFromParent();
            ASSERT_TRUE(TickUntil([&] { return Find<ConfirmLeaveMenu>() == nullptr; }, 200));
        }
    EXPECT_EQ(EndRun(), 0);
}

// Every resort's shop with every station built and the cash for everything: no card or price tag
// lies on a sign a person reads (the welcome signs, the finish banner, the DJ's booth, the ticket
// hut, the chalet's "Apres Ski" painted on the slopes' picture) or on another card; the sign that
// opens the level, come down to rest, lies on none of the stations' pictures, the characters, the
// cards and their tags or the painted signs (it hung over the register's desk and the slopes'
// ticket hut).
TEST_F(ScreenLayoutTest, NoShopCardOrTheWayOnLiesOnASignOrAnotherCard) {
    StartRun();
    ProfileProgress* profile = NewPlayer();
    ASSERT_NE(profile, nullptr);
    const std::regex signs("spawn_sign|slopes_finish|slopes_dj_booth|slopes_ticket_hut");
    const std::map<WString, std::vector<Box>> painted = {{u"slopes", {Box{784, 134, 916, 168}}}};
    for (const WString& resort : gResortOrder) {
        SCOPED_TRACE(platform::Utf16ToUtf8(resort));
        EveryStationBuilt(*profile, resort);
        LoadResort(resort);
        SwapToScreen(new ShoppingMenu(-1, -1));
        ShoppingMenu* shopping = Active<ShoppingMenu>();
        ASSERT_NE(shopping, nullptr);
        ASSERT_NE(shopping->GetShop(), nullptr);
        mGame->Tick(30);
        std::vector<std::pair<std::string, Box>> blocked;
        if (auto found = painted.find(resort); found != painted.end())
            for (const Box& box : found->second) blocked.push_back({"a painted sign", box});
        std::function<void(const WidgetContainer&)> collect = [&](const WidgetContainer& root) {
            for (Widget* child : root.GetChildren()) {
                auto* w = dynamic_cast<DynamicWidget*>(child);
                if (!w || !w->mVisible) continue;
                if (w->mImage && std::regex_search(platform::Utf16ToUtf8(w->mImage->mName), signs))
                    blocked.push_back({platform::Utf16ToUtf8(w->mImage->mName), ScreenBox(*w)});
                collect(*w);
            }
        };
        for (Station* station : shopping->GetShop()->mStations) collect(*station);
        std::vector<std::pair<std::string, Box>> cards;
        for (ShopItem* item : shopping->GetShop()->GetItems()) {
            const std::string name = platform::Utf16ToUtf8(item->GetName());
            cards.push_back({name, ScreenBox(*item)});
            for (Widget* child : item->GetChildren())
                if (auto* tag = dynamic_cast<AnimationWidget*>(child); tag && tag->FindNamedWidget(u"tag"))
                    cards.push_back({name + "'s tag", ScreenBox(*tag->FindNamedWidget(u"tag"))});
        }
        ASSERT_FALSE(cards.empty());
        auto overlap = [](const Box& a, const Box& b) {
            return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        };
        for (const auto& [card, box] : cards) {
            for (const auto& [sign, signBox] : blocked)
                EXPECT_FALSE(overlap(box, signBox)) << card << " at " << box << " on " << sign << " at " << signBox;
            for (const auto& [other, otherBox] : cards) {
                if (card.substr(0, card.find('\'')) == other.substr(0, other.find('\''))) continue;
                EXPECT_FALSE(overlap(box, otherBox)) << card << " at " << box << " on " << other << " at " << otherBox;
            }
        }

        // The way on, at rest (it has not moved for a while), against every picture of the shop.
        ShopResort* shop = shopping->GetShop();
        ASSERT_NE(shop->GetHud(), nullptr);
        ButtonWidget* done = Button(*shop->GetHud(), u"done");
        ASSERT_NE(done, nullptr);
        float last = done->mY;
        int still = 0;
        ASSERT_TRUE(TickUntil([&] {
            still = done->mY == last ? still + 1 : 0;
            last = done->mY;
            return still > 20;
        }, 600));
        const Box way = ScreenBox(*done);
        EXPECT_GE(way.top, 64) << "under the hud: " << way;
        EXPECT_LE(way.bottom, 768) << way;
        std::vector<std::pair<std::string, Box>> shown = cards;
        shown.insert(shown.end(), blocked.begin(), blocked.end());
        std::function<void(const WidgetContainer&, const std::string&)> pictures = [&](const WidgetContainer& root,
                                                                                        const std::string& what) {
            for (Widget* child : root.GetChildren()) {
                auto* w = dynamic_cast<DynamicWidget*>(child);
                if (!w || !w->mVisible) continue;
                if (w->mImage && w->mOpacity > 0.02f)
                    shown.push_back({what + ":" + platform::Utf16ToUtf8(w->mImage->mName), ScreenBox(*w)});
                pictures(*w, what);
            }
        };
        for (Station* station : shop->mStations) pictures(*station, platform::Utf16ToUtf8(station->GetName()));
        for (int i = 0; i < 2; ++i)
            if (AnimationWidget* character = shop->GetCharacterPicture(i)) pictures(*character, "a character");
        for (const auto& [what, box] : shown)
            EXPECT_FALSE(overlap(way, box)) << "the way on at " << way << " on " << what << " at " << box;
    }
    EXPECT_EQ(EndRun(), 0);
}

// Each resort's pause menu shows a picture of its own, on the panel and clear of the buttons.
TEST_F(ScreenLayoutTest, EachResortsPauseMenuShowsItsOwnPictureOnThePanel) {
    StartRun();
    ASSERT_NE(NewPlayer(), nullptr);
    std::map<std::string, std::string> shownBy;
    for (const WString& resort : gResortOrder) {
        const std::string name = platform::Utf16ToUtf8(resort);
        OpenScreen(new PauseMenu(u"resort", FindResortDescription(resort)->mIndex));
        PauseMenu* pause = Active<PauseMenu>();
        ASSERT_NE(pause, nullptr);
        mGame->Tick(20);
        const auto* picture = dynamic_cast<const DynamicWidget*>(Named(*pause, u"picture"));
        ASSERT_TRUE(picture && picture->mImage) << name;
        const auto [other, fresh] = shownBy.insert({platform::Utf16ToUtf8(picture->mImage->mName), name});
        EXPECT_TRUE(fresh) << name << " shows " << other->first << " as " << other->second << " does";
        ExpectInside(picture, Box{212, 20, 812, 620}, 8, name + "'s picture");
        for (const char16_t* button : {u"resume", u"restart", u"map-screen", u"options", u"help", u"credits", u"quit"})
            ExpectApart(picture, Button(*pause, button), 8, name + "'s picture and " + platform::Utf16ToUtf8(button));
        pause->Close();
        TickUntil([&] { return Find<PauseMenu>() == nullptr; }, 200);
    }
    EXPECT_EQ(EndRun(), 0);
}

// Every help page, opened from the main menu: its picture and its words lie on the panel between
// the heading and the frame's buttons, apart from each other.
TEST_F(ScreenLayoutTest, EachHelpPageKeepsItsPictureAndWordsOnThePanel) {
    StartRun();
    ASSERT_NE(NewPlayer(), nullptr);
    auto* help = new HelpMenu(u"main-menu");
    OpenScreen(help);
    ASSERT_NE(Active<HelpMenu>(), nullptr);
    ASSERT_GT(help->GetPageCount(), 1);
    const Box page{240, 96, 784, 456};
    for (int index = 0; index < help->GetPageCount(); ++index) {
        if (index > 0) help->NextPage();
        mGame->Tick(5);
        ASSERT_EQ(help->GetPageIndex(), index);
        const std::string name = "page " + std::to_string(index);
        const auto* picture = dynamic_cast<const DynamicWidget*>(Named(*help->GetPage(), u"picture"));
        EXPECT_TRUE(picture && picture->mImage && picture->mWidth > 0) << name << " has no picture";
        const Widget* words = Named(*help->GetPage(), u"words");
        ExpectInside(picture, page, 0, name + "'s picture");
        ExpectInside(words, page, 0, name + "'s words");
        ExpectApart(picture, words, 4, name);
    }
    EXPECT_EQ(EndRun(), 0);
}

// The shop's notes (an expansion's announcement after its minigame, the lesson's tips) stand on a
// plate that lies on none of the resort's signs (the welcome signs, the slopes' finish banner, the
// DJ booth, the huts, the surf flags), none of its cards or their price tags, and not on the sign
// that opens the level; their words stay on the plate.
TEST_F(ScreenLayoutTest, TheShopsNotesLieOnNoSignCardTagOrTheWayOn) {
    StartRun();
    ProfileProgress* profile = NewPlayer();
    ASSERT_NE(profile, nullptr);
    const std::regex signs("spawn_sign|slopes_finish|slopes_dj_booth|slopes_ticket_hut|lagoon_surf_sign");
    auto overlap = [](const Box& a, const Box& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    for (const auto& [resort, expansion] : Expansions()) {
        SCOPED_TRACE(platform::Utf16ToUtf8(expansion.GetName()));
        EveryStationBuilt(*profile, resort, {expansion});
        LoadResort(resort);
        SwapToScreen(new ShoppingMenu(0, 1));
        ShoppingMenu* shopping = Active<ShoppingMenu>();
        ASSERT_NE(shopping, nullptr);
        ASSERT_TRUE(TickUntil([&] { return shopping->FindNamedWidget(u"plate") != nullptr; }, 600));
        mGame->Tick(60);
        // What the plate must leave in view.
        std::vector<std::pair<std::string, Box>> kept;
        std::function<void(const WidgetContainer&)> collect = [&](const WidgetContainer& root) {
            for (Widget* child : root.GetChildren()) {
                auto* w = dynamic_cast<DynamicWidget*>(child);
                if (!w || !w->mVisible) continue;
                if (w->mImage && std::regex_search(platform::Utf16ToUtf8(w->mImage->mName), signs))
                    kept.push_back({platform::Utf16ToUtf8(w->mImage->mName), ScreenBox(*w)});
                collect(*w);
            }
        };
        ShopResort* shop = shopping->GetShop();
        ASSERT_NE(shop, nullptr);
        for (Station* station : shop->mStations) collect(*station);
        for (ShopItem* item : shop->GetItems()) {
            const std::string name = platform::Utf16ToUtf8(item->GetName());
            kept.push_back({name + "'s card", ScreenBox(*item)});
            for (Widget* child : item->GetChildren())
                if (auto* tag = dynamic_cast<AnimationWidget*>(child); tag && tag->FindNamedWidget(u"tag"))
                    kept.push_back({name + "'s tag", ScreenBox(*tag->FindNamedWidget(u"tag"))});
        }
        ASSERT_NE(shop->GetHud(), nullptr);
        ButtonWidget* done = Button(*shop->GetHud(), u"done");
        ASSERT_NE(done, nullptr);
        ASSERT_TRUE(TickUntil([&] { return done->mY >= 640; }, 400)) << "the sign comes down";
        kept.push_back({"the sign that opens the level", ScreenBox(*done)});
        // The announcement as the shop shows it, and the lesson's tips on their plate.
        std::vector<std::pair<std::string, const Animator*>> notes;
        notes.push_back({"the announcement", shopping});
        std::vector<AnimationWidget*> tips;
        for (const char16_t* text : {u"shop_tutorial_1", u"shop_tutorial_2", u"shop_tutorial_3", u"shop_tutorial_4"}) {
            auto* tip = new AnimationWidget(u"shop_tip", 0, 0, false);
            tip->SetVariable(u"text", text);
            mApp->GetWidgetManager()->AddChild(tip);
            tips.push_back(tip);
            notes.push_back({platform::Utf16ToUtf8(text), tip});
        }
        mGame->Tick(2);
        for (const auto& [what, note] : notes) {
            ASSERT_NE(note, nullptr) << what;
            const Widget* plate = Named(*note, u"plate");
            if (!plate) continue;
            const Box box = ScreenBox(*plate);
            ExpectInside(Named(*note, u"words"), box, 2, what + "'s words");
            for (const auto& [thing, thingBox] : kept)
                EXPECT_FALSE(overlap(box, thingBox)) << what << " at " << box << " on " << thing << " at " << thingBox;
        }
        for (AnimationWidget* tip : tips) tip->RemoveFromParent();
        mGame->Tick(1);
    }
    EXPECT_EQ(EndRun(), 0);
}

}  // namespace
