#pragma once
// The slots machine: reels of items spin; each click stops the leftmost spinning reel. When
// every reel has stopped, the items in the pay line are compared: a row of one item counts as
// that item collected (a goal counts down, or the time penalty applies when no goal wants it);
// after a short delay every reel spins again. A power-up stopping in the pay line gives its
// time first. A won game shows its success only after a final delay, during which the clock
// stands still.
//
// Definition commands: "column" (a reel with its "speed"), "item" (a "name" and its time
// "effect", on the last reel made) and the minigame's "goal".
#include <vector>

#include "flow/minigames/Minigame.h"

class SlotsColumn;

class SlotsMinigame : public Minigame {
public:
    // Reels of one machine and items of one reel; entries beyond are left out.
    static constexpr int kMaxColumns = 16;
    static constexpr int kMaxItemsPerColumn = 64;

    SlotsMinigame(const MinigameDescription& definition, MinigameMenu* menu);
    // Reels that never joined the tree are deleted with it.
    ~SlotsMinigame() override;

    // The minigame's update, then the final delay (success at its end) or else the respin
    // delay (every reel spins at its end).
    void Update() override;
    int HandleScriptCommand(const ScriptCommand& command) override;
    // The definition has made the reels: they join the minigame and start spinning.
    void OnScriptFinished() override;
    // Stops the leftmost spinning reel, if any.
    void MouseDown(int x, int y, int clickCode) override;
    // The success waits "slots-final-timer" updates (at once when that is below 1).
    void Complete() override;

    // Reel k stopped on a plain item: the sound of the row so far, and once every reel has
    // stopped the row's result. A pay line without an item never matches.
    void CheckRow(int columnIndex);
    // Updates until every reel spins again; below 1 it is 1 (the next update).
    void SetRespinDelay(int updates);
    // Input held while a power-up shows itself.
    void HoldInput(bool hold);

    const std::vector<SlotsColumn*>& GetColumns() const { return mColumns; }
    int GetRespinDelay() const { return mRespinDelay; }
    int GetFinalDelay() const { return mFinalDelay; }

    // The click that stopped the last reel lands the reels on a row that meets the last goal:
    // the game is won from that click on, while the reels come to rest.
    bool IsWinningRowComing() const;

protected:
    // The last goal is met, or the row that meets it is coming: the game is won and waits for
    // its reels and its final delay.
    bool IsBoardWon() const override { return mFinalDelay > 0 || IsWinningRowComing(); }

private:
    std::vector<SlotsColumn*> mColumns;
    int mRespinDelay = 0;
    int mFinalDelay = 0;
};
