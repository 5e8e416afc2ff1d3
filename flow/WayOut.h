#pragma once
// The one way out of a day at a resort (its shop, its level, the screens between them), which the
// pause menu's Restart, Map and Quit and the options' Main menu all take, however the pause menu
// was opened: where leaving loses something it asks first, with a question that names what goes
// (the day, the money today's purchases are refunded, the attraction offered again); leaving
// takes today's purchases back at once, refunding them, before the next screen is made, so the
// cash that screen shows, the next shop and the saved file agree. The window's close takes them
// back through the save at exit, which takes back in the same way.
#include <cstdint>

#include "core/Text.h"

class Menu;

enum class WayOut { kRestart, kMap, kMainMenu };

// A question before a way out: its title and text as shown, its buttons' keys.
struct LeaveQuestion {
    WString title;
    WString text;
    WString confirmKey;
    WString cancelKey;
};

// Where the player stands, and what leaving takes back.
struct DayStanding {
    bool level = false;     // a level runs: its day is lost
    bool shop = false;
    bool minigame = false;  // an attraction's minigame: nothing is built yet
    bool choice = false;    // the choice of an attraction: nothing is lost
    int32_t refund = 0;     // what today's purchases cost
    WString attraction;     // the expansion granted for the coming level; empty: none
};

// Read from the game as it is, not from the screen that asks (a pause menu may have been opened
// again by the credits).
DayStanding ReadDayStanding();
// The question before leaving by that way from there: a title for the way, one line for each
// thing leaving loses or gives back. False where the way asks nothing (Restart and Map where
// nothing is lost: a minigame, the choice of an attraction); the way to the main menu always
// asks.
bool ComposeLeaveQuestion(WayOut way, const DayStanding& standing, LeaveQuestion& question);
// The question from where the player stands.
bool MakeLeaveQuestion(WayOut way, LeaveQuestion& question);
// Asks where the way asks (the question's owner may be null), else leaves at once.
void AskToLeave(WayOut way, Menu* owner);
// Takes the day back at once, then every screen closes for the way's next one: the progress
// rules' screen (Restart), the map or the main menu.
void LeaveBy(WayOut way);
