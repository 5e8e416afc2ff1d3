#pragma once
// What may lie over a station on the board of the real game, for the tests that press there.
#include "resort/board/Hud.h"
#include "resort/guests/Customer.h"
#include "resort/heroine/Person.h"
#include "widgets/Widget.h"

// A guest, a person or the hud: each may lie over a station and take its presses (they move, or
// are meant to be on top).
inline bool MeantOnTop(const Widget* widget) {
    for (const WidgetContainer* at = widget; at; at = at->mParent)
        if (dynamic_cast<const Customer*>(at) || dynamic_cast<const Person*>(at) || dynamic_cast<const Hud*>(at))
            return true;
    return false;
}
