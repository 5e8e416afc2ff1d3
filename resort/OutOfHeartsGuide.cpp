/*
 * Guide for guests out of hearts. Each update picks a mode from the board's customers, swaps the
 * note when the mode changes, and points an arrow at the spot the chosen guest wants. The lesson
 * shows once per profile, and the time-up note shows when time is up and nobody is left to serve.
 * Hide fades the note and arrow out, then resets them, the target and the mode.
 */
#include "resort/OutOfHeartsGuide.h"

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileProgress.h"
#include "gamedata/StationDescription.h"
#include "resort/Customer.h"
#include "resort/PlayResort.h"
#include "resort/StationSpot.h"

namespace {

// Above the board's guests and the dragged figure, as the lessons' notes are.
constexpr int kNoteDepth = 5500;
constexpr float kFadeSpeed = 0.08f;

// On her way out: her last animation plays, then she leaves by herself.
bool IsLeaving(const Customer& guest) {
    using Q = CustomerRequestQueue;
    // She counts as leaving when she is in, or has queued, the completed or register-service
    // state.
    const uint32_t state = guest.GetStateId();
    return state == Q::kCompleted || state == Q::kRegisterService || guest.mRequests.Contains(Q::kCompleted) ||
           guest.mRequests.Contains(Q::kRegisterService);
}

void FadeAway(AnimationWidget* widget) {
    if (widget) widget->StartPropertyTween(0.0f, kFadeSpeed, true);
}

}  // namespace

void OutOfHeartsGuide::Update() {
    // On a finished level, the note and arrow stay as they are.
    if (mBoard.IsLevelFinished()) return;
    const Customer* guest = nullptr;
    const Mode wanted = WantedMode(guest);
    // A mode change always hides the old note and arrow first; kNone leaves both hidden.
    if (wanted != mMode) {
        Hide();
        if (wanted != Mode::kNone) Show(wanted);
    }
    // The arrow only follows a guest while a mode is shown.
    if (mMode != Mode::kNone && guest) PointAt(FindTarget(*guest));
}

OutOfHeartsGuide::Mode OutOfHeartsGuide::WantedMode(const Customer*& guest) const {
    bool waiting = false;
    // Nobody left who will be served: every guest is out of hearts or on her way out.
    bool nobodyToServe = true;
    for (const Customer* customer : mBoard.GetCustomers()) {
        const bool waits = customer->WaitsToBeCarried();
        // Carried now, she still needs the arrow.
        const bool needsWay = waits || (customer->mOutOfHearts && customer->IsBeingDragged());
        // The first guest who needs the way is picked, but a dragged one takes over. For example,
        // A waiting, B dragged and C waiting give B.
        if (needsWay && (!guest || customer->IsBeingDragged())) guest = customer;
        waiting = waiting || waits;
        nobodyToServe = nobodyToServe && (customer->mOutOfHearts || IsLeaving(*customer));
    }
    if (!guest) return Mode::kNone;
    // Time-up wins over the lesson, even a lesson already shown.
    if (mBoard.IsTimeUp() && nobodyToServe) return Mode::kTimeUp;
    // A shown lesson stays as long as any guest needs the way, even when only a dragged one is
    // left.
    if (mMode == Mode::kLesson) return Mode::kLesson;
    const ProfileProgress* profile = gCurrentProfile;
    // The lesson needs a waiting guest and a profile that has not yet recorded it.
    if (waiting && profile && !profile->mTutorials.count(kLessonName)) return Mode::kLesson;
    return Mode::kNone;
}

void OutOfHeartsGuide::Show(Mode mode) {
    mMode = mode;
    // Recording the lesson when it is shown keeps it from appearing again for this profile.
    if (mode == Mode::kLesson)
        if (ProfileProgress* profile = gCurrentProfile) profile->mTutorials.insert(kLessonName);
    const WString script = mBoard.mResortName + u"_out_of_hearts";
    // Without the resort's script, the mode is still set but no note appears.
    if (!HasScript(script)) return;
    auto* note = new AnimationWidget(script, 0, 0, false);
    note->mMouseVisible = false;
    note->mPriority = kNoteDepth;
    note->SetVariable(u"text", mode == Mode::kLesson ? u"out_of_hearts_lesson" : u"out_of_hearts_time_up");
    mNote = note;
    mBoard.AddChild(note);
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
    const WString place = guest.GetWantPlace();
    auto freeForHer = [&](const StationSpot& spot) { return !spot.mDisabled && guest.CanSitAt(spot); };
    // A kept target holds while it is still her place and free for her, so the arrow does not jump
    // between equal spots.
    if (StationSpot* kept = mTarget; kept && kept->IsPlace(place) && freeForHer(*kept)) return kept;
    const StationSpot* from = guest.GetSpot();
    const float fromX = from ? from->GetBoardX() : 0.0f, fromY = from ? from->GetBoardY() : 0.0f;
    StationSpot* best = nullptr;
    bool bestFree = false;
    float bestDistance = 0.0f;
    // Free spots beat taken ones. Among equals, the smaller squared distance from her spot wins
    // (from the origin when she has none), and the first one found wins a tie. For example, a free
    // spot at 25 beats a taken one at 4.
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
    // The arrow aims at the centre of the spot's click rectangle, in board coordinates.
    x = int(spot.GetBoardX()) + d.mClickX + d.mClickWidth / 2;
    y = int(spot.GetBoardY()) + d.mClickY + d.mClickHeight / 2;
}

void OutOfHeartsGuide::PointAt(StationSpot* spot) {
    // With the same target and an arrow already up, nothing moves.
    if (mArrow && mTarget.Holds(spot)) return;
    mTarget = spot;
    if (!spot) {
        FadeAway(mArrow);
        mArrow.Reset();
        return;
    }
    int x = 0, y = 0;
    TargetPoint(*spot, x, y);
    // An existing arrow moves to the new point instead of being rebuilt.
    if (AnimationWidget* arrow = mArrow) {
        arrow->MoveTo(float(x), float(y));
        return;
    }
    auto* arrow = new AnimationWidget(u"out_of_hearts_arrow", x, y, false);
    arrow->mMouseVisible = false;
    // The arrow is drawn just above the note.
    arrow->mPriority = kNoteDepth + 1;
    mArrow = arrow;
    mBoard.AddChild(arrow);
}
