#pragma once
// A scripted level event that the spawn table schedules in place of a customer: its script
// paralyses, scares or drives off waiting customers, starts a blackout, or shows a "monster" that
// the player presses away. It is the board's current disaster while it runs, and it ends (leaves
// the board) when its script ends.
#include "anim/Animation.h"
#include "anim/DynamicWidget.h"
#include "resort/board/LevelDisaster.h"

struct SpawnRecord;

class Disaster : public Animation<DynamicWidget>, public LevelDisaster {
public:
    // Plays the step's disaster script at (0, 0). On a running board it becomes the current
    // disaster, tells the tutorial, is heard by the board and takes the backdrop's variables,
    // then the step's extra attributes, as its own.
    Disaster(const SpawnRecord& step, bool clickLocked);
    // Tells the tutorial that it ended; no longer the board's disaster.
    ~Disaster() override;

    // "paralyze", "scare", "kill", "blackout", "monster", "unmonster".
    int HandleScriptCommand(const ScriptCommand& command) override;
    void OnScriptFinished() override;
    // Only inside the monster.
    bool ContainsPoint(int x, int y) override;

    // The monster's button events.
    void OnButtonEnter(int id) override;
    void OnButtonLeave(int id) override;
    void OnButtonPress(int id, int clickCount) override;
    void OnClicked(int widgetId);
    // A press on a customer at the board point (x, y); true when it fell on the monster.
    bool OnCustomerPress(int x, int y) override;

    Widget& GetDisasterWidget() override { return *this; }
    void SetClickLock(bool locked) override { mClickLock = locked; }
    void SetTutorialFlag() override;

    bool mClickLock;
    // A widget of the script: the script may take it away without "unmonster".
    WidgetRef<Widget> mClickable;
    WString mClickAnimation;

private:
    enum class Pick { kParalyze, kScare, kKill };
    // Up to count randomly chosen waiting customers; each is told once.
    int AffectCustomers(Pick pick, int count, const WString& activity, int time);
    // The click: "click-x"/"click-y" from the last pointer position, the click animation, the
    // tutorial, the pressed cursor.
    void PlayClick();
    bool InsideClickable(int x, int y) const;
    // The monster no longer sends its button events here.
    void ReleaseMonster();
};
