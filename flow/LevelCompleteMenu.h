#pragma once
// The results of a level ("level_complete"): whether the goal and the expert goal were reached,
// the cash, the tips and their total as money, the customers served and lost, and a new
// wallpaper. "continue" goes on to the next level when this one was passed for the first time
// (else to the map), "map" opens the map, "retry" plays the level again.
#include "anim/InterpreterMenu.h"
#include "resort/board/LevelHost.h"

class LevelCompleteMenu : public InterpreterMenu {
public:
    explicit LevelCompleteMenu(const LevelResults& results);

    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;

    // The localized money text ("money_template_integer", looked up once per run).
    static WString FormatMoney(int amount);

    const LevelResults& GetResults() const { return mResults; }

private:
    LevelResults mResults;
};
