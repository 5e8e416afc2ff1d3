/*
 * Plays the game from start to credits through its input layer. Each poll it looks at the active
 * screen, makes one move there (a click, a drag, typed text or just waiting ticks) and keeps a
 * trace of the screens, levels and recent moves. PlayUntil repeats ScreenMove until a condition
 * holds. It also stops when the tick budget, a screen's patience or the loss limit runs out, and
 * mStop records why. On a board, LevelMove tries its moves in a fixed order, and mOrders keeps
 * each order from being given twice. Shop spending is measured by wallet snapshots and only kept
 * once the next level is won.
 */
#include "tests/app/HeadlessPlayer.h"

#include <algorithm>
#include <sstream>

#include "anim/ButtonRecord.h"
#include "core/StringUtil.h"
#include "anim/AnimationWidget.h"
#include "flow/minigames/CatchItem.h"
#include "flow/CreditsMenu.h"
#include "flow/DistributorScreen.h"
#include "flow/EnterNameMenu.h"
#include "flow/ExpansionMenu.h"
#include "flow/IntroMenu.h"
#include "flow/LevelCompleteMenu.h"
#include "flow/LevelStartMenu.h"
#include "flow/LoadingMenu.h"
#include "flow/LogoScreen.h"
#include "flow/MainMenu.h"
#include "flow/MapMenu.h"
#include "flow/minigames/MatchItem.h"
#include "flow/minigames/MatchMinigame.h"
#include "flow/minigames/Minigame.h"
#include "flow/minigames/MinigameMenu.h"
#include "flow/MyGameApp.h"
#include "flow/MyTitleScreen.h"
#include "flow/OutroMenu.h"
#include "flow/PauseMenu.h"
#include "flow/PlayLevelMenu.h"
#include "flow/ShoppingMenu.h"
#include "flow/minigames/SlotsMinigame.h"
#include "flow/UnlockedExpansionMenu.h"
#include "flow/UpgradeStationMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "gamedata/StationDescription.h"
#include "platform/MessageRecord.h"
#include "platform/VirtualKeys.h"
#include "resort/stations/switches/BlackoutSwitchStation.h"
#include "resort/heroine/CarriedItem.h"
#include "resort/guests/Customer.h"
#include "resort/board/Disaster.h"
#include "resort/stations/clouds/HeartCloud.h"
#include "resort/stations/clouds/HeartCloudSpot.h"
#include "resort/stations/items/ItemStation.h"
#include "resort/heroine/Merchant.h"
#include "resort/stations/switches/MultiActionStationSwitch.h"
#include "resort/stations/offloading/OffloadingStationSwitch.h"
#include "resort/board/PlayResort.h"
#include "resort/shop/ShopHud.h"
#include "resort/shop/ShopItem.h"
#include "resort/shop/ShopResort.h"
#include "resort/stations/skilift/SkiLiftSwitch.h"
#include "resort/stations/StationSpot.h"
#include "resort/stations/submarine/Submarine.h"
#include "resort/stations/submarine/SubmarineSwitch.h"
#include "resort/stations/items/Trash.h"
#include "resort/heroine/Vendor.h"
#include "resort/stations/vendor/VendorItemSpot.h"
#include "resort/stations/vendor/VendorPrepSpot.h"
#include "resort/stations/vendor/VendorStation.h"
#include "shell/HeadlessGame.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace {

using Q = CustomerRequestQueue;

// Ticks between two looks at a running board: a person plays slower than the game ticks.
constexpr int kThinkTicks = 4;
// A heart cloud or the monster is pressed again only after this many ticks.
constexpr int kPressPatience = 300;
// Orders the heroine may have waiting before the player gives her more.
constexpr size_t kHeroineQueue = 3;
// Levels lost in a row before the player gives up.
constexpr int kMaxLossesInARow = 2;
// Ticks a minigame's clock may stand still while it plays before the player gives it up.
constexpr int kClockPatience = 500;
// Moves kept for the trace.
constexpr size_t kMovesKept = 40;
// Ticks a screen other than a level or a minigame (each runs as long as its clock, a minigame
// a minute and more) may stay before the player calls itself stuck.
constexpr int kScreenPatience = 3000;
// Patience for PlayLevelMenu and MinigameMenu screens in ScreenMove, ten times kScreenPatience.
constexpr int kLevelPatience = 30000;

// Keeps each code unit below 128 as a char and writes '?' for any other, so u"Café" becomes
// "Caf?"; used only for trace and move lines.
std::string Narrow(WStringView text) {
    std::string out;
    for (WChar c : text) out += c < 128 ? char(c) : '?';
    return out;
}

// Walks the tree depth first, each parent before its children, and appends every match below root
// at any depth; root itself is never tested.
template <class T>
void CollectInTree(WidgetContainer& root, std::vector<T*>& out) {
    for (Widget* child : root.GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) out.push_back(found);
        CollectInTree<T>(*child, out);
    }
}

// Returns the first station of type T in the board's order, or nullptr; when several exist, only
// the first is ever used.
template <class T>
T* FindStation(const PlayResort& board) {
    for (Station* station : board.mStations)
        if (auto* found = dynamic_cast<T*>(station)) return found;
    return nullptr;
}

// Exact comparison of whole names.
bool Contains(const std::vector<WString>& names, const WString& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Holds references to the game and the app, so both must live as long as the player.
HeadlessPlayer::HeadlessPlayer(HeadlessGame& game, MyGameApp& app, WString name)
    : mGame(game), mApp(app), mName(std::move(name)) {}

// ---- Input ---------------------------------------------------------------------------------------

bool HeadlessPlayer::Tick(int n) {
    // mTicks counts every tick the player asked for and is the clock for all patience checks and
    // trace lines; the game's false result is what ScreenMove reports as the loop having ended.
    mTicks += n;
    return mGame.Tick(n);
}

// The move and its own tick come first so the widget under the pointer is known before the click;
// a press costs two ticks.
void HeadlessPlayer::Press(int x, int y) {
    mGame.MouseMove(x, y);
    Tick(1);
    mGame.Click(x, y);
    Tick(1);
}

// Presses at the start, moves in thirds and releases at the end, five ticks in all; the button
// stays down over the three moves.
void HeadlessPlayer::Drag(int x0, int y0, int x1, int y1) {
    platform::MessageRecord record;
    mGame.MouseMove(x0, y0);
    Tick(1);
    record.x = x0;
    record.y = y0;
    record.kind = platform::MessageKind::LButtonDown;
    mGame.Inject(record);
    Tick(1);
    // Integer steps: from (0,0) to (90,30) the moves go to (30,10), (60,20) and (90,30), with a
    // tick after only the first two.
    for (int step = 1; step <= 3; ++step) {
        mGame.MouseMove(x0 + (x1 - x0) * step / 3, y0 + (y1 - y0) * step / 3);
        if (step < 3) Tick(1);
    }
    // The last move and the release in one poll, as a hand often gives them.
    record.x = x1;
    record.y = y1;
    record.kind = platform::MessageKind::LButtonUp;
    mGame.Inject(record);
    Tick(1);
}

// Aims at the widget's middle converted to screen coordinates, truncated to int; unlike
// FindPressPoint it does not check what lies on top there.
void HeadlessPlayer::ClickOn(const Widget& widget) {
    float x = widget.mWidth / 2.0f, y = widget.mHeight / 2.0f;
    widget.ToScreenCoords(x, y);
    Press(int(x), int(y));
}

// Returns false without ticking when the name has no record, the record is not a ButtonWidget, or
// the button is hidden or disabled; callers then spend a tick themselves.
bool HeadlessPlayer::ClickButton(Animator& screen, const char16_t* name) {
    const ButtonRecord* record = screen.FindButton(name);
    auto* button = record ? dynamic_cast<ButtonWidget*>(record->mWidget.Get()) : nullptr;
    if (!button || !button->mVisible || button->mDisabled) return false;
    Move("button " + Narrow(name));
    ClickOn(*button);
    return true;
}

// The rectangle is given in the target's parent coordinates, and each sample point is converted to
// screen before the hit test. A point counts only if the topmost widget there is the target or the
// optional also widget. On failure, including a missing widget manager, x and y are left as they
// were.
bool HeadlessPlayer::FindPressPoint(const Widget& target, float left, float top, float width, float height, int& x,
                                    int& y, const Widget* also) const {
    WidgetManager* manager = mApp.GetWidgetManager();
    if (!manager) return false;
    // The middle first, then the points around it.
    static const float kAt[][2] = {{0.5f, 0.5f}, {0.5f, 0.3f}, {0.5f, 0.7f}, {0.3f, 0.5f}, {0.7f, 0.5f},
                                   {0.3f, 0.3f}, {0.7f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.7f}, {0.5f, 0.1f}};
    // For a rectangle at left 100, top 50, 40 wide and 20 high, the first try is (120, 60), then
    // (120, 56), then (120, 64).
    for (const auto& at : kAt) {
        float px = left + width * at[0], py = top + height * at[1];
        if (target.mParent) target.mParent->ToScreenCoords(px, py);
        const Widget* hit = manager->GetWidgetAt(int(px), int(py));
        // The press goes to the widget hit, not to its parents: a picture in a guest's bubble
        // takes it from the guest.
        if (hit && (hit == &target || (also && hit == also))) {
            x = int(px);
            y = int(py);
            return true;
        }
    }
    return false;
}

// Keeps only the last kMovesKept lines, dropping the oldest from the front, each prefixed with the
// tick it happened at.
void HeadlessPlayer::Move(const std::string& line) {
    mMoves.push_back("tick " + std::to_string(mTicks) + ": " + line);
    if (mMoves.size() > kMovesKept) mMoves.erase(mMoves.begin());
}

// Snapshot of cash and upgrade levels from gCurrentProfile; with no profile the wallet is empty.
// Station levels are keyed "station:<resort>:<station>" so they sit beside the profile's own
// levels in one map.
HeadlessPlayer::Wallet HeadlessPlayer::ReadWallet() {
    Wallet wallet;
    const ProfileProgress* p = gCurrentProfile;
    if (!p) return wallet;
    wallet.cash = p->mCash;
    wallet.levels = {{"merchant-speed-level", p->mMerchantSpeedLevel},   {"merchant-service-level", p->mMerchantServiceLevel},
                     {"vender-service-level", p->mVendorServiceLevel},   {"merchant-item-level", p->mMerchantItemLevel},
                     {"vender-item-level", p->mVendorItemLevel},         {"heart-cloud-level", p->mHeartCloudLevel}};
    for (const auto& [resort, state] : p->mResortStates)
        for (const auto& [station, level] : state.mStationLevels)
            wallet.levels["station:" + Narrow(resort) + ":" + Narrow(station)] = level;
    return wallet;
}

// Acts only when the shop state changes. Entering takes a wallet snapshot and resets the per-visit
// item and tutorial bookkeeping. Leaving adds the cash drop to mPendingSpent (500 at entry and 320
// at exit add 180). It records every level that is new or changed; only keys present at exit are
// compared.
void HeadlessPlayer::WatchShopping(bool inShop) {
    if (inShop == mInShop) return;
    mInShop = inShop;
    if (inShop) {
        mShopEntered = ReadWallet();
        mShopItemsTried.clear();
        mShopTutorialPresses = 0;
        return;
    }
    const Wallet now = ReadWallet();
    mPendingSpent += mShopEntered.cash - now.cash;
    for (const auto& [name, level] : now.levels) {
        auto before = mShopEntered.levels.find(name);
        if (before == mShopEntered.levels.end() || before->second != level) {
            mPendingBought[name] = level;
            Move("bought " + name + " " + std::to_string(level));
        }
    }
}

// Collapses consecutive repeats, so a screen lasting many polls appears once, but a return to it
// later appears again.
void HeadlessPlayer::Seen(const std::string& screen) {
    if (mScreensSeen.empty() || mScreensSeen.back() != screen) mScreensSeen.push_back(screen);
}

// Levels are shown 1-based, the heroine's order count is -1 without a merchant, and every open
// MinigameMenu with a game and the current board, if any, are described as they stand.
std::string HeadlessPlayer::Trace() const {
    std::ostringstream out;
    out << "after " << mTicks << " ticks";
    if (!mStop.empty()) out << ", stopped: " << mStop;
    out << "\nscreens:";
    for (const std::string& screen : mScreensSeen) out << ' ' << screen;
    out << "\nlevels:\n";
    for (const LevelPlayed& l : mLevels)
        out << "  " << l.resort << ' ' << l.level + 1 << ": result " << l.result << ", cash " << l.cash << ", tips "
            << l.tips << ", served " << l.served << ", lost " << l.lost << '\n';
    const Counts& c = mCounts;
    out << "moves: drags " << c.drags << ", serves " << c.serves << ", checkouts " << c.checkouts << ", fetches "
        << c.fetches << ", prepares " << c.prepares << ", trashes " << c.trashes << ", switches " << c.switches
        << ", clouds " << c.clouds << ", disaster clicks " << c.disasterClicks << ", minigame clicks "
        << c.minigameClicks << ", minigames given up " << c.minigamesGivenUp << "\nlast moves:\n";
    for (const std::string& move : mMoves) out << "  " << move << '\n';
    for (Widget* dialog : mApp.mDialogList)
        if (auto* menu = dynamic_cast<MinigameMenu*>(dialog); menu && menu->GetMinigame()) {
            const Minigame& game = *menu->GetMinigame();
            out << "the minigame " << Narrow(game.GetType()) << " in state " << game.GetState() << ", "
                << game.GetSecondsLeft() << " s left, goals open:";
            for (const WString& goal : menu->GetOpenGoalNames()) out << ' ' << Narrow(goal);
            out << '\n';
        }
    if (const PlayResort* board = gCurrentPlayResort) {
        out << "the board at level tick " << board->mTickCount << ", cash " << board->mCash << ", tips " << board->mTips
            << ", heroine's orders " << (gMerchant ? int(gMerchant->GetActionCount()) : -1) << ":\n";
        for (Customer* c : board->GetCustomers())
            out << "  " << Narrow(c->GetName()) << '#' << c->GetId() << " state " << c->GetStateId() << " wants "
                << Narrow(c->GetWantPlace()) << '/' << Narrow(c->GetWantTarget()) << " at "
                << (c->GetSpot() ? Narrow(c->GetSpot()->mStation->GetName()) + "/" + Narrow(c->GetSpot()->GetName()) : "-")
                << (c->GetVisual().mBubble ? " asking" : "") << ", hearts " << c->GetHeartCount() << '\n';
    }
    return out.str();
}

// ---- Screens -------------------------------------------------------------------------------------

bool HeadlessPlayer::PlayToCredits(int tickBudget) {
    // Done as soon as any dialog is a CreditsMenu.
    const bool reached = PlayUntil(
        [&] {
            for (Widget* dialog : mApp.mDialogList)
                if (dynamic_cast<CreditsMenu*>(dialog)) return true;
            return false;
        },
        tickBudget);
    if (reached) Seen("credits");
    return reached;
}

// The budget counts from the ticks already spent. The condition is checked before every move, so a
// goal already reached costs no ticks. The budget is checked only between moves, and one move may
// run a few ticks past it.
bool HeadlessPlayer::PlayUntil(const std::function<bool()>& done, int tickBudget) {
    const int end = mTicks + tickBudget;
    while (!done()) {
        if (mTicks >= end) {
            mStop = "the tick budget ran out";
            return false;
        }
        if (!ScreenMove()) return false;
    }
    return true;
}

// Makes exactly one move per call and returns false once the run must stop, always with a reason
// in mStop. The order of the branches matters: a shop dialog takes over every kind of screen
// tested after it, the minigame, pause and outro included.
bool HeadlessPlayer::ScreenMove() {
    Menu* screen = mApp.GetActiveMenu();
    // The splash screens are no menus of the flow: they are found among the dialogs.
    if (!screen)
        for (Widget* dialog : mApp.mDialogList)
            if (dynamic_cast<LogoScreen*>(dialog) || dynamic_cast<DistributorScreen*>(dialog))
                screen = static_cast<Menu*>(dialog);
    // By id: a new screen may be made where a deleted one was.
    const int screenId = screen ? screen->GetId() : 0;
    // The timer also restarts when the screen id changes to or from 0, the case with no screen at
    // all.
    if (screenId != mLastScreenId) {
        mLastScreenId = screenId;
        mScreenSince = mTicks;
    }
    // Timed screens run on their own clocks and get kLevelPatience instead of kScreenPatience.
    const bool timed = dynamic_cast<PlayLevelMenu*>(screen) || dynamic_cast<MinigameMenu*>(screen);
    // The shop's own dialogs (the item's popup, the notice of an expansion) count as the shop.
    ShoppingMenu* shop = nullptr;
    // When several shop menus are open, the last one in the dialog list is used.
    for (Widget* dialog : mApp.mDialogList)
        if (auto* found = dynamic_cast<ShoppingMenu*>(dialog)) shop = found;
    WatchShopping(shop != nullptr);
    // Checked before any move, so a screen that outstays its patience ends the run even if moves
    // were still open there.
    if (mTicks - mScreenSince > (timed ? kLevelPatience : kScreenPatience)) {
        mStop = "a screen stayed too long";
        return false;
    }
    // No menu and no splash: only time passes.
    if (!screen) {
        if (Tick(1)) return true;
        mStop = "the loop ended";
        return false;
    }

    bool loopOn = true;
    if (dynamic_cast<LogoScreen*>(screen)) {
        Seen("logo");
        ClickOn(*screen);
    } else if (auto* splash = dynamic_cast<DistributorScreen*>(screen)) {
        Seen("splash");
        // A press in its first 100 ticks is ignored.
        if (splash->GetTicks() > 100) ClickOn(*screen);
        else loopOn = Tick(1);
    } else if (auto* title = dynamic_cast<MyTitleScreen*>(screen)) {
        Seen("title");
        // Blocks this thread until the loading flag is no longer false, since the fake clock
        // cannot advance the loader.
        if (!mApp.mLoadingDone.load()) mApp.mLoadingDone.wait(false);
        if (title->GetPlayButton() && title->GetPlayButton()->mVisible) {
            Move("title: play");
            ClickOn(*title->GetPlayButton());
        } else {
            loopOn = Tick(1);
        }
    } else if (dynamic_cast<EnterNameMenu*>(screen)) {
        Seen("name entry");
        // Every character is queued as its own Char message before a single tick, then Return is
        // pressed and a second tick lets the menu take it.
        for (char16_t c : mName) {
            platform::MessageRecord record;
            record.kind = platform::MessageKind::Char;
            record.character = c;
            mGame.Inject(record);
        }
        Tick(1);
        mGame.KeyPress(platform::VK_RETURN);
        loopOn = Tick(1);
    } else if (dynamic_cast<MainMenu*>(screen)) {
        Seen("main menu");
        if (!ClickButton(*screen, u"play")) loopOn = Tick(1);
    } else if (dynamic_cast<IntroMenu*>(screen)) {
        // A click costs two ticks, so after one at offset 119 the one-tick waits still land on
        // 239, 359 and so on.
        Seen("intro");
        // A line at a time, as a reader clicks on.
        if ((mTicks - mScreenSince) % 120 == 119) ClickOn(*screen);
        else loopOn = Tick(1);
    } else if (dynamic_cast<MapMenu*>(screen)) {
        Seen("map");
        loopOn = MapMove(*screen);
    } else if (auto* loading = dynamic_cast<LoadingMenu*>(screen)) {
        Seen("loading");
        // The loader thread runs on its own: the fake clock does not move it.
        loading->WaitUntilDone();
        loopOn = Tick(1);
    } else if (dynamic_cast<LevelStartMenu*>(screen)) {
        Seen("level start");
        if (!ClickButton(*screen, u"done")) loopOn = Tick(1);
    } else if (auto* level = dynamic_cast<PlayLevelMenu*>(screen)) {
        Seen("level");
        PlayResort* board = level->GetResort();
        if (board) WatchLevel(*board);
        // A move made spends its own ticks; only a poll with no move waits kThinkTicks.
        if (!board || !LevelMove(*board)) loopOn = Tick(kThinkTicks);
    } else if (dynamic_cast<LevelCompleteMenu*>(screen)) {
        Seen("results");
        loopOn = ResultsMove(*screen);
    } else if (dynamic_cast<ExpansionMenu*>(screen)) {
        loopOn = ExpansionMove(*screen);
    } else if (shop) {
        loopOn = ShopMove(*shop);
    } else if (auto* minigame = dynamic_cast<MinigameMenu*>(screen)) {
        Seen("minigame");
        loopOn = MinigameMove(*minigame);
    } else if (dynamic_cast<PauseMenu*>(screen)) {
        Seen("pause");
        if (!ClickButton(*screen, u"resume")) loopOn = Tick(1);
    } else if (dynamic_cast<OutroMenu*>(screen)) {
        // The last level is recorded here once, because LevelDone clears mLevelRunning; a false
        // result from LevelDone means the loss limit stopped the run.
        Seen("outro");
        // The last level ends in the outro instead of the results.
        if (mLevelRunning && !LevelDone(mLevelSeen)) loopOn = false;
        else if ((mTicks - mScreenSince) % 60 == 59) ClickOn(*screen);
        else loopOn = Tick(1);
    } else if (dynamic_cast<CreditsMenu*>(screen)) {
        loopOn = Tick(1);
    } else {
        // Any screen without its own rule is left through the first exit button that takes a
        // press.
        loopOn = AnyExitMove(*screen);
    }
    if (!loopOn && mStop.empty()) mStop = "the loop ended";
    return loopOn;
}

// Takes at most one step per poll, in order: select the resort in mMaxResort, then its last opened
// level, then press play. Each poll starts the checks over.
bool HeadlessPlayer::MapMove(Menu& screen) {
    auto& map = static_cast<MapMenu&>(screen);
    if (!gCurrentProfile) return Tick(1);
    // The furthest resort the player reached and, in it, the last level opened.
    const WString& resortName = gCurrentProfile->mMaxResort;
    const auto& resorts = map.GetResorts();
    const auto resort = std::find_if(resorts.begin(), resorts.end(), [&](const MapMenu::ResortEntry& e) {
        return e.mName == resortName;
    });
    if (resort != resorts.end() && (!map.GetSelectedResort() || map.GetSelectedResort()->mName != resortName)) {
        // A disabled resort button is waited on rather than passed over.
        if (resort->mButton->mDisabled) return Tick(1);
        Move("map: resort " + Narrow(resortName));
        ClickOn(*resort->mButton);
        return true;
    }
    const ResortState* state = PlayerProfile::HasResortState(*gCurrentProfile, resortName)
                                   ? &PlayerProfile::GetResortState(*gCurrentProfile, resortName)
                                   : nullptr;
    // The last level that both the profile and the map know: 3 levels in the state and 10 on the
    // map give index 2, the third button. No state, or no levels, gives -1 and goes straight to
    // play.
    const int last = state ? int(std::min(state->mLevels.size(), map.GetLevels().size())) - 1 : -1;
    if (last >= 0 && map.GetSelectedLevel() != last) {
        Move("map: level " + std::to_string(last + 1));
        ClickOn(*map.GetLevels()[size_t(last)].mButton);
        return true;
    }
    if (!ClickButton(screen, u"play")) return Tick(1);
    return true;
}

// Records the level once per results screen id, then presses continue on every poll until it takes
// the press; a false result from LevelDone stops the run before continue is pressed.
bool HeadlessPlayer::ResultsMove(Menu& screen) {
    auto& results = static_cast<LevelCompleteMenu&>(screen);
    if (mResultsSeenId != screen.GetId()) {
        mResultsSeenId = screen.GetId();
        const LevelResults& r = results.GetResults();
        LevelPlayed played;
        // The board's resort: past a resort's last level the profile is already in the next.
        played.resort = mLevelSeen.resort;
        played.level = r.mLevelIndex;
        played.result = r.mResult;
        played.cash = r.mCash;
        played.tips = r.mTips;
        played.served = r.mSatisfiedCustomers;
        played.lost = r.mLostCustomers;
        if (!LevelDone(played)) return false;
    }
    if (!ClickButton(screen, u"continue")) return Tick(1);
    return true;
}

// Called on every poll of a level, and it overwrites mLevelSeen each time. The result counts the
// goals reached: with goal 1000 and expert goal 1500, cash 900 plus tips 200 gives 1100 and result
// 1. A board without a level description gives 0.
void HeadlessPlayer::WatchLevel(const PlayResort& board) {
    mLevelRunning = true;
    mLevelSeen.resort = Narrow(board.mResortName);
    mLevelSeen.level = board.mLevelIndex;
    mLevelSeen.cash = board.mCash;
    mLevelSeen.tips = board.mTips;
    mLevelSeen.served = board.mSatisfiedCustomers;
    mLevelSeen.lost = board.mLostCustomers;
    const int total = board.mCash + board.mTips;
    const LevelDescription* level = board.GetLevel();
    mLevelSeen.result = level ? (total >= level->mGoal ? 1 : 0) + (total >= level->mExpertGoal ? 1 : 0) : 0;
}

// Must run once per finished level. mOrders is cleared because its keys name guests of the board
// just left. One won level resets the loss streak. Two losses in a row reach kMaxLossesInARow and
// stop the run.
bool HeadlessPlayer::LevelDone(const LevelPlayed& played) {
    mLevelRunning = false;
    mLevels.push_back(played);
    mOrders.clear();
    mLossesInARow = played.result >= 1 ? 0 : mLossesInARow + 1;
    // What the shop granted for the level stays when it is won and is given back (the money too)
    // when it is lost.
    if (played.result >= 1) {
        mSpent += mPendingSpent;
        for (const auto& [name, level] : mPendingBought) mBought[name] = level;
    }
    // Cleared after a win and after a loss alike, so the next shop visit starts from zero.
    mPendingSpent = 0;
    mPendingBought.clear();
    // The callback sees every level, the one that ends the run included.
    if (onLevelResults) onLevelResults(played);
    if (mLossesInARow < kMaxLossesInARow) return true;
    mStop = "lost a level " + std::to_string(mLossesInARow) + " times in a row";
    return false;
}

// Buttons are tried in the menu's order. A hidden, disabled or covered one is passed over, and
// with none left the poll only ticks.
bool HeadlessPlayer::ExpansionMove(Menu& screen) {
    Seen("expansion");
    // The first expansion on offer that a press reaches: its minigame comes next.
    for (ButtonWidget* button : static_cast<ExpansionMenu&>(screen).GetButtons()) {
        int x = 0, y = 0;
        if (!button->mVisible || button->mDisabled ||
            !FindPressPoint(*button, button->mX, button->mY, float(button->mWidth), float(button->mHeight), x, y))
            continue;
        Move("expansion chosen");
        Press(x, y);
        return true;
    }
    return Tick(1);
}

// Handles at most one thing per poll, in order: the expansion notice, an item popup, the next
// untried affordable item, then the done button.
bool HeadlessPlayer::ShopMove(ShoppingMenu& shopping) {
    Seen("shop");
    // The dialogs over the shop first: the notice of what the expansion brought, an item's popup
    // (bought when it sells, else closed).
    for (Widget* dialog : mApp.mDialogList)
        if (auto* notice = dynamic_cast<UnlockedExpansionMenu*>(dialog)) {
            if (!ClickButton(*notice, u"close")) return Tick(1);
            return true;
        }
    for (Widget* dialog : mApp.mDialogList)
        if (auto* popup = dynamic_cast<UpgradeStationMenu*>(dialog)) {
            // The popup is acted on only once it is the active menu; until then the poll waits.
            if (mApp.GetActiveMenu() != popup) return Tick(1);
            // Buys when the item can be paid for and the buy button takes the press; otherwise the
            // popup is closed without buying.
            if (popup->GetItem() && !popup->GetItem()->IsTooExpensive() && ClickButton(*popup, u"buy")) return true;
            if (!ClickButton(*popup, u"close")) return Tick(1);
            return true;
        }
    ShopResort* shop = shopping.GetShop();
    // Nothing is pressed while the shop is presenting or while another menu is on top.
    if (!shop || shopping.IsPresenting() || mApp.GetActiveMenu() != &shopping) return Tick(1);
    // Every item the cash pays for, the cheapest first, each looked at once.
    ShopItem* pick = nullptr;
    // Ties in price keep the item found first, since only a strictly lower price replaces the
    // pick.
    for (ShopItem* item : shop->GetItems())
        if (item->mVisible && !item->IsTooExpensive() && !mShopItemsTried.count(item->GetId()) &&
            (!pick || item->GetPrice() < pick->GetPrice()))
            pick = item;
    if (pick) {
        // Marked as tried before the press, so each item opens at most once per visit;
        // WatchShopping clears the set on entry.
        mShopItemsTried.insert(pick->GetId());
        int x = 0, y = 0;
        if (FindPressPoint(*pick, pick->mX, pick->mY, float(pick->mWidth), float(pick->mHeight), x, y)) {
            Move("shop: " + Narrow(pick->GetName()));
            Press(x, y);
            return Tick(5);
        }
        // An item the shop's tutorial still holds takes no press: a press anywhere moves the
        // tutorial on, and the item is looked at again.
        if (shop->IsTutorialBlocking() && mShopTutorialPresses < 5) {
            ++mShopTutorialPresses;
            mShopItemsTried.erase(pick->GetId());
            float cx = float(pick->mWidth) / 2, cy = float(pick->mHeight) / 2;
            pick->ToScreenCoords(cx, cy);
            Move("shop: the tutorial read");
            Press(int(cx), int(cy));
            return Tick(5);
        }
        // Past that limit the item stays tried and the next poll moves on to the next item.
        return Tick(1);
    }
    ShopHud* hud = shop->GetHud();
    const ButtonRecord* record = hud ? hud->FindButton(u"done") : nullptr;
    auto* done = record ? dynamic_cast<ButtonWidget*>(record->mWidget.Get()) : nullptr;
    int x = 0, y = 0;
    // Done is pressed only after the tutorial lets go and the button is visible and reachable;
    // until then the poll waits five ticks.
    if (!done || !done->mVisible || shop->IsTutorialBlocking() ||
        !FindPressPoint(*done, done->mX, done->mY, float(done->mWidth), float(done->mHeight), x, y))
        return Tick(5);
    Move("shop: done");
    Press(x, y);
    return true;
}

// The screen is named after its script for the trace, or "unknown" when it has none.
bool HeadlessPlayer::AnyExitMove(Menu& screen) {
    const std::string name = screen.GetScript() ? Narrow(screen.GetScript()->mName) : "unknown";
    Seen(name);
    // Fixed order: the first of these buttons that takes a press wins.
    for (const char16_t* button : {u"done", u"continue", u"ok", u"close", u"back"})
        if (ClickButton(screen, button)) return true;
    return Tick(1);
}

// ---- Minigames -----------------------------------------------------------------------------------

bool HeadlessPlayer::MinigameMove(MinigameMenu& menu) {
    // No game, or a finished menu, means waiting for the flow to move on.
    Minigame* game = menu.GetMinigame();
    if (!game || menu.IsFinished()) return Tick(1);
    WidgetManager* manager = mApp.GetWidgetManager();
    // Overlays (the tutorial's panel waits for a click, the end screens offer their buttons) lie
    // over the minigame in the widget manager.
    if (game->GetState() == Minigame::kEnded) {
        // Lost: the panel's way on. Won: the panel waits for a click anywhere.
        std::vector<Animator*> overlays;
        // Every Animator under the widget manager is tried, except the minigame menu itself.
        if (manager) CollectInTree<Animator>(*manager, overlays);
        for (Animator* overlay : overlays)
            if (overlay != &menu && ClickButton(*overlay, u"continue")) return true;
    }
    if (game->GetState() == Minigame::kTutorial || game->GetState() == Minigame::kEnded) {
        // The panel drops in and waits: a click once it has been read.
        if ((mTicks - mScreenSince) % 80 == 79) {
            Move("minigame: panel read");
            Press(512, 600);
            return true;
        }
        return Tick(1);
    }
    // Any other state only waits.
    if (game->GetState() != Minigame::kPlaying) return Tick(1);
    // A clock that stands still while the game plays: the minigame is given up by its own button.
    const int clock = game->GetSecondsLeft() * 1000 + game->GetTickCounter();
    if (clock != mMinigameClock) {
        mMinigameClock = clock;
        mMinigameClockSince = mTicks;
    } else if (mTicks - mMinigameClockSince > kClockPatience && ClickButton(menu, u"skip")) {
        Move("minigame: its clock stood still, given up");
        ++mCounts.minigamesGivenUp;
        return true;
    }

    // Catch: the passing items that a goal still wants, and the clocks.
    if (game->GetType() == u"catch") {
        // The goal names are read once per poll. At most one item is pressed, the first in tree
        // order that is still uncaught and reachable.
        const std::vector<WString> goals = menu.GetOpenGoalNames();
        std::vector<CatchItem*> items;
        CollectInTree<CatchItem>(*game, items);
        for (CatchItem* item : items) {
            // An item counts when a goal still names it or its mEffect is above zero.
            if (item->IsCaught() || !(Contains(goals, item->mItemName) || item->mEffect > 0)) continue;
            int x = 0, y = 0;
            if (!FindPressPoint(*item, item->mX, item->mY, float(item->mWidth), float(item->mHeight), x, y)) continue;
            ++mCounts.minigameClicks;
            Press(x, y);
            return true;
        }
        return Tick(2);
    }
    // Match: the player remembers every face it saw and turns a known pair, else an unknown card.
    if (auto* match = dynamic_cast<MatchMinigame*>(game)) {
        // While two cards are face up, the player waits for the game to settle them.
        if (match->IsPairOpen()) return Tick(2);
        const auto& cards = match->GetCards();
        // Any card on the mat, also one still moving (the game takes no press there, and the
        // player chooses again); a power-up only until it was turned.
        auto turnable = [&](const MatchItem* card) { return card && card->mVisible && !card->mGone && !card->mTurned; };
        MatchItem* pick = nullptr;
        const std::vector<int>& open = match->GetOpenCards();
        // With one card face up, the first other turnable card of the same name is its pair.
        if (open.size() == 1) {
            const MatchItem* first = cards[size_t(open[0])];
            for (MatchItem* card : cards)
                if (turnable(card) && card != first && card->mItemName == first->mItemName && !match->IsCardOpen(card->mIndex)) {
                    pick = card;
                    break;
                }
        }
        // With no pair known, the first turnable card not open in the mat's order is turned.
        if (!pick)
            for (MatchItem* card : cards)
                if (turnable(card) && !match->IsCardOpen(card->mIndex)) {
                    pick = card;
                    break;
                }
        int x = 0, y = 0;
        if (!pick || !FindPressPoint(*pick, pick->mX, pick->mY, float(pick->mWidth), float(pick->mHeight), x, y)) return Tick(2);
        ++mCounts.minigameClicks;
        Press(x, y);
        // Twenty ticks let the card turn before the next look.
        return Tick(20);
    }
    // Slots: a click stops the next reel.
    if (dynamic_cast<SlotsMinigame*>(game)) {
        // A reel stops every 40 ticks counted from the screen's arrival, pressed at the fixed
        // point (512, 400).
        if ((mTicks - mScreenSince) % 40 != 39) return Tick(1);
        ++mCounts.minigameClicks;
        Press(512, 400);
        return true;
    }
    return Tick(1);
}

// ---- A level -------------------------------------------------------------------------------------

bool HeadlessPlayer::Ordered(const std::string& key) const {
    // A key never remembered never blocks.
    auto it = mOrders.find(key);
    if (it == mOrders.end()) return false;
    // A drag is over once the button is up: a guest who did not land is tried again.
    if (key.starts_with("drag:")) return false;
    // Heart clouds and the monster block again only for kPressPatience ticks after the last press.
    if (key.starts_with("cloud:") || key == "monster") return mTicks - it->second < kPressPatience;
    // An order still waiting in its person's queue is not given again.
    if (key.starts_with("prepare:")) return gVendor && gVendor->GetActionCount() > 0;
    return gMerchant && gMerchant->GetActionCount() > 0;
}

// Storing the current tick again refreshes a key that is already there.
void HeadlessPlayer::Remember(const std::string& key) { mOrders[key] = mTicks; }

// Room for more orders means fewer than kHeroineQueue (3) waiting; no merchant means no room.
bool HeadlessPlayer::HeroineFree() const { return gMerchant && gMerchant->GetActionCount() < kHeroineQueue; }

// Aims inside the spot's click rectangle from its description, offset by the spot's position. A
// hit on the spot's occupant counts as well. The key is remembered and the counter raised only
// when a press point was found.
bool HeadlessPlayer::PressSpot(StationSpot& spot, const std::string& key, int& counter, const char* what) {
    if (Ordered(key)) return false;
    const SpotDescription& d = *spot.mDescription;
    int x = 0, y = 0;
    if (!FindPressPoint(spot, spot.mX + float(d.mClickX), spot.mY + float(d.mClickY), float(d.mClickWidth),
                        float(d.mClickHeight), x, y, spot.mOccupant))
        return false;
    Remember(key);
    ++counter;
    Move(std::string(what) + " at " + Narrow(spot.mStation->GetName()) + "/" + Narrow(spot.GetName()));
    Press(x, y);
    return true;
}

// A guest without a spot cannot be pressed. A hit on her spot is accepted as well as on the guest
// herself.
bool HeadlessPlayer::PressCustomer(Customer& customer, const std::string& key, int& counter, const char* what) {
    if (Ordered(key)) return false;
    StationSpot* spot = customer.GetSpot();
    if (!spot) return false;
    const CustomerVisual& v = customer.GetVisual();
    int x = 0, y = 0;
    // The guest stands on its spot: its hit rectangle is the spot's, moved by the figure's.
    if (!FindPressPoint(customer, spot->GetBoardX() + float(v.mHitX), spot->GetBoardY() + float(v.mHitY),
                        float(v.mHitWidth), float(v.mHitHeight), x, y, spot))
        return false;
    Remember(key);
    ++counter;
    Move(std::string(what) + " " + Narrow(customer.GetName()) + "#" + std::to_string(customer.GetId()) + " at " +
         Narrow(spot->mStation->GetName()));
    Press(x, y);
    return true;
}

// A finished level takes no moves. The monster, switches, drags and clouds need no room in the
// heroine's queue. Items, serving and trash come only when HeroineFree. False here makes
// ScreenMove wait kThinkTicks.
bool HeadlessPlayer::LevelMove(PlayResort& board) {
    if (board.IsLevelFinished()) return false;
    if (DisasterMove(board) || SwitchMove(board) || DragMove(board) || CloudMove(board)) return true;
    if (!HeroineFree()) return false;
    return ItemMove(board) || ServeMove(board) || TrashMove(board);
}

// A hit on the disaster widget itself is accepted as well as on its clickable part.
bool HeadlessPlayer::DisasterMove(PlayResort& board) {
    auto* disaster = dynamic_cast<Disaster*>(board.GetCurrentDisaster());
    Widget* monster = disaster ? disaster->mClickable : nullptr;
    if (!monster || !monster->mVisible || disaster->mClickLock || Ordered("monster")) return false;
    int x = 0, y = 0;
    if (!FindPressPoint(*monster, monster->mX, monster->mY, float(monster->mWidth), float(monster->mHeight), x, y,
                        disaster))
        return false;
    Remember("monster");
    ++mCounts.disasterClicks;
    Move("the monster pressed away");
    Press(x, y);
    return true;
}

// Presses the first spot of the first ready switch in board order; the key carries the station id,
// so each switch is held back only while the heroine still has orders.
bool HeadlessPlayer::SwitchMove(PlayResort& board) {
    if (!gMerchant) return false;
    for (Station* station : board.mStations) {
        if (station->mSpots.empty()) continue;
        bool ready = false;
        if (auto* light = dynamic_cast<BlackoutSwitchStation*>(station)) ready = light->IsAvailable();
        else if (auto* lift = dynamic_cast<SkiLiftSwitch*>(station)) ready = lift->mReadyWidget != nullptr;
        else if (auto* ride = dynamic_cast<OffloadingStationSwitch*>(station)) ready = ride->FindReadyRide() != nullptr;
        else if (auto* group = dynamic_cast<MultiActionStationSwitch*>(station)) ready = group->FindReadyStation() != nullptr;
        else if (dynamic_cast<SubmarineSwitch*>(station)) {
            // A submarine switch is ready when any submarine on the board has its ready widget.
            for (Station* other : board.mStations)
                if (auto* sub = dynamic_cast<Submarine*>(other); sub && sub->HasReadyWidget()) ready = true;
        }
        if (ready && PressSpot(*station->mSpots[0], "switch:" + std::to_string(station->GetId()), mCounts.switches,
                               "switch"))
            return true;
    }
    return false;
}

// A room-wanting guest may only go to her booked spot. Anyone else needs an unoccupied spot of the
// wanted place that is enabled and has a drop spot. Its click rectangle's centre, in the spot's
// own coordinates, must pass HitTest. The first such spot in GetDropTargets order is returned.
StationSpot* HeadlessPlayer::FreeDropTarget(PlayResort& board, Customer& customer) const {
    const WString place = customer.GetWantPlace();
    StationSpot* booked = customer.WantsRoom() ? customer.GetVisual().mBookedSpot : nullptr;
    for (StationSpot* spot : board.GetDropTargets(customer)) {
        if (!spot->IsPlace(place) || spot->mDisabled || !spot->GetDropSpot()) continue;
        if (booked ? spot != booked : spot->IsOccupied()) continue;
        const SpotDescription& d = *spot->mDescription;
        if (!spot->HitTest(float(d.mClickX + d.mClickWidth / 2), float(d.mClickY + d.mClickHeight / 2))) continue;
        return spot;
    }
    return nullptr;
}

// Only idle guests who show a bubble, stand on a spot and are not already being dragged qualify,
// and they must want a room or a station.
bool HeadlessPlayer::DragMove(PlayResort& board) {
    // The guest with the fewest hearts first.
    Customer* best = nullptr;
    StationSpot* bestTarget = nullptr;
    for (Customer* c : board.GetCustomers()) {
        if (c->GetStateId() != Q::kIdle || !c->GetVisual().mBubble || !c->GetSpot() || c->IsBeingDragged()) continue;
        if (!(c->WantsRoom() || c->WantsStation())) continue;
        const WString place = c->GetWantPlace();
        // A guest out of hearts asks to be taken back to the line, where she leaves.
        if (c->GetSpot()->IsPlace(place)) continue;
        if (Ordered("drag:" + std::to_string(c->GetId()) + ":" + std::to_string(c->GetWantIndex()))) continue;
        StationSpot* target = FreeDropTarget(board, *c);
        if (!target) continue;
        // Only a strictly lower heart count replaces the pick, so ties keep the guest listed
        // first.
        if (!best || c->GetHeartCount() < best->GetHeartCount()) {
            best = c;
            bestTarget = target;
        }
    }
    if (!best) return false;
    const CustomerVisual& v = best->GetVisual();
    StationSpot* from = best->GetSpot();
    int x0 = 0, y0 = 0;
    if (!FindPressPoint(*best, from->GetBoardX() + float(v.mHitX), from->GetBoardY() + float(v.mHitY),
                        float(v.mHitWidth), float(v.mHitHeight), x0, y0))
        return false;
    const SpotDescription& d = *bestTarget->mDescription;
    // The centre of the target's click rectangle on the board, with integer halving (a width of 41
    // adds 20), converted through the board to screen coordinates.
    float x1 = bestTarget->GetBoardX() + float(d.mClickX + d.mClickWidth / 2);
    float y1 = bestTarget->GetBoardY() + float(d.mClickY + d.mClickHeight / 2);
    board.ToScreenCoords(x1, y1);
    // The key holds the want index, so the same guest with a new want is a new drag.
    Remember("drag:" + std::to_string(best->GetId()) + ":" + std::to_string(best->GetWantIndex()));
    ++mCounts.drags;
    Move("drag " + Narrow(best->GetName()) + "#" + std::to_string(best->GetId()) + " to " +
         Narrow(bestTarget->mStation->GetName()) + "/" + Narrow(bestTarget->GetName()));
    Drag(x0, y0, int(x1), int(y1));
    return true;
}

// The key "cloud:" is shared by all guests, so only one cloud is sent per kPressPatience ticks.
bool HeadlessPlayer::CloudMove(PlayResort& board) {
    auto* clouds = FindStation<HeartCloud>(board);
    if (!clouds || !clouds->mSpot || clouds->mCloudCount <= 0 || Ordered("cloud:")) return false;
    // The seated guest with the fewest hearts, when her meter has room for more.
    Customer* neediest = nullptr;
    for (Customer* c : board.GetCustomers()) {
        StationSpot* spot = c->GetSpot();
        // Skipped: guests off the board or still at the spawn place, not idle, without hearts, or
        // already at their patience maximum.
        if (!spot || spot->IsPlace(u"spawn") || c->GetStateId() != Q::kIdle || c->HasNoHearts() ||
            c->GetHeartCount() >= c->GetType().mPatienceMax)
            continue;
        if (!neediest || c->GetHeartCount() < neediest->GetHeartCount()) neediest = c;
    }
    if (!neediest) return false;
    const SpotDescription& d = *clouds->mSpot->mDescription;
    int x0 = 0, y0 = 0;
    if (!FindPressPoint(*clouds->mSpot, clouds->mSpot->mX + float(d.mClickX), clouds->mSpot->mY + float(d.mClickY),
                        float(d.mClickWidth), float(d.mClickHeight), x0, y0))
        return false;
    const CustomerVisual& v = neediest->GetVisual();
    StationSpot* spot = neediest->GetSpot();
    // The drop point is the middle of the guest's hit rectangle on her spot, again with integer
    // halving.
    float x1 = spot->GetBoardX() + float(v.mHitX + v.mHitWidth / 2);
    float y1 = spot->GetBoardY() + float(v.mHitY + v.mHitHeight / 2);
    board.ToScreenCoords(x1, y1);
    Remember("cloud:");
    ++mCounts.clouds;
    Move("heart cloud to " + Narrow(neediest->GetName()) + "#" + std::to_string(neediest->GetId()));
    Drag(x0, y0, int(x1), int(y1));
    return true;
}

// For each idle guest on the board who wants an item: give it if the heroine carries it, else
// fetch it from a bar or a vendor tray, or have the vendor prepare it. One press per poll at most;
// keys hold the guest id and want index.
bool HeadlessPlayer::ItemMove(PlayResort& board) {
    for (Customer* c : board.GetCustomers()) {
        if (!c->WantsItem() || c->GetStateId() != Q::kIdle || !c->GetSpot() || c->GetSpot()->IsPlace(u"spawn")) continue;
        const WString item = c->GetWantPlace();
        const std::string who = std::to_string(c->GetId()) + ":" + std::to_string(c->GetWantIndex());
        // A give already ordered moves on to the next guest instead of fetching a second one.
        if (gMerchant->IsCarrying(item)) {
            if (PressCustomer(*c, "give:" + who, mCounts.serves, "give")) return true;
            continue;
        }
        if (Ordered("fetch:" + who)) continue;
        // Where the item comes from: a bar hands it out, the vendor's counter prepares it.
        for (Station* child : board.mStations) {
            if (auto* bar = dynamic_cast<ItemStation*>(child); bar && bar->mItem.mName == item && !bar->mSpots.empty()) {
                // Full hands end the search over stations for this guest; the next guest is still
                // looked at.
                if (gMerchant->HasBothHandsFull()) break;
                if (PressSpot(*bar->mSpots[0], "fetch:" + who, mCounts.fetches, "fetch")) return true;
            }
            auto* counter = dynamic_cast<VendorStation*>(child);
            if (!counter) continue;
            // A tray serves only when its item is ready, available and the one wanted, and the
            // heroine has a free hand.
            for (VendorItemSpot* tray : counter->mItemSpots)
                if (tray->IsItemReady() && tray->IsItemAvailable() && tray->GetItem().mName == item &&
                    !gMerchant->HasBothHandsFull() && PressSpot(*tray, "fetch:" + who, mCounts.fetches, "fetch"))
                    return true;
            // Preparing is ordered only while the vendor has nothing queued.
            for (VendorPrepSpot* prep : counter->mPrepSpots)
                if (prep->mItem.mName == item && prep->CanPrepare() && gVendor && gVendor->GetActionCount() == 0 &&
                    PressSpot(*prep, "prepare:" + who, mCounts.prepares, "prepare"))
                    return true;
        }
    }
    return false;
}

bool HeadlessPlayer::ServeMove(PlayResort& board) {
    // Wants a group switch serves are left to the switch.
    std::vector<WString> switched;
    // Action types of every group switch on the board; a guest whose wanted place is one of them
    // is never served by hand.
    for (Station* station : board.mStations)
        if (auto* group = dynamic_cast<MultiActionStationSwitch*>(station)) switched.push_back(group->mActionType);
    for (Customer* c : board.GetCustomers()) {
        StationSpot* spot = c->GetSpot();
        if (!spot || spot->IsPlace(u"spawn")) continue;
        const std::string who = std::to_string(c->GetId()) + ":" + std::to_string(c->GetWantIndex());
        // A guest at the register is checked out, and a checkout already ordered moves on to the
        // next guest.
        if (c->GetStateId() == Q::kRegister) {
            if (PressCustomer(*c, "checkout:" + who, mCounts.checkouts, "checkout")) return true;
            continue;
        }
        if (c->GetStateId() != Q::kIdle || !c->WantsService() || Contains(switched, c->GetWantPlace())) continue;
        if (PressCustomer(*c, "serve:" + who, mCounts.serves, "serve")) return true;
    }
    return false;
}

bool HeadlessPlayer::TrashMove(PlayResort& board) {
    // Runs only when the heroine carries something and has no queued actions.
    if (gMerchant->CarriesNothing() || gMerchant->GetActionCount() > 0) return false;
    // Each hand in turn; a held item that any guest on the board still wants is kept.
    for (CarriedItem* held : {gMerchant->mFirstItem, gMerchant->mSecondItem}) {
        if (!held) continue;
        bool wanted = false;
        for (Customer* c : board.GetCustomers())
            if (c->WantsItem() && c->GetWantPlace() == held->mItem.mName) wanted = true;
        if (wanted) continue;
        Station* bin = FindStation<Trash>(board);
        // One "trash" key covers both hands, so while it blocks, the second item waits for the
        // next chance.
        if (bin && !bin->mSpots.empty() && PressSpot(*bin->mSpots[0], "trash", mCounts.trashes, "trash")) return true;
    }
    return false;
}
