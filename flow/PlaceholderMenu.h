#pragma once
// A plain stand-in for a screen the flow reaches that the game does not have yet (expansion,
// shop, pause, credits): the script "placeholder" shows the screen's name (the localization
// key "placeholder_" + its word, in the variable "screen") and one button, "done", which goes
// where the real screen's way out would: the level start after an expansion or the shop, back
// into the level from the pause, the main menu after the credits.
#include "anim/InterpreterMenu.h"

class PlaceholderMenu : public InterpreterMenu {
public:
    enum Kind { kExpansion, kShopping, kPause, kCredits };

    explicit PlaceholderMenu(Kind kind);

    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;

    Kind GetKind() const { return mKind; }

private:
    Kind mKind;
};
