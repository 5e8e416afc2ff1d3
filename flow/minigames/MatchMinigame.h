#pragma once
// The pairs game: cards lie face down; the player turns two, a pair of the same item goes and
// any other pair turns back. Power-up cards give (or take) time when turned. The minigame is
// won when every card of the "match" entries has gone; the cards left then turn one last time.
// The scripts move and show the cards; the program deals, shuffles, compares and counts.
//
// Definition commands: "match" and "powerup" (an "item", its time "effect", "count" cards, 2
// and 1 by default), and the minigame's "goal".
#include <cstdint>
#include <utility>
#include <vector>

#include "core/MersenneTwister.h"
#include "flow/minigames/Minigame.h"
#include "widgets/RemovalListener.h"

class MatchItem;

class MatchMinigame : public Minigame, public RemovalListener {
public:
    // Cards of one minigame; entries beyond are left out.
    static constexpr int kMaxCards = 256;

    MatchMinigame(const MinigameDescription& definition, MinigameMenu* menu);

    // A pair whose last card has turned is resolved first; while the intro is due every card
    // shows itself once; then the minigame's update.
    void Update() override;
    int HandleScriptCommand(const ScriptCommand& command) override;
    // The definition has made the cards: shuffled, each gets its place.
    void OnScriptFinished() override;
    // "flipped", "gone" and "final-flip" from the cards, after the minigame's own messages.
    void OnAnimationMessage(int senderWidgetId, const WString& text) override;
    void OnWidgetRemoved(int widgetId) override;

    // A plain card turned: it joins the open cards; with two open no card takes the mouse.
    void OnCardFlipped(int index);
    bool IsCardOpen(int index) const;
    bool IsPairOpen() const;
    // Every card of the "match" entries has been matched, or goes with the open pair, whose last
    // card has turned on one item: the game is won from that turn on, whatever the cards still
    // do (the pair's turn, its way out, the final flips).
    bool IsCleared() const;
    // The pair is open (its last card turned) and shows one item: it goes when it is resolved.
    bool IsOpenPairMatched() const;

    const std::vector<MatchItem*>& GetCards() const { return mCards; }
    const std::vector<int>& GetOpenCards() const { return mOpenCards; }
    int GetCardsLeft() const { return mCardsLeft; }
    int GetFinalFlipsLeft() const { return mFinalFlipsLeft; }

    // The random shuffle of the cards: for i from 1, j = R mod (i + 1) and items i and j swap,
    // R made of 15-bit draws from the shared generator (more of them while the range they
    // cover is below i + 1), so that a seed deals the same cards.
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        for (size_t i = 1; i < items.size(); ++i) {
            uint64_t draw = Draw15(), range = kDrawRange;
            while (range < i + 1) {
                draw = draw * (kDrawRange + 1) + Draw15();
                range = range * (kDrawRange + 1) + kDrawRange;
            }
            std::swap(items[i], items[size_t(draw % (i + 1))]);
        }
    }

protected:
    // A cleared board is won; its clock stands still while its last cards go and the others
    // turn over.
    bool IsBoardWon() const override { return IsCleared(); }

private:
    static constexpr uint64_t kDrawRange = 32767;
    static uint64_t Draw15() { return gRandom.Next() & kDrawRange; }

    MatchItem* CardAt(int index) const;
    MatchItem* FindCard(int widgetId) const;
    void ResolvePair();
    void SetPairOpen(bool open);

    std::vector<MatchItem*> mCards;  // a card that left the tree is null
    std::vector<int> mOpenCards;
    int mCardsLeft = 0;
    int mFinalFlipsLeft = 0;
    bool mResolveDue = false;
};
