#pragma once
// The first lesson of a station that no level's own lesson introduces (the island's cabana, built
// by an expansion): the first time in a player's game a guest in the line wishes for it, a note
// says what it does (the resort's script "<resort>_lesson_<station>") and an arrow points at its
// first free place. While the guest waits in the line and a place of it is free for her the day's
// clock and the hearts stand still; once she is put anywhere else, or the station has no place
// left for her, they run again and the note stays a while to be read. Once she is on the station
// (whenever she was put there) the note never asks for it again: it goes, or gives way to the
// resort's words for that step ("<resort>_lesson_<station>_met"), left to be read; a guest gone
// takes the note with her. It waits while a level's lesson runs. Seen, among the profile's
// tutorials as "lesson_<station>", once she is put on the station (whenever, while she is on the
// board) or once the level it showed in is passed (LessonsSeen): shown and left, it comes again
// on a later board. A note left to be read gives way to the out-of-hearts guide's.
#include <vector>

#include "core/Text.h"
#include "widgets/WidgetRef.h"

class AnimationWidget;
class Customer;
class PlayResort;
class Station;
class StationSpot;

class StationLesson {
public:
    explicit StationLesson(PlayResort& board) : mBoard(board) {}

    // Once per board tick, whether the clock runs or not.
    void Update();

    // The guide's note comes: a note that holds nothing (left to be read) goes now.
    void GiveWay();
    // True while the note asks and the clock is held for it.
    bool IsHolding() const { return mHolding; }
    AnimationWidget* GetNote() const { return mNote; }
    AnimationWidget* GetArrow() const { return mArrow; }

    static WString TutorialName(const WString& station) { return u"lesson_" + station; }

private:
    // A guest in the line who wishes for an unseen station with a lesson; spot: its first place.
    Customer* FindLearner(StationSpot*& spot, WString& station);
    // The board's stations whose lesson is still to be shown, worked out again only when the
    // board's stations change: a tick with nothing to teach then costs one test, not a look-up
    // of a script name for every guest and every place.
    const std::vector<const Station*>& Unseen();
    bool WaitsInLine(const Customer& guest) const;
    void Start(Customer& guest, StationSpot& spot, const WString& station);
    bool IsOnTheStation(const Customer& guest) const;
    // A place of the station free for her: her step can be taken now.
    bool HasRoomFor(const Customer& guest) const;
    // Her step is met (met) or out of reach for good (she left).
    void GoOn(bool met);
    // The note gone, she is still watched: put on the station later, the lesson is seen all the same.
    void WatchLateStep();
    void Hold(bool hold);

    PlayResort& mBoard;
    WidgetRef<Customer> mGuest;
    WidgetRef<Station> mStation;  // the station the note asks for her on
    WString mStationName;
    bool mMet = false;  // the note no longer asks, and her step is no longer watched
    WidgetRef<AnimationWidget> mNote;
    WidgetRef<AnimationWidget> mArrow;
    bool mHolding = false;
    bool mHeldTimer = false, mHeldHearts = false;
    int mReadTicks = 0;  // how long the note stays once she is put somewhere
    std::vector<const Station*> mUnseen;
    std::vector<const Station*> mListedFrom;  // the board's stations mUnseen was worked out from
};
