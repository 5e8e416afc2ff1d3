#pragma once
// The game board: created when the title screen is left, it stays under every screen and holds
// the flow hooks that open the main menu (static, or with its animated entrance when the board
// is added) and the map, and it counts the current player's play time.
#include "flow/LevelFlow.h"
#include "flow/ResortAppHost.h"
#include "widgets/Board.h"

class MyBoard : public Board {
public:
    // The level flow is the level, minigame and shop host while the board lives, and the
    // application answers the levels' sounds and cursors.
    MyBoard();
    ~MyBoard() override;

    void ShowMainMenu() override;
    // The intro, once per profile; afterwards the map.
    void ShowMap() override;
    void ShowMainMenuAlt() override;
    PlayTime* GetCurrentProfile() override;

    // Every screen makes way for the player screen; with a key, a notice of its "_title" and
    // "_text" tells the player why.
    void ShowPlayerSelect(const WString& noticeKey);

private:
    LevelFlow mLevelFlow;
    ResortAppHost mResortHost;
};
