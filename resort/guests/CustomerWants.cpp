// Customer: walking through the want list, losing hearts, the end of a service.
#include "anim/AnimationWidget.h"
#include "gamedata/LevelDescription.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/guests/CustomerRequestQueue.h"
#include "resort/guests/HeartMeter.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

namespace {

// At least one customer spot of the board that is the place is free.
bool HasFreeSpotFor(WStringView place) {
    // Without a current play board no spot counts as free, so AdvanceWant then skips every room
    // want.
    const PlayResort* board = gCurrentPlayResort;
    if (!board) return false;
    for (const StationSpot* spot : board->GetCustomerSpots())
        if (spot->IsPlace(place) && !spot->IsOccupied()) return true;
    return false;
}

}  // namespace

void Customer::AdvanceWant() {
    // Moves mWantIndex to the next want the customer can act on now; an index already at or past
    // the last want stays, and nothing is notified.
    const int last = GetWantCount() - 1;
    if (mWantIndex >= last) return;
    if (HasNoHearts()) {
        // With no hearts left the customer jumps to the last want, or to the one before it when
        // WantsRoom reports true and no room is booked; e.g. 4 wants and no booking give index 2.
        mWantIndex = last;
        if (WantsRoom() && !mVisual.mBookedSpot) --mWantIndex;
    } else {
        const StationSpot* spot = mVisual.mSpot;
        const bool atSpawn = spot && spot->IsPlace(u"spawn");
        const int stationLevel = spot ? spot->mStation->mLevel : -1;
        int index = mWantIndex + 1;
        for (; index <= last; ++index) {
            const WantStep& want = (*mWants)[index];
            // At the spawn place only wants whose type is exactly "station" are considered; the
            // rest are passed over.
            if (atSpawn && want.mType != u"station") continue;
            const bool room = want.mName.find(u"room") != WString::npos;
            const bool service = want.mType.find(u"service") != WString::npos;
            const bool item = want.mType.find(u"item") != WString::npos;
            const bool station = want.mType.find(u"station") != WString::npos;
            // Room wants are picked out by name, the others by type; a room want is taken only
            // while a matching customer spot is free, and a service want only when the current
            // station's level reaches the grade parsed from its name (no spot gives level -1,
            // which fails any grade of 0 or more).
            if (room) {
                if (HasFreeSpotFor(want.mName)) break;
            } else if (service) {
                if (stationLevel >= ParseHeartGrade(want.mName)) break;
            } else if (item || station) {
                break;
            }
        }
        // When no want qualifies the loop ends at last + 1, so the index lands on the last want.
        mWantIndex = index > last ? last : index;
    }
    if (PlayResort* board = gCurrentPlayResort) board->NotifyNextCustomerStep(*this);
}

void Customer::OnOutOfHearts() {
    mOutOfHearts = true;
    AdvanceWant();
    ShowWantBubble();
    const StationSpot* spot = mVisual.mSpot;
    // If the customer already stands at the place of the want it now has, the completed state is
    // queued at once.
    if (spot && spot->IsPlace(GetWantPlace())) QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kCompleted));
}

void Customer::OnHeartLost() {
    // Reacts only while not dragged and in state kind 0.
    if (mDrag || GetStateKind() != 0) return;
    PlayMood(mVisual, u"upset");
    // The id of the body now playing the upset pose is kept in mUpsetId.
    if (mVisual.mBody) mUpsetId = mVisual.mBody->GetId();
}

void Customer::ServiceComplete(const WString& poseText, int cash) {
    PlayPose(mVisual, poseText, 1, -1, false, true);
    AddBody(mVisual);
    SyncDepth(mVisual);
    if (StationSpot* spot = mVisual.mSpot) spot->mStation->StationUpdate();
    // The station is updated before any cash is paid; a cash of zero or less pays nothing.
    if (cash > 0) EarnCash(cash, Payment::Kind::kService);
}
