// The road of a level in the real game, headless on the demo pak: a new player goes from the
// title through the main menu and the intro to the map, loads the first level, plays it to a
// win with injected mouse input (customers dragged to the massage table and to the register,
// presses sending Mirel to serve and to check out) and sees the results; the next level is
// open in the saved profile. Left alone, a level is lost. And the flow between the screens as a
// table: an event on a screen, the screens open afterwards.
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "GameTestUtil.h"
#include "HeadlessPlayer.h"
#include "core/StringUtil.h"
#include "flow/ConfirmLeaveMenu.h"
#include "flow/CreditsMenu.h"
#include "flow/ExpansionMenu.h"
#include "flow/IntroMenu.h"
#include "flow/LevelCompleteMenu.h"
#include "flow/LevelFlow.h"
#include "flow/LevelStartMenu.h"
#include "flow/LoadingMenu.h"
#include "flow/MapMenu.h"
#include "flow/OutroMenu.h"
#include "flow/PauseMenu.h"
#include "flow/PlayLevelMenu.h"
#include "flow/OpenScreen.h"
#include "flow/OptionsMenu.h"
#include "flow/ShoppingMenu.h"
#include "flow/minigames/Minigame.h"
#include "flow/minigames/MinigameMenu.h"
#include "flow/minigames/SlotsColumn.h"
#include "flow/minigames/SlotsItem.h"
#include "flow/minigames/SlotsMinigame.h"
#include "flow/UnlockedExpansionMenu.h"
#include "flow/UpgradeStationMenu.h"
#include "resort/shop/ShopHud.h"
#include "resort/shop/ShopItem.h"
#include "resort/shop/ShopResort.h"
#include "resort/stations/Station.h"
#include "gamedata/ResortDescription.h"
#include "anim/AnimationWidget.h"
#include "anim/DynamicWidget.h"
#include "anim/OverlayAnimation.h"
#include "anim/Script.h"
#include "anim/ScriptCommand.h"
#include "anim/SwapScreens.h"
#include "data/Assets.h"
#include "data/Localization.h"
#include "platform/Utf.h"
#include "widgets/WidgetManager.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/heroine/Merchant.h"
#include "resort/stations/skilift/SkiLift.h"
#include "resort/lessons/OutOfHeartsGuide.h"
#include "resort/guests/CustomerRequestQueue.h"
#include "platform/NullAudioOutput.h"
#include "render/D3DInterface.h"
#include "render/Image.h"
#include "resort/board/Payment.h"
#include "resort/board/PlayResort.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/StationSpot.h"

namespace {

using Q = CustomerRequestQueue;

// The screens open, by class, in the order of the dialog list.
std::string Name(Widget* w) {
    if (dynamic_cast<MainMenu*>(w)) return "MainMenu";
    if (dynamic_cast<IntroMenu*>(w)) return "IntroMenu";
    if (dynamic_cast<MapMenu*>(w)) return "MapMenu";
    if (dynamic_cast<LoadingMenu*>(w)) return "LoadingMenu";
    if (dynamic_cast<LevelStartMenu*>(w)) return "LevelStartMenu";
    if (dynamic_cast<PlayLevelMenu*>(w)) return "PlayLevelMenu";
    if (dynamic_cast<LevelCompleteMenu*>(w)) return "LevelCompleteMenu";
    if (dynamic_cast<OutroMenu*>(w)) return "OutroMenu";
    if (dynamic_cast<PauseMenu*>(w)) return "PauseMenu";
    if (dynamic_cast<CreditsMenu*>(w)) return "CreditsMenu";
    if (dynamic_cast<ExpansionMenu*>(w)) return "ExpansionMenu";
    if (dynamic_cast<ShoppingMenu*>(w)) return "ShoppingMenu";
    if (dynamic_cast<OptionsMenu*>(w)) return "OptionsMenu";
    if (dynamic_cast<MinigameMenu*>(w)) return "MinigameMenu";
    if (dynamic_cast<ConfirmLeaveMenu*>(w)) return "ConfirmLeaveMenu";
    return "";
}

class LevelRoadTest : public GameRunTest {
protected:
    std::string Screens() const {
        std::string names;
        for (Widget* dialog : mApp->mDialogList) {
            const std::string name = Name(dialog);
            if (name.empty()) continue;
            names += (names.empty() ? "" : " ") + name;
        }
        return names;
    }
    // The active screen, once any transition has gone.
    template <class T>
    T* Reached(int limit = 400) {
        TickUntil([&] { return Find<T>() && mApp->GetActiveMenu() == Find<T>(); }, limit);
        return Find<T>() && mApp->GetActiveMenu() == Find<T>() ? Find<T>() : nullptr;
    }
    // A new player on the map, the intro seen.
    MapMenu* ReachMap() {
        MainMenu* menu = ReachMainMenuAsNewPlayer(u"Mirel");
        if (!menu) return nullptr;
        ClickOn(*Button(*menu, u"play"));
        for (int line = 0; line < 3 && Find<IntroMenu>(); ++line) {
            TickUntil([] { return false; }, 120);
            if (Find<IntroMenu>()) ClickOn(*Find<IntroMenu>());
        }
        MapMenu* map = Reached<MapMenu>();
        return map;
    }
    // Island levels 1 and 2 passed, the catch's lesson seen: the cabana is offered before level 3.
    ResortState& ShowCabanaOffer() {
        ProfileProgress& profile = *gCurrentProfile;
        ResortState& state = PlayerProfile::GetResortState(profile, profile.mCurrentResort);
        state.mLevels = {{1, 150}, {1, 300}, {0, 0}};
        state.mExpansions = FindResortDescription(u"island")->mLevels.at(1).mExpansions;
        profile.mMaxLevel = profile.mCurrentLevel = 2;
        profile.mTutorials.insert(u"catch_tutorial");
        SwapScreens([] { LevelFlow::ShowNextMenu(); });
        return state;
    }
    // The question's "Leave", pressed once it takes the pointer (it comes in with a transition).
    void Leave(ConfirmMenu& question) {
        ButtonWidget* leave = Button(question, u"ok");
        ASSERT_NE(leave, nullptr);
        float x = leave->mWidth / 2.0f, y = leave->mHeight / 2.0f;
        leave->ToScreenCoords(x, y);
        ASSERT_TRUE(TickUntil([&] { return mApp->mWidgetManager->GetWidgetAt(int(x), int(y)) == leave; }, 200));
        ClickOn(*leave);
    }
    // From the map's play through the loading to the level (a new player's first levels go
    // without the shop).
    PlayLevelMenu* StartLevelFromMap() {
        ClickOn(*Button(*Find<MapMenu>(), u"play"));
        if (LoadingMenu* loading = Find<LoadingMenu>()) loading->WaitUntilDone();
        if (!TickUntil([&] { return Find<LoadingMenu>() == nullptr && Find<MapMenu>() == nullptr; }, 200)) return nullptr;
        LevelStartMenu* start = Reached<LevelStartMenu>();
        if (!start) return nullptr;
        ClickOn(*Button(*start, u"done"));
        return Reached<PlayLevelMenu>();
    }

    void Press(int x, int y) {
        mGame->MouseMove(x, y);
        mGame->Tick(1);
        mGame->Click(x, y);
        mGame->Tick(1);
    }
    void Drag(int x0, int y0, int x1, int y1) {
        platform::MessageRecord record;
        mGame->MouseMove(x0, y0);
        mGame->Tick(1);
        record.x = x0;
        record.y = y0;
        record.kind = platform::MessageKind::LButtonDown;
        mGame->Inject(record);
        mGame->Tick(1);
        mGame->MouseMove((x0 + x1) / 2, (y0 + y1) / 2);
        mGame->Tick(1);
        mGame->MouseMove(x1, y1);
        mGame->Tick(1);
        record.x = x1;
        record.y = y1;
        record.kind = platform::MessageKind::LButtonUp;
        mGame->Inject(record);
        mGame->Tick(1);
    }
    // A press in the middle of the guest's hit area (board points are screen points), carried
    // to the point.
    void DragFrom(Customer& customer, int x1, int y1) {
        const CustomerVisual& v = customer.GetVisual();
        ASSERT_NE(v.mSpot, nullptr);
        Drag(int(v.mSpot->GetBoardX()) + v.mHitX + 12, int(v.mSpot->GetBoardY()) + v.mHitY + 12,
             x1, y1);
    }
    bool Alive(Customer* customer) const {
        if (!gCurrentPlayResort) return false;
        for (Customer* c : gCurrentPlayResort->GetCustomers())
            if (c == customer) return true;
        return false;
    }
    // A guest waiting in the line with her wish shown, or null.
    static Customer* GuestInLine() {
        if (!gCurrentPlayResort) return nullptr;
        for (Customer* c : gCurrentPlayResort->GetCustomers())
            if (c->GetSpot() && c->GetSpot()->IsPlace(u"spawn") && c->GetVisual().mBubble) return c;
        return nullptr;
    }
    bool Wants(Customer* customer) { return Alive(customer) && customer->GetVisual().mBubble != nullptr; }
    // The first half of a guest's stay: to the massage table and Mirel sent to serve, until the
    // guest waits to pay.
    void Massage(Customer* customer) {
        ASSERT_TRUE(TickUntil([&] { return Wants(customer); }, 300));
        ASSERT_NE(customer->GetSpot(), nullptr);
        DragFrom(*customer, 380, 280);
        // On the table the guest waits for her massage: a press on the table sends Mirel.
        ASSERT_TRUE(TickUntil([&] { return Alive(customer) && customer->GetWantPlace() == u"bronze"; }, 100));
        Press(380, 280);
        ASSERT_TRUE(TickUntil([&] { return Alive(customer) && customer->GetStateId() == Q::kIdle &&
                                           customer->GetWantPlace() == u"register" && Wants(customer); },
                              800));
    }
    // One guest's whole stay, as a player plays it: to the massage table, Mirel sent to serve,
    // to the register's line, Mirel sent to check out.
    void Serve(Customer* customer) {
        Massage(customer);
        if (HasFatalFailure()) return;
        // Dropped on the register, the guest joins its line.
        DragFrom(*customer, 900, 600);
        ASSERT_TRUE(TickUntil([&] { return Alive(customer) && customer->GetStateId() == Q::kRegister; }, 50));
        Press(900, 580);
        ASSERT_TRUE(TickUntil([&] { return !Alive(customer) || customer->GetStateId() != Q::kRegister; }, 800));
    }
};

TEST_F(LevelRoadTest, ANewPlayerWinsTheFirstLevelBuysAnUpgradeAndTheNextLevelShowsIt) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    // The first level is chosen and the only one open.
    MapMenu* map = Find<MapMenu>();
    EXPECT_EQ(map->GetSelectedLevel(), 0);
    ASSERT_EQ(map->GetLevels().size(), 6u);
    EXPECT_TRUE(map->GetLevels()[1].mButton->mDisabled);
    PlayLevelMenu* level = StartLevelFromMap();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(gCurrentPlayResort, level->GetResort());

    // Each guest in turn, as each waits in the line.
    for (int served = 0; served < 3; ++served) {
        ASSERT_TRUE(TickUntil([&] { return GuestInLine() != nullptr; }, 1200)) << served << " served";
        Serve(GuestInLine());
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(TickUntil([&] { return Find<LevelCompleteMenu>() != nullptr; }, 5000));
    LevelCompleteMenu* results = Reached<LevelCompleteMenu>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Screens(), "LevelCompleteMenu");
    EXPECT_GE(results->GetResults().mResult, 1);
    EXPECT_TRUE(results->GetResults().mNewLevel);
    EXPECT_EQ(results->GetResults().mSatisfiedCustomers, 3);
    EXPECT_EQ(results->GetVariable(u"completed"), u"1");
    EXPECT_EQ(gCurrentProfile->mMaxLevel, 1);
    EXPECT_NE(SavedProfiles().find(u"max-level=\"1\""), WString::npos);

    // Continue: on to the shop, without the map or a new load. Its tutorial holds the way out
    // and points at the massage deck's upgrade, which the level's cash pays for.
    ClickOn(*Button(*results, u"continue"));
    ShoppingMenu* shopping = Reached<ShoppingMenu>();
    ASSERT_NE(shopping, nullptr);
    EXPECT_EQ(Screens(), "ShoppingMenu");
    ShopResort* shop = shopping->GetShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetTutorialName(), u"shop_tutorial_island2");
    EXPECT_TRUE(shop->IsTutorialBlocking());
    ShopItem* massage = shop->FindItem(u"massage");
    ASSERT_NE(massage, nullptr);
    EXPECT_EQ(massage->GetLevel(), 1);
    EXPECT_EQ(massage->GetState(), ShopItem::kAffordable);
    const int cash = gCurrentProfile->mCash;
    ASSERT_GE(cash, 100);
    // The speed upgrade costs more than the level paid: its card and tag show it.
    ShopItem* speed = shop->FindItem(u"mirel");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->GetState(), cash < 300 ? ShopItem::kNotAffordable : ShopItem::kAffordable);
    // The first words wait for a click; then the deck's card opens its popup.
    mGame->Tick(5);
    Press(300, 420);
    ClickOn(*massage);
    UpgradeStationMenu* popup = Reached<UpgradeStationMenu>(100);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetVariable(u"cost"), u"$100");
    EXPECT_EQ(popup->GetVariable(u"image"), u"massage_1");
    mGame->Tick(5);
    EXPECT_EQ(popup->GetRowIndex(), 2u) << "both rows of the deck's upgrade";
    std::vector<int> rows;
    for (Widget* child : popup->GetChildren())
        if (int(child->mX) == UpgradeStationMenu::kRowX) rows.push_back(int(child->mY));
    EXPECT_EQ(rows, (std::vector<int>{210, 210 + 58})) << "from the start height, each below the one before";
    ClickOn(*Button(*popup, u"buy"));
    EXPECT_EQ(gCurrentProfile->mCash, cash - 100);
    EXPECT_EQ(gCurrentResortState->GetStationLevel(u"massage"), 1);
    // The tutorial completes and the sign comes down: "Open up!" leads to the next level.
    ASSERT_TRUE(TickUntil([&] { return shop->IsTutorialComplete(); }, 50));
    ShopHud* hud = shop->GetHud();
    ASSERT_NE(hud, nullptr);
    ButtonWidget* done = Button(*hud, u"done");
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(TickUntil([&] { return int(done->mY) == 640; }, 300));
    ClickOn(*done);
    LevelStartMenu* start = Reached<LevelStartMenu>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetVariable(u"level"), u"2");
    EXPECT_EQ(Screens(), "LevelStartMenu");
    EXPECT_EQ(gCurrentProfile->mPendingTutorial, u"shop_tutorial_island2");
    // The next level shows the upgraded deck: two tables.
    ClickOn(*Button(*start, u"done"));
    ASSERT_NE(Reached<PlayLevelMenu>(), nullptr);
    ASSERT_NE(gCurrentPlayResort, nullptr);
    Station* deck = gCurrentPlayResort->FindStation(u"massage");
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->mLevel, 1);
    EXPECT_EQ(deck->mSpots.size(), 2u);
    EXPECT_EQ(EndRun(), 0);
}

// A guest dropped on the massage table under the resting mouse shows her hover glow; the hand
// then moves a little, onto the glow, and on to the table to send Mirel. The glow goes as the
// mouse leaves the guest: the game must not keep it as the widget under the mouse.
TEST_F(LevelRoadTest, TheMouseRestingOverADroppedGuestMovesOnSafely) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ASSERT_NE(StartLevelFromMap(), nullptr);
    Customer* guest = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (guest = GuestInLine()) != nullptr; }, 1200));
    DragFrom(*guest, 380, 280);
    ASSERT_TRUE(guest->mIsOver) << "the mouse rests over her";
    for (const auto& [x, y] : {std::pair{382, 281}, {384, 282}, {380, 290}, {380, 300}}) {
        mGame->MouseMove(x, y);
        ASSERT_TRUE(mGame->Tick(1));
    }
    Press(380, 280);
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(mGame->Tick(1));
    ASSERT_TRUE(TickUntil([&] { return Alive(guest) && guest->GetWantPlace() == u"register"; }, 800));
    EXPECT_EQ(EndRun(), 0);
}

// Money paid at the screen's edges (a guest's pay at the right, a loss at the left, a tip) and at
// every place of the level (what a guest pays there and a tip, from the place's points) rises
// whole on the screen below the hud, in the demo's own font: a "+$25" paid by the right edge was
// cut.
TEST_F(LevelRoadTest, MoneyPaidAtTheScreensEdgesRisesWhollyOnTheScreen) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ASSERT_NE(StartLevelFromMap(), nullptr);
    PlayResort* board = gCurrentPlayResort;
    ASSERT_NE(board, nullptr);
    board->AddCash(55, 1010, 500, 0, Payment::Kind::kService);
    board->ShowReward(25, 1016, 400, 0);
    board->AddCash(-20, -30, 300, 0, Payment::Kind::kService);
    for (Station* station : board->mStations)
        for (StationSpot* spot : station->mSpots) {
            const SpotDescription& d = *spot->mDescription;
            const int x = int(spot->GetBoardX()), y = int(spot->GetBoardY());
            board->AddCash(25, x + d.mMoneyX, y + d.mMoneyY, 0, Payment::Kind::kService);
            board->ShowReward(25, x + d.mTipX, y + d.mTipY, 0);
        }
    int seen = 0;
    for (int tick = 0; tick < 120; ++tick) {
        ASSERT_TRUE(mGame->Tick(1));
        for (Widget* child : board->GetChildren()) {
            auto* label = dynamic_cast<AnimationWidget*>(child);
            if (!label || !label->GetScript() || label->GetScript()->mName != u"scoring_bubble") continue;
            for (Widget* part : label->GetChildren()) {
                const auto* words = dynamic_cast<const DynamicWidget*>(part);
                if (!words || !words->mImage || words->mWidth <= 0 || words->mOpacity <= 0.02f) continue;
                float x = 0, y = 0;
                words->ToScreenCoords(x, y);
                ++seen;
                EXPECT_GE(x, 0) << "tick " << tick;
                EXPECT_LE(x + float(words->mWidth), 1024) << "tick " << tick;
                EXPECT_GE(y, 64) << "tick " << tick << ": under the hud";
                EXPECT_LE(y + float(words->mHeight), 768) << "tick " << tick;
            }
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(seen, 200) << "the money was seen";
    EXPECT_EQ(EndRun(), 0);
}

// The lesson's arrow for the register points where its first guest stands, beside the desk: a
// guest carried there joins the register, as one carried onto the desk does.
TEST_F(LevelRoadTest, AGuestDroppedWhereTheRegistersGuestStandsJoinsTheRegister) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ASSERT_NE(StartLevelFromMap(), nullptr);
    Customer* guest = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (guest = GuestInLine()) != nullptr; }, 1200));
    Massage(guest);
    if (HasFatalFailure()) return;
    const StationSpot* pay = nullptr;
    for (Station* station : gCurrentPlayResort->FindStations(u"register"))
        for (StationSpot* spot : station->mSpots)
            if (spot->GetName() == u"pay0") pay = spot;
    ASSERT_NE(pay, nullptr);
    // Her middle over the place she would stand on.
    DragFrom(*guest, int(pay->GetBoardX()), int(pay->GetBoardY()) - 60);
    EXPECT_TRUE(TickUntil([&] { return Alive(guest) && guest->GetStateId() == Q::kRegister; }, 50))
        << "state " << guest->GetStateId();
    EXPECT_EQ(EndRun(), 0);
}

// A person's quick click and double click in the first level, as the window layer delivers them
// (all the events of one poll before one tick): a tap on a guest in the line puts her back at
// once; a double click on her at the massage table orders one massage, paid once, and she goes
// on to the register.
TEST_F(LevelRoadTest, ATapPutsAGuestBackAndADoubleClickServesHerOnce) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ASSERT_NE(StartLevelFromMap(), nullptr);
    Customer* guest = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (guest = GuestInLine()) != nullptr; }, 1200));
    auto inject = [&](platform::MessageKind kind, int x, int y) {
        platform::MessageRecord record;
        record.kind = kind;
        record.x = x;
        record.y = y;
        mGame->Inject(record);
    };
    using K = platform::MessageKind;
    StationSpot* home = guest->GetSpot();
    const CustomerVisual& v = guest->GetVisual();
    const int x = int(home->GetBoardX()) + v.mHitX + 12, y = int(home->GetBoardY()) + v.mHitY + 12;
    mGame->MouseMove(x, y);
    ASSERT_TRUE(mGame->Tick(1));
    inject(K::LButtonDown, x, y);
    inject(K::LButtonUp, x, y);
    ASSERT_TRUE(mGame->Tick(1));
    ASSERT_EQ(guest->GetStateId(), Q::kDragging) << "the press picked her up";
    ASSERT_TRUE(TickUntil([&] { return guest->GetStateId() == Q::kIdle && !guest->GetDragVisual(); }, 5))
        << "state " << guest->GetStateId();
    EXPECT_EQ(guest->GetSpot(), home);
    EXPECT_NE(gCurrentPlayResort->GetCursorKind(), PlayResort::kCursorClosedHand);

    DragFrom(*guest, 380, 280);
    // Seated, she asks for her massage once the table's wait is over.
    ASSERT_TRUE(TickUntil([&] { return Wants(guest) && guest->GetWantPlace() == u"bronze"; }, 1000));
    const StationLevelDescription* massage = guest->GetSpot()->mStation->GetLevelRecordAt(0);
    ASSERT_NE(massage, nullptr);
    const int cash = gCurrentPlayResort->mCash;
    mGame->MouseMove(380, 280);
    ASSERT_TRUE(mGame->Tick(1));
    for (K kind : {K::LButtonDown, K::LButtonUp, K::LButtonDblClk, K::LButtonUp}) inject(kind, 380, 280);
    ASSERT_TRUE(mGame->Tick(1));
    ASSERT_TRUE(TickUntil(
        [&] { return Alive(guest) && guest->GetStateId() == Q::kIdle && guest->GetWantPlace() != u"bronze"; }, 800));
    EXPECT_EQ(guest->GetWantPlace(), u"register") << "the checkout comes next";
    EXPECT_EQ(gCurrentPlayResort->mCash - cash, massage->mServiceMoney) << "one massage";
    EXPECT_EQ(gMerchant ? gMerchant->GetActionCount() : 1u, 0u);
    EXPECT_EQ(EndRun(), 0);
}

// Before the third level the cabana is on offer: chosen, its minigame given up, the shop opens
// with the cabana built and the notice of what came.
TEST_F(LevelRoadTest, AnExpansionIsChosenItsMinigameSkippedAndTheShopOpensAfterIt) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ProfileProgress& profile = *gCurrentProfile;
    ResortState& state = PlayerProfile::GetResortState(profile, profile.mCurrentResort);
    state.mLevels = {{1, 150}, {1, 300}, {0, 0}};
    state.mExpansions = FindResortDescription(u"island")->mLevels.at(1).mExpansions;
    ASSERT_EQ(state.mExpansions.size(), 1u);
    profile.mMaxLevel = profile.mCurrentLevel = 2;
    profile.mCash = 450;
    // The rule after a level, every other screen closed (as the pause menu's "restart" does).
    SwapScreens([] { LevelFlow::ShowNextMenu(); });
    ExpansionMenu* menu = Reached<ExpansionMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetButtons().size(), 1u);
    ButtonWidget* cabana = menu->GetButtons()[0];
    EXPECT_EQ(int(cabana->mX), 312) << "one expansion stands at the row's x";
    EXPECT_EQ(int(cabana->mY), 230);
    ClickOn(*cabana);
    MinigameMenu* minigame = Reached<MinigameMenu>();
    ASSERT_NE(minigame, nullptr);
    EXPECT_EQ(minigame->GetExpansionIndex(), 0);
    // Its tutorial read and its intro over, the player gives up.
    ASSERT_TRUE(TickUntil([&] { return minigame->GetMinigame() != nullptr; }, 10));
    mGame->Tick(60);
    ClickOn(*minigame);
    ASSERT_TRUE(TickUntil([&] { return minigame->GetMinigame()->GetState() == Minigame::kPlaying; }, 400));
    mGame->Tick(120);  // the intro's last word fades
    ClickOn(*Button(*minigame, u"skip"));
    ShoppingMenu* shopping = Reached<ShoppingMenu>();
    ASSERT_NE(shopping, nullptr);
    EXPECT_EQ(shopping->GetExpansionIndex(), 0);
    EXPECT_EQ(shopping->GetSuccess(), 0);
    EXPECT_EQ(state.GetStationLevel(u"cabana"), 0);
    EXPECT_EQ(state.mObscuredStations.count(u"sand_pile"), 1u);
    ASSERT_NE(shopping->GetShop(), nullptr);
    EXPECT_NE(shopping->GetShop()->FindStation(u"cabana"), nullptr);
    // The presentation ends in the notice; closing it lets the shop go on.
    ASSERT_TRUE(TickUntil([&] { return Find<UnlockedExpansionMenu>() != nullptr; }, 600));
    UnlockedExpansionMenu* notice = Find<UnlockedExpansionMenu>();
    EXPECT_EQ(notice->GetVariable(u"image"), u"expansion_cabanaBronze");
    EXPECT_EQ(notice->GetVariable(u"station"), u"expansion_cabanaNameNonUpgrade");
    EXPECT_TRUE(shopping->IsPresenting());
    notice->OnScriptEvent(u"close", u"", 0);
    ASSERT_TRUE(TickUntil([&] { return !shopping->IsPresenting(); }, 300));
    EXPECT_FALSE(shopping->IsIntroPlaying());
    EXPECT_EQ(Screens(), "ShoppingMenu");
    EXPECT_EQ(profile.mCash, 450);
    // Leaving for the main menu takes the attraction back: the question says it comes again with
    // its minigame, and the road to the level offers it again.
    ShopHud* hud = shopping->GetShop()->GetHud();
    ASSERT_NE(hud, nullptr);
    ClickOn(*Button(*hud, u"pause"));
    PauseMenu* pause = Reached<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    ClickOn(*Button(*pause, u"quit"));
    ConfirmLeaveMenu* question = Reached<ConfirmLeaveMenu>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetVariable(u"text"),
              gLocalizedTexts.Get(u"expansion_cabanaOfferedAgain") + u"\n" + gLocalizedTexts.Get(u"leave_shop_again"));
    EXPECT_NE(question->GetVariable(u"text").find(u"minigame"), WString::npos);
    Leave(*question);
    if (HasFatalFailure()) return;
    MainMenu* main = ReachedMainMenu();
    ASSERT_NE(main, nullptr);
    ClickOn(*Button(*main, u"play"));
    MapMenu* map = Reached<MapMenu>();
    ASSERT_NE(map, nullptr);
    ClickOn(*Button(*map, u"play"));
    if (LoadingMenu* loading = Find<LoadingMenu>()) loading->WaitUntilDone();
    EXPECT_NE(Reached<ExpansionMenu>(), nullptr) << "offered again";
    EXPECT_EQ(EndRun(), 0);
}

// A level's sounds and cursor numbers reach the application while the board lives.
TEST_F(LevelRoadTest, TheLevelsSoundsAndCursorsReachTheApplication) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ASSERT_NE(StartLevelFromMap(), nullptr);
    ResortHost* host = GetResortHost();
    ASSERT_NE(host, nullptr);
    platform::NullAudioOutput* speaker = gGameApp->GetNullAudioOutput();
    ASSERT_NE(speaker, nullptr);
    speaker->Pull(44100);  // what the level has played so far
    auto loud = [&] {
        const std::vector<int16_t> samples = speaker->Pull(4410);
        return std::any_of(samples.begin(), samples.end(), [](int16_t v) { return v != 0; });
    };
    PlayResortSound(u"click");
    EXPECT_TRUE(loud());
    host->SetCursor(2);
    EXPECT_EQ(gGameApp->GetCursor(), 2);
    EXPECT_EQ(host->GetCursor(), 2);
    EXPECT_EQ(host->UsesCustomCursors(), gGameApp->AreCustomCursorsEnabled());
}

// The board's cursor pictures are drawn with their hot spot on the pointer: the picture's top
// left lands at the pointer less the hot spot. First a press on the massage table shows the
// pressing hand; then each kind the board shows as a picture, over the open sea.
TEST_F(LevelRoadTest, TheBoardsCursorPicturesSitWithTheirHotSpotOnThePointer) {
    StartRun();
    ASSERT_TRUE(gGameApp->AreCustomCursorsEnabled());
    ASSERT_NE(ReachMap(), nullptr);
    ASSERT_NE(StartLevelFromMap(), nullptr);
    PlayResort* board = gCurrentPlayResort;
    ASSERT_NE(board, nullptr);
    struct Case {
        int kind;
        const char16_t* picture;
        Point hotSpot;
    };
    const Case cases[] = {
        {PlayResort::kCursorPointerDown, u"custom_pointerDown", {2, 2}},
        {PlayResort::kCursorNotApplicable, u"not_applicable", {2, 2}},
        {PlayResort::kCursorOpenHand, u"custom_pointer_2", {2, 2}},
        {PlayResort::kCursorBlueLargeCloud, u"cloud_blue_big", {2, 2}},
        {PlayResort::kCursorRedCloud, u"cloud_red_small", {2, 2}},
        {PlayResort::kCursorRedMamaCloud, u"bigmama_red", {46, 30}},
        {PlayResort::kCursorBlueMamaCloud, u"bigmama_blue", {46, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cursor kind " + std::to_string(c.kind));
        Point pointer{700, 150};
        if (c.kind == PlayResort::kCursorPointerDown) {
            // The press itself: the table's spot shows the pressing hand while the button is down.
            pointer = Point{380, 260};
            mGame->MouseMove(pointer.x, pointer.y);
            ASSERT_TRUE(mGame->Tick(1));
            platform::MessageRecord press;
            press.kind = platform::MessageKind::LButtonDown;
            press.x = pointer.x;
            press.y = pointer.y;
            mGame->Inject(press);
            ASSERT_TRUE(mGame->Tick(1));
        } else {
            mGame->MouseMove(pointer.x, pointer.y);
            ASSERT_TRUE(mGame->Tick(1));
            board->ApplyCursor(c.kind);
        }
        ASSERT_EQ(board->GetCursorKind(), c.kind);
        // Where the poll thread puts the device's pointer: the window's last mouse position.
        mApp->mD3DInterface->SetCursorPos(pointer.x, pointer.y);
        ASSERT_TRUE(mGame->DrawFrame());
        Image* picture = mApp->GetImage(c.picture);
        ASSERT_NE(picture, nullptr);
        const uint32_t* bits = picture->GetBits();
        ASSERT_NE(bits, nullptr);
        const int left = pointer.x - c.hotSpot.x + int(picture->mDrawOffsetX);
        const int top = pointer.y - c.hotSpot.y + int(picture->mDrawOffsetY);
        int opaque = 0, misplaced = 0;
        for (int y = 0; y < picture->mHeight; ++y)
            for (int x = 0; x < picture->mWidth; ++x) {
                const uint32_t pixel = bits[size_t(y) * size_t(picture->mWidth) + size_t(x)];
                if (pixel >> 24 != 0xFF) continue;
                ++opaque;
                if ((mGame->Pixel(left + x, top + y) & 0xFFFFFF) != (pixel & 0xFFFFFF)) ++misplaced;
            }
        EXPECT_GT(opaque, 50);
        EXPECT_EQ(misplaced, 0) << "of " << opaque << " opaque pixels";
        if (c.kind == PlayResort::kCursorPointerDown) {
            platform::MessageRecord release;
            release.kind = platform::MessageKind::LButtonUp;
            release.x = pointer.x;
            release.y = pointer.y;
            mGame->Inject(release);
            ASSERT_TRUE(mGame->Tick(1));
        }
    }
    EXPECT_EQ(EndRun(), 0);
}

// Its lesson learnt before (its notes hold the clock while they wait for the player), the first
// level left alone is lost; its results tell of no expansion.
TEST_F(LevelRoadTest, ALevelLeftAloneIsLostAndContinueOpensTheMap) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    gCurrentProfile->mTutorials.insert(u"play_tutorial_island1");
    ASSERT_NE(StartLevelFromMap(), nullptr);
    ASSERT_TRUE(TickUntil([&] { return Find<LevelCompleteMenu>() != nullptr; }, 8000));
    LevelCompleteMenu* results = Reached<LevelCompleteMenu>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->GetResults().mResult, 0);
    EXPECT_FALSE(results->GetResults().mNewLevel);
    EXPECT_EQ(results->GetResults().mSatisfiedCustomers, 0);
    EXPECT_EQ(results->GetVariable(u"completed"), u"0");
    EXPECT_EQ(results->GetVariable(u"expansion-taken-back"), u"0");
    EXPECT_EQ(results->FindNamedWidget(u"taken-back"), nullptr);
    EXPECT_EQ(gCurrentProfile->mMaxLevel, 0);
    EXPECT_NE(SavedProfiles().find(u"max-level=\"0\""), WString::npos);
    ClickOn(*Button(*results, u"continue"));
    MapMenu* map = Reached<MapMenu>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Screens(), "MapMenu");
    // The map tells that the level was played and lost, not that it waits to be played.
    ASSERT_TRUE(TickUntil([&] { return !map->GetVariable(u"state-line").empty(); }, 100));
    EXPECT_EQ(map->GetSelectedLevel(), 0);
    EXPECT_EQ(map->GetVariable(u"state-line"), u"map_level_tried");
    EXPECT_EQ(map->GetVariable(u"best-line"), u"Tries so far: 1");
    EXPECT_NE(SavedProfiles().find(u"<level state=\"0\" cash=\"0\" losses=\"1\"/>"), WString::npos);
    EXPECT_EQ(EndRun(), 0);
}

// A guest carried to the massage table and never served runs out of hearts there and waits to be
// carried back to the line. The first time, the lesson's note says so (and the saved profile
// remembers it) while the day goes on; once the time is up and only she is left, the note says it
// again, the arrow points at a free place of the line, and carried there she leaves and the day
// ends. The next day the lesson is not repeated, but the end of the day says it once more, from
// the end of its time (others still in the line or not).
TEST_F(LevelRoadTest, AGuestOutOfHeartsIsShownTheWayBackOnceAndAtTheEndOfEachDay) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    gCurrentProfile->mTutorials.insert(u"play_tutorial_island1");
    for (int day = 0; day < 2; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        ASSERT_NE(StartLevelFromMap(), nullptr);
        const OutOfHeartsGuide& guide = gCurrentPlayResort->GetOutOfHeartsGuide();
        Customer* guest = nullptr;
        ASSERT_TRUE(TickUntil([&] { return (guest = GuestInLine()) != nullptr; }, 300));
        DragFrom(*guest, 380, 280);
        ASSERT_TRUE(TickUntil([&] { return Alive(guest) && guest->GetWantPlace() == u"bronze"; }, 100));
        ASSERT_TRUE(TickUntil([&] { return guest->WaitsToBeCarried(); }, 6000));
        mGame->Tick(1);
        EXPECT_EQ(guest->GetSpot()->mStation->GetName(), u"massage");
        ASSERT_GT(gCurrentPlayResort->GetCustomers().size(), 1u) << "another guest still waits in the line";
        if (day == 0) {
            EXPECT_EQ(guide.GetMode(), OutOfHeartsGuide::Mode::kLesson);
            ASSERT_NE(guide.GetNote(), nullptr);
            EXPECT_EQ(guide.GetNote()->GetVariable(u"text"), u"out_of_hearts_lesson");
            // Seen once she is carried back (the saved profile below says so), not before.
            EXPECT_EQ(gCurrentProfile->mTutorials.count(OutOfHeartsGuide::kLessonName), 0u);
        } else if (!gCurrentPlayResort->IsTimeUp()) {
            EXPECT_EQ(guide.GetMode(), OutOfHeartsGuide::Mode::kNone) << "the lesson comes once";
            EXPECT_EQ(guide.GetNote(), nullptr);
        } else {
            // The day waits on her from the end of its time: said at once, others in the line or not.
            EXPECT_EQ(guide.GetMode(), OutOfHeartsGuide::Mode::kTimeUp) << "the lesson comes once";
            ASSERT_NE(guide.GetNote(), nullptr);
            EXPECT_EQ(guide.GetNote()->GetVariable(u"text"), u"out_of_hearts_time_up");
        }
        // The others run out of hearts in the line and leave: only she is left.
        ASSERT_TRUE(TickUntil(
            [&] {
                const auto& all = gCurrentPlayResort->GetCustomers();
                return gCurrentPlayResort->IsTimeUp() && std::all_of(all.begin(), all.end(), [&](Customer* other) {
                           return other == guest || other->GetStateId() == Q::kCompleted;
                       });
            },
            6000));
        EXPECT_EQ(guide.GetMode(), OutOfHeartsGuide::Mode::kTimeUp);
        ASSERT_NE(guide.GetNote(), nullptr);
        EXPECT_EQ(guide.GetNote()->GetVariable(u"text"), u"out_of_hearts_time_up");
        StationSpot* place = guide.GetTarget();
        ASSERT_NE(place, nullptr);
        EXPECT_TRUE(place->IsPlace(u"spawn"));
        EXPECT_FALSE(place->IsOccupied());
        // Left where she is, she stays and the day does not end.
        ASSERT_FALSE(TickUntil([&] { return Find<LevelCompleteMenu>() != nullptr; }, 1000));
        int x = 0, y = 0;
        OutOfHeartsGuide::TargetPoint(*place, x, y);
        EXPECT_EQ(guide.GetArrow()->mX, float(x));
        EXPECT_EQ(guide.GetArrow()->mY, float(y));
        DragFrom(*guest, x, y);
        ASSERT_TRUE(TickUntil([&] { return Find<LevelCompleteMenu>() != nullptr; }, 1500));
        LevelCompleteMenu* results = Reached<LevelCompleteMenu>();
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->GetResults().mSatisfiedCustomers, 0);
        EXPECT_EQ(results->GetResults().mLostCustomers, 3);
        EXPECT_NE(SavedProfiles().find(u"<tutorial name=\"lesson_out_of_hearts\"/>"), WString::npos);
        ClickOn(*Button(*results, u"continue"));
        ASSERT_NE(Reached<MapMenu>(), nullptr);
    }
    EXPECT_EQ(EndRun(), 0);
}

// The first level's lesson holds the day: while its notes wait for the player the clock, the line
// and the guest's hearts stand still, however long the player reads; once the lesson is done the
// clock runs and the next guests come.
TEST_F(LevelRoadTest, TheFirstLessonHoldsTheClockWhileThePlayerReads) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ASSERT_NE(StartLevelFromMap(), nullptr);
    PlayResort* board = gCurrentPlayResort;
    ASSERT_NE(board->GetLevel(), nullptr);
    Customer* tourist = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (tourist = GuestInLine()) != nullptr; }, 300));
    EXPECT_EQ(tourist->GetName(), u"tourist");
    EXPECT_EQ(board->mTickCount, 0) << "the lesson's guest comes before the clock starts";
    const int hearts = tourist->GetHeartCount();
    const int length = board->GetLevel()->mLength;
    ASSERT_FALSE(TickUntil([&] { return board->mTickCount > 0 || board->GetCustomers().size() > 1 ||
                                        tourist->GetHeartCount() < hearts || Find<LevelCompleteMenu>(); },
                           2 * length))
        << "ticks " << board->mTickCount << ", guests " << board->GetCustomers().size() << ", hearts "
        << tourist->GetHeartCount();
    // The lesson followed to its end: the clock runs, the second guest comes.
    Serve(tourist);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(TickUntil([&] { return board->mTickCount > 0; }, 5));
    Customer* next = nullptr;
    EXPECT_TRUE(TickUntil([&] { return (next = GuestInLine()) != nullptr; }, 1000));
    EXPECT_EQ(EndRun(), 0);
}

// Lost, the level takes back the cabana built for it, as the rule says: the results say so, and
// the cabana is offered again before the next try.
TEST_F(LevelRoadTest, ALostLevelSaysItsExpansionIsTakenBack) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ResortState& state = ShowCabanaOffer();
    ExpansionMenu* menu = Reached<ExpansionMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetButtons().size(), 1u);
    // Wherever the pointer rests, the offer says what the cabana brings.
    auto captioned = [&](ExpansionMenu& offer) {
        mGame->MouseMove(1010, 20);
        mGame->Tick(30);
        return offer.GetPopup() && offer.GetPopup()->GetVariable(u"description") == u"expansion_cabanaName";
    };
    EXPECT_TRUE(captioned(*menu));
    ClickOn(*menu->GetButtons()[0]);
    MinigameMenu* minigame = Reached<MinigameMenu>();
    ASSERT_NE(minigame, nullptr);
    ASSERT_TRUE(TickUntil([&] { return minigame->GetMinigame() && minigame->GetMinigame()->GetState() == Minigame::kPlaying; }, 400));
    mGame->Tick(120);
    ClickOn(*Button(*minigame, u"skip"));
    ShoppingMenu* shopping = Reached<ShoppingMenu>();
    ASSERT_NE(shopping, nullptr);
    ASSERT_EQ(state.GetStationLevel(u"cabana"), 0);
    ASSERT_TRUE(TickUntil([&] { return Find<UnlockedExpansionMenu>() != nullptr; }, 600));
    ClickOn(*Button(*Find<UnlockedExpansionMenu>(), u"close"));
    ASSERT_TRUE(TickUntil([&] { return !shopping->IsPresenting() && shopping->GetShop() && shopping->GetShop()->GetHud(); }, 300));
    ButtonWidget* done = Button(*shopping->GetShop()->GetHud(), u"done");
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(TickUntil([&] { return int(done->mY) == 640; }, 300));
    ClickOn(*done);
    LevelStartMenu* start = Reached<LevelStartMenu>();
    ASSERT_NE(start, nullptr);
    ClickOn(*Button(*start, u"done"));
    ASSERT_NE(Reached<PlayLevelMenu>(), nullptr);
    ASSERT_NE(gCurrentPlayResort->FindStation(u"cabana"), nullptr);
    Type(u"hutrevok");  // the level ends short of its goal
    LevelCompleteMenu* results = Reached<LevelCompleteMenu>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->GetResults().mResult, 0);
    EXPECT_EQ(state.GetStationLevel(u"cabana"), -1);
    EXPECT_EQ(results->GetVariable(u"expansion-taken-back"), u"1");
    EXPECT_NE(results->FindNamedWidget(u"taken-back"), nullptr) << "the page says it";
    const WString said = gLocalizedTexts.Get(results->GetVariable(u"taken-back-text"));
    EXPECT_NE(said.find(u"cabana"), WString::npos) << platform::Utf16ToUtf8(said);
    // Again: the cabana is offered again, with its caption.
    ClickOn(*Button(*results, u"retry"));
    ExpansionMenu* again = Reached<ExpansionMenu>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(captioned(*again));
    EXPECT_EQ(EndRun(), 0);
}

// Leaving for the main menu from the choice of a new attraction, or from its minigame, loses
// nothing and builds nothing: the question says so, the level before stays won, and the next
// level's road offers the attraction again.
TEST_F(LevelRoadTest, LeavingTheChoiceOfAnAttractionKeepsItsOffer) {
    const struct {
        const char* name;
        bool inMinigame;
        const char16_t* question;
    } rows[] = {
        {"from the choice", false, u"leave_attraction_choice"},
        {"from its minigame", true, u"leave_minigame"},
    };
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ResortState& state = ShowCabanaOffer();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ExpansionMenu* menu = Reached<ExpansionMenu>();
        ASSERT_NE(menu, nullptr);
        if (row.inMinigame) {
            ClickOn(*menu->GetButtons()[0]);
            MinigameMenu* minigame = Reached<MinigameMenu>();
            ASSERT_NE(minigame, nullptr);
            // The demo's minigame screen has no pause button; a script's "pause" opens the menu.
            minigame->OnScriptEvent(u"pause", WString(), 0);
        } else {
            ClickOn(*Button(*menu, u"pause"));
        }
        PauseMenu* pause = Reached<PauseMenu>();
        ASSERT_NE(pause, nullptr);
        ClickOn(*Button(*pause, u"quit"));
        ConfirmLeaveMenu* question = Reached<ConfirmLeaveMenu>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->GetVariable(u"text"), gLocalizedTexts.Get(row.question));
        Leave(*question);
        if (HasFatalFailure()) return;
        MainMenu* main = ReachedMainMenu();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(state.mLevels.at(1).mState, 1) << "the level before stays won";
        EXPECT_EQ(state.GetStationLevel(u"cabana"), -1) << "nothing is built";
        // The next level's road: the cabana is offered again.
        ClickOn(*Button(*main, u"play"));
        MapMenu* map = Reached<MapMenu>();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->GetSelectedLevel(), 2);
        ClickOn(*Button(*map, u"play"));
        if (LoadingMenu* loading = Find<LoadingMenu>()) loading->WaitUntilDone();
    }
    EXPECT_NE(Reached<ExpansionMenu>(), nullptr);
    EXPECT_EQ(EndRun(), 0);
}

// Every expansion of the demo: its minigame's end screens, won and lost, name what it builds
// and no other expansion.
TEST_F(LevelRoadTest, EachMinigameNamesTheExpansionItBuilds) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ProfileProgress& profile = *gCurrentProfile;
    for (const char16_t* tutorial : {u"catch_tutorial", u"match_tutorial", u"slots_tutorial"}) profile.mTutorials.insert(tutorial);
    // What each builds, in words: its station's name without a trailing number.
    auto words = [](const ExpansionDescription& expansion) {
        WString name = expansion.mData.at(0).mName;
        while (!name.empty() && (name.back() == u'_' || (name.back() >= u'0' && name.back() <= u'9'))) name.pop_back();
        std::replace(name.begin(), name.end(), u'_', u' ');
        return name;
    };
    std::vector<std::pair<WString, ExpansionDescription>> expansions;  // by resort
    for (const WString& resort : gResortOrder)
        for (const LevelDescription& level : FindResortDescription(resort)->mLevels)
            for (const ExpansionDescription& expansion : level.mExpansions) expansions.push_back({resort, expansion});
    ASSERT_EQ(expansions.size(), 3u);
    auto endText = [&](const char16_t* script) -> WString {
        for (Widget* child : mApp->mWidgetManager->GetChildren()) {
            auto* overlay = dynamic_cast<OverlayAnimation*>(child);
            if (overlay && overlay->GetScript() && overlay->GetScript()->mName == script)
                return gLocalizedTexts.Get(overlay->GetVariable(u"message"));
        }
        return WString();
    };
    for (const auto& [resort, expansion] : expansions) {
        const std::string name = platform::Utf16ToUtf8(expansion.mMinigame);
        for (bool won : {true, false}) {
            SCOPED_TRACE(name + (won ? " won" : " lost"));
            // The end screens of the round before wait for a click: they go first.
            std::vector<Widget*> overlays;
            for (Widget* child : mApp->mWidgetManager->GetChildren())
                if (dynamic_cast<OverlayAnimation*>(child)) overlays.push_back(child);
            for (Widget* overlay : overlays) overlay->RemoveFromParent();
            PlayerProfile::SetCurrentResort(profile, resort);
            gCurrentResortState->mExpansions = {expansion};
            SwapToScreen(new MinigameMenu(0));
            MinigameMenu* menu = Reached<MinigameMenu>();
            ASSERT_NE(menu, nullptr);
            ASSERT_TRUE(TickUntil([&] { return menu->GetMinigame() && menu->GetMinigame()->GetState() == Minigame::kPlaying; }, 400));
            Minigame& game = *menu->GetMinigame();
            if (won) game.OnSuccess();
            else game.SetTime(1, 0);
            const char16_t* script = won ? u"minigame_complete" : u"minigame_failed";
            WString text;
            ASSERT_TRUE(TickUntil([&] { return !(text = endText(script)).empty(); }, 200));
            const std::string shown = platform::Utf16ToUtf8(text);
            EXPECT_NE(text.find(words(expansion)), WString::npos) << shown;
            for (const auto& [otherResort, other] : expansions) {
                if (words(other) != words(expansion)) {
                    EXPECT_EQ(text.find(words(other)), WString::npos) << shown;
                }
            }
        }
    }
    EXPECT_EQ(EndRun(), 0);
}

// The demo's slots machine played as a person plays it, over seeds: a player who, once the
// whole wanted symbol shows in the top row of the reel it watches, stops that reel a
// reaction time (250 ms) later, wins within the time in most games; one who clicks at random
// moments rarely does. The seed sets how long the player takes to look at each reel.
TEST_F(LevelRoadTest, TheSlotsMachineIsWonByAPersonsReactionAndNotByRandomClicks) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ProfileProgress& profile = *gCurrentProfile;
    profile.mTutorials.insert(u"slots_tutorial");
    const ExpansionDescription* slots = nullptr;
    WString slotsResort;
    for (const WString& resort : gResortOrder)
        for (const LevelDescription& level : FindResortDescription(resort)->mLevels)
            for (const ExpansionDescription& expansion : level.mExpansions)
                if (expansion.mMinigame == u"island_slots") slots = &expansion, slotsResort = resort;
    ASSERT_NE(slots, nullptr);
    PlayerProfile::SetCurrentResort(profile, slotsResort);
    constexpr int kReaction = 25;        // ticks of 10 ms
    constexpr int kMachineX = 512, kMachineY = 730;  // on the machine, below the reels

    // One game; true when it was won.
    auto play = [&](unsigned seed, bool reacting) {
        std::vector<Widget*> overlays;
        for (Widget* child : mApp->mWidgetManager->GetChildren())
            if (dynamic_cast<OverlayAnimation*>(child)) overlays.push_back(child);
        for (Widget* overlay : overlays) overlay->RemoveFromParent();
        gCurrentResortState->mExpansions = {*slots};
        SwapToScreen(new MinigameMenu(0));
        MinigameMenu* menu = Reached<MinigameMenu>();
        if (!menu || !TickUntil([&] { return menu->GetMinigame() && menu->GetMinigame()->GetState() == Minigame::kPlaying; }, 400))
            return false;
        auto& game = static_cast<SlotsMinigame&>(*menu->GetMinigame());
        std::mt19937 random(seed);
        int clickAt = -1, lookFrom = -1;
        const SlotsColumn* watched = nullptr;
        std::map<const SlotsItem*, float> lastY;
        for (int tick = 0; tick < 20000 && game.GetState() == Minigame::kPlaying; ++tick) {
            if (clickAt == tick) {
                mGame->MouseMove(kMachineX, kMachineY);
                mGame->Click(kMachineX, kMachineY);
                clickAt = -1;
            }
            mGame->Tick(1);
            if (game.GetState() != Minigame::kPlaying || clickAt >= 0) continue;
            if (!reacting) {
                clickAt = tick + 1 + int(random() % 90);  // every 0.1 to 1 s
                continue;
            }
            // The leftmost spinning reel; a while after it becomes the next one, the player looks.
            const SlotsColumn* next = nullptr;
            for (const SlotsColumn* column : game.GetColumns())
                if (column->GetState() == SlotsColumn::kSpinning) {
                    next = column;
                    break;
                }
            if (next != watched) {
                watched = next;
                lookFrom = tick + int(random() % 80);
                lastY.clear();
            }
            if (!next) continue;
            const std::vector<WString> open = menu->GetOpenGoalNames();
            if (open.empty()) continue;
            // The row so far decides the wanted symbol; the first reel goes for the first goal.
            WString wanted = open.front();
            const SlotsColumn* first = game.GetColumns().front();
            if (next != first && first->GetPayLineItem()) wanted = first->GetPayLineItem()->mItemName;
            for (const SlotsItem* item : next->GetItems()) {
                if (!item) continue;
                const auto seen = lastY.find(item);
                const bool cameIn = seen != lastY.end() && seen->second < 0 && item->mY >= 0 && item->mY < 100;
                lastY[item] = item->mY;
                if (tick >= lookFrom && cameIn && item->mItemName == wanted) clickAt = tick + kReaction;
            }
        }
        return game.GetState() == Minigame::kEnded && menu->GetOpenGoalNames().empty();
    };
    constexpr int kSeeds = 20;
    int reactingWins = 0, randomWins = 0;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        reactingWins += play(seed, true) ? 1 : 0;
        randomWins += play(seed, false) ? 1 : 0;
    }
    std::printf("slots: %d of %d won with a 250 ms reaction, %d of %d by random clicks\n", reactingWins, kSeeds,
                randomWins, kSeeds);
    EXPECT_GE(reactingWins, kSeeds * 3 / 4);
    EXPECT_LE(randomWins, kSeeds / 10);
    EXPECT_EQ(EndRun(), 0);
}

// The island's last level won by its code: the slopes open, the results name the island, and
// "Again" plays the island's last level once more (not a level the slopes do not have).
TEST_F(LevelRoadTest, AgainAfterAResortsLastLevelPlaysThatLevelAgain) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ProfileProgress& profile = *gCurrentProfile;
    const int last = int(FindResortDescription(u"island")->mLevels.size()) - 1;
    std::vector<LevelRecord>& levels = PlayerProfile::GetResortState(profile, u"island").mLevels;
    levels.assign(size_t(last), LevelRecord{1, 120});
    levels.push_back(LevelRecord{});
    profile.mMaxLevel = profile.mCurrentLevel = last;
    SwapToScreen(new MapMenu());
    HeadlessPlayer player(*mGame, *mApp, u"Mirel");
    auto playing = [&] { return Find<PlayLevelMenu>() && mApp->GetActiveMenu() == Find<PlayLevelMenu>() && gCurrentPlayResort; };
    ASSERT_TRUE(player.PlayUntil(playing, 20000)) << player.Trace();
    EXPECT_EQ(gCurrentPlayResort->mLevelIndex, last);
    Type(u"zelmacor");
    LevelCompleteMenu* results = Reached<LevelCompleteMenu>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->GetResults().mNewLevel);
    EXPECT_EQ(profile.mMaxResort, u"slopes");
    EXPECT_EQ(results->GetVariable(u"resort"), u"0") << "the island's index, though the slopes are current";

    ClickOn(*Button(*results, u"retry"));
    ASSERT_TRUE(player.PlayUntil(playing, 20000)) << player.Trace();
    EXPECT_EQ(gCurrentPlayResort->mResortName, u"island");
    EXPECT_EQ(gCurrentPlayResort->mLevelIndex, last);
    ASSERT_NE(gCurrentPlayResort->GetLevel(), nullptr);
    EXPECT_GT(gCurrentPlayResort->GetLevel()->mGoal, 0);
    // And it ends as a level does.
    Type(u"zelmacor");
    results = Reached<LevelCompleteMenu>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->GetResults().mLevelIndex, last);
    EXPECT_FALSE(results->GetResults().mNewLevel);
    EXPECT_EQ(results->GetVariable(u"resort"), u"0");
    EXPECT_EQ(profile.mMaxResort, u"slopes");
    EXPECT_EQ(EndRun(), 0);
}

// Each row: the screen made the only one (over the screen under it, for a dialog), an event
// sent to it, the screens open afterwards and, where it matters, where the player stands then.
TEST_F(LevelRoadTest, TheFlowBetweenTheScreens) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ProfileProgress& profile = *gCurrentProfile;
    // The island's pictures, for the rows with a level under a dialog.
    SwapToScreen(new LoadingMenu());
    ASSERT_NE(Find<LoadingMenu>(), nullptr);
    Find<LoadingMenu>()->WaitUntilDone();
    // Every row starts with the island's first level passed: the rule after a level goes to
    // the shop.
    auto passedFirst = [&] {
        PlayerProfile::SetCurrentResort(profile, u"island");
        ResortState& island = PlayerProfile::GetResortState(profile, u"island");
        island.mLevels = {{1, 120}, {0, 0}};
        island.mExpansions.clear();
        profile.mMaxResort = u"island";
        profile.mMaxLevel = profile.mCurrentLevel = 1;
    };
    // As the end of the island's last level leaves it: the slopes opened and made current.
    const int lastIsland = int(FindResortDescription(u"island")->mLevels.size()) - 1;
    ASSERT_EQ(lastIsland, 5);
    auto passedLastIsland = [&] {
        std::vector<LevelRecord>& levels = PlayerProfile::GetResortState(profile, u"island").mLevels;
        levels.assign(size_t(lastIsland) + 1, LevelRecord{1, 120});
        PlayerProfile::UnlockResort(profile, u"slopes");
    };
    // A minigame needs its expansion in the resort's state.
    auto cabanaOffered = [&] {
        gCurrentResortState->mExpansions = FindResortDescription(u"island")->mLevels.at(1).mExpansions;
    };
    auto passed = [](int level) {
        LevelResults r;
        r.mNewLevel = true;
        r.mLevelIndex = level;
        r.mResult = 1;
        r.mResortName = u"island";
        return r;
    };
    auto failed = [] {
        LevelResults r;
        r.mResortName = u"island";
        return r;
    };
    auto pause = [](const char16_t* source) { return [source] { return new PauseMenu(source, 0); }; };
    // The question before a way out, as the pause menu asks it where the player stands.
    auto question = [](WayOut way) {
        return [way]() -> Menu* {
            LeaveQuestion asked;
            EXPECT_TRUE(MakeLeaveQuestion(way, asked));
            return new ConfirmLeaveMenu(way, asked, nullptr);
        };
    };
    struct Row {
        const char* screen;
        std::function<void()> prepare;  // after the common start; may be empty
        std::function<Menu*()> under;   // may be empty
        std::function<Menu*()> make;
        const char16_t* event;
        const char* after;
        const char16_t* where;  // the current resort and level (0-based) afterwards; null: not checked
    };
    const Row rows[] = {
        {"main menu", {}, {}, [] { return new MainMenu(false); }, u"play", "MapMenu", nullptr},
        {"map", {}, {}, [] { return new MapMenu(); }, u"options", "MainMenu", nullptr},
        {"map", {}, {}, [] { return new MapMenu(); }, u"play", "LoadingMenu", nullptr},
        {"level start", {}, {}, [] { return new LevelStartMenu(); }, u"done", "PlayLevelMenu", nullptr},
        {"results, passed", {}, {}, [&] { return new LevelCompleteMenu(passed(0)); }, u"continue", "ShoppingMenu", u"island 1"},
        {"results, failed", {}, {}, [&] { return new LevelCompleteMenu(failed()); }, u"continue", "MapMenu", nullptr},
        {"results", {}, {}, [&] { return new LevelCompleteMenu(passed(0)); }, u"map", "MapMenu", nullptr},
        {"results", {}, {}, [&] { return new LevelCompleteMenu(failed()); }, u"retry", "ShoppingMenu", u"island 0"},
        // After a resort's last level the next resort is current; "retry" plays the level again
        // in its own resort.
        {"results, the island's last level", passedLastIsland, {}, [&] { return new LevelCompleteMenu(passed(lastIsland)); },
         u"continue", "MapMenu", u"slopes 0"},
        {"results, the island's last level", passedLastIsland, {}, [&] { return new LevelCompleteMenu(passed(lastIsland)); },
         u"retry", "ShoppingMenu", u"island 5"},
        {"results, the island's last level", passedLastIsland, {}, [&] { return new LevelCompleteMenu(passed(lastIsland)); },
         u"map", "MapMenu", u"slopes 0"},
        {"expansion menu", {}, {}, [] { return new ExpansionMenu(); }, u"options", "ExpansionMenu OptionsMenu", nullptr},
        {"expansion menu", {}, {}, [] { return new ExpansionMenu(); }, u"pause", "ExpansionMenu PauseMenu", nullptr},
        {"level start", {}, {}, [] { return new LevelStartMenu(); }, u"unknown", "LevelStartMenu", nullptr},
        // The pause menu's "restart" leaves every screen for the rule after a level; "map-screen"
        // for the map. From wherever it was opened; in the shop, which takes its purchases back,
        // once the player has confirmed.
        {"pause over a level", {}, [] { return new PlayLevelMenu(); }, pause(u"PlayLevelMenu"), u"restart",
         "PlayLevelMenu PauseMenu ConfirmLeaveMenu", nullptr},
        {"restart question over a level", {}, [] { return new PlayLevelMenu(); },
         question(WayOut::kRestart), u"ok", "ShoppingMenu", u"island 1"},
        {"pause over the shop", {}, [] { return new ShoppingMenu(-1, -1); }, pause(u"shop"), u"restart",
         "ShoppingMenu PauseMenu ConfirmLeaveMenu", nullptr},
        {"restart question over the shop", {}, [] { return new ShoppingMenu(-1, -1); },
         question(WayOut::kRestart), u"ok", "ShoppingMenu", nullptr},
        {"pause over the shop", {}, [] { return new ShoppingMenu(-1, -1); }, pause(u"shop"), u"map-screen",
         "ShoppingMenu PauseMenu ConfirmLeaveMenu", nullptr},
        {"map question over the shop", {}, [] { return new ShoppingMenu(-1, -1); },
         question(WayOut::kMap), u"ok", "MapMenu", nullptr},
        {"pause over a minigame", cabanaOffered, [] { return new MinigameMenu(0); }, pause(u"minigame"), u"restart",
         "ShoppingMenu", nullptr},
        {"pause over the expansions", {}, [] { return new ExpansionMenu(); }, pause(u"expansion"), u"restart", "ShoppingMenu", nullptr},
        // Reopened by the credits over a level, it asks as the level's own does.
        {"pause after the credits", {}, [] { return new PlayLevelMenu(); }, pause(u"CreditsMenu"), u"restart",
         "PlayLevelMenu PauseMenu ConfirmLeaveMenu", nullptr},
        {"pause over a level", {}, [] { return new PlayLevelMenu(); }, pause(u"PlayLevelMenu"), u"map-screen",
         "PlayLevelMenu PauseMenu ConfirmLeaveMenu", nullptr},
        {"map question over a level", {}, [] { return new PlayLevelMenu(); },
         question(WayOut::kMap), u"ok", "MapMenu", u"island 1"},
        {"pause over a minigame", cabanaOffered, [] { return new MinigameMenu(0); }, pause(u"minigame"), u"map-screen",
         "MapMenu", nullptr},
        {"pause over the shop", {}, [] { return new ShoppingMenu(-1, -1); }, pause(u"shop"), u"resume", "ShoppingMenu", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.screen) + " " + std::string(row.event, row.event + std::char_traits<char16_t>::length(row.event)));
        passedFirst();
        if (row.prepare) row.prepare();
        std::string before;
        if (row.under) {
            Menu* under = row.under();
            SwapToScreen(under);
            mGame->Tick(2);
            before = Name(under) + " ";
        }
        Menu* screen = row.make();
        if (row.under) OpenScreen(screen);
        else SwapToScreen(screen);
        mGame->Tick(2);
        ASSERT_EQ(Screens(), before + Name(screen));
        // Read at once: a loading screen may finish on the next tick.
        screen->OnScriptEvent(row.event, u"", 0);
        if (row.event == WString(u"resume")) mGame->Tick(60);  // the dialog's outro
        EXPECT_EQ(Screens(), row.after);
        if (row.where) {
            EXPECT_EQ(profile.mCurrentResort + u" " + StringToWString(std::to_string(profile.mCurrentLevel)), row.where);
        }
    }
    passedFirst();

    // A loading screen that is done closes and the rule after a load opens the shop.
    SwapToScreen(new LoadingMenu());
    ASSERT_NE(Find<LoadingMenu>(), nullptr);
    EXPECT_EQ(Find<LoadingMenu>()->GetGroup(), u"island");
    EXPECT_NE(std::find(Find<LoadingMenu>()->GetNames().begin(), Find<LoadingMenu>()->GetNames().end(), u"island_level"),
              Find<LoadingMenu>()->GetNames().end());
    Find<LoadingMenu>()->WaitUntilDone();
    EXPECT_NE(Assets::GetImageId(u"island_level"), nullptr);
    mGame->Tick(1);
    EXPECT_EQ(Screens(), "ShoppingMenu");
    // The level's end replaces every screen with the results; the hud's pause opens over it.
    SwapToScreen(new PlayLevelMenu());
    mGame->Tick(2);
    GetLevelHost()->ShowPauseMenu(0);
    ASSERT_NE(Find<PauseMenu>(), nullptr);
    EXPECT_EQ(Screens(), "PlayLevelMenu PauseMenu");
    Find<PauseMenu>()->OnScriptEvent(u"resume", u"", 0);
    mGame->Tick(60);
    EXPECT_EQ(Screens(), "PlayLevelMenu");
    // Typed "gonspira" ends the level as it stands.
    Type(u"gonspira");
    mGame->Tick(1);
    EXPECT_EQ(Screens(), "LevelCompleteMenu");
    // After the last level, the outro; its end brings the credits.
    GetLevelHost()->ShowOutro();
    EXPECT_EQ(Screens(), "OutroMenu");
    ClickOn(*Find<OutroMenu>());
    ASSERT_TRUE(TickUntil([&] { return Find<OutroMenu>() == nullptr; }, 500));
    EXPECT_EQ(Screens(), "CreditsMenu");
    EXPECT_EQ(EndRun(), 0);
}

}  // namespace

namespace {

TEST_F(LevelRoadTest, TheMapShowsTheResortsProgressAndPressesOnlyItsOwnButtons) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ProfileProgress& profile = *gCurrentProfile;
    ResortState& state = PlayerProfile::GetResortState(profile, profile.mCurrentResort);
    // Three levels open, the second passed at expert: the last open one is chosen.
    state.mLevels = {{1, 120}, {2, 300}, {0, 0}};
    profile.mMaxLevel = profile.mCurrentLevel = 2;
    SwapToScreen(new MapMenu());
    MapMenu* map = Reached<MapMenu>();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetLevels().size(), 6u);
    EXPECT_EQ(map->GetSelectedLevel(), 2);
    EXPECT_FALSE(map->GetResorts().at(0).mButton->mDisabled);
    const auto& levels = map->GetLevels();
    EXPECT_FALSE(levels[0].mButton->mDisabled);
    EXPECT_FALSE(levels[1].mButton->mDisabled);
    EXPECT_TRUE(levels[2].mButton->mDisabled) << "the chosen level shows its disabled picture";
    EXPECT_EQ(levels[2].mButton->mDisabledImage, levels[2].mSelected);
    EXPECT_NE(levels[2].mSelected, nullptr);
    EXPECT_EQ(levels[0].mButton->GetChildCount(), 0);
    EXPECT_EQ(levels[1].mButton->GetChildCount(), 1) << "the expert star";
    EXPECT_EQ(map->GetVariable(u"level-fullname"), u"1-3");
    // Another level: the one before is open again.
    ClickOn(*levels[0].mButton);
    EXPECT_EQ(map->GetSelectedLevel(), 0);
    EXPECT_FALSE(levels[2].mButton->mDisabled);
    EXPECT_EQ(map->GetVariable(u"progress"), u"1");
    EXPECT_EQ(map->GetVariable(u"cash"), u"120");
    // The card's lines (the best cash the last) keep clear of its "Play".
    ASSERT_TRUE(TickUntil([&] { return map->GetVariable(u"best-line") == u"Best: $120"; }, 100));
    {
        ButtonWidget* play = Button(*map, u"play");
        ASSERT_NE(play, nullptr);
        for (const char16_t* line : {u"popup-title", u"popup-state", u"popup-best"}) {
            Widget* text = map->FindNamedWidget(line);
            ASSERT_NE(text, nullptr);
            float x = 0, y = 0, px = 0, py = 0;
            text->ToScreenCoords(x, y);
            play->ToScreenCoords(px, py);
            EXPECT_LE(y + text->mHeight, py) << platform::Utf16ToUtf8(line) << " runs into Play";
        }
    }
    // Passed, open and locked levels wear flags unlike one another.
    Image* done = Assets::GetImageId(u"MapFlagDoneUp");
    Image* locked = Assets::GetImageId(u"MapFlagLocked");
    ASSERT_NE(done, nullptr);
    ASSERT_NE(locked, nullptr);
    EXPECT_NE(done, levels[2].mPlain);
    EXPECT_NE(locked, levels[2].mPlain);
    EXPECT_NE(done, locked);
    EXPECT_EQ(levels[1].mButton->mNormalImage, done);
    EXPECT_EQ(levels[2].mButton->mNormalImage, levels[2].mPlain);
    EXPECT_TRUE(levels[3].mButton->mDisabled);
    EXPECT_EQ(levels[3].mButton->mDisabledImage, locked);
    // A press on a level's numbered disc chooses it, as one on its flag does; a locked level's
    // disc does nothing. (The island map's discs.)
    const struct {
        int x, y, level;
    } discs[] = {{360, 470, 1}, {500, 520, 2}, {250, 560, 0}, {610, 420, 0}};
    for (const auto& disc : discs) {
        Press(disc.x, disc.y);
        EXPECT_EQ(map->GetSelectedLevel(), disc.level) << disc.x << "," << disc.y;
    }

    // A current level beyond the map's buttons chooses the first.
    profile.mCurrentLevel = 7;
    SwapToScreen(new MapMenu());
    map = Reached<MapMenu>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetSelectedLevel(), 0);
    // The code opens the next resort (the island's levels all passed over); on the last resort
    // it does nothing.
    ASSERT_GE(gResortOrder.size(), 2u);
    Type(u"mibretal");
    map = Reached<MapMenu>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(profile.mCurrentResort, gResortOrder[1]);
    EXPECT_EQ(state.mLevels.size(), FindResortDescription(gResortOrder[0])->mLevels.size());
    // The map's script has a sign for it, which can now be pressed.
    const auto& signs = map->GetResorts();
    auto sign = std::find_if(signs.begin(), signs.end(), [](const MapMenu::ResortEntry& e) { return e.mName == gResortOrder[1]; });
    ASSERT_NE(sign, signs.end());
    EXPECT_FALSE(sign->mButton->mDisabled);
    PlayerProfile::UnlockResort(profile, gResortOrder.back());
    SwapToScreen(new MapMenu());
    map = Reached<MapMenu>();
    ASSERT_NE(map, nullptr);
    Type(u"mibretal");
    EXPECT_EQ(Find<MapMenu>(), map);
    EXPECT_EQ(profile.mCurrentResort, gResortOrder.back());
    EXPECT_EQ(EndRun(), 0);
}

// A passed level keeps its check while it is the chosen one (the last level of a resort passed is
// chosen whenever its map opens); an open level chosen shows the plain chosen flag.
TEST_F(LevelRoadTest, AChosenLevelThatWasPassedKeepsItsCheck) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ProfileProgress& profile = *gCurrentProfile;
    ResortState& state = PlayerProfile::GetResortState(profile, profile.mCurrentResort);
    state.mLevels = {{1, 120}, {2, 300}, {1, 250}, {0, 0}};
    profile.mMaxLevel = profile.mCurrentLevel = 2;
    SwapToScreen(new MapMenu());
    MapMenu* map = Reached<MapMenu>();
    ASSERT_NE(map, nullptr);
    Image* chosenPassed = Assets::GetImageId(u"MapFlagDoneSelected");
    ASSERT_NE(chosenPassed, nullptr);
    const auto& levels = map->GetLevels();
    ASSERT_GE(levels.size(), 4u);
    EXPECT_NE(chosenPassed, levels[0].mSelected);
    const struct {
        int level;
        bool passed;
    } cases[] = {{2, true}, {1, true}, {0, true}, {3, false}};
    for (const auto& c : cases) {
        ClickOn(*levels[size_t(c.level)].mButton);
        ASSERT_EQ(map->GetSelectedLevel(), c.level);
        const ButtonWidget& flag = *levels[size_t(c.level)].mButton;
        EXPECT_TRUE(flag.mDisabled) << "level " << c.level;
        EXPECT_EQ(flag.mDisabledImage, c.passed ? chosenPassed : levels[size_t(c.level)].mSelected) << "level " << c.level;
    }
    EXPECT_EQ(EndRun(), 0);
}

// A later resort from the map: opened (the code typed once per resort before it), its sign
// pressed, its first level starts over its own picture and plays on its board.
struct ResortSignCase {
    const char* name;
    const char16_t* resort;
    int codes;                // "mibretal" typed this many times
    const char16_t* fullName; // the first level's name on the map
    const char16_t* station;  // one of its stations
};

void PrintTo(const ResortSignCase& c, std::ostream* os) { *os << c.name; }

class ResortSignTest : public LevelRoadTest, public ::testing::WithParamInterface<ResortSignCase> {};

TEST_P(ResortSignTest, TheSignLeadsToTheResortsFirstLevel) {
    const ResortSignCase& c = GetParam();
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    MapMenu* map = nullptr;
    for (int i = 0; i < c.codes; ++i) {
        Type(u"mibretal");
        map = Reached<MapMenu>();
        ASSERT_NE(map, nullptr);
    }
    const auto& signs = map->GetResorts();
    auto sign = std::find_if(signs.begin(), signs.end(), [&](const MapMenu::ResortEntry& e) { return e.mName == c.resort; });
    ASSERT_NE(sign, signs.end());
    // Each resort's map is its own: its picture, and its own levels in view and no other's.
    auto* header = dynamic_cast<DynamicWidget*>(map->FindNamedWidget(u"resort-header"));
    ASSERT_NE(header, nullptr);
    auto ownMap = [&](const WString& resort) {
        SCOPED_TRACE(platform::Utf16ToUtf8(resort));
        const ResortDescription* description = FindResortDescription(resort);
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(header->mFrame, description->mIndex);
        EXPECT_EQ(map->GetLevels().size(), description->mLevels.size());
        size_t shown = 0;
        for (const MapMenu::LevelEntry& level : map->GetAllLevels()) shown += level.mButton->mVisible ? 1 : 0;
        EXPECT_EQ(shown, description->mLevels.size());
        for (const MapMenu::LevelEntry& level : map->GetLevels()) EXPECT_TRUE(level.mButton->mVisible);
    };
    ClickOn(*signs.front().mButton);
    ownMap(signs.front().mName);
    ClickOn(*sign->mButton);
    ownMap(c.resort);
    ASSERT_NE(map->GetSelectedResort(), nullptr);
    EXPECT_EQ(map->GetSelectedResort()->mName, c.resort);
    EXPECT_EQ(map->GetSelectedLevel(), 0);
    EXPECT_EQ(map->GetVariable(u"level-fullname"), c.fullName);
    ClickOn(*Button(*map, u"play"));
    if (LoadingMenu* loading = Find<LoadingMenu>()) loading->WaitUntilDone();
    ASSERT_TRUE(TickUntil([&] { return Find<LoadingMenu>() == nullptr && Find<MapMenu>() == nullptr; }, 200));
    LevelStartMenu* start = Reached<LevelStartMenu>();
    ASSERT_NE(start, nullptr);
    EXPECT_NE(start->FindNamedWidget(c.resort), nullptr) << "the resort's own picture";
    // The start's heading names the level as the map does ("Level 1" stood over the slopes' first).
    EXPECT_EQ(start->GetVariable(u"heading"), u"Level " + WString(c.fullName));
    ClickOn(*Button(*start, u"done"));
    ASSERT_NE(Reached<PlayLevelMenu>(), nullptr);
    ASSERT_NE(gCurrentPlayResort, nullptr);
    EXPECT_EQ(gCurrentPlayResort->mResortName, c.resort);
    EXPECT_NE(gCurrentPlayResort->FindStation(c.station), nullptr);
    EXPECT_EQ(EndRun(), 0);
}

// Mirel's pictures take no press: sent to the lift's lever while nobody sits on a chair, she stays
// there, and a press on the lever once skiers sit goes to the lever under her, not to her.
TEST_F(LevelRoadTest, MirelStandingAtTheLeverLeavesItsPressToTheLever) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    Type(u"mibretal");
    MapMenu* map = Reached<MapMenu>();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetSelectedResort()->mName, u"slopes");
    gCurrentProfile->mTutorials.insert(u"play_tutorial_slopes1");
    ASSERT_NE(StartLevelFromMap(), nullptr);
    PlayResort& board = *gCurrentPlayResort;
    auto* lift = dynamic_cast<SkiLift*>(board.FindStation(u"skilift"));
    ASSERT_NE(lift, nullptr);
    const int leverX = 440, leverY = 330;
    Press(leverX, leverY);
    ASSERT_EQ(gMerchant->GetActionCount(), 1);
    ASSERT_TRUE(TickUntil([&] { return gMerchant->GetActionCount() == 0; }, 1000));
    // The empty chairs go round once.
    ASSERT_TRUE(TickUntil([&] { return lift->IsAvailable(); }, 1000));
    Customer* skier = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (skier = GuestInLine()) != nullptr; }, 1000));
    DragFrom(*skier, 250, 310);
    ASSERT_TRUE(TickUntil([&] { return Alive(skier) && skier->GetStateId() == Q::kSkiLiftIdle; }, 50));
    Press(leverX, leverY);
    EXPECT_EQ(gMerchant->GetActionCount(), 1) << "the press reached the lever";
    EXPECT_TRUE(TickUntil([&] { return lift->IsRunning(); }, 300));
    EXPECT_EQ(EndRun(), 0);
}

// The expansion row as a table: n buttons from (x, y) dx and dy apart, centred on x.
TEST_F(LevelRoadTest, TheScreensBetweenLevels) {
    StartRun();
    ASSERT_NE(ReachMap(), nullptr);
    ResortState& state = *gCurrentResortState;
    const ExpansionDescription cabana = FindResortDescription(u"island")->mLevels.at(1).mExpansions.at(0);
    struct Row {
        size_t n;
        const char16_t *x, *y, *dx, *dy;
        std::vector<std::pair<int, int>> at;
    } rows[] = {
        {1, u"400", u"200", u"100", u"0", {{400, 200}}},
        {3, u"400", u"200", u"100", u"0", {{300, 200}, {400, 200}, {500, 200}}},
        {2, u"400", u"200", u"0", u"120", {{400, 200}, {400, 320}}},
        {0, u"400", u"200", u"100", u"0", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.n);
        state.mExpansions.assign(row.n, cabana);
        ExpansionMenu menu;
        EXPECT_EQ(menu.HandleScriptCommand(ScriptCommand(u"expansions", {{u"x", row.x}, {u"y", row.y}, {u"dx", row.dx},
                                                                        {u"dy", row.dy}})),
                  2);
        std::vector<std::pair<int, int>> at;
        for (ButtonWidget* button : menu.GetButtons()) at.push_back({int(button->mX), int(button->mY)});
        EXPECT_EQ(at, row.at);
    }

    // Prices in the money templates: whole ones with the integer one.
    EXPECT_EQ(UpgradeStationMenu::FormatMoney(12.0f), u"$12");
    EXPECT_EQ(UpgradeStationMenu::FormatMoney(12.5f), u"$12.50");

    // Without an expansion the shop presents nothing and grants nothing.
    state.mExpansions = {cabana};
    ProfileProgress& profile = *gCurrentProfile;
    profile.mCash = 20;
    SwapToScreen(new ShoppingMenu(-1, -1));
    mGame->Tick(2);
    ShoppingMenu* plain = Find<ShoppingMenu>();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsIntroPlaying());
    EXPECT_FALSE(plain->IsPresenting());
    EXPECT_TRUE(plain->IsScriptFinished());
    EXPECT_TRUE(state.mGrantedItems.empty());
    EXPECT_EQ(state.mExpansionIndex, -1);
    EXPECT_TRUE(profile.mInShop);
    Type(u"plindrex");
    EXPECT_EQ(profile.mCash, 1020);

    // A won expansion grants its levels 0 and 1; its items are revealed one by one.
    {
        ShoppingMenu won(0, 1);
        EXPECT_EQ(state.GetStationLevel(u"cabana"), 1);
        EXPECT_EQ(state.mGrantedItems.size(), 2u);
        EXPECT_TRUE(won.IsPresenting());
        const ScriptCommand next(u"next-expansion", {{u"done", u"all"}, {u"name", u"item"}});
        EXPECT_EQ(won.HandleScriptCommand(next), 2);
        EXPECT_EQ(won.GetVariable(u"all"), u"0");
        EXPECT_EQ(won.GetVariable(u"item"), u"cabana_unlocked");
        won.HandleScriptCommand(next);
        EXPECT_EQ(won.GetVariable(u"all"), u"1");
    }
    // The shop the menu made goes through the application's safe deletion, while there is one.
    mGame->Tick(1);
    EXPECT_EQ(EndRun(), 0);
}
INSTANTIATE_TEST_SUITE_P(Resorts, ResortSignTest,
                         ::testing::Values(ResortSignCase{"Slopes", u"slopes", 1, u"2-1", u"skilift"},
                                           ResortSignCase{"Lagoon", u"lagoon", 2, u"3-1", u"submarine"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapMenuTest, HighlightWithoutButtonsOrNamedWidgetsPressesNothing) {
    MapMenu map;
    EXPECT_EQ(map.HandleScriptCommand(ScriptCommand(u"highlight-level", {})), 2);
    EXPECT_EQ(map.GetSelectedLevel(), -1);
    EXPECT_EQ(map.GetSelectedResort(), nullptr);
    EXPECT_EQ(map.HandleScriptCommand(ScriptCommand(u"pause", {})), 0);
}

}  // namespace
