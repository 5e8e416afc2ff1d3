#pragma once
// The common part of the three minigames: the clock, the run of states (tutorial, intro,
// playing, ended), time bonuses and penalties, and the goals kept by the host menu.
//
// The minigame plays its definition (a record of "minigames.xml") as its script: the commands
// reach HandleScriptCommand of the kind. Its first command, the "minigame" element, gives the
// kind ("type") and the time ("time", in hundredths of a second).
//
// One tick is one Update. Playing, the tick counter runs down from 99 and each time it drops
// below 0 a second goes and the counter starts again at 100, so the first second lasts 100
// updates and every later one 101. When the seconds run out the minigame is lost.
#include <cstdint>
#include <memory>

#include "anim/AnimationWidget.h"
#include "core/Text.h"
#include "widgets/WidgetRef.h"

class MinigameMenu;
class OverlayAnimation;
struct MinigameDescription;

class Minigame : public AnimationWidget {
public:
    enum State : int {
        kChooseTutorial = 0,
        kTutorial = 1,
        kStartIntro = 2,
        kIntro = 3,
        kPlaying = 4,
        kEnded = 5,
    };

    // The cursor the minigames show (the hand).
    static constexpr int kCursor = 1;
    static constexpr int kFirstSecondTicks = 99;
    static constexpr int kSecondTicks = 100;

    Minigame(const MinigameDescription& definition, MinigameMenu* menu);
    ~Minigame() override;

    // ---- Widget and Animator --------------------------------------------------------------------
    // The state step, then the hand cursor again when another one is current.
    void Update() override;
    // "goal": a goal of the host menu. Kinds handle their own commands first.
    int HandleScriptCommand(const ScriptCommand& command) override;
    // The tutorial's overlay ended: on to the intro.
    void OnAnimationEvent(int widgetId) override;
    // "start-playing", "finished", "failed" and "restart", in any state.
    void OnAnimationMessage(int senderWidgetId, const WString& text) override;

    // ---- Time and goals -------------------------------------------------------------------------
    // Adds the bonus of n power-ups (a bomb's negative n takes time away), then the floor rule.
    virtual void AddTime(int n);
    // Counts a goal down; a wrong item costs the penalty. Then the floor rule. True when a goal
    // wanted the item.
    virtual bool ItemCollected(const WString& itemName);
    // Ends the minigame as won (once: a minigame that has ended stays as it ended).
    virtual void OnSuccess();
    // Every goal is complete.
    virtual void Complete();
    // n times "<type>-timer-bonus" for n of 1 or more, else n times "<type>-timer-bomb".
    int GetTimeBonus(int n) const;

    // ---- State ----------------------------------------------------------------------------------
    int GetState() const { return mState; }
    // The game is won: it ended won, or its board is won and it waits for its last moves (the
    // pairs' last cards going and turning, the slots' final delay) before it ends.
    bool IsWon() const { return mEndedWon || IsBoardWon(); }
    int GetSecondsLeft() const { return mSecondsLeft; }
    int GetInitialSeconds() const { return mInitialSeconds; }
    int GetTickCounter() const { return mTickCounter; }
    const WString& GetType() const { return mType; }
    const WString& GetTutorialName() const { return mTutorialName; }
    // The host menu while the minigame is its child; none otherwise.
    MinigameMenu* GetMenu() const;
    // The live-value handle of the seconds left ("get-timer").
    int GetTimerHandle();

    // For tests and tools: the state and the clock as they are.
    void SetState(int state) { mState = state; }
    void SetTime(int seconds, int ticks) {
        mSecondsLeft = seconds;
        mTickCounter = ticks;
    }

protected:
    // The board is won and the game waits for its last moves before it ends; the clock stands
    // still meanwhile.
    virtual bool IsBoardWon() const { return false; }
    // Seconds left below 1 become 1 second and 1 tick.
    void ApplyFloor();
    // A constant of this kind: "<type><suffix>".
    int TypeConstant(WStringView suffix) const;
    // Adds an overlay playing the script to the widget manager, listened to by this minigame;
    // returns it. None when the scripts lack it (or it has no commands) or there is no manager:
    // nothing is added. The tutorial's is remembered. Its variable "expansion" names the
    // expansion the minigame builds. Under the bar it is the minigame's own child, so it covers
    // the play and leaves the host menu's bar (Give up) to take its presses.
    OverlayAnimation* ShowOverlay(WStringView scriptName, bool isTutorial = false, bool underTheBar = false);

private:
    void StepState();
    void RunClock();
    void Fail();
    // State 5 with the overlay of the result; without one the menu finishes at once.
    void End(bool success);

    MinigameMenu* mMenu;
    const WidgetContainer* mMenuNode;  // the menu as a node of the tree, to compare with the parent
    WString mTutorialName;
    WString mType;
    int32_t mInitialSeconds = 0;
    int32_t mSecondsLeft = 0;
    int32_t mTickCounter = kFirstSecondTicks;
    int mOverlayId = 0;
    // The intro while it shows: once the play starts it takes no press.
    WidgetRef<OverlayAnimation> mIntro;
    int mState = kChooseTutorial;
    bool mEndedWon = false;
    int mTimerHandle = 0;
};
