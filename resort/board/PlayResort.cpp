/*
 * Runs a playable level on a resort board. The first attach to a manager starts the level: music,
 * timer, backdrop, stations, persons, hud and tutorial. Each tick it keeps money labels on screen,
 * applies queued raises and drives the tutorial notes. While the "timer" feature is on, it also
 * counts ticks and spawns customers or disasters from the level's spawn table. When time is up and
 * the last customer has left, the persons play their end. Once both report done, the result goes
 * to the profile and the results screen opens. gCurrentPlayResort points at the live board.
 */
#include "resort/board/PlayResort.h"

#include <cmath>

#include <algorithm>
#include <cstdint>

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "core/StrFormat.h"
#include "data/Constants.h"
#include "data/Localization.h"
#include "gamedata/DataLog.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileManager.h"
#include "gamedata/ProfileValues.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "resort/guests/Customer.h"
#include "resort/board/Disaster.h"
#include "resort/board/Hud.h"
#include "resort/board/LevelActor.h"
#include "resort/board/LevelHost.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/spawn/SpawnStation.h"
#include "resort/stations/StationSpot.h"
#include "resort/heroine/Vendor.h"
#include "widgets/WidgetAppHost.h"

// The live board is set at construction and cleared on destruction or detach. Disasters, the hud
// and RaiseOnBoard reach the board through it.
PlayResort* gCurrentPlayResort = nullptr;

namespace {

// Rising money stands over the heroine and the guests (whose depth is their feet's y) and the
// stations' effects, under a guest in the player's hand ("moving-z-order"), the notes and the hud.
constexpr int kMoneyDepth = 4900;

// The localized money text of an amount.
WString FormatMoney(int amount) {
    const WString format = gLocalizedTexts.Get(u"money_template_integer");
    // Without a localized template the amount is written plainly: 20 becomes "20".
    return format.empty() ? StrFormat(u"%d", amount) : StrFormat(format, amount);
}

}  // namespace

PlayResort::PlayResort() : mWalkGrid(mResortName) {
    mCashOffsetX = gConstants.Get(u"cash_x_offset");
    mCashOffsetY = gConstants.Get(u"cash_y_offset");
    // The newest board becomes current at construction, before it is attached.
    gCurrentPlayResort = this;
}

PlayResort::~PlayResort() {
    // Clears only when still current, so a newer board stays set.
    if (gCurrentPlayResort == this) gCurrentPlayResort = nullptr;
}

void PlayResort::AttachedToManager(WidgetManager* manager) {
    Resort::AttachedToManager(manager);
    // Attaching again does not restart the level.
    if (mLevelStarted) return;
    mLevelStarted = true;
    StartLevel();
}

void PlayResort::DetachedFromManager(WidgetManager* manager) {
    if (Widget* cursor = mCursorWidget) {
        mCursorWidget = nullptr;
        // The host's software cursor is cleared before the widget leaves the board.
        if (ResortHost* host = GetResortHost()) host->SetSoftwareCursor(nullptr);
        cursor->RemoveFromParent();
    }
    if (gCurrentPlayResort == this) gCurrentPlayResort = nullptr;
    Resort::DetachedFromManager(manager);
}

// ---- Level start -----------------------------------------------------------------------------

void PlayResort::StartLevel() {
    if (!mDescription) {
        LogDataProblem(StrFormat(u"resort '%s' is not defined: the level is empty", mResortName));
        return;
    }
    // An out-of-range index leaves mLevel null. The board still builds, but nothing spawns, time
    // never runs out and the goals are 0.
    if (mLevelIndex >= 0 && size_t(mLevelIndex) < mDescription->mLevels.size()) mLevel = &mDescription->mLevels[mLevelIndex];
    else LogDataProblem(StrFormat(u"resort '%s' has no level %d: nobody comes", mResortName, mLevelIndex));
    PlayLevelMusic();
    BuildTimerAndBackdrop();
    mSpawnTable = mLevel ? &mLevel->mSpawns : nullptr;
    mNextSpawnIndex = 0;
    mTicksSinceSpawn = 0;
    BuildStations();
    mWalkGrid.Reset();
    BuildPersons();
    mHud = new Hud(&mCash, &mTips, mLevel ? mLevel->mLength : 0, mLevelIndex, mLevel ? mLevel->mGoal : 0,
                   mLevel ? mLevel->mExpertGoal : 0);
    AddChild(mHud);
    StartTutorial();
}

void PlayResort::PlayLevelMusic() {
    if (mDescription->mMusic.empty()) return;
    // Tracks cycle by level: with 3 tracks, level index 4 plays track 1. A negative index plays
    // track 0.
    const size_t track = size_t(std::max(mLevelIndex, 0)) % mDescription->mMusic.size();
    if (LevelHost* host = GetLevelHost()) host->FadeToMusic(mDescription->mMusic[track]);
}

void PlayResort::BuildTimerAndBackdrop() {
    mTimerWidget = new AnimationWidget(mResortName + u"_timer", 0, 0, false);
    mTimerWidget->mPriority = -1;
    mTimerWidget->TakeNoMouse();
    mTimerWidget->SetVariableInt(u"level-number", mLevelIndex);
    mTimerWidget->SetVariableInt(u"level-time", mLevel ? mLevel->mLength : 0);
    AddChild(mTimerWidget);
    mBackdrop = new AnimationWidget(mResortName, 0, 0, false);
    mBackdrop->TakeNoMouse();
    // The board listens to the backdrop's script events.
    Listen(mBackdrop);
    AddChild(mBackdrop);
}

void PlayResort::BuildStations() {
    for (const StationDescription& description : mDescription->mStations) {
        // Stations whose level is below 0 are skipped. Without a resort state every station counts
        // as level 0.
        const int level = gCurrentResortState ? gCurrentResortState->GetStationLevel(description.mName) : 0;
        if (level < 0) continue;
        Station* station = CreateStation(description);
        if (!station) continue;
        AddStation(station);
        if (auto* spawn = dynamic_cast<SpawnStation*>(station)) {
            // If several spawn stations exist, the last one wins. Its line is cut to the level's
            // max guests.
            mSpawnStation = spawn;
            if (mLevel) spawn->SetLineLength(mLevel->mMaxGuests);
        }
        // Every built station's customer spots join the board's list in station order, and
        // disasters choose among them.
        mCustomerSpots.insert(mCustomerSpots.end(), station->mCustomerSpots.begin(), station->mCustomerSpots.end());
    }
    // A missing spawn station is reported only when the level has customers to send.
    if (!mSpawnStation && mLevel) {
        const bool customers = std::any_of(mLevel->mSpawns.begin(), mLevel->mSpawns.end(),
                                           [](const SpawnRecord& entry) { return entry.mIsCustomer; });
        if (customers)
            LogDataProblem(StrFormat(u"resort '%s' level %d has no \"spawn\" station: no customer comes", mResortName,
                                     mLevelIndex + 1));
    }
}

// ---- Persons ---------------------------------------------------------------------------------

void PlayResort::BuildPersons() {
    auto* merchant = new Merchant(mDescription->mMerchant);
    // Right-click stays disabled unless the "right-click" feature is enabled.
    merchant->SetRightClickDisabled(!IsFeatureEnabled(u"right-click"));
    mMerchant = merchant;
    AddChild(merchant);
    // The vendor is optional: a resort with an empty vendor name has only the merchant.
    if (mDescription->mVendor.mName.empty()) return;
    auto* vendor = new Vendor(mDescription->mVendor);
    mVendor = vendor;
    AddChild(vendor);
}

void PlayResort::StartTutorial() {
    const WString name = StrFormat(u"play_tutorial_%s%d", mResortName, mLevelIndex + 1);
    if (!HasScript(name)) return;
    // The script name joins the resort name with the 1-based level number. A tutorial already
    // recorded in the profile is not played again.
    if (gCurrentProfile && gCurrentProfile->mTutorials.count(name)) return;
    mTutorialName = name;
    mLessonsSeen.Shown(name);
    PlayScriptByName(name);
}

// ---- Ticks -----------------------------------------------------------------------------------

void PlayResort::Update() {
    Resort::Update();
    KeepMoneyOnScreen();
    while (!mRaiseQueue.empty()) {
        const Raise raise = mRaiseQueue.front();
        mRaiseQueue.pop_front();
        // Removed widgets left the queue; the id guards against a new widget at the same place.
        if (HasChild(raise.widget) && raise.widget->GetId() == raise.id) RaiseToTop(raise.widget);
    }
    CheckTutorialWait();
    PlacePointer();
    NoteLessonSeen();
    // One note at a time: a lesson that holds the day speaks first, the guide after it, and what
    // holds nothing gives way to the guide in the tick its note comes.
    mStationLesson.Update();
    mOutOfHeartsGuide.Update();
    GiveWayToTheGuide();
    // Without the "timer" feature nothing counts, spawns or ends.
    if (!IsFeatureEnabled(u"timer")) return;
    ++mTickCount;
    if (IsTimeUp()) {
        // Time is up: nothing spawns; the level waits for its customers, then for the persons.
        if (mLevelFinished) return;
        // Judging waits for the last customer to leave. On a later tick the level finishes once
        // both persons are done.
        if (mCustomers.empty() && !mLevelEnded) {
            JudgeLevelEnd();
            mLevelEnded = true;
        } else if (mLevelEnded && ActorsDone()) {
            FinishLevel();
        }
        return;
    }
    // With the table used up, the board only waits for time to run out.
    if (!mSpawnTable || size_t(mNextSpawnIndex) >= mSpawnTable->size()) return;
    ++mTicksSinceSpawn;
    // Each entry's time counts from the previous spawn: times 30 and 20 spawn at ticks 30 and 50.
    if (mTicksSinceSpawn >= (*mSpawnTable)[mNextSpawnIndex].mTime) SpawnNext();
}

// A lesson seen through is seen, whatever becomes of the level: a lost level, a restart, the map or
// the map's code never bring it back. One whose step was passed over waits for the level's pass.
void PlayResort::NoteLessonSeen() {
    ProfileProgress* profile = gCurrentProfile;
    if (!profile || mTutorialName.empty() || !IsScriptFinished() || mLevelFinished || mLessonStepPassedOver) return;
    if (!profile->mTutorials.count(mTutorialName)) LessonsSeen::SeenThrough(mTutorialName);
}

// The check is strictly greater: a length of 100 runs out at tick 101.
bool PlayResort::IsTimeUp() const { return mLevel && mTickCount > mLevel->mLength; }

bool PlayResort::SpawnNext() {
    if (!mSpawnTable || size_t(mNextSpawnIndex) >= mSpawnTable->size()) return false;
    const SpawnRecord& entry = (*mSpawnTable)[mNextSpawnIndex];
    // Moving on resets the wait so the next entry's time counts from this tick.
    auto usedUp = [this] {
        ++mNextSpawnIndex;
        mTicksSinceSpawn = 0;
    };
    if (!entry.mIsCustomer) {
        // A disaster entry does not wait on the line; it joins the board at once with the board's
        // click lock.
        AddChild(new Disaster(entry, mDisasterClickLock));
        usedUp();
        return true;
    }
    const CustomerType* type = nullptr;
    if (mDescription) {
        auto it = mDescription->mCustomerTypes.find(entry.mCustomerType);
        if (it != mDescription->mCustomerTypes.end()) type = &it->second;
    }
    if (!type || !mSpawnStation) {
        // Said once: at level start for a missing spawn station, here for an unknown type.
        if (!type)
            LogDataProblem(StrFormat(u"resort '%s' level %d: customer type '%s' is not defined; the entry is skipped",
                                     mResortName, mLevelIndex + 1, entry.mCustomerType));
        // A skipped entry still moves the table on, so it cannot block the entries after it.
        usedUp();
        return false;
    }
    // A full line keeps the entry and its counter, so it is retried on each following tick.
    if (!mSpawnStation->TakesNewcomer()) return false;
    auto* customer = new Customer(*type, entry);
    mCustomers.push_back(customer);
    AddChild(customer);
    mSpawnStation->PushIntoLine(*customer);
    usedUp();
    return true;
}

void PlayResort::RemoveChild(Widget* child) {
    // Removed persons are forgotten, so judging and ActorsDone pass them over.
    if (auto* actor = dynamic_cast<LevelActor*>(child)) {
        if (actor == mMerchant) mMerchant = nullptr;
        if (actor == mVendor) mVendor = nullptr;
    }
    if (auto* customer = dynamic_cast<Customer*>(child)) {
        auto it = std::find(mCustomers.begin(), mCustomers.end(), customer);
        if (it != mCustomers.end()) {
            mCustomers.erase(it);
            // Only listed customers are counted: one with no hearts left counts as lost, any other
            // as satisfied.
            if (customer->HasNoHearts()) ++mLostCustomers;
            else ++mSatisfiedCustomers;
        }
    }
    // A widget removed in this tick may be deleted before the next: it never stays queued.
    std::erase_if(mRaiseQueue, [child](const Raise& raise) { return raise.widget == child; });
    // The board's own widgets are nulled as they leave, so no pointer to them is kept.
    if (child == mTimerWidget) mTimerWidget = nullptr;
    if (child == mBackdrop) mBackdrop = nullptr;
    if (child == mHud) mHud = nullptr;
    Resort::RemoveChild(child);
}

void PlayResort::OnWidgetRemoved(int widgetId) {
    // Only the cursor widget is tracked here.
    if (mCursorWidget && mCursorWidget->GetId() == widgetId) mCursorWidget = nullptr;
}

// ---- Scoring ---------------------------------------------------------------------------------

void PlayResort::AddCash(int amount, int x, int y, int pauseTime, Payment::Kind kind, int guestId) {
    // Every change is logged with its kind and payer, including losses.
    mPayments.push_back({kind, amount, guestId});
    mCash = AddMoney(mCash, amount);
    auto* bubble = new AnimationWidget(u"scoring_bubble", 0, 0, false);
    bubble->TakeNoMouse();
    // Cash bubbles are shifted by the board's cash offsets; tip bubbles are not.
    bubble->SetVariableInt(u"mx", mCashOffsetX + x);
    bubble->SetVariableInt(u"my", mCashOffsetY + y);
    // A loss (a drink thrown in the bin) reads as one: "-$20", not "$-20", and "loss" is 1.
    bubble->SetVariable(u"reward", amount < 0 ? u"-" + FormatMoney(-amount) : FormatMoney(amount));
    bubble->SetVariableInt(u"loss", amount < 0 ? 1 : 0);
    bubble->SetVariableInt(u"pause-time", pauseTime);
    bubble->SetVariable(u"font_type", u"money");
    bubble->mPriority = kMoneyDepth;
    AddChild(bubble);
    mMoneyLabels.emplace_back(bubble);
}

void PlayResort::ShowReward(int tip, int x, int y, int pauseTime, int guestId) {
    mPayments.push_back({Payment::Kind::kTip, tip, guestId});
    mTips = AddMoney(mTips, tip);
    // A tip below 1 is still logged and totalled but shows no bubble.
    if (tip < 1) return;
    auto* bubble = new AnimationWidget(u"scoring_bubble", 0, 0, false);
    bubble->TakeNoMouse();
    bubble->SetVariableInt(u"mx", x);
    bubble->SetVariableInt(u"my", y);
    bubble->SetVariable(u"reward", StrFormat(u"+%s", FormatMoney(tip)));
    bubble->SetVariable(u"font_type", u"tip");
    bubble->SetVariableInt(u"pause-time", pauseTime);
    bubble->mPriority = kMoneyDepth;
    AddChild(bubble);
    mMoneyLabels.emplace_back(bubble);
}

void PlayResort::KeepMoneyOnScreen() {
    // Labels that are already gone are dropped from the list.
    std::erase_if(mMoneyLabels, [](const WidgetRef<AnimationWidget>& label) { return !label; });
    if (mWidth <= 0) return;
    const float right = float(mWidth);
    for (AnimationWidget* label : mMoneyLabels) {
        // The words the script has drawn so far, as wide as they are drawn.
        float left = 0, over = 0;
        bool any = false;
        for (Widget* child : label->GetChildren()) {
            const auto* words = dynamic_cast<const DynamicWidget*>(child);
            if (!words || !words->mImage || words->mWidth <= 0) continue;
            float x1 = 0, y1 = 0;
            words->ToScreenCoords(x1, y1);
            const float x2 = x1 + float(words->mWidth) * std::fabs(words->mScaleX);
            left = any ? std::min(left, x1) : x1;
            over = any ? std::max(over, x2 - right) : x2 - right;
            any = true;
        }
        if (!any) continue;
        // A label past the right edge moves left by the overhang, but never further than its left
        // edge allows. For example, left 700 and overhang 30 moves it 30, while left 10 and
        // overhang 30 moves it 10. A label off the left edge moves right instead.
        if (over > 0) label->mX -= std::min(over, std::max(left, 0.0f));
        else if (left < 0) label->mX -= left;
    }
}

void RaiseOnBoard(Widget* widget) {
    if (!widget || !widget->mParent) return;
    // Children of the live board are raised through the queue on its next tick; any other widget
    // is raised at once.
    if (gCurrentPlayResort && widget->mParent == gCurrentPlayResort) gCurrentPlayResort->QueueRaise(widget);
    else widget->mParent->RaiseToTop(widget);
}

void PlayResort::QueueRaise(Widget* widget) {
    // The id is kept so that a different widget later found at the same address is not raised.
    if (widget) mRaiseQueue.push_back(Raise{widget, widget->GetId()});
}

// ---- Level end -------------------------------------------------------------------------------

void PlayResort::JudgeLevelEnd() {
    // Judging uses cash plus tips against the basic goal only. Without a level it counts as
    // missed.
    const bool reached = mLevel && mCash + mTips >= mLevel->mGoal;
    if (mMerchant) mMerchant->PlayLevelEnd(reached);
    if (mVendor) mVendor->PlayLevelEnd(reached);
}

bool PlayResort::ActorsDone() const {
    // A missing person counts as done.
    return (!mVendor || mVendor->IsDone()) && (!mMerchant || mMerchant->IsDone());
}

void PlayResort::FinishLevel() {
    // Typed codes and late ticks may ask again: the results are written and shown once.
    if (mLevelFinished) return;
    mLevelFinished = true;
    const int total = AddMoney(mCash, mTips);
    const int goal = mLevel ? mLevel->mGoal : 0;
    const int expertGoal = mLevel ? mLevel->mExpertGoal : 0;
    // The result is 2 at or above both goals, 1 at the goal only, 0 below it. For example, goal
    // 500, expert goal 800 and total 650 give 0+1 = 1.
    const int result = (total >= expertGoal ? 1 : 0) + (total >= goal ? 1 : 0);
    bool newLevel = false, newWallpaper = false;
    // Lost, the level keeps nothing its expansion built: the results say so.
    WString takenBack;
    // The expansion's name is read before RecordResult, which can change the resort state.
    if (const ResortState* state = gCurrentResortState; result == 0 && state && state->mExpansionIndex >= 0 &&
                                                        size_t(state->mExpansionIndex) < state->mExpansions.size())
        takenBack = state->mExpansions[size_t(state->mExpansionIndex)].GetName();
    // Lost, the purchases made for the level are taken back and their cash given back.
    const int cashBefore = gCurrentProfile ? gCurrentProfile->mCash : 0;
    // False comes back after the outro is shown. Then no results screen opens and nothing more is
    // saved here.
    if (!RecordResult(result, total, newLevel, newWallpaper)) return;
    // The refund is whatever profile cash recording added on a lost level, never below 0.
    const int refunded = result == 0 && gCurrentProfile ? std::max(0, gCurrentProfile->mCash - cashBefore) : 0;
    SaveProfiles();
    LevelResults results;
    results.mResortName = mResortName;
    results.mNewLevel = newLevel;
    results.mLevelIndex = mLevelIndex;
    results.mResult = result;
    results.mCash = mCash;
    results.mTips = mTips;
    results.mSatisfiedCustomers = mSatisfiedCustomers;
    results.mLostCustomers = mLostCustomers;
    results.mNewWallpaper = newWallpaper;
    results.mExpansionTakenBack = takenBack;
    results.mRefunded = refunded;
    if (LevelHost* host = GetLevelHost()) host->ShowLevelComplete(results);
}

bool PlayResort::RecordResult(int result, int total, bool& newLevel, bool& newWallpaper) {
    ProfileProgress* profile = gCurrentProfile;
    ResortState* state = gCurrentResortState;
    // Without a profile or resort state nothing is recorded, but the results are still shown.
    if (!profile || !state) return true;
    if (result == 0) {
        // A failed level keeps nothing its expansion granted; the map tells it was tried.
        state->RevertExpansionItems();
        if (mLevelIndex >= 0 && size_t(mLevelIndex) < state->mLevels.size()) {
            int32_t& losses = state->mLevels[size_t(mLevelIndex)].mLosses;
            // Losses stop at INT32_MAX instead of wrapping.
            if (losses < INT32_MAX) ++losses;
        }
        return true;
    }
    mLessonsSeen.LevelPassed();

    if (mLevelIndex >= 0 && size_t(mLevelIndex) < state->mLevels.size()) {
        LevelRecord& record = state->mLevels[size_t(mLevelIndex)];
        // An expert completion counts once per level: only the first result of 2 on a record below
        // 2.
        if (record.mState < 2 && result == 2) {
            ++profile->mExpertCompletes;
            const int wallpapers = gConstants.Get(u"wallpaper_total");
            for (int i = 1; i <= wallpapers; ++i) {
                // Wallpaper i unlocks when expert completions reach the constant "wallpaper<i>",
                // and an owned one is not new again. For example, with thresholds 1 and 3, the
                // third expert completion unlocks wallpaper 2.
                if (profile->mExpertCompletes < gConstants.Get(StrFormat(u"wallpaper%d", i))) continue;
                if (!profile->mWallpapers.insert(i).second) continue;
                profile->mNewWallpaper = true;
                newWallpaper = true;
            }
        }
        // The record keeps its best result.
        record.mState = std::max(record.mState, result);
        // Replaying a level pays only what it improves on the best total.
        if (total > record.mCash) {
            // Only the improvement is paid: a best of 400 and a total of 650 pay 250.
            profile->mCash = AddMoney(profile->mCash, int64_t(total) - record.mCash);
            record.mCash = total;
        }
    } else {
        LogDataProblem(StrFormat(u"resort '%s': the profile has no record of level %d; its result is not kept",
                                 mResortName, mLevelIndex + 1));
    }

    // The level is new only when it is the furthest level of the furthest resort reached.
    newLevel = profile->mMaxLevel == mLevelIndex && profile->mMaxResort == mResortName;
    if (state->mExpansionIndex >= 0) {
        // The expansion bought for this level is used up; its items stay granted.
        if (size_t(state->mExpansionIndex) < state->mExpansions.size())
            state->mExpansions.erase(state->mExpansions.begin() + state->mExpansionIndex);
        state->mExpansionIndex = -1;
    }
    // Granted items are cleared after every passed level, whether or not an expansion was used.
    state->mGrantedItems.clear();
    if (!newLevel) return true;

    // When the resort has a further level, a record is added for it and that level's offered
    // expansions join the state.
    if (mDescription && state->mLevels.size() < mDescription->mLevels.size()) {
        state->mLevels.push_back(LevelRecord{});
        ++profile->mMaxLevel;
        profile->mCurrentLevel = mLevelIndex + 1;
        const ResortDescription* maxResort = FindResortDescription(profile->mMaxResort);
        if (maxResort && profile->mMaxLevel >= 0 && size_t(profile->mMaxLevel) < maxResort->mLevels.size()) {
            const auto& offered = maxResort->mLevels[size_t(profile->mMaxLevel)].mExpansions;
            state->mExpansions.insert(state->mExpansions.end(), offered.begin(), offered.end());
        }
        return true;
    }
    // After the resort's last level, the next resort in order unlocks.
    auto here = std::find(gResortOrder.begin(), gResortOrder.end(), mResortName);
    if (here != gResortOrder.end() && here + 1 != gResortOrder.end()) {
        PlayerProfile::UnlockResort(*profile, *(here + 1));
        return true;
    }
    // The last level of the last resort.
    if (profile->mGameFinished) {
        // A game already finished does not play the outro again.
        newLevel = false;
        return true;
    }
    profile->mGameFinished = true;
    SaveProfiles();
    if (LevelHost* host = GetLevelHost()) host->ShowOutro();
    // The outro replaces the results screen.
    return false;
}
