#pragma once
// A player made of code for the real game run headless: it looks at the screen that is open,
// reads its widgets (buttons, customers and what they want, station spots, switches, items) and
// answers with injected mouse input only, one move at a time, until the credits show. Each screen
// and each thing a level asks for has its own move; what it did goes into a trace that a failing
// test prints.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Text.h"

class Animator;
class Customer;
class HeadlessGame;
class Menu;
class MinigameMenu;
class MyGameApp;
class PlayResort;
class ShoppingMenu;
class StationSpot;
class Widget;

class HeadlessPlayer {
public:
    // One level's results screen as the player saw it.
    struct LevelPlayed {
        std::string resort;
        int level = 0;   // 0-based within the resort
        int result = 0;  // 0 lost, 1 goal, 2 expert
        int cash = 0, tips = 0, served = 0, lost = 0;
    };
    // What the player did, counted by kind of move.
    struct Counts {
        int drags = 0, serves = 0, checkouts = 0, fetches = 0, prepares = 0, trashes = 0, switches = 0;
        int clouds = 0, disasterClicks = 0, minigameClicks = 0, minigamesGivenUp = 0;
    };

    HeadlessPlayer(HeadlessGame& game, MyGameApp& app, WString name);

    // Plays from wherever the game stands until the credits open. False when the tick budget ran
    // out, a screen stayed too long, a level was lost too often or the loop ended.
    bool PlayToCredits(int tickBudget);
    // Plays until the condition holds (checked before each move); false as above.
    bool PlayUntil(const std::function<bool()>& done, int tickBudget);

    // Called on each level's results screen, before the player goes on (the profile is saved by
    // then).
    std::function<void(const LevelPlayed&)> onLevelResults;

    const std::vector<LevelPlayed>& GetLevels() const { return mLevels; }
    const Counts& GetCounts() const { return mCounts; }
    const std::vector<std::string>& GetScreensSeen() const { return mScreensSeen; }
    int GetTicks() const { return mTicks; }
    // What the shop took, and what it sold (or an expansion granted) for the levels won: the
    // profile's upgrade levels by their saved names ("merchant-speed-level", ...) and station
    // levels as "station:<resort>:<station>".
    int GetSpent() const { return mSpent; }
    const std::map<std::string, int>& GetBought() const { return mBought; }
    // The trace: screens, levels, the last moves, why it stopped.
    std::string Trace() const;

private:
    // ---- Input -------------------------------------------------------------------------------
    bool Tick(int n);
    void Press(int x, int y);
    void Drag(int x0, int y0, int x1, int y1);
    void ClickOn(const Widget& widget);
    bool ClickButton(Animator& screen, const char16_t* name);
    // A point of the rectangle (in the parent's coordinates) where a press reaches the widget
    // (or the extra one); false when none of the points tried does.
    bool FindPressPoint(const Widget& target, float left, float top, float width, float height, int& x, int& y,
                        const Widget* also = nullptr) const;

    // ---- Screens -----------------------------------------------------------------------------
    // One move on whatever is open; false to stop.
    bool ScreenMove();
    bool MapMove(Menu& map);
    bool ResultsMove(Menu& results);
    // The running level as last seen: the last level ends in the outro, not in its results.
    void WatchLevel(const PlayResort& board);
    // A level ended: counted, the shop's grants settled, the test told. False to stop.
    bool LevelDone(const LevelPlayed& played);
    bool MinigameMove(MinigameMenu& menu);
    // The expansion screen: the first expansion. The shop: every item the cash pays for, then on.
    bool ExpansionMove(Menu& screen);
    bool ShopMove(ShoppingMenu& shopping);
    // A screen the player has no move of its own for: its way-out button.
    bool AnyExitMove(Menu& screen);
    void Seen(const std::string& screen);
    // The profile's cash and levels as the shop may change them.
    struct Wallet {
        int cash = 0;
        std::map<std::string, int> levels;
    };
    static Wallet ReadWallet();
    // Entering a shop notes the wallet; leaving it books the difference.
    void WatchShopping(bool inShop);

    // ---- A level -----------------------------------------------------------------------------
    // One decision on the running board; false when nothing was worth doing.
    bool LevelMove(PlayResort& board);
    bool DisasterMove(PlayResort& board);
    bool SwitchMove(PlayResort& board);
    bool DragMove(PlayResort& board);
    bool ItemMove(PlayResort& board);
    bool ServeMove(PlayResort& board);
    bool TrashMove(PlayResort& board);
    bool CloudMove(PlayResort& board);
    // A press on the spot (or on its occupant); the order remembered under the key.
    bool PressSpot(StationSpot& spot, const std::string& key, int& counter, const char* what);
    bool PressCustomer(Customer& customer, const std::string& key, int& counter, const char* what);
    // An order of that key still waits in its person's queue (a cloud or the monster: was pressed
    // lately), so it is not given again.
    bool Ordered(const std::string& key) const;
    void Remember(const std::string& key);
    // The heroine has room for another order.
    bool HeroineFree() const;
    StationSpot* FreeDropTarget(PlayResort& board, Customer& customer) const;
    void Move(const std::string& line);

    HeadlessGame& mGame;
    MyGameApp& mApp;
    WString mName;
    int mTicks = 0;
    std::vector<LevelPlayed> mLevels;
    Counts mCounts;
    std::vector<std::string> mScreensSeen;
    std::vector<std::string> mMoves;  // the last moves
    std::string mStop;
    std::map<std::string, int> mOrders;  // key -> tick given
    int mLastScreenId = 0;
    int mScreenSince = 0;
    int mLossesInARow = 0;
    int mResultsSeenId = 0;
    bool mLevelRunning = false;
    LevelPlayed mLevelSeen;
    int mMinigameClock = -1, mMinigameClockSince = 0;
    bool mInShop = false;
    Wallet mShopEntered;
    int mSpent = 0;
    std::map<std::string, int> mBought;
    // Bought for the next level: kept when it is won.
    int mPendingSpent = 0;
    std::map<std::string, int> mPendingBought;
    std::set<int> mShopItemsTried;  // widget ids
    int mShopTutorialPresses = 0;
};
