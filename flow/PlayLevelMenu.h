#pragma once
// The screen of a running level: it holds the level's board (PlayResort), which starts the
// level when it is attached and opens the results when the level is over. Typed codes end the
// level at once: "zelmacor" with the expert goal added to its cash, "hutrevok" with 10000 taken
// away, "gonspira" as it stands; "plindrex" adds 1000 and the level goes on.
#include "anim/Menu.h"

class PlayResort;

class PlayLevelMenu : public Menu {
public:
    PlayLevelMenu();

    void KeyChar(WChar ch) override;

    PlayResort* GetResort() const { return mResort; }

private:
    PlayResort* mResort;
};
