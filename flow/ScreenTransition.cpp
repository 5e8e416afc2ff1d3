/*
 * Binds the "transition" script to the incoming screen; nothing else is set.
 */
#include "flow/ScreenTransition.h"

ScreenTransition::ScreenTransition(Menu* screen) : Transition(u"transition", screen, false) {}
