#pragma once
// What must hold after every tick of the game, whatever a person did: the game updated; a
// running level ends within its length and a fixed bound (not counting the time a guest with a
// full heart meter, who never leaves by herself, waits for the player); the guest hanging from
// the cursor is the one the press landed on, and with the left button up nobody hangs; no spot
// holds two guests; a guest let go on what is drawn for a station of her wish that has a place
// free for her is taken; the level's cash and tips are what its payments made them, and a guest pays
// the register once, at her checkout; no station that takes guests stays closed with nobody on
// it, and the heroine's queue never waits for ever on one step of an action; once the title is
// left, a screen is always open; the player gets forward (ProgressCheck). What a newcomer meets: a
// level ends within a bound of its time while the player acts; whenever the day waits only on
// guests out of hearts (or riders whose lever must be clicked), a note drawn on the screen says so
// within a few seconds; no lesson holds the clock at one step past a bound; one note at a time; a
// lesson is saved as seen only once the player saw it through (LessonWatch).
// It also keeps the figures of the run: screens seen, levels started and ended, the longest
// closing and the longest step seen.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LessonWatch.h"
#include "ProgressCheck.h"
#include "core/Text.h"

class NuvraAppBase;
class Widget;

class GameChecks {
public:
    // Ticks a level may run past its length, while its last guests leave and the persons play
    // their end.
    static constexpr int kLevelEndBound = 6000;
    // Ticks of the running board, from the one whose input carried the release, after which no
    // guest may be dragged: a guest takes one queued request a tick, so a release that follows a
    // request still queued (a tap on a guest just dropped) ends her drag a few ticks on, far
    // under what a person sees. A board that does not update (the focus lost, a menu over it)
    // counts no ticks.
    static constexpr int kDropTicks = 10;
    // Ticks of play (the level in front, the focus in the game, the board running) past a level's
    // length, guests with full hearts or not, before it must have ended: a person who acts ends
    // a level whose last guests need her within this.
    static constexpr int kPastTimeTicks = 9000;
    // Running-board ticks the day may wait, once the time is up, on a guest out of hearts or a
    // rider without a note on screen that says so: the guide speaks within a few seconds.
    static constexpr int kUnexplainedTicks = 400;
    // Running-board ticks a lesson may hold the clock or the hearts at one step. The longest
    // legitimate holds are the random player's slow hand at a step (a few hundred ticks mostly).
    static constexpr int kHoldTicks = 6000;
    // Ticks in a row the flow may show no screen while it swaps one for the next.
    static constexpr int kSwapTicks = 2;
    // Running-board ticks a station that takes guests may stay closed (every spot a guest is
    // dropped on disabled, nobody on any of its spots). The longest legitimate closings are a
    // ride's run or trip with nobody aboard (the lift's run, a dive, the banana boat's trip: a few
    // hundred ticks in the soaks), and a step that waits for a station's message gives up after
    // 1000 ticks (Action::kMessageFallbackTicks). 3000 is well over all of them, under a level.
    static constexpr int kClosedTicks = 3000;
    // Running-board ticks the heroine's front action may stay in one step (its phase, and for a
    // service or a checkout the guest and the sub-step). The longest legitimate steps: a walk
    // across the whole board (under 1000 ticks at her slowest), a wait for a station's message
    // (given up after 1000 ticks), a service or a lift's run (a few hundred ticks). A checkout
    // order that goes on to the next guest starts a new step.
    static constexpr int kActionStepTicks = 3000;

    // After each tick. leftDown: the left button is held; pressed: the tick's input carried a
    // left press; releaseTick: the tick whose input carried the last left release (-1: none).
    // Returns the failed check's description, empty when every check holds.
    std::string AfterTick(NuvraAppBase& app, const Widget* front, bool leftDown, bool pressed, int64_t releaseTick);
    // The game started again (after a quit): its title comes first once more.
    void GameStarted();

    struct Level {
        std::string name;  // "island 2"
        bool ended = false;
        int ticks = 0;     // level ticks run when last seen
        int length = 0;
        int waitedForPlayer = 0;  // ticks past the length while a guest with full hearts asked
        int pastTimePlayed = 0;   // ticks of play past the length
    };
    const std::vector<Level>& GetLevels() const { return mLevels; }
    // Screens by name, in the order first seen, with the ticks spent in front.
    const std::vector<std::pair<std::string, int64_t>>& GetScreens() const { return mScreens; }
    // The most ticks a level ran past its length before it ended (less those waited for the
    // player).
    int GetLongestOverrun() const { return mLongestOverrun; }
    // The most ticks in a row without a screen open (or active) once the title was left.
    int GetLongestWithoutScreen() const { return mLongestNoScreen; }
    // The longest a station stayed closed with nobody on it ("lagoon 2 submarine"), in ticks.
    int GetLongestClosed() const { return mLongestClosed; }
    const std::string& GetLongestClosedStation() const { return mLongestClosedStation; }
    // The longest one step of the heroine's front action lasted, in ticks.
    int GetLongestActionStep() const { return mLongestStep; }
    const std::string& GetLongestActionStepName() const { return mLongestStepName; }
    // The longest a lesson held the day at one step, and where; the longest the day waited on
    // guests out of hearts before a note said so; the most ticks of play past a level's length.
    int GetLongestHold() const { return mLongestHold; }
    const std::string& GetLongestHoldPlace() const { return mLongestHoldPlace; }
    int GetLongestUnexplained() const { return mLongestUnexplained; }
    int GetLongestPastTime() const { return mLongestPastTime; }
    // Ticks the day waited past its time on guests out of hearts or riders (a note showing or not).
    int64_t GetWaitedOnGuestTicks() const { return mWaitedOnGuestTicks; }
    // Payments checked, and register checkouts among them.
    int64_t GetPaymentsChecked() const { return mPaymentsChecked; }
    // Guests let go whose drop was followed to its end (taken, or refused where no station of
    // their wish showed with a place free for them).
    int64_t GetDropsChecked() const { return mDropsChecked; }
    int64_t GetCheckoutsChecked() const { return mCheckoutsChecked; }
    const ProgressCheck& GetProgress() const { return mProgress; }
    const LessonWatch& GetLessonWatch() const { return mLessonWatch; }

private:
    std::string CheckLevel(NuvraAppBase& app);
    std::string CheckLessons(NuvraAppBase& app, const Widget* front);
    std::string CheckGuests(NuvraAppBase& app, bool leftDown, bool pressed, int64_t releaseTick);
    // A guest let go where a station of her wish shows, with a place free for her, is taken.
    std::string CheckDrop(NuvraAppBase& app, bool released);
    std::string CheckMoney();
    std::string CheckStations();
    std::string CheckHeroine();
    std::string CheckScreens(NuvraAppBase& app, const Widget* front);

    int mUpdateCount = -1;
    int64_t mReleaseTick = -1;
    int mBoardTicksSinceRelease = 0;
    // The guest the last press landed on (0: none, or no guest).
    int mPressedGuest = 0;
    // The guest hanging from the cursor after the last tick, and her wish then; a drop of hers
    // being checked: where she was let go, what she wished for, the ticks since.
    int mDraggedGuest = 0;
    WString mDraggedWish;
    struct Drop {
        int guest = 0;
        WString wish;
        int x = 0, y = 0;
        int ticks = 0;
    };
    Drop mDrop;
    int64_t mDropsChecked = 0;
    int mBoardId = 0;
    bool mBoardRuns = false;  // the board updated in this tick
    // Money: the payments of the board read so far, and what they made the cash and tips.
    size_t mPaymentsRead = 0;
    int32_t mPaidCash = 0, mPaidTips = 0;
    std::map<int, int> mRegisterPaid;  // guest id: checkouts paid
    int64_t mPaymentsChecked = 0, mCheckoutsChecked = 0;
    // Stations closed with nobody on them: ticks in a row, by station.
    std::map<const void*, int> mClosed;
    int mLongestClosed = 0;
    std::string mLongestClosedStation;
    // The heroine's front action's step and how long it has lasted.
    struct Step {
        const void* action = nullptr;
        int state = -1, subState = -1, guest = -1;
        bool operator==(const Step&) const = default;
    };
    Step mStep;
    int mStepTicks = 0;
    int mLongestStep = 0;
    std::string mLongestStepName;
    std::vector<Level> mLevels;
    int mLongestOverrun = 0;
    // The lesson's hold: the step it holds at and for how long.
    size_t mHoldStep = 0;
    int mHoldWait = -1;
    int mHoldTicks = 0;
    int mLongestHold = 0;
    std::string mLongestHoldPlace;
    int mUnexplainedTicks = 0;
    int mLongestUnexplained = 0;
    int mLongestPastTime = 0;
    int64_t mWaitedOnGuestTicks = 0;
    bool mTitleLeft = false;
    int mNoScreenTicks = 0;
    int mLongestNoScreen = 0;
    std::vector<std::pair<std::string, int64_t>> mScreens;
    std::map<std::string, size_t> mScreenIndex;
    ProgressCheck mProgress;
    LessonWatch mLessonWatch;
};
