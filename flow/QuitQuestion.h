#pragma once
// The question before leaving for the main menu says what leaving loses where the player stands.
#include "core/Text.h"

// The localization key of the question ("<key>_title", "_text", "_confirm", "_cancel"): in the
// shop nothing is lost but its purchases, which are refunded; anywhere else, the day.
WString QuitQuestionKey();
