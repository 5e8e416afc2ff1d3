#include "GameChecks.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

#include "ScreenLook.h"
#include "anim/Menu.h"
#include "core/StringUtil.h"
#include "core/TypeName.h"
#include "flow/DistributorScreen.h"
#include "flow/LevelCompleteMenu.h"
#include "flow/LogoScreen.h"
#include "flow/OutroMenu.h"
#include "flow/MyTitleScreen.h"
#include "gamedata/LevelDescription.h"
#include "gamedata/ProfileValues.h"
#include "resort/heroine/CheckoutCustomer.h"
#include "resort/guests/Customer.h"
#include "flow/PlayLevelMenu.h"
#include "resort/guests/HeartMeter.h"
#include "resort/lessons/OutOfHeartsGuide.h"
#include "resort/lessons/StationLesson.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/PlayResort.h"
#include "resort/heroine/ServeCustomer.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "gamedata/StationDescription.h"
#include "shell/NuvraAppBase.h"
#include "widgets/WidgetManager.h"

namespace {

std::string GuestName(const Customer& customer) {
    return WStringToString(customer.GetName()) + "#" + std::to_string(customer.GetId());
}

std::string SpotName(const StationSpot& spot) {
    return (spot.mStation ? WStringToString(spot.mStation->GetName()) : std::string("?")) + "/" + WStringToString(spot.GetName());
}

const Customer* FindGuest(const PlayResort& board, int id) {
    for (const Customer* c : board.GetCustomers())
        if (c->GetId() == id) return c;
    return nullptr;
}

}  // namespace

void GameChecks::GameStarted() {
    mTitleLeft = false;
    mNoScreenTicks = 0;
    mUpdateCount = -1;
    mBoardId = 0;
    mPressedGuest = 0;
    mProgress.GameStarted();
    mLessonWatch.GameStarted();
}

std::string GameChecks::AfterTick(NuvraAppBase& app, const Widget* front, bool leftDown, bool pressed,
                                  int64_t releaseTick) {
    if (app.mUpdateCount == mUpdateCount) return "the game did not update in this tick";
    mUpdateCount = app.mUpdateCount;

    const std::string name = ScreenName(front);
    auto [at, added] = mScreenIndex.try_emplace(name, mScreens.size());
    if (added) mScreens.emplace_back(name, 0);
    ++mScreens[at->second].second;

    mBoardRuns = gCurrentPlayResort && !gCurrentPlayResort->IsUpdateSuspended();
    std::string failed = CheckLevel(app);
    if (failed.empty()) failed = CheckLessons(app, front);
    if (failed.empty()) failed = mLessonWatch.AfterTick(app);
    if (failed.empty()) failed = CheckGuests(app, leftDown, pressed, releaseTick);
    if (failed.empty()) failed = CheckMoney();
    if (failed.empty()) failed = CheckStations();
    if (failed.empty()) failed = CheckHeroine();
    if (failed.empty()) failed = CheckScreens(app, front);
    if (failed.empty()) failed = mProgress.AfterTick(app, front);
    return failed;
}

std::string GameChecks::CheckLevel(NuvraAppBase& app) {
    PlayResort* board = gCurrentPlayResort;
    // A level whose board went in the tick it finished: its results (or the outro) show.
    if (!mLevels.empty() && !mLevels.back().ended && (!board || board->GetId() != mBoardId))
        for (const Widget* dialog : app.mDialogList)
            if (dynamic_cast<const LevelCompleteMenu*>(dialog) || dynamic_cast<const OutroMenu*>(dialog)) {
                Level& level = mLevels.back();
                level.ended = true;
                mLongestOverrun = std::max(mLongestOverrun, level.ticks - level.length - level.waitedForPlayer);
            }
    if (!board || !board->GetLevel()) return {};
    if (board->GetId() != mBoardId) {
        mBoardId = board->GetId();
        mPaymentsRead = 0;
        mPaidCash = mPaidTips = 0;
        mRegisterPaid.clear();
        mClosed.clear();
        mStep = Step{};
        mStepTicks = 0;
        mHoldTicks = 0;
        mHoldWait = -1;
        mUnexplainedTicks = 0;
        Level level;
        level.name = WStringToString(board->mResortName) + " " + std::to_string(board->mLevelIndex + 1);
        level.length = board->GetLevel()->mLength;
        mLevels.push_back(level);
    }
    Level& level = mLevels.back();
    // By the rules a full heart meter never runs down: a guest served to full hearts waits for
    // the player for ever. Level ticks while one waits so are the player's, not the level's.
    if (board->mTickCount > level.length && board->mTickCount > level.ticks)
        for (Customer* c : board->GetCustomers())
            if (c->GetStateId() == CustomerRequestQueue::kIdle && c->GetVisual().mBubble && c->GetHeartMeter() &&
                c->GetHeartMeter()->GetCount().IsFull()) {
                level.waitedForPlayer += board->mTickCount - level.ticks;
                break;
            }
    level.ticks = board->mTickCount;
    const int overrun = board->mTickCount - level.length - level.waitedForPlayer;
    if (board->IsLevelFinished()) {
        if (!level.ended && overrun > mLongestOverrun) mLongestOverrun = overrun;
        level.ended = true;
        return {};
    }
    if (overrun <= kLevelEndBound) return {};
    std::string guests;
    for (const Customer* c : board->GetCustomers())
        guests += "\n    " + GuestName(*c) + " in state " + std::to_string(c->GetStateId()) + " at " +
                  (c->GetSpot() ? SpotName(*c->GetSpot()) : std::string("no spot")) + ", wants " +
                  WStringToString(c->GetWantPlace()) + ", hearts " + std::to_string(c->GetHeartCount());
    return "the level " + level.name + " did not end: it ran " + std::to_string(board->mTickCount) +
           " ticks, its length is " + std::to_string(level.length) + " (" + std::to_string(level.waitedForPlayer) +
           " ticks waited for the player); guests left:" + guests;
}

namespace {

// Aboard a ride that leaves only when its lever is clicked.
bool WaitsForALever(const Customer& guest) {
    const StationSpot* spot = guest.GetSpot();
    return spot && spot->mStation && spot->mStation->GetLeverFor(*spot) && !guest.IsOnHerWayOut();
}

}  // namespace

std::string GameChecks::CheckLessons(NuvraAppBase& app, const Widget* front) {
    PlayResort* board = gCurrentPlayResort;
    if (!board || board->GetId() != mBoardId || !board->GetLevel() || board->IsLevelFinished()) return {};
    const OutOfHeartsGuide& guide = board->GetOutOfHeartsGuide();
    const StationLesson& stationLesson = board->GetStationLesson();
    // One note at a time.
    const int notes = (guide.GetNote() ? 1 : 0) + (stationLesson.GetNote() ? 1 : 0) + (board->IsLessonNoteShown() ? 1 : 0);
    if (notes > 1)
        return "two notes at once: the guide's " + std::string(guide.GetNote() ? "yes" : "no") + ", the station lesson's " +
               (stationLesson.GetNote() ? "yes" : "no") + ", the level lesson's " +
               (board->IsLessonNoteShown() ? "yes" : "no");
    if (!mBoardRuns) return {};
    const bool playing = front && dynamic_cast<const PlayLevelMenu*>(front) && app.mHasFocus;

    // A lesson holds the clock or the hearts at one step for a bound at most.
    const bool holds = board->IsLessonHolding() || stationLesson.IsHolding();
    const size_t step = board->IsTutorialRunning() ? board->GetProgramCounter() : 0;
    if (!holds || step != mHoldStep || board->GetWaitKind() != mHoldWait) mHoldTicks = 0;
    mHoldStep = step;
    mHoldWait = board->GetWaitKind();
    if (holds) {
        ++mHoldTicks;
        if (mHoldTicks > mLongestHold) {
            mLongestHold = mHoldTicks;
            mLongestHoldPlace = mLevels.back().name + " " +
                                (stationLesson.IsHolding() ? std::string("station lesson")
                                                           : WStringToString(board->GetTutorialName()) + " waiting for " +
                                                                 std::to_string(board->GetWaitKind()));
        }
        if (mHoldTicks > kHoldTicks)
            return "the lesson has held the day at one step for " + std::to_string(mHoldTicks) + " ticks: " +
                   mLongestHoldPlace;
    }

    // Once the time is up the day waits on a guest out of hearts or a rider (whoever else is still
    // to be served): a note says so within a few seconds.
    const std::vector<Customer*>& guests = board->GetCustomers();
    const bool timeUp = board->IsTimeUp();
    bool someoneWaits = false;
    for (const Customer* guest : guests)
        someoneWaits = someoneWaits || guest->WaitsToBeCarried() || WaitsForALever(*guest);
    if (timeUp && someoneWaits) {
        ++mWaitedOnGuestTicks;
        // Said by a note a person sees: the guide's, or that of a lesson speaking while it holds.
        const bool said = IsDrawn(guide.GetNote()) ||
                          (stationLesson.IsHolding() && IsDrawn(stationLesson.GetNote())) ||
                          (board->IsLessonHolding() && IsLessonNoteDrawn(*board));
        mUnexplainedTicks = said ? 0 : mUnexplainedTicks + 1;
        mLongestUnexplained = std::max(mLongestUnexplained, mUnexplainedTicks);
        if (mUnexplainedTicks > kUnexplainedTicks) {
            std::string who;
            for (const Customer* guest : guests)
                who += " " + GuestName(*guest) + " (state " + std::to_string(guest->GetStateId()) + ", hearts " +
                       std::to_string(guest->GetHeartCount()) + ")";
            return "the day has waited " + std::to_string(mUnexplainedTicks) +
                   " ticks on guests out of hearts or riders and no note says so:" + who;
        }
    } else {
        mUnexplainedTicks = 0;
    }

    // Past its time, a level ends within a bound of the player's acting.
    Level& level = mLevels.back();
    if (timeUp && playing) {
        ++level.pastTimePlayed;
        mLongestPastTime = std::max(mLongestPastTime, level.pastTimePlayed);
        if (level.pastTimePlayed > kPastTimeTicks)
            return "the level " + level.name + " has been played " + std::to_string(level.pastTimePlayed) +
                   " ticks past its time and has not ended (" + std::to_string(guests.size()) + " guests left)";
    }
    return {};
}

std::string GameChecks::CheckGuests(NuvraAppBase& app, bool leftDown, bool pressed, int64_t releaseTick) {
    // The widget a press went to holds the mouse until the release: after the tick of the press
    // that is the guest (or whatever else) the press landed on.
    if (pressed) {
        const auto* guest = dynamic_cast<const Customer*>(app.GetWidgetManager()->mHolder.Get());
        mPressedGuest = guest ? guest->GetId() : 0;
    }
    PlayResort* board = gCurrentPlayResort;
    if (!board) return {};
    const bool released = releaseTick != mReleaseTick;
    if (released) {
        mReleaseTick = releaseTick;
        mBoardTicksSinceRelease = 0;
    }
    if (mBoardRuns) ++mBoardTicksSinceRelease;
    std::map<const StationSpot*, const Customer*> holders;
    for (const Customer* customer : board->GetCustomers()) {
        // The guest the press landed on hangs while the button is down; one dropped by the last
        // release may still be on her way down for a few ticks; nobody else.
        if (customer->IsBeingDragged() && !(leftDown && customer->GetId() == mPressedGuest) &&
            mBoardTicksSinceRelease >= kDropTicks) {
            if (!leftDown)
                return "the guest " + GuestName(*customer) + " is still dragged with the button up since tick " +
                       std::to_string(releaseTick);
            const Customer* pressedOn = FindGuest(*board, mPressedGuest);
            return "the guest " + GuestName(*customer) + " hangs from the cursor, but the press landed on " +
                   (pressedOn ? "the guest " + GuestName(*pressedOn)
                              : mPressedGuest ? "a guest who has left" : std::string("no guest"));
        }
        const StationSpot* spot = customer->GetSpot();
        if (!spot) continue;
        auto [held, added] = holders.try_emplace(spot, customer);
        if (!added)
            return "two guests hold the spot " + SpotName(*spot) + ": " + GuestName(*held->second) + " and " +
                   GuestName(*customer);
    }
    return CheckDrop(app, released);
}

namespace {

// A station of the guest's wish shows at the board point (Station::ShowsAt: its pictures, its
// spots' press areas) and has a place free for her that it takes her to: the station's name;
// empty for none. Read only: it opens no place.
std::string FreePlaceShownAt(const PlayResort& board, const Customer& guest, const WString& wish, int x, int y) {
    float sx = float(x), sy = float(y);
    board.ToScreenCoords(sx, sy);
    for (const StationSpot* target : board.GetDropTargets(guest)) {
        if (!target->IsPlace(wish) || target->mDisabled || !target->mVisible || !target->mStation) continue;
        const Station& station = *target->mStation;
        if (!station.ShowsAt(sx, sy)) continue;
        // Her place is the target or one it hands her (a ride's seat, the floor, the line to pay).
        for (const StationSpot* place : station.mSpots) {
            const SpotDescription& d = *place->mDescription;
            const bool standsThere = !d.mCustomerPositions.empty() && !d.mCustomerPositions.front().empty();
            if (standsThere && place->mVisible && guest.CanSitAt(*place)) return WStringToString(station.GetName());
        }
    }
    return {};
}

}  // namespace

std::string GameChecks::CheckDrop(NuvraAppBase& app, bool released) {
    PlayResort* board = gCurrentPlayResort;
    const WidgetManager& manager = *app.GetWidgetManager();
    // Let go by the release of this tick, inside the game and with the focus in it.
    if (released && mDraggedGuest && app.mHasFocus && manager.mLastMouseX >= 0 && manager.mLastMouseY >= 0 &&
        manager.mLastMouseX < app.mWidth && manager.mLastMouseY < app.mHeight)
        mDrop = {mDraggedGuest, mDraggedWish, manager.mLastMouseX, manager.mLastMouseY, 0};
    mDraggedGuest = 0;
    if (!board) {
        mDrop = {};
        return {};
    }
    // Held by the button: a tap lets her go in its own tick, where she was picked up, though her
    // state turns at the next update; the next tick's release is not hers.
    for (const Customer* c : board->GetCustomers())
        if (c->IsBeingDragged() && c->mPressed) {
            mDraggedGuest = c->GetId();
            mDraggedWish = c->GetWantPlace();
        }
    if (!mDrop.guest) return {};
    const Customer* guest = FindGuest(*board, mDrop.guest);
    if (!guest || ++mDrop.ticks > kDropTicks) {
        mDrop = {};
        return {};
    }
    // On her way down (held over her place, or going back).
    if (guest->IsBeingDragged() || !guest->mRequests.IsEmpty()) return {};
    const Drop drop = mDrop;
    mDrop = {};
    ++mDropsChecked;
    const StationSpot* spot = guest->GetSpot();
    if (spot && spot->IsPlace(drop.wish)) return {};
    // Refused: the board as it stands now (a place taken meanwhile, a ride gone) is what she was
    // refused by at worst.
    float x = float(drop.x), y = float(drop.y);
    board->FromScreenCoords(x, y);
    const std::string station = FreePlaceShownAt(*board, *guest, drop.wish, int(x), int(y));
    if (station.empty()) return {};
    return "the guest " + GuestName(*guest) + ", let go at " + std::to_string(drop.x) + "," + std::to_string(drop.y) +
           " on the station " + station + " that has a place free for her wish \"" + WStringToString(drop.wish) +
           "\", was not taken there";
}

std::string GameChecks::CheckMoney() {
    const PlayResort* board = gCurrentPlayResort;
    if (!board || board->GetId() != mBoardId) return {};
    using Kind = Payment::Kind;
    const std::vector<Payment>& payments = board->GetPayments();
    for (; mPaymentsRead < payments.size(); ++mPaymentsRead) {
        const Payment& paid = payments[mPaymentsRead];
        ++mPaymentsChecked;
        const Customer* guest = FindGuest(*board, paid.guestId);
        const std::string who = guest ? "the guest " + GuestName(*guest) : "the guest #" + std::to_string(paid.guestId);
        if (paid.kind == Kind::kTip) {
            if (mRegisterPaid[paid.guestId] == 0) return who + " tipped $" + std::to_string(paid.amount) + " without a checkout";
            mPaidTips = AddMoney(mPaidTips, paid.amount);
            continue;
        }
        // By the money rule the level's cash follows: never below 0, never past its bound.
        mPaidCash = AddMoney(mPaidCash, paid.amount);
        if (paid.kind != Kind::kRegister) continue;
        ++mCheckoutsChecked;
        if (++mRegisterPaid[paid.guestId] > 1)
            return who + " paid the register a second time ($" + std::to_string(paid.amount) + ")";
        if (guest && guest->GetStateId() != CustomerRequestQueue::kRegisterService)
            return who + " paid the register ($" + std::to_string(paid.amount) + ") outside her checkout (state " +
                   std::to_string(guest->GetStateId()) + ")";
    }
    if (mPaidCash != board->mCash || mPaidTips != board->mTips)
        return "the level's cash is $" + std::to_string(board->mCash) + " and its tips $" + std::to_string(board->mTips) +
               ", but its payments made $" + std::to_string(mPaidCash) + " and $" + std::to_string(mPaidTips);
    return {};
}

std::string GameChecks::CheckStations() {
    const PlayResort* board = gCurrentPlayResort;
    if (!board || board->GetId() != mBoardId) return {};
    for (const Station* station : board->mStations) {
        if (station->mCustomerSpots.empty()) continue;
        // A full line (the register's hit spot closes while its line is full) is no closing.
        const bool closed =
            std::all_of(station->mCustomerSpots.begin(), station->mCustomerSpots.end(),
                        [](const StationSpot* spot) { return spot->mDisabled; }) &&
            std::none_of(station->mSpots.begin(), station->mSpots.end(),
                         [](const StationSpot* spot) { return spot->mOccupant != nullptr; });
        int& ticks = mClosed[station];
        if (!closed) {
            ticks = 0;
            continue;
        }
        if (mBoardRuns) ++ticks;
        if (ticks > mLongestClosed) {
            mLongestClosed = ticks;
            mLongestClosedStation = mLevels.back().name + " " + WStringToString(station->GetName());
        }
        if (ticks > kClosedTicks)
            return "the station " + WStringToString(station->GetName()) + " has been closed with nobody on it for " +
                   std::to_string(ticks) + " ticks";
    }
    return {};
}

std::string GameChecks::CheckHeroine() {
    const PlayResort* board = gCurrentPlayResort;
    const Merchant* heroine = gMerchant;
    if (!board || board->GetId() != mBoardId || !heroine || heroine->IsLevelEnded()) {
        mStep = Step{};
        return {};
    }
    const Action* action = heroine->GetFrontAction();
    Step step;
    if (action) {
        step.action = action;
        step.state = action->GetState();
        if (const auto* checkout = dynamic_cast<const CheckoutCustomer*>(action)) {
            step.subState = checkout->mSubState;
            step.guest = checkout->mCustomerId;
        } else if (const auto* serve = dynamic_cast<const ServeCustomer*>(action)) {
            step.subState = serve->mSubState;
        }
    }
    if (!(step == mStep)) {
        mStep = step;
        mStepTicks = 0;
        return {};
    }
    if (!action || !mBoardRuns) return {};
    ++mStepTicks;
    const std::string name = TypeName(typeid(*action)) + " in phase " + std::to_string(step.state) +
                             (step.subState >= 0 ? "." + std::to_string(step.subState) : std::string());
    if (mStepTicks > mLongestStep) {
        mLongestStep = mStepTicks;
        mLongestStepName = mLevels.back().name + " " + name;
    }
    if (mStepTicks > kActionStepTicks)
        return "the heroine's action " + name + " has waited " + std::to_string(mStepTicks) + " ticks (" +
               std::to_string(heroine->GetActionCount()) + " queued)";
    return {};
}

std::string GameChecks::CheckScreens(NuvraAppBase& app, const Widget* front) {
    const bool title = dynamic_cast<const LogoScreen*>(front) || dynamic_cast<const DistributorScreen*>(front) ||
                       dynamic_cast<const MyTitleScreen*>(front);
    if (!mTitleLeft) {
        mTitleLeft = front && !title && app.GetActiveMenu();
        return {};
    }
    if (!app.mDialogList.empty() && app.GetActiveMenu()) {
        mNoScreenTicks = 0;
        return {};
    }
    mLongestNoScreen = std::max(mLongestNoScreen, ++mNoScreenTicks);
    if (mNoScreenTicks < kSwapTicks) return {};
    if (app.mDialogList.empty()) return "no screen is open";
    std::string dialogs;
    for (const Widget* dialog : app.mDialogList) dialogs += " " + ScreenName(dialog);
    return "no screen is active (the dialogs:" + dialogs + ")";
}
