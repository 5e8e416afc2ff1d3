/*
 * Keeps the pairs game's books. Commands deal cards into mCards, and the end of the definition
 * shuffles and numbers them. A plain card's press adds its index to mOpenCards; with two open, the
 * mouse flag is removed until the pair resolves. The last open card's "flipped" sets mResolveDue,
 * and the next Update resolves the pair. Each "gone" of a match card counts mCardsLeft down; at
 * zero the idle visible cards flip a last time, and the last "final-flip" wins.
 */
#include "flow/minigames/MatchMinigame.h"

#include <algorithm>

#include "flow/minigames/MatchItem.h"
#include "widgets/WidgetFlags.h"

MatchMinigame::MatchMinigame(const MinigameDescription& definition, MinigameMenu* menu) : Minigame(definition, menu) {}

int MatchMinigame::HandleScriptCommand(const ScriptCommand& command) {
    const bool matchEntry = command.mName == u"match";
    if (!matchEntry && command.mName != u"powerup") return Minigame::HandleScriptCommand(command);
    const int room = kMaxCards - int(mCards.size());
    // The clamp keeps the deal within kMaxCards: with 255 cards dealt, a count of 2 deals 1, and a
    // negative count deals none.
    const int count = std::clamp(GetAttributeIntOr(u"count", matchEntry ? 2 : 1), 0, room);
    const WString item = GetAttribute(u"item");
    const int effect = GetAttributeInt(u"effect");
    for (int i = 0; i < count; ++i) {
        auto* card = new MatchItem(item, effect, matchEntry, this);
        Listen(card);
        Watch(card);
        AddChild(card);
        mCards.push_back(card);
    }
    // Adds the clamped count, so only cards actually dealt must go.
    if (matchEntry) mCardsLeft += count;
    return 2;
}

void MatchMinigame::OnScriptFinished() {
    Minigame::OnScriptFinished();
    Shuffle(mCards);
    // Indices are given after the shuffle, so a card's index is its place in mCards, which CardAt
    // relies on.
    for (size_t i = 0; i < mCards.size(); ++i)
        if (mCards[i]) mCards[i]->SetIndex(int(i));
}

void MatchMinigame::Update() {
    // Resolving here, before the base update, keeps it outside the card script whose "flipped"
    // asked for it.
    if (mResolveDue) ResolvePair();
    // The base update below moves kStartIntro on to kIntro, so each card reveals itself only once.
    if (GetState() == kStartIntro)
        for (MatchItem* card : mCards)
            if (card) card->FirstReveal();
    Minigame::Update();
}

void MatchMinigame::OnWidgetRemoved(int widgetId) {
    // Cards are set to null rather than erased, so every index still matches its place.
    for (MatchItem*& card : mCards)
        if (card && card->GetId() == widgetId) card = nullptr;
}

// ---- Cards -----------------------------------------------------------------------------------

MatchItem* MatchMinigame::CardAt(int index) const {
    return index >= 0 && size_t(index) < mCards.size() ? mCards[size_t(index)] : nullptr;
}

MatchItem* MatchMinigame::FindCard(int widgetId) const {
    for (MatchItem* card : mCards)
        if (card && card->GetId() == widgetId) return card;
    return nullptr;
}

bool MatchMinigame::IsCardOpen(int index) const {
    return std::find(mOpenCards.begin(), mOpenCards.end(), index) != mOpenCards.end();
}

bool MatchMinigame::IsCleared() const {
    // A deal without pairs is never won.
    const bool anyPairs = std::any_of(mCards.begin(), mCards.end(), [](const MatchItem* card) { return card && card->mIsMatchCard; });
    const bool pairGoes = IsOpenPairMatched();
    return anyPairs && std::none_of(mCards.begin(), mCards.end(), [&](const MatchItem* card) {
               // With four match cards, two matched and the other two open on one item, no card is
               // left and the board counts as cleared.
               return card && card->mIsMatchCard && !card->mMatched && !(pairGoes && IsCardOpen(card->mIndex));
           });
}

bool MatchMinigame::IsOpenPairMatched() const {
    if (!IsPairOpen()) return false;
    const MatchItem* first = mOpenCards.empty() ? nullptr : CardAt(mOpenCards.front());
    return first && std::all_of(mOpenCards.begin(), mOpenCards.end(), [&](int index) {
               const MatchItem* card = CardAt(index);
               // A missing open card, or one showing another item, makes the pair a mismatch.
               return card && card->mItemName == first->mItemName;
           });
}

bool MatchMinigame::IsPairOpen() const { return (mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_MOUSE) != 0; }

void MatchMinigame::SetPairOpen(bool open) {
    // The pair's open state is the removed mouse flag itself, so no card takes a press while a
    // pair waits.
    if (open) mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_MOUSE;
    else mWidgetFlagsMod.mRemoveFlags &= ~WIDGETFLAGS_MOUSE;
}

void MatchMinigame::OnCardFlipped(int index) {
    mOpenCards.push_back(index);
    if (mOpenCards.size() == 2) SetPairOpen(true);
}

// Every open card turns back, or goes when all show the same item.
void MatchMinigame::ResolvePair() {
    mResolveDue = false;
    const bool matched = IsOpenPairMatched();
    const std::vector<int> open = std::move(mOpenCards);
    // The list is emptied before the cards resolve, so the next press starts a new pair.
    mOpenCards.clear();
    SetPairOpen(false);
    for (int index : open)
        if (MatchItem* card = CardAt(index)) card->Resolve(matched);
}

void MatchMinigame::OnAnimationMessage(int senderWidgetId, const WString& text) {
    Minigame::OnAnimationMessage(senderWidgetId, text);
    if (text == u"flipped") {
        // Only the turn of the pair's last card resolves the pair. The pair is resolved at the
        // next update, outside the card's script, which the result replaces.
        if (!IsPairOpen() || mOpenCards.empty()) return;
        const MatchItem* last = CardAt(mOpenCards.back());
        if (last && last->GetId() == senderWidgetId) mResolveDue = true;
    } else if (text == u"gone") {
        MatchItem* card = FindCard(senderWidgetId);
        if (!card) return;
        // Every card that is gone is hidden, whether it counts or not.
        card->SetVisible(false);
        // Only the cards of "match" entries count, each once.
        if (!card->mIsMatchCard || card->mGone) return;
        card->mGone = true;
        if (--mCardsLeft != 0) return;
        mFinalFlipsLeft = 0;
        for (MatchItem* other : mCards) {
            // Only cards that are present, visible and idle flip; a card still in its script is
            // left out.
            if (!other || !other->mVisible || !other->IsScriptFinished()) continue;
            other->FinalFlip();
            ++mFinalFlipsLeft;
        }
        // With no card to flip, the game is won at once.
        if (mFinalFlipsLeft == 0) OnSuccess();
    } else if (text == u"final-flip") {
        if (--mFinalFlipsLeft == 0) OnSuccess();
    }
}
