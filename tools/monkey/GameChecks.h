#pragma once
// What must hold after every tick of the game, whatever a person did: the game updated; a
// running level ends within its length and a fixed bound (not counting the time a guest with a
// full heart meter, who never leaves by herself, waits for the player); with the left button up
// no guest hangs from the cursor; no spot holds two guests; once the title is left, a screen is
// always open.
// It also keeps the figures of the run: screens seen, levels started and ended.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
    // Ticks in a row the flow may show no screen while it swaps one for the next.
    static constexpr int kSwapTicks = 2;

    // After each tick. leftDown: the left button is held; releaseTick: the tick whose input
    // carried the last left release (-1: none). Returns the failed check's description, empty
    // when every check holds.
    std::string AfterTick(NuvraAppBase& app, const Widget* front, bool leftDown, int64_t releaseTick);
    // The game started again (after a quit): its title comes first once more.
    void GameStarted();

    struct Level {
        std::string name;  // "island 2"
        bool ended = false;
        int ticks = 0;     // level ticks run when last seen
        int length = 0;
        int waitedForPlayer = 0;  // ticks past the length while a guest with full hearts asked
    };
    const std::vector<Level>& GetLevels() const { return mLevels; }
    // Screens by name, in the order first seen, with the ticks spent in front.
    const std::vector<std::pair<std::string, int64_t>>& GetScreens() const { return mScreens; }
    // The most ticks a level ran past its length before it ended (less those waited for the
    // player).
    int GetLongestOverrun() const { return mLongestOverrun; }
    // The most ticks in a row without a screen open (or active) once the title was left.
    int GetLongestWithoutScreen() const { return mLongestNoScreen; }

private:
    std::string CheckLevel(NuvraAppBase& app);
    std::string CheckGuests(bool leftDown, int64_t releaseTick);
    std::string CheckScreens(NuvraAppBase& app, const Widget* front);

    int mUpdateCount = -1;
    int64_t mReleaseTick = -1;
    int mBoardTicksSinceRelease = 0;
    int mBoardId = 0;
    std::vector<Level> mLevels;
    int mLongestOverrun = 0;
    bool mTitleLeft = false;
    int mNoScreenTicks = 0;
    int mLongestNoScreen = 0;
    std::vector<std::pair<std::string, int64_t>> mScreens;
    std::map<std::string, size_t> mScreenIndex;
};
