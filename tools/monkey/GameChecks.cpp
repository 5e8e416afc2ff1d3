#include "GameChecks.h"

#include <algorithm>
#include <map>

#include "ScreenLook.h"
#include "anim/Menu.h"
#include "flow/DistributorScreen.h"
#include "flow/LevelCompleteMenu.h"
#include "flow/LogoScreen.h"
#include "flow/OutroMenu.h"
#include "flow/MyTitleScreen.h"
#include "gamedata/LevelDescription.h"
#include "resort/Customer.h"
#include "resort/HeartMeter.h"
#include "resort/PlayResort.h"
#include "resort/Station.h"
#include "resort/StationSpot.h"
#include "shell/NuvraAppBase.h"

namespace {

std::string Narrow(const WString& text) {
    std::string out;
    for (WChar c : text) out += c < 128 ? char(c) : '?';
    return out;
}

std::string GuestName(const Customer& customer) {
    return Narrow(customer.GetName()) + "#" + std::to_string(customer.GetId());
}

std::string SpotName(const StationSpot& spot) {
    return (spot.mStation ? Narrow(spot.mStation->GetName()) : std::string("?")) + "/" + Narrow(spot.GetName());
}

}  // namespace

void GameChecks::GameStarted() {
    mTitleLeft = false;
    mNoScreenTicks = 0;
    mUpdateCount = -1;
    mBoardId = 0;
}

std::string GameChecks::AfterTick(NuvraAppBase& app, const Widget* front, bool leftDown, int64_t releaseTick) {
    if (app.mUpdateCount == mUpdateCount) return "the game did not update in this tick";
    mUpdateCount = app.mUpdateCount;

    const std::string name = ScreenName(front);
    auto [at, added] = mScreenIndex.try_emplace(name, mScreens.size());
    if (added) mScreens.emplace_back(name, 0);
    ++mScreens[at->second].second;

    std::string failed = CheckLevel(app);
    if (failed.empty()) failed = CheckGuests(leftDown, releaseTick);
    if (failed.empty()) failed = CheckScreens(app, front);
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
        Level level;
        level.name = Narrow(board->mResortName) + " " + std::to_string(board->mLevelIndex + 1);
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
                  Narrow(c->GetWantPlace()) + ", hearts " + std::to_string(c->GetHeartCount());
    return "the level " + level.name + " did not end: it ran " + std::to_string(board->mTickCount) +
           " ticks, its length is " + std::to_string(level.length) + " (" + std::to_string(level.waitedForPlayer) +
           " ticks waited for the player); guests left:" + guests;
}

std::string GameChecks::CheckGuests(bool leftDown, int64_t releaseTick) {
    PlayResort* board = gCurrentPlayResort;
    if (!board) return {};
    if (releaseTick != mReleaseTick) {
        mReleaseTick = releaseTick;
        mBoardTicksSinceRelease = 0;
    }
    if (!board->IsUpdateSuspended()) ++mBoardTicksSinceRelease;
    std::map<const StationSpot*, const Customer*> holders;
    for (const Customer* customer : board->GetCustomers()) {
        if (!leftDown && mBoardTicksSinceRelease >= kDropTicks && customer->IsBeingDragged())
            return "the guest " + GuestName(*customer) + " is still dragged with the button up since tick " +
                   std::to_string(releaseTick);
        const StationSpot* spot = customer->GetSpot();
        if (!spot) continue;
        auto [held, added] = holders.try_emplace(spot, customer);
        if (!added)
            return "two guests hold the spot " + SpotName(*spot) + ": " + GuestName(*held->second) + " and " +
                   GuestName(*customer);
    }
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
