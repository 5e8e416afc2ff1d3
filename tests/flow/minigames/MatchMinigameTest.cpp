// The match minigame: the shuffle with a fixed seed, dealing, the cards the entries make, pairs
// turned through the widget manager, power-up cards, the cards that count, the final flips,
// and whole games won and lost by clicking.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "flow/minigames/MatchItem.h"
#include "flow/minigames/MatchMinigame.h"
#include "tests/flow/minigames/MinigameTestUtil.h"

namespace {

// One seed for both the game's shared generator and the reference shuffles, so deals can be
// predicted.
constexpr uint32_t kMatchSeed = 77;

// Card scripts that say what they show ("face") and tell the minigame as the real ones do.
const std::string kCardScripts =
    "<animation name=\"matchable_item\"/>"
    "<animation name=\"init_matchable_item\"><define place=\"index\"/></animation>"
    "<animation name=\"matchable_item_first_reveal\"><define revealed=\"1\"/></animation>"
    "<animation name=\"flip_match_item\"><define face=\"up\"/><do-effect/><signal message=\"flipped\"/></animation>"
    "<animation name=\"matched_match_item\"><define face=\"matched\"/><signal message=\"gone\"/></animation>"
    "<animation name=\"return_match_item\"><define face=\"down\"/></animation>"
    "<animation name=\"match_item_final_flip\"><define face=\"final\"/><pause time=\"3\"/>"
    "<signal message=\"final-flip\"/></animation>"
    "<animation name=\"match_powerup\"><define face=\"bonus\"/><pause time=\"2\"/><define after=\"1\"/>"
    "<signal message=\"gone\"/></animation>";

// The time is in hundredths, so 3000 gives the 30 seconds the tests check; the card commands
// follow the element.
std::string MatchGame(int time, const std::string& commands) {
    return "<minigame name=\"match_game\" type=\"match\" time=\"" + std::to_string(time) + "\"/>" + commands;
}

// ---- The shuffle -----------------------------------------------------------------------------

struct ShuffleCase {
    const char* name;
    uint32_t seed;
    // Number of cards, from 0 up to kMaxCards.
    int size;
};

// Lets gtest name a failing case instead of printing its bytes.
void PrintTo(const ShuffleCase& c, std::ostream* os) { *os << c.name; }

class Shuffle : public ::testing::TestWithParam<ShuffleCase> {};

TEST_P(Shuffle, SwapsEachPlaceWithOneAtOrBeforeItDrawnFromTheSharedGenerator) {
    const ShuffleCase& c = GetParam();
    std::vector<int> cards(size_t(c.size));
    std::iota(cards.begin(), cards.end(), 0);
    // The rule written out: j = (15 bits of a draw) mod (i + 1).
    std::vector<int> expected = cards;
    MersenneTwister reference(c.seed);
    // Place 0 is never drawn for, and each later place i takes one draw. Sizes 0 and 1 therefore
    // make no draw, and two cards make exactly one. The mask keeps a draw within 0..32767 before
    // the modulo.
    for (size_t i = 1; i < expected.size(); ++i) std::swap(expected[i], expected[(reference.Next() & 0x7FFF) % (i + 1)]);

    // Seeding just before Shuffle makes its draws the same as the reference's.
    SeedRandom(c.seed);
    MatchMinigame::Shuffle(cards);
    EXPECT_EQ(cards, expected);
    // Whatever the order, the result must hold each of 0..size-1 exactly once.
    std::vector<int> sorted = cards;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < c.size; ++i) EXPECT_EQ(sorted[size_t(i)], i);
}

INSTANTIATE_TEST_SUITE_P(Cases, Shuffle,
                         ::testing::Values(ShuffleCase{"Empty", 1, 0}, ShuffleCase{"One", 1, 1},
                                           ShuffleCase{"Two", 1, 2}, ShuffleCase{"TwoOtherSeed", 9, 2},
                                           ShuffleCase{"Six", 77, 6}, ShuffleCase{"Twelve", 77, 12},
                                           ShuffleCase{"Full", 4242, MatchMinigame::kMaxCards}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two shuffles from the same seed agree. For seed 77 the order also differs from the identity, so
// the shuffle moved something.
TEST(ShuffleFixed, ASeedDealsTheSameCards) {
    std::vector<int> first{0, 1, 2, 3, 4, 5}, second = first;
    SeedRandom(kMatchSeed);
    MatchMinigame::Shuffle(first);
    SeedRandom(kMatchSeed);
    MatchMinigame::Shuffle(second);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// ---- Cards -----------------------------------------------------------------------------------

class MatchTest : public MinigameTest {
protected:
    // Fixture for a match game opened from the second minigame entry, which is why the shops
    // record 1.
    MatchTest() { SeeTutorials(); }

    // Once the game is playing, Lay gives every card a picture and a place, since clicks need a
    // hit area.
    MatchMinigame* Play(const std::string& definitions, const std::string& scripts = kCardScripts) {
        Define(definitions);
        LoadScripts(scripts);
        menu = Open(1);
        auto* game = GameOf<MatchMinigame>(menu);
        EXPECT_TRUE(game && TickUntilPlaying(game));
        if (game) Lay(*game);
        return game;
    }
    // Every card a picture on the mat: six to a row.
    void Lay(MatchMinigame& game) {
        for (MatchItem* card : game.GetCards()) {
            card->SetImage(Solid(80, 100));
            // Six cards to a row, 100 pixels apart, with rows 120 apart. The 80 x 100 cards leave
            // gaps, so each click hits only one card.
            card->MoveTo(float(40 + (card->mIndex % 6) * 100), float(120 + (card->mIndex / 6) * 120));
        }
    }
    // The places of the cards showing the item, in place order.
    std::vector<MatchItem*> CardsOf(const MatchMinigame& game, const WString& item) {
        // Null entries are skipped; the order is that of GetCards, where each card sits at its
        // mIndex.
        std::vector<MatchItem*> cards;
        for (MatchItem* card : game.GetCards())
            if (card && card->mItemName == item) cards.push_back(card);
        return cards;
    }

    MinigameMenu* menu = nullptr;
};

TEST_F(MatchTest, EntriesMakeTheirCards) {
    MatchMinigame* game = Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/>"
                                               "<match item=\"mango\" effect=\"0\" count=\"4\"/>"
                                               "<powerup item=\"clock\" effect=\"1\"/>"
                                               "<powerup item=\"bomb\" effect=\"-1\" count=\"2\"/>"));
    // Count defaults to 2 for a match entry and 1 for a power-up, so 2 + 4 + 1 + 2 makes 9 cards.
    // Only the 6 match cards count as left.
    EXPECT_EQ(game->GetCards().size(), 9u);
    EXPECT_EQ(CardsOf(*game, u"coconut").size(), 2u);
    EXPECT_EQ(CardsOf(*game, u"mango").size(), 4u);
    EXPECT_EQ(CardsOf(*game, u"clock").size(), 1u);
    EXPECT_EQ(game->GetCardsLeft(), 6);
    // Every card reports to the game, which is how the card scripts' signals reach
    // OnAnimationMessage.
    for (const MatchItem* card : game->GetCards()) EXPECT_EQ(card->GetAnimationListener(), game);
    // As in the catch game, a clock effect of 1 shows as 5 and a bomb effect of -1 as -3.
    EXPECT_EQ(Var(*CardsOf(*game, u"clock")[0], u"effect"), "5");
    EXPECT_EQ(Var(*CardsOf(*game, u"clock")[0], u"powerup"), "1");
    EXPECT_EQ(Var(*CardsOf(*game, u"bomb")[0], u"effect"), "-3");
}

TEST_F(MatchTest, TooManyCardsAreLeftOut) {
    // 1000 coconuts fill every card up to kMaxCards, and the mango entry with count -3 adds none.
    MatchMinigame* game = Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\" count=\"1000\"/>"
                                               "<match item=\"mango\" effect=\"0\" count=\"-3\"/>"));
    EXPECT_EQ(int(game->GetCards().size()), MatchMinigame::kMaxCards);
    EXPECT_EQ(game->GetCardsLeft(), MatchMinigame::kMaxCards);
}

TEST_F(MatchTest, TheDealShufflesTheCardsWithTheSeedAndGivesEachItsPlace) {
    const std::string cards = "<match item=\"a\" effect=\"0\"/><match item=\"b\" effect=\"0\"/>"
                              "<match item=\"c\" effect=\"0\"/><powerup item=\"clock\" effect=\"1\"/>";
    // The test expects the deal's shuffle to make the first draws after the seed. Shuffling the
    // made list, in definition order, from the same seed must therefore repeat the deal.
    SeedRandom(kMatchSeed);
    MatchMinigame* game = Play(MatchGame(3000, cards));
    std::vector<WString> made{u"a", u"a", u"b", u"b", u"c", u"c", u"clock"};
    SeedRandom(kMatchSeed);
    MatchMinigame::Shuffle(made);
    std::vector<WString> dealt;
    for (size_t i = 0; i < game->GetCards().size(); ++i) {
        const MatchItem* card = game->GetCards()[i];
        dealt.push_back(card->mItemName);
        EXPECT_EQ(card->mIndex, int(i));
        // The init and first-reveal scripts run once for each card: place holds its index and
        // revealed is set.
        EXPECT_EQ(Var(*card, u"place"), std::to_string(i));
        EXPECT_EQ(Var(*card, u"revealed"), "1");
    }
    EXPECT_EQ(dealt, made);
}

// ---- Pairs -----------------------------------------------------------------------------------

TEST_F(MatchTest, APairOfOneItemGoes) {
    // One open card is no pair yet. The second makes a pair and runs flip_match_item, whose
    // flipped signal comes with no pause. The next update resolves the pair: matched_match_item
    // signals gone, the cards hide, and the cards left fall from 4 to 2.
    MatchMinigame* game = Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/><match item=\"mango\" effect=\"0\"/>"));
    const std::vector<MatchItem*> coconuts = CardsOf(*game, u"coconut");
    ClickOn(*coconuts[0]);
    EXPECT_EQ(game->GetOpenCards(), (std::vector<int>{coconuts[0]->mIndex}));
    EXPECT_FALSE(game->IsPairOpen());
    ClickOn(*coconuts[1]);
    EXPECT_TRUE(game->IsPairOpen());
    EXPECT_EQ(Var(*coconuts[1], u"face"), "up");
    Tick();
    EXPECT_FALSE(game->IsPairOpen());
    EXPECT_TRUE(game->GetOpenCards().empty());
    for (const MatchItem* card : coconuts) {
        EXPECT_EQ(Var(*card, u"face"), "matched");
        EXPECT_FALSE(card->mVisible);
    }
    EXPECT_EQ(game->GetCardsLeft(), 2);
}

TEST_F(MatchTest, APairOfTwoItemsTurnsBackAndTheNextPairCanBeOpened) {
    MatchMinigame* game = Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/><match item=\"mango\" effect=\"0\"/>"));
    MatchItem* coconut = CardsOf(*game, u"coconut")[0];
    MatchItem* mango = CardsOf(*game, u"mango")[0];
    ClickOn(*coconut);
    ClickOn(*mango);
    // While the pair is open no card takes the mouse.
    ClickOn(*CardsOf(*game, u"mango")[1]);
    EXPECT_EQ(game->GetOpenCards().size(), 2u);
    // A pair of different items runs return_match_item: both cards lie face down, stay shown, and
    // keep the 4 cards in play.
    Tick();
    EXPECT_EQ(Var(*coconut, u"face"), "down");
    EXPECT_EQ(Var(*mango, u"face"), "down");
    EXPECT_TRUE(coconut->mVisible);
    EXPECT_EQ(game->GetCardsLeft(), 4);
    // The two mangos then make a pair, and the cards left fall from 4 to 2.
    ClickOn(*CardsOf(*game, u"mango")[1]);
    ClickOn(*mango);
    Tick();
    EXPECT_EQ(game->GetCardsLeft(), 2);
}

// Pressing the open card again neither adds it twice nor makes a pair. Three updates later it is
// still in play.
TEST_F(MatchTest, ASecondPressOnAnOpenCardIsIgnored) {
    MatchMinigame* game = Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/><match item=\"mango\" effect=\"0\"/>"));
    MatchItem* coconut = CardsOf(*game, u"coconut")[0];
    ClickOn(*coconut);
    ClickOn(*coconut);
    EXPECT_EQ(game->GetOpenCards(), (std::vector<int>{coconut->mIndex}));
    EXPECT_FALSE(game->IsPairOpen());
    Tick(3);
    EXPECT_TRUE(coconut->mVisible);
    EXPECT_EQ(game->GetCardsLeft(), 4);
}

// Cards that take their time to leave and to turn back, as the demo's do: a person's click on a
// card on its way out (or a double click on the second card of a pair) must not put it back in
// play, or its "gone" never comes and the game cannot be won.
const std::string kSlowCardScripts =
    "<animation name=\"matchable_item\"/>"
    "<animation name=\"flip_match_item\"><define face=\"up\"/><signal message=\"flipped\"/></animation>"
    "<animation name=\"matched_match_item\"><define face=\"matched\"/><pause time=\"10\"/>"
    "<signal message=\"gone\"/></animation>"
    "<animation name=\"return_match_item\"><pause time=\"10\"/><define face=\"down\"/></animation>";

TEST_F(MatchTest, ACardOnItsWayOutTakesNoPress) {
    // Both coconuts take 10 updates to leave before they say gone. A double click on one and a
    // press on the other open nothing, and after 12 updates both gone signals have counted.
    MatchMinigame* game =
        Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/><match item=\"mango\" effect=\"0\"/>"), kSlowCardScripts);
    const std::vector<MatchItem*> coconuts = CardsOf(*game, u"coconut");
    ClickOn(*coconuts[0]);
    ClickOn(*coconuts[1]);
    Tick();
    ASSERT_EQ(Var(*coconuts[1], u"face"), "matched");
    // A double click on the leaving card, as the window delivers it.
    float x = coconuts[1]->mWidth / 2.0f, y = coconuts[1]->mHeight / 2.0f;
    coconuts[1]->ToScreenCoords(x, y);
    manager->MouseDown(int(x), int(y), 2);
    manager->MouseUp(int(x), int(y), 1);
    ClickOn(*coconuts[0]);
    EXPECT_TRUE(game->GetOpenCards().empty());
    Tick(12);
    EXPECT_EQ(game->GetCardsLeft(), 2);
    EXPECT_FALSE(coconuts[0]->mVisible);
    EXPECT_FALSE(coconuts[1]->mVisible);
}

// The return script pauses for 10 updates before the card lies face down. A press during that time
// opens nothing; a press after it opens the card.
TEST_F(MatchTest, ACardTurningBackTakesAPressOnlyOnceItLiesDown) {
    MatchMinigame* game =
        Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/><match item=\"mango\" effect=\"0\"/>"), kSlowCardScripts);
    MatchItem* coconut = CardsOf(*game, u"coconut")[0];
    ClickOn(*coconut);
    ClickOn(*CardsOf(*game, u"mango")[0]);
    Tick();
    ClickOn(*coconut);
    EXPECT_TRUE(game->GetOpenCards().empty()) << "still turning back";
    Tick(12);
    EXPECT_EQ(Var(*coconut, u"face"), "down");
    ClickOn(*coconut);
    EXPECT_EQ(game->GetOpenCards(), (std::vector<int>{coconut->mIndex}));
}

// Only the flipped signal from the pair's second card resolves it. Signals from the first card and
// from a card that is not open leave the pair open.
TEST_F(MatchTest, OnlyTheLastOpenCardsTurnResolvesThePair) {
    MatchMinigame* game = Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/><match item=\"mango\" effect=\"0\"/>"));
    MatchItem* first = CardsOf(*game, u"coconut")[0];
    MatchItem* second = CardsOf(*game, u"coconut")[1];
    ClickOn(*first);
    ClickOn(*second);
    game->OnAnimationMessage(first->GetId(), u"flipped");
    game->OnAnimationMessage(CardsOf(*game, u"mango")[0]->GetId(), u"flipped");
    EXPECT_TRUE(game->IsPairOpen());
}

// ---- Power-up cards --------------------------------------------------------------------------

TEST_F(MatchTest, APowerUpCardGivesItsTimeOnceAndStaysOutOfThePair) {
    // A power-up card never joins the open cards. Its first press adds 5 seconds (30 to 35) and
    // runs match_powerup.
    MatchMinigame* game = Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/><powerup item=\"clock\" effect=\"1\"/>"));
    MatchItem* clock = CardsOf(*game, u"clock")[0];
    ClickOn(*clock);
    EXPECT_TRUE(game->GetOpenCards().empty());
    EXPECT_EQ(game->GetSecondsLeft(), 35);
    // "match_powerup" runs from its start: its pause holds.
    EXPECT_EQ(Var(*clock, u"face"), "bonus");
    EXPECT_EQ(Var(*clock, u"after"), "<undefined>");
    // A second press during its 2-update pause adds nothing.
    ClickOn(*clock);
    EXPECT_EQ(game->GetSecondsLeft(), 35);
    Tick(3);
    EXPECT_EQ(Var(*clock, u"after"), "1");
    // Its "gone" hides it but counts for nothing.
    EXPECT_FALSE(clock->mVisible);
    // Power-ups are not among the cards left, so the count stays at 2.
    EXPECT_EQ(game->GetCardsLeft(), 2);
}

TEST_F(MatchTest, ACardCountsAsGoneOnce) {
    MatchMinigame* game = Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/><match item=\"mango\" effect=\"0\"/>"));
    // A repeated gone for the same card is ignored: the cards left fall from 4 to 3 only once.
    const int id = CardsOf(*game, u"coconut")[0]->GetId();
    game->OnAnimationMessage(id, u"gone");
    game->OnAnimationMessage(id, u"gone");
    EXPECT_EQ(game->GetCardsLeft(), 3);
}

// ---- Winning ---------------------------------------------------------------------------------

TEST_F(MatchTest, TheLastPairWinsAtOnceWhenNoCardIsLeft) {
    // A single pair with no other card means nothing is left to turn over after it.
    MatchMinigame* game = Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/>"));
    for (MatchItem* card : CardsOf(*game, u"coconut")) ClickOn(*card);
    // The win comes in the update that resolves the pair, with no final flip to wait for.
    Tick();
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{1, true}}));
}

TEST_F(MatchTest, TheCardsLeftTurnOverOneLastTimeBeforeTheWin) {
    // After the last pair, the clock and the bomb each play match_item_final_flip: the final face
    // at once, a 3-update pause, then final-flip. The game stays playing until both flips are
    // counted, and 4 updates are enough.
    MatchMinigame* game = Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/><powerup item=\"clock\" effect=\"1\"/>"
                                               "<powerup item=\"bomb\" effect=\"-1\"/>"));
    for (MatchItem* card : CardsOf(*game, u"coconut")) ClickOn(*card);
    Tick();
    EXPECT_EQ(game->GetFinalFlipsLeft(), 2);
    EXPECT_EQ(Var(*CardsOf(*game, u"clock")[0], u"face"), "final");
    EXPECT_EQ(game->GetState(), Minigame::kPlaying);
    Tick(4);
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{1, true}}));
}

// A press on a card turning over one last time (the clock card, clicked as the last pair goes)
// must not replace its final flip: the board is cleared and the game is won.
TEST_F(MatchTest, APressDuringTheFinalFlipsChangesNothing) {
    // The press on the clock during its final flip runs no match_powerup, so it neither changes
    // the face nor adds 5 seconds.
    MatchMinigame* game = Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/><powerup item=\"clock\" effect=\"1\"/>"));
    for (MatchItem* card : CardsOf(*game, u"coconut")) ClickOn(*card);
    Tick();
    MatchItem* clock = CardsOf(*game, u"clock")[0];
    ASSERT_EQ(Var(*clock, u"face"), "final");
    ClickOn(*clock);
    EXPECT_EQ(Var(*clock, u"face"), "final");
    EXPECT_EQ(game->GetSecondsLeft(), 30);
    Tick(4);
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{1, true}}));
}

// Once the last pair is matched its cards still take their time to go and the others to turn
// over; the clock waits, so a cleared board never runs out of time.
TEST_F(MatchTest, TheClockStandsStillOnceEveryPairIsMatched) {
    // The mangos go first, since 12 updates cover their 10-update pause. Then the coconuts are
    // pressed with one second left; they need 10 updates to leave, the seconds stay at 1, and the
    // win follows.
    MatchMinigame* game = Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/><match item=\"mango\" effect=\"0\"/>"),
                               kSlowCardScripts);
    for (MatchItem* card : CardsOf(*game, u"mango")) ClickOn(*card);
    Tick(12);
    for (MatchItem* card : CardsOf(*game, u"coconut")) ClickOn(*card);
    game->SetTime(1, 0);
    Tick(2);
    EXPECT_EQ(game->GetSecondsLeft(), 1);
    Tick(12);
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{1, true}}));
}

// The pair's last card turns for a while before it says "flipped" (and the pair is resolved).
const std::string kTurningCardScripts =
    "<animation name=\"matchable_item\"/>"
    "<animation name=\"flip_match_item\"><define face=\"up\"/><pause time=\"15\"/><signal message=\"flipped\"/>"
    "</animation>"
    "<animation name=\"matched_match_item\"><pause time=\"10\"/><signal message=\"gone\"/></animation>"
    "<animation name=\"return_match_item\"><pause time=\"10\"/><define face=\"down\"/></animation>";

// The parameter is whether the coconuts are the last pair.
class LastTurn : public MatchTest, public ::testing::WithParamInterface<bool> {};

// The last pair's second card pressed is the game won, while the pair still turns: Give up then
// leaves with the game won. A pair turned before the last is no win yet.
TEST_P(LastTurn, IsAWinWhileThePairStillTurns) {
    // With kTurningCardScripts a card turns for 15 updates before it says flipped. In the
    // last-pair case the mangos are matched first, and 40 updates cover their flip and leaving.
    // After 2 updates the coconut pair still turns, yet IsCleared already holds only when no other
    // pair remains. The skip event gives up, and the shop records a win only then.
    const bool lastPair = GetParam();
    MatchMinigame* game =
        Play(MatchGame(3000, "<match item=\"coconut\" effect=\"0\"/><match item=\"mango\" effect=\"0\"/>"), kTurningCardScripts);
    if (lastPair) {
        for (MatchItem* card : CardsOf(*game, u"mango")) ClickOn(*card);
        Tick(40);
        ASSERT_TRUE(CardsOf(*game, u"mango")[0]->mMatched);
    }
    for (MatchItem* card : CardsOf(*game, u"coconut")) ClickOn(*card);
    Tick(2);
    ASSERT_TRUE(game->IsPairOpen()) << "the pair still turns";
    EXPECT_EQ(game->IsCleared(), lastPair);
    menu->OnScriptEvent(u"skip", u"", 0);
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{1, lastPair}}));
}

INSTANTIATE_TEST_SUITE_P(Pairs, LastTurn, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "TheLastPair" : "APairBeforeTheLast"); });

// ---- Whole games -----------------------------------------------------------------------------

class MatchGames : public MatchTest {
protected:
    // Ten seconds, with coconut, pineapple and two mango pairs making 8 match cards, plus one
    // clock card.
    MatchMinigame* Start() {
        return Play(MatchGame(1000, "<match item=\"coconut\" effect=\"0\"/><match item=\"pineapple\" effect=\"0\"/>"
                                    "<match item=\"mango\" effect=\"0\" count=\"4\"/><powerup item=\"clock\" effect=\"1\"/>"));
    }
};

TEST_F(MatchGames, TurningEqualPairsWins) {
    MatchMinigame* game = Start();
    // Mango is listed twice for its two pairs; taking only visible cards makes the second round
    // use the two that are left. Two updates after each press let the flip and matched scripts
    // finish.
    for (const char16_t* item : {u"coconut", u"pineapple", u"mango", u"mango"}) {
        std::vector<MatchItem*> cards;
        for (MatchItem* card : CardsOf(*game, item))
            if (card->mVisible) cards.push_back(card);
        ASSERT_GE(cards.size(), 2u);
        ClickOn(*cards[0]);
        Tick(2);
        ClickOn(*cards[1]);
        Tick(2);
    }
    // The clock card is left after the last pair and gets its final flip, with its 3-update pause,
    // before the win; 5 updates cover it.
    Tick(5);
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{1, true}}));
}

TEST_F(MatchGames, TurningUnequalPairsUntilTheTimeIsUpLoses) {
    MatchMinigame* game = Start();
    MatchItem* coconut = CardsOf(*game, u"coconut")[0];
    MatchItem* mango = CardsOf(*game, u"mango")[0];
    // Coconut and mango never match, so each turn opens the pair, the update sends both cards
    // back, and the time runs on. The loop stops once a result is recorded; the 1500 only bounds
    // it.
    for (int turn = 0; turn < 1500 && minigames.shops.empty(); ++turn) {
        ClickOn(*coconut);
        ClickOn(*mango);
        Tick();
    }
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{1, false}}));
}

}  // namespace
