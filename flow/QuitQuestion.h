#pragma once
// The question before leaving for the main menu says what leaving loses where the player stands.
#include "core/Text.h"

// The localization key of the question ("<key>_title", "_text", "_confirm", "_cancel"): in the
// shop nothing is lost but its purchases, which are refunded (and an attraction granted after its
// minigame, offered again with the minigame before the level); at the choice of a new attraction
// or in its minigame nothing is lost and nothing built yet, the choice comes again before the
// next level; anywhere else, the day (and, with purchases to refund, those: "_refund" after the key).
WString QuitQuestionKey();
// True when the current resort holds purchases for the coming level that leaving takes back with
// their money (an expansion's grant costs nothing).
bool HasPurchasesToRefund();
// The key of the question before the pause menu's Restart: in the shop its purchases are
// refunded (and an attraction granted after its minigame offered again with the minigame);
// elsewhere none (empty): restarting asks nothing.
WString RestartQuestionKey();
// The key of the question before the pause menu's Map: in the shop, as for Restart; elsewhere none.
WString MapQuestionKey();
