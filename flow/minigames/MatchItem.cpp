#include "flow/minigames/MatchItem.h"

#include "core/StrFormat.h"
#include "flow/minigames/MatchMinigame.h"

MatchItem::MatchItem(const WString& itemName, int effect, bool matchCard, MatchMinigame* minigame)
    : AnimationWidget(u"matchable_item", 0, 0, false), mItemName(itemName), mEffect(effect), mIsMatchCard(matchCard),
      mMinigame(minigame), mMinigameNode(minigame) {
    SetVariable(u"item", itemName);
    SetVariable(u"effect", StrFormat(u"%d", minigame->GetTimeBonus(effect)));
    SetVariable(u"powerup", effect != 0 ? u"1" : u"0");
}

void MatchItem::MouseDown(int x, int y, int clickCode) {
    AnimationWidget::MouseDown(x, y, clickCode);
    if (mParent != mMinigameNode) return;
    // A cleared board is won: a press on a card turning over one last time would replace that
    // flip, whose "final-flip" would then never come.
    if (mMinigame->IsCleared()) return;
    if (mEffect == 0) {
        // A second press on an open card would pair the card with itself; one on a card on its
        // way out would put it back in play, and its "gone" would never come. A card still
        // moving (dealt, turning back) waits until its script has ended.
        if (mMatched || mGone || mMinigame->IsCardOpen(mIndex) || !IsScriptFinished()) return;
        mMinigame->OnCardFlipped(mIndex);
    } else {
        // Its time comes once.
        if (mTurned) return;
        mTurned = true;
    }
    PlayScriptByName(u"flip_match_item");
}

int MatchItem::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName != u"do-effect") return AnimationWidget::HandleScriptCommand(command);
    if (mEffect == 0 || mParent != mMinigameNode) return 2;
    mMinigame->AddTime(mEffect);
    // The new script has run up to its first wait: the old run stops here (1) instead of
    // stepping on past that wait.
    PlayScriptByName(u"match_powerup");
    return 1;
}

void MatchItem::SetIndex(int index) {
    mIndex = index;
    SetVariable(u"index", StrFormat(u"%d", index));
    CallScriptFromStartByName(u"init_matchable_item");
}

void MatchItem::FirstReveal() { CallScriptFromStartByName(u"matchable_item_first_reveal"); }

void MatchItem::Resolve(bool matched) {
    mMatched = matched;
    PlayScriptByName(matched ? u"matched_match_item" : u"return_match_item");
}

void MatchItem::FinalFlip() { PlayScriptByName(u"match_item_final_flip"); }
