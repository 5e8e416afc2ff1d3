#pragma once
// The base of the title screen: a screen on its background that keeps running while the
// application is out of focus, is told when the loading thread has finished, and hands over to
// the board.
#include "anim/Menu.h"

class TitleScreen : public Menu {
public:
    explicit TitleScreen(Image* background);

    bool IsUpdateSuspended() const override { return false; }
    // Called once when loading has finished; here it only redraws.
    virtual void LoadingCompleted();
    // The application makes the board, and the title screen leaves.
    void FinishToBoard();
};
