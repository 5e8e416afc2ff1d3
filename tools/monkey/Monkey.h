#pragma once
// A seeded random player for the real game run headless (the demo pak, the software device, null
// audio pulled as a sound card would, a fake clock, temporary XDG folders). From the first start
// it does, tick by tick, what a person's mouse and keyboard might do on whatever screen is in
// front: weighted toward what moves the game on (buttons of the screen in front, guests dragged
// to the place they ask for, the typed codes that open levels and end them; a station pressed or
// a guest let go anywhere on its picture, its rim included), but also hovering
// and resting, taps, double and triple clicks, drags to anywhere and out of the window, a guest
// held for seconds while the hand creeps on and the next guest comes, right presses, keys,
// typing, focus changes and full screen switches. It takes a person's detours: it may come back
// to a game played before (ReturningPlayer), replay a passed level from the map or through
// "Again", buy in the shop before a lesson asks, leave a guest out of hearts where she stands
// for a while, press quickly when a lesson's step comes up, click a station before the lesson asks
// for it, and take a lesson's first step but never the next. After every tick the game is
// checked (GameChecks). The seed alone decides every input, and every thread is waited for at a
// fixed point, so a seed replays exactly.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameChecks.h"
#include "ScreenLook.h"
#include "core/MersenneTwister.h"
#include "core/Text.h"
#include "platform/MessageRecord.h"

class Customer;
class HeadlessGame;
class InputLog;
class MapMenu;
class MouseSpeedScaler;
class MyGameApp;
class PlayResort;
class ShopResort;
class StationSpot;
class TemporaryHome;

class Monkey {
public:
    struct Options {
        uint32_t seed = 1;
        double seconds = 0;   // wall-clock budget, checked between ticks; 0: none
        int64_t ticks = 0;    // tick budget; 0: none
        bool verbose = false;
        std::string dataDir;  // the folder with main.pak
    };

    Monkey(const Options& options, InputLog& log);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Plays until a budget is spent (0) or a check fails (1); prints the summary or the failure.
    int Run();

private:
    // What the window layer delivers before one tick; whether the pointer left the window or
    // came back; the line for the log.
    struct Frame {
        std::vector<platform::MessageRecord> records;
        int pointerInside = -1;  // -1 unchanged, 0 left, 1 back
        std::string note;
    };
    // When and how a level is ended by a typed code; never when code is null.
    struct LevelPlan {
        int boardId = 0;
        int atTick = 0;
        const char* code = nullptr;
    };

    // ---- The game ----------------------------------------------------------------------------
    bool StartGame();
    // Ends the game that quit; false (with the failure printed) when it ended badly.
    bool EndGame();
    // Steps the loop until one tick ran, waiting for the level loader between steps; false when
    // the loop ended or ran a long time without a tick.
    bool RunTick();
    void WaitForLoaders();
    void Fail(const std::string& check);
    void PrintSummary(double seconds) const;
    void Fingerprint();

    // ---- Inputs ------------------------------------------------------------------------------
    void Give(const Frame& frame);
    void PlanNext();
    // One kind of action each; each appends the frames it takes.
    void PlanClick(const char* kind);
    void PlanTap();
    void PlanMultiClick(int clicks);
    void PlanHover();
    void PlanDrag(PlayResort* board);
    bool PlanGuestDrag(PlayResort& board);
    bool PlanLongHold(PlayResort& board);
    bool PlanServe(PlayResort& board);
    void PlanRightClick();
    void PlanWheel();
    void PlanKey();
    void PlanText(int letters, bool enter);
    void PlanCode(const char* code);
    void PlanTyping(const std::string& text);
    void PlanFocus();
    void PlanFullScreen();
    void PlanLeaveWindow();
    void PlanRest(int ticks);
    void PlanClose();
    // Typed codes at fixed points of a level, by its plan.
    bool PlanLevelCode(PlayResort& board);

    // ---- A person's detours --------------------------------------------------------------
    // At the first start, by the dice: a new player, or one who comes back having passed some
    // levels.
    void ChooseStartingPlayer();
    // At the first start, by the dice: how often the player takes each detour.
    void ChooseHabits();
    // The detour the screen in front invites, when the dice take it; false for none.
    bool PlanDetour(Widget* front);
    // On the map: a passed level chosen and played again.
    bool PlanReplay(MapMenu& map);
    // On the results: "Again" or "Map".
    bool PlanResultsChoice();
    // In the shop: an affordable card opened (its popup's "Buy" follows), while no lesson asks.
    bool PlanPurchase(ShopResort& shop);
    // A click on the button of the screen in front with that label; false when it is not there.
    bool PlanButton(const std::string& label, const std::string& note);
    // A new step of the lesson of the board in front came up: quick hands are due, by the dice.
    void WatchLessons(Widget* front);
    // Presses and drags on the board a few ticks apart, as a quick hand gives them.
    void PlanQuickHands();
    // The level lesson's step that holds the day, done as its note asks (a click on the station it
    // names, a cloud taken from the sky, the item the guest it names wishes for fetched and handed
    // to her); false when it asks for none of these.
    bool PlanLessonStep(PlayResort& board);
    // The next press of handing the guest the wait names the item she wishes for: on her when
    // Mirel carries it, else where it is to be had (the bin first when her hands are full); null
    // when there is nothing to press.
    static StationSpot* ItemStepSpot(const PlayResort& board);
    // A click on the station a later step of the lesson will ask for, before it asks.
    bool PlanEarlyStationClick();
    // The spots of the station a wait of the board's lesson names (its "spot" only, when given).
    static std::vector<StationSpot*> WaitsSpots(const PlayResort& board, const WString& station, const WString& spot);
    // A player who took a lesson's first step and never takes the next: the targets of the step
    // the lesson waits for leave the hand's choice while the lesson holds nothing.
    void LeaveOutNeglectedStep();
    // A press at a spot (a click, or a drag to the point when toX >= 0).
    void PressSpot(StationSpot& spot, const std::string& note, int toX = -1, int toY = -1);
    // A plan that holds no button, key, focus or pointer change: a new one may replace it.
    bool PlanIsLoose() const;
    // Whether the level's player leaves that guest out of hearts where she stands for now.
    bool LeavesWhereSheStands(const PlayResort& board, const Customer& guest);
    void Detour(const std::string& kind) { ++mDetours[kind]; }

    // ---- Where -------------------------------------------------------------------------------
    // A target of the screen by the weights of its kind; null for none.
    const Target* PickTarget(bool preferFront);
    // A point of the target in window coordinates (a random point without one).
    void PointOf(const Target* target, int& x, int& y);
    void RandomPoint(int& x, int& y);
    void OutsidePoint(int& x, int& y);
    void GameToWindow(int& x, int& y) const;
    // Moves a mouse record planned at where the game's cursor should go to where the pointer
    // must be for that; scaler and cursor are the game's before the record, and after.
    void Aim(platform::MessageRecord& record, MouseSpeedScaler& scaler, int& cursorX, int& cursorY) const;
    void WindowSize(int& width, int& height) const;
    // Mouse moves from where the pointer is to the point, over steps ticks.
    void MoveTo(int x, int y, int steps, const std::string& note = {});
    void Mouse(Frame& frame, platform::MessageKind kind, int x, int y);
    void Key(Frame& frame, int key, bool down, bool alt = false);
    Frame& NewFrame(const std::string& note = {});
    int Roll(int n) { return n > 0 ? int(mDice.NextRange(uint32_t(n))) : 0; }
    bool Chance(int percent) { return Roll(100) < percent; }
    void Count(const std::string& kind) { ++mInputCounts[kind]; }

    Options mOptions;
    InputLog& mLog;
    MersenneTwister mDice;
    GameChecks mChecks;
    std::unique_ptr<TemporaryHome> mHome;
    std::unique_ptr<HeadlessGame> mGame;
    MyGameApp* mApp = nullptr;
    int mStarts = 0;
    size_t mBoxesSeen = 0;

    int64_t mTick = 0;
    std::deque<Frame> mPlan;
    std::vector<Target> mTargets;
    std::string mScreen;
    LevelPlan mLevelPlan;
    // The pointer, in window coordinates, and the left button as the inputs left them.
    int mMouseX = 512, mMouseY = 384;
    bool mLeftDown = false;
    bool mPressed = false;  // the input of this tick carried a left press
    int64_t mReleaseTick = -1;
    bool mFocusLost = false;

    // The detours: the player's leanings, the screen the last was decided on (one decision per
    // screen), and what a detour begun waits for.
    struct Habits {
        int replays = 0;        // percent of map visits that replay a passed level
        int leavesResults = 0;  // percent of results left by "Again" or "Map"
        int shops = 0;          // percent of shop visits that buy before "Open up!"
    };
    Habits mHabits;
    int mDecidedScreen = 0;
    bool mShopper = false;           // the shop's player buys before "Open up!"
    bool mBuyDue = false;            // a card was opened to buy: its popup's "Buy" is pressed
    int mLessonBoard = 0;            // the lesson's board and step last seen
    size_t mLessonStep = 0;
    int64_t mQuickHandsUntil = -1;   // quick hands are due until this tick
    int mNeglectBoard = 0;           // the level whose player never takes a lesson's second step
    bool mNeglects = false;
    int mLessonSteps = 0;            // the lesson's steps (game waits) seen on that board
    WString mEarlyStation, mEarlySpot;  // a station to click before its step asks (empty: none)
    int mLeavingBoard = 0;           // the level whose player leaves guests out of hearts
    bool mLeaving = false;
    int mLeaveTicks = 0;             // ... until this many ticks past the level's clock
    std::set<int> mLeftGuests;
    std::string mStartingPlayer = "a new player";

    std::map<std::string, int64_t> mInputCounts;
    std::map<std::string, int64_t> mDetours;
    uint64_t mFingerprint = 1469598103934665603ull;
};
