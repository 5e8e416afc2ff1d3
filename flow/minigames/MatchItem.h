#pragma once
// One card of the match minigame, playing "matchable_item". Its scripts read "item", "effect"
// (the seconds a power-up gives), "powerup" and, once dealt, "index" (its place); they tell the
// minigame "flipped", "gone" and "final-flip", and a power-up's script runs "do-effect".
#include "anim/AnimationWidget.h"
#include "core/Text.h"

class MatchMinigame;

class MatchItem : public AnimationWidget {
public:
    // matchCard: made by a "match" entry (the cards that must go to win).
    MatchItem(const WString& itemName, int effect, bool matchCard, MatchMinigame* minigame);

    // Turns the card ("flip_match_item"). A plain card joins the open pair; only a card lying
    // face down takes a press: one open, turning, matched and leaving, or turning back ignores
    // it, as does a power-up already turned.
    void MouseDown(int x, int y, int clickCode) override;
    // "do-effect": a power-up's time, then "match_powerup".
    int HandleScriptCommand(const ScriptCommand& command) override;

    // The card's place after dealing: "index", then "init_matchable_item" from its start.
    void SetIndex(int index);
    void FirstReveal();
    // "matched_match_item" or "return_match_item".
    void Resolve(bool matched);
    void FinalFlip();

    WString mItemName;
    int mEffect;
    int mIndex = -1;
    const bool mIsMatchCard;
    bool mGone = false;     // counted as gone
    bool mTurned = false;   // a power-up that was turned
    bool mMatched = false;  // leaving with its pair

private:
    MatchMinigame* mMinigame;
    const WidgetContainer* mMinigameNode;  // to compare with the parent
};
