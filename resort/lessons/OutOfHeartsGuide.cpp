#include "resort/lessons/OutOfHeartsGuide.h"

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileProgress.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/lessons/LessonsSeen.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

namespace {

// Above the board's guests and the dragged figure, as the lessons' notes are.
constexpr int kNoteDepth = 5500;
constexpr float kFadeSpeed = 0.08f;

// The lever that sends the ride she sits on, while it waits for it.
StationSpot* LeverFor(const Customer& guest) {
    const StationSpot* spot = guest.GetSpot();
    return spot && spot->mStation ? spot->mStation->GetLeverFor(*spot) : nullptr;
}

void FadeAway(AnimationWidget* widget) {
    if (widget) widget->StartPropertyTween(0.0f, kFadeSpeed, true);
}

}  // namespace

void OutOfHeartsGuide::Update() {
    if (mBoard.IsLevelFinished()) return;
    WatchLearner();
    Customer* guest = nullptr;
    Way way = Way::kCarry;
    Mode wanted = WantedMode(guest, way);
    // One note at a time: while a lesson that holds the day speaks the guide waits, and a lesson
    // note of its own it takes down comes back after. A lesson that holds nothing gives way to it
    // (PlayResort::GiveWayToTheGuide).
    if (wanted != Mode::kNone && mBoard.IsLessonSpeaking()) {
        if (mMode == Mode::kLesson) mLessonHeld = true;
        wanted = Mode::kNone;
    }
    if (wanted != mMode || (wanted != Mode::kNone && way != mWay)) {
        Hide();
        if (wanted != Mode::kNone) Show(wanted, way, guest);
    }
    if (mMode != Mode::kNone && guest) PointAt(FindTarget(*guest));
    HideSignUnderArrow();
}

void OutOfHeartsGuide::HideSignUnderArrow() {
    const StationSpot* target = mTarget;
    Widget* sign = mArrow && target ? static_cast<Widget*>(target->mSign) : nullptr;
    if (mHiddenSign.Holds(sign)) return;
    if (Widget* shown = mHiddenSign) shown->mVisible = true;
    mHiddenSign = sign;
    if (sign) sign->mVisible = false;
}

OutOfHeartsGuide::Mode OutOfHeartsGuide::WantedMode(Customer*& guest, Way& way) const {
    const bool timeUp = mBoard.IsTimeUp();
    Customer *dragged = nullptr, *carry = nullptr, *rider = nullptr;
    // Nobody left who will be served: every guest is out of hearts, on her way out or, once the
    // time is up, aboard a ride that waits for its lever.
    bool nobodyToServe = true;
    for (Customer* customer : mBoard.GetCustomers()) {
        // Carried now, she still needs the arrow.
        if (customer->mOutOfHearts && customer->IsBeingDragged()) dragged = customer;
        if (!carry && customer->WaitsToBeCarried()) carry = customer;
        const bool aboard = (customer->mOutOfHearts || timeUp) && LeverFor(*customer);
        if (!rider && aboard) rider = customer;
        nobodyToServe = nobodyToServe && (customer->mOutOfHearts || customer->IsOnHerWayOut() || aboard);
    }
    guest = dragged ? dragged : carry ? carry : rider;
    if (!guest) return Mode::kNone;
    way = guest == rider ? Way::kSend : Way::kCarry;
    if (timeUp && nobodyToServe) return Mode::kTimeUp;
    if ((mMode == Mode::kLesson || mLessonHeld) && mWay == way) return Mode::kLesson;
    // The carrying lesson starts at a guest who waits, not at one the player already carries.
    const bool starts = way == Way::kSend ? guest->mOutOfHearts : carry != nullptr;
    const ProfileProgress* profile = gCurrentProfile;
    if (starts && profile && !profile->mTutorials.count(LessonName(way)))
        return Mode::kLesson;
    // Once the time is up she holds the day, whoever else is still to be served: said at once.
    return timeUp ? Mode::kTimeUp : Mode::kNone;
}

void OutOfHeartsGuide::Show(Mode mode, Way way, Customer* guest) {
    mMode = mode;
    mWay = way;
    if (mode == Mode::kLesson) {
        mLessonHeld = false;
        mBoard.GetLessonsSeen().Shown(LessonName(way));
        mLearner = guest;
        mLearnerWay = way;
    }
    const WString script = mBoard.mResortName + u"_out_of_hearts";
    if (!HasScript(script)) return;
    auto* note = new AnimationWidget(script, 0, 0, false);
    note->mMouseVisible = false;
    note->mPriority = kNoteDepth;
    static const char16_t* const kTexts[2][2] = {{u"out_of_hearts_lesson", u"out_of_hearts_time_up"},
                                                 {u"out_of_hearts_ride_lesson", u"out_of_hearts_ride_time_up"}};
    note->SetVariable(u"text", kTexts[way == Way::kSend][mode == Mode::kTimeUp]);
    mNote = note;
    mBoard.AddChild(note);
}

// The lesson's step: the guest it was shown for carried to her place, or her ride sent.
void OutOfHeartsGuide::WatchLearner() {
    Customer* guest = mLearner;
    if (!guest || guest->mParent != &mBoard) {
        mLearner.Reset();
        return;
    }
    if (guest->IsBeingDragged()) return;
    const StationSpot* spot = guest->GetSpot();
    const bool done = mLearnerWay == Way::kSend ? !LeverFor(*guest) : spot && spot->IsPlace(guest->GetWantPlace());
    if (!done) return;
    LessonsSeen::SeenThrough(LessonName(mLearnerWay));
    mLearner.Reset();
}

void OutOfHeartsGuide::Hide() {
    FadeAway(mNote);
    FadeAway(mArrow);
    mNote.Reset();
    mArrow.Reset();
    mTarget.Reset();
    mMode = Mode::kNone;
}

StationSpot* OutOfHeartsGuide::FindTarget(const Customer& guest) const {
    if (mWay == Way::kSend) return LeverFor(guest);
    const WString place = guest.GetWantPlace();
    auto freeForHer = [&](const StationSpot& spot) { return !spot.mDisabled && guest.CanSitAt(spot); };
    if (StationSpot* kept = mTarget; kept && kept->IsPlace(place) && freeForHer(*kept)) return kept;
    const StationSpot* from = guest.GetSpot();
    const float fromX = from ? from->GetBoardX() : 0.0f, fromY = from ? from->GetBoardY() : 0.0f;
    StationSpot* best = nullptr;
    bool bestFree = false;
    float bestDistance = 0.0f;
    for (StationSpot* spot : mBoard.GetCustomerSpots()) {
        if (!spot->IsPlace(place)) continue;
        const bool free = freeForHer(*spot);
        const float dx = spot->GetBoardX() - fromX, dy = spot->GetBoardY() - fromY;
        const float distance = dx * dx + dy * dy;
        if (best && (bestFree && !free)) continue;
        if (best && bestFree == free && distance >= bestDistance) continue;
        best = spot;
        bestFree = free;
        bestDistance = distance;
    }
    return best;
}

void OutOfHeartsGuide::TargetPoint(const StationSpot& spot, int& x, int& y) {
    const SpotDescription& d = *spot.mDescription;
    x = int(spot.GetBoardX()) + d.mClickX + d.mClickWidth / 2;
    y = int(spot.GetBoardY()) + d.mClickY + d.mClickHeight / 2;
}

void OutOfHeartsGuide::PointAt(StationSpot* spot) {
    if (mArrow && mTarget.Holds(spot)) return;
    mTarget = spot;
    if (!spot) {
        FadeAway(mArrow);
        mArrow.Reset();
        return;
    }
    int x = 0, y = 0;
    TargetPoint(*spot, x, y);
    if (AnimationWidget* arrow = mArrow) {
        arrow->MoveTo(float(x), float(y));
        return;
    }
    auto* arrow = new AnimationWidget(u"out_of_hearts_arrow", x, y, false);
    arrow->mMouseVisible = false;
    arrow->mPriority = kNoteDepth + 1;
    mArrow = arrow;
    mBoard.AddChild(arrow);
}
