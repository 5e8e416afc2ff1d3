#pragma once
// A plain stand-in for a screen the flow reaches that the game does not have yet (expansion,
// shop): the script "placeholder" shows the screen's name (the localization key
// "placeholder_" + its word, in the variable "screen") and one button, "done", which goes where
// the real screen's way out would: the level start.
#include "anim/InterpreterMenu.h"

class PlaceholderMenu : public InterpreterMenu {
public:
    enum Kind { kExpansion, kShopping };

    explicit PlaceholderMenu(Kind kind);

    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;

    Kind GetKind() const { return mKind; }

private:
    Kind mKind;
};
