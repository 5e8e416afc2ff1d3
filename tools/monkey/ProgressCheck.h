#pragma once
// Whether the player gets forward. The place she stands is the screen at the bottom of the
// open dialogs (the map, the shop, a level, the main menu, ...); on the road's screens (map,
// loading, expansion, minigame, shop, level start, level, results) also the resort and level
// it leads to. A tick counts for the place when its screen is in front and the game has the
// focus (a pause menu, the options or a help page over it count nothing, nor does a board that
// does not run, nor a shop whose sign to open the level shows: she may go on at any moment).
// The ticks of a place add up over its visits until she gets forward from it:
// - a side screen (the main menu, the players, the credits, ...) and the map at every change
//   of screen;
// - a road screen when she leaves it for a later one of the road (the shop for the level
//   start, the map for a level's loading; the results by any of their ways), not when she
//   steps back (the shop left for the map or the main menu and found again);
// - a level with every tick of its clock up to its length, every payment, every guest who comes or goes,
//   every step of its lesson;
// - all of them when a level ends.
// More than kStayTicks at one place fails: the player acts and cannot get forward.
#include <cstdint>
#include <map>
#include <string>

#include "widgets/WidgetRef.h"

class NuvraAppBase;
class PlayResort;
class Widget;

class ProgressCheck {
public:
    // Ticks of play at one place without getting forward. The longest legitimate stays in the
    // soaks (the random player's, whose hand is slow and wanders) are under 3500: the player
    // screen, the extras, the shop's lesson over a few visits; a level's last guests (one out of
    // hearts left where she stood until a while after the clock) and island level 1's lesson,
    // which holds the clock, under 1500; a minigame under 1400. The bound is over twice the
    // longest and still fails within minutes of play.
    static constexpr int kStayTicks = 8000;

    // After each tick, with the screen in front; the failure's description, or empty.
    std::string AfterTick(NuvraAppBase& app, const Widget* front);
    // The game started again: no screen is open yet.
    void GameStarted();

    struct Longest {
        int ticks = 0;
        std::string place;
    };
    // The longest stay without getting forward, by kind of place (the screen's name).
    const std::map<std::string, Longest>& GetLongest() const { return mLongest; }

private:
    // The board's state that moves when a level goes forward.
    struct LevelMarks {
        int boardId = 0;
        int clock = 0;
        size_t payments = 0;
        size_t guests = 0;
        size_t lessonStep = 0;
        bool finished = false;
        bool operator==(const LevelMarks&) const = default;
    };
    static LevelMarks MarksOf(const PlayResort& board);
    // The place of the screen ("ShoppingMenu island 2"), its kind and its rank on the road
    // (0: a side screen).
    static std::string PlaceOf(const Widget& screen, std::string& kind, int& rank);
    // The place with what holds it: the level's clock, lesson and guests; the shop's lesson and cards.
    std::string Describe(const std::string& place) const;

    std::map<std::string, int> mStays;  // ticks at each place since she last got forward from it
    std::string mPlace, mKind;
    int mRank = 0;
    WidgetRef<Widget> mScreen;  // the screen at the bottom of the dialogs when last seen
    LevelMarks mMarks;
    std::map<std::string, Longest> mLongest;
};
