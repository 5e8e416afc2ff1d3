#pragma once
// The full-screen root widget of the game: counts the current player's play time, writes it to
// the log when it leaves the tree, and shows the "paused" veil above everything while the
// window is out of focus. The concrete game board supplies the flow hooks and the profile.
#include "widgets/Widget.h"

class PlayTime;

class Board : public Widget {
public:
    // The application's screen size, not paused.
    Board();

    // The Widget attach, then the first menu (ShowMainMenuAlt).
    void AttachedToManager(WidgetManager* manager) override;
    // Logs the total play time when a profile is current, then the Widget detach.
    void DetachedFromManager(WidgetManager* manager) override;
    // One tick of play time while a profile is current, paused or not.
    void Update() override;
    void Draw(Graphics& g) override;

    // Pausing puts the board on top of its siblings and of every overlay layer; resuming puts
    // it at the bottom.
    void Pause(bool paused);
    bool IsPaused() const { return mPaused; }

    virtual void ShowMainMenu() = 0;
    virtual void ShowMap() = 0;
    virtual void ShowMainMenuAlt() { ShowMainMenu(); }
    // The current player's play-time record; null while no profile is current.
    virtual PlayTime* GetCurrentProfile() = 0;

protected:
    bool mPaused = false;
};
