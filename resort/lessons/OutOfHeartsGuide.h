#pragma once
// Tells the player about a guest who ran out of hearts away from her last want's place: she
// leaves only once carried there (in the demo, back to the line), and nothing else on the board
// says so. A rider on a ride that leaves only when its lever is clicked (the lift, the submarine,
// the boat) waits for that first: the way shown to her is the lever. The first time in a
// player's game each way matters, a lesson note says it (remembered among the profile's seen
// tutorials, so once per player); once the level's time is up, while such a guest or a rider
// waiting for a lever is on the board (the day cannot end without the player), a note says it
// again, every time, whoever else is still to be served. While a note shows, an
// arrow points at the free spot of her place nearest to her, or at the lever. Nothing of it takes
// the mouse, limits the drops or holds the clock.
//
// The note is the resort's script "<resort>_out_of_hearts" (its variable "text" names the
// localized text), drawn in the place of the resort's level lessons; it waits while a lesson
// that holds the clock speaks, and a lesson that holds nothing gives way to it; the arrow is
// "out_of_hearts_arrow", placed with its tip at the middle of the spot's hit rectangle; a lever's
// own ready sign hides while that arrow is on the lever.
#include "core/Text.h"
#include "widgets/WidgetRef.h"

class AnimationWidget;
class Customer;
class PlayResort;
class StationSpot;
class Widget;

class OutOfHeartsGuide {
public:
    // The profile's tutorial names of the lessons: carried to her place, sent by the lever.
    static constexpr const char16_t* kLessonName = u"lesson_out_of_hearts";
    static constexpr const char16_t* kRideLessonName = u"lesson_out_of_hearts_ride";

    enum class Mode { kNone, kLesson, kTimeUp };
    // The way out shown: carry her to her place, or click the lever of the ride she sits on.
    enum class Way { kCarry, kSend };

    explicit OutOfHeartsGuide(PlayResort& board) : mBoard(board) {}

    // Once per board tick, whether the clock runs or not.
    void Update();

    Mode GetMode() const { return mMode; }
    Way GetWay() const { return mWay; }
    AnimationWidget* GetNote() const { return mNote; }
    AnimationWidget* GetArrow() const { return mArrow; }
    // The spot the arrow points at; null while no note shows.
    StationSpot* GetTarget() const { return mTarget; }
    // The point the arrow's tip shows for a spot: the middle of its hit rectangle on the board.
    static void TargetPoint(const StationSpot& spot, int& x, int& y);

private:
    // What the board asks for now; guest: the one the arrow is for, way: how she gets out.
    Mode WantedMode(const Customer*& guest, Way& way) const;
    void Show(Mode mode, Way way);
    void Hide();
    // The lever of her ride; else the free spot of her place nearest to her (the kept one while
    // it stays free for her), the nearest of all when none is free.
    StationSpot* FindTarget(const Customer& guest) const;
    void PointAt(StationSpot* spot);
    // One arrow on a lever: its own ready sign hides while the guide's arrow is on it.
    void HideSignUnderArrow();

    PlayResort& mBoard;
    Mode mMode = Mode::kNone;
    Way mWay = Way::kCarry;
    bool mLessonHeld = false;  // its lesson note was taken down for the level's lesson
    WidgetRef<AnimationWidget> mNote;
    WidgetRef<AnimationWidget> mArrow;
    WidgetRef<StationSpot> mTarget;
    WidgetRef<Widget> mHiddenSign;
};
