#pragma once
// A button that a script made: its widget, its name, the scripts run when the mouse enters and
// leaves it, and what pressing (or clicking) it does.
#include "core/Text.h"
#include "widgets/WidgetRef.h"

class Widget;

struct ButtonRecord {
    enum ActionKind { kNoAction = 0, kPlayScript = 1, kCallScript = 2, kSendAction = 3 };

    WidgetRef<Widget> mWidget;
    WString mName;
    WString mHoverScript;
    WString mLeaveScript;
    WString mActionTarget;  // the script's name, or the action's name for kSendAction
    WString mParameter;
    bool mActOnClick = false;  // the action runs on a click (release over it) instead of the press
    int mObject = 0;
    int mActionKind = kNoAction;
};
