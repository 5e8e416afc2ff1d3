#include "resort/lessons/StationLesson.h"

#include <algorithm>

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileProgress.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/lessons/LessonsSeen.h"
#include "resort/lessons/OutOfHeartsGuide.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/spawn/SpawnStation.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

namespace {

// Above the guests and the dragged figure, as the lessons' notes are.
constexpr int kLessonNoteDepth = 5500;
constexpr float kLessonFadeSpeed = 0.08f;
// Once she is put somewhere, the note stays this many ticks to be read to its end.
constexpr int kLessonReadTicks = 300;

void FadeLesson(AnimationWidget* widget) {
    if (widget) widget->StartPropertyTween(0.0f, kLessonFadeSpeed, true);
}

WString LessonScript(const PlayResort& board, const WString& station) {
    return board.mResortName + u"_lesson_" + station;
}

}  // namespace

void StationLesson::Update() {
    if (mBoard.IsLevelFinished()) {
        Hold(false);
        return;
    }
    if (!mNote) {
        WatchLateStep();
        if (mBoard.IsTutorialRunning()) return;
        StationSpot* spot = nullptr;
        WString station;
        if (Customer* guest = FindLearner(spot, station)) Start(*guest, *spot, station);
        return;
    }
    // The note asks for her on the station: once she is there (whenever she was put there) or
    // gone, it asks no more.
    Customer* guest = mGuest;
    if (!mMet && (!guest || IsOnTheStation(*guest))) {
        GoOn(guest != nullptr);
        return;
    }
    if (mHolding) {
        // The hold lasts while her step can be taken: she is in the line (or in hand) and the
        // station has a place free for her.
        if ((WaitsInLine(*guest) || guest->IsBeingDragged()) && HasRoomFor(*guest)) return;
        Hold(false);
        FadeLesson(mArrow);
        mArrow.Reset();
        mReadTicks = kLessonReadTicks;
        return;
    }
    if (mReadTicks > 0 && --mReadTicks == 0) {
        FadeLesson(mNote);
        mNote.Reset();
    }
}

void StationLesson::WatchLateStep() {
    if (mMet) return;
    Customer* guest = mGuest;
    if (guest && !IsOnTheStation(*guest)) return;
    mMet = true;
    if (guest) LessonsSeen::SeenThrough(TutorialName(mStationName));
}

void StationLesson::GiveWay() {
    if (mHolding || !mNote) return;
    FadeLesson(mNote);
    mNote.Reset();
    mReadTicks = 0;
}

bool StationLesson::WaitsInLine(const Customer& guest) const {
    const StationSpot* spot = guest.GetSpot();
    return guest.mParent == &mBoard && spot && spot->mStation == mBoard.mSpawnStation && !guest.IsBeingDragged();
}

bool StationLesson::IsOnTheStation(const Customer& guest) const {
    const StationSpot* spot = guest.GetSpot();
    return spot && mStation.Holds(spot->mStation) && !guest.IsBeingDragged();
}

bool StationLesson::HasRoomFor(const Customer& guest) const {
    for (StationSpot* spot : mBoard.GetCustomerSpots())
        if (mStation.Holds(spot->mStation) && !spot->mDisabled && guest.CanSitAt(*spot)) return true;
    return false;
}

// The step is met (or cannot be, she left): the hold ends, the arrow goes, and the note gives way
// to the lesson's words for a guest on the station ("<resort>_lesson_<station>_met"), left to be
// read, when the resort has them.
void StationLesson::GoOn(bool met) {
    mMet = true;
    if (met) LessonsSeen::SeenThrough(TutorialName(mStationName));
    Hold(false);
    FadeLesson(mArrow);
    mArrow.Reset();
    FadeLesson(mNote);
    mNote.Reset();
    mReadTicks = 0;
    const WString script = LessonScript(mBoard, mStationName) + u"_met";
    if (!met || !HasScript(script)) return;
    auto* note = new AnimationWidget(script, 0, 0, false);
    note->mMouseVisible = false;
    note->mPriority = kLessonNoteDepth;
    mNote = note;
    mBoard.AddChild(note);
    mReadTicks = kLessonReadTicks;
}

const std::vector<const Station*>& StationLesson::Unseen() {
    const std::vector<Station*>& stations = mBoard.mStations;
    if (std::equal(stations.begin(), stations.end(), mListedFrom.begin(), mListedFrom.end())) return mUnseen;
    mListedFrom.assign(stations.begin(), stations.end());
    mUnseen.clear();
    const ProfileProgress* profile = gCurrentProfile;
    for (const Station* station : stations) {
        if (station == mBoard.mSpawnStation || !station->mDescription) continue;
        const WString& name = station->mDescription->mName;
        if (profile && !profile->mTutorials.count(TutorialName(name)) && HasScript(LessonScript(mBoard, name)))
            mUnseen.push_back(station);
    }
    return mUnseen;
}

Customer* StationLesson::FindLearner(StationSpot*& spot, WString& station) {
    const ProfileProgress* profile = gCurrentProfile;
    if (!profile || !mBoard.mSpawnStation) return nullptr;
    const std::vector<const Station*>& unseen = Unseen();
    if (unseen.empty()) return nullptr;
    for (Customer* guest : mBoard.GetCustomers()) {
        if (!WaitsInLine(*guest) || guest->mOutOfHearts || !guest->GetVisual().mBubble) continue;
        const WString place = guest->GetWantPlace();
        if (place.empty()) continue;
        for (StationSpot* candidate : mBoard.GetCustomerSpots()) {
            // A note asks only for a step that can be taken now: a place free for her.
            if (!candidate->IsPlace(place) || candidate->mDisabled || !guest->CanSitAt(*candidate) ||
                std::find(unseen.begin(), unseen.end(), candidate->mStation) == unseen.end())
                continue;
            const WString& name = candidate->mStation->mDescription->mName;
            // Seen since the list was made (a lesson of another board of this player's game).
            if (profile->mTutorials.count(TutorialName(name))) continue;
            spot = candidate;
            station = name;
            return guest;
        }
    }
    return nullptr;
}

void StationLesson::Start(Customer& guest, StationSpot& spot, const WString& station) {
    mBoard.GetLessonsSeen().Shown(TutorialName(station));
    std::erase(mUnseen, spot.mStation);
    mGuest = &guest;
    mStation = spot.mStation;
    mStationName = station;
    mMet = false;
    auto* note = new AnimationWidget(LessonScript(mBoard, station), 0, 0, false);
    note->mMouseVisible = false;
    note->mPriority = kLessonNoteDepth;
    mNote = note;
    mBoard.AddChild(note);
    int x = 0, y = 0;
    OutOfHeartsGuide::TargetPoint(spot, x, y);
    auto* arrow = new AnimationWidget(u"out_of_hearts_arrow", x, y, false);
    arrow->mMouseVisible = false;
    arrow->mPriority = kLessonNoteDepth + 1;
    mArrow = arrow;
    mBoard.AddChild(arrow);
    Hold(true);
}

// Holds only what runs now, and gives back only what it held.
void StationLesson::Hold(bool hold) {
    if (hold == mHolding) return;
    mHolding = hold;
    if (hold) {
        mHeldTimer = mBoard.IsFeatureEnabled(u"timer");
        mHeldHearts = mBoard.IsFeatureEnabled(u"heart-timer");
        if (mHeldTimer) mBoard.SetFeatureDisabled(u"timer", true);
        if (mHeldHearts) mBoard.SetFeatureDisabled(u"heart-timer", true);
        return;
    }
    if (mHeldTimer) mBoard.SetFeatureDisabled(u"timer", false);
    if (mHeldHearts) mBoard.SetFeatureDisabled(u"heart-timer", false);
    mHeldTimer = mHeldHearts = false;
}
