#pragma once
// The screen that hosts one minigame between levels. Its script "minigame_background" makes
// the minigame ("add-minigame"), shows its clock ("get-timer") and lays out the goals
// ("add-goals"). The goals are MinigameGoalItems, children of the menu; the list here only
// refers to them and forgets one that leaves the tree. When the minigame ends the menu closes
// and the shop opens for the same expansion, told whether the minigame was won.
#include <vector>

#include "anim/Menu.h"
#include "core/Text.h"
#include "widgets/RemovalListener.h"

class Minigame;
class MinigameGoalItem;

class MinigameMenu : public Menu, public RemovalListener {
public:
    // The minigame's priority among the menu's children: under everything the menu shows.
    static constexpr int kMinigameLayer = -1;

    explicit MinigameMenu(int expansionIndex);
    ~MinigameMenu() override;

    // ---- Animator -------------------------------------------------------------------------------
    int HandleScriptCommand(const ScriptCommand& command) override;
    // "options" and "pause" open their dialogs over the minigame; "skip" ends it at once, as
    // lost unless the minigame is already won.
    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;
    void OnWidgetRemoved(int widgetId) override;

    // ---- Goals ----------------------------------------------------------------------------------
    MinigameGoalItem* AddGoalItem(const WString& itemName, int count);
    // Counts down the first open goal of exactly that name and completes the minigame when no
    // goal is left open. False when no open goal wants the item (an empty name wants nothing).
    bool CountDownGoal(const WString& itemName);
    // True when counting the item down would meet the last open goal (CountDownGoal would
    // complete the minigame).
    bool MeetsTheLastGoal(const WString& itemName) const;
    std::vector<WString> GetOpenGoalNames() const;
    const std::vector<MinigameGoalItem*>& GetGoals() const { return mGoals; }

    // ---- The end --------------------------------------------------------------------------------
    // Records a tutorial shown as seen, closes the menu and opens the shop. Only the first of
    // FinishMinigame and RestartMinigame acts: the menu ends once.
    void FinishMinigame(bool success);
    // Closes the menu and opens a new one for the same expansion (the tutorial is not recorded).
    void RestartMinigame();
    bool IsFinished() const { return mFinished; }

    Minigame* GetMinigame() const { return mMinigame; }
    int GetExpansionIndex() const { return mExpansionIndex; }
    // The name of the expansion the minigame builds ("expansion_cabana"), by which its texts
    // are named; empty when the current resort offers no such expansion.
    WString GetExpansionName() const;

private:
    // "add-minigame": true when the minigame ended at once (no definition).
    bool AddMinigame();
    void GetTimer();
    void AddGoals();

    Minigame* mMinigame = nullptr;
    int mMinigameId = 0;
    int mExpansionIndex;
    std::vector<MinigameGoalItem*> mGoals;
    bool mFinished = false;
};
