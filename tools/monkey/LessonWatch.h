#pragma once
// What the player saw of the lessons, checked against the rule that saves a lesson as seen only
// once the player saw it through (its steps done, or its level passed). Each lesson that goes
// among the profile's seen tutorials fails the check when it goes in the tick its level ended
// lost; when it is the level's lesson and a step of it was passed over (the level not passed);
// when it is the level's lesson and one of its holds (a run of its script that holds the clock or
// the hearts and waits for the player to do something, not only for a disaster to come or go)
// never asked on screen, its note drawn while it held there;
// or when it is a station's first lesson whose note still asks, or never asked on screen.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/Text.h"

class NuvraAppBase;
class PlayResort;
class ProfileProgress;

class LessonWatch {
public:
    // After each tick; the failure's description, or empty.
    std::string AfterTick(NuvraAppBase& app);
    // The game started again: its profiles are read anew.
    void GameStarted();
    // Lessons saved as seen while watched, each checked.
    int64_t GetLessonsChecked() const { return mChecked; }

private:
    // Commands first..last of the level lesson's script hold the day and wait for the player.
    struct Hold {
        size_t first = 0, last = 0;
        bool asked = false;
    };
    static std::vector<Hold> HoldsOf(const WString& lesson);
    // The board's notes as a person sees them this tick.
    void Observe(const PlayResort& board);
    std::string Check(const WString& name, const PlayResort* board, bool lostNow) const;

    const ProfileProgress* mProfile = nullptr;
    std::set<WString, std::less<>> mSeen;  // the profile's seen tutorials last tick
    int mBoardId = 0;
    WString mLesson;  // the board's level lesson
    std::vector<Hold> mHolds;
    std::set<WString, std::less<>> mAskedStationLessons;  // "lesson_<station>" seen asking
    int mResultsId = 0;  // the results screen last seen
    int64_t mChecked = 0;
};
