/*
 * Play board of a resort level. Attaching to a manager starts the level once: it builds every
 * station whose saved level is not negative, collects their customer spots, then adds the merchant
 * and an optional vendor. Each update applies queued raises and, while the timer feature is on and
 * the level length has not passed, counts ticks toward the next spawn entry. Removing a child
 * clears the person pointers and tallies customers as lost or satisfied. gCurrentPlayResort
 * reaches the board from elsewhere.
 */
#include "resort/PlayResort.h"

#include <algorithm>

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "data/Constants.h"
#include "data/Localization.h"
#include "gamedata/DataLog.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "resort/Customer.h"
#include "resort/Merchant.h"
#include "resort/ResortHost.h"
#include "resort/SpawnStation.h"
#include "resort/StationSpot.h"
#include "resort/Vendor.h"
#include "widgets/WidgetAppHost.h"

// Set by the constructor. The destructor and detach clear it only while it still points at that
// board.
PlayResort* gCurrentPlayResort = nullptr;

namespace {

// The localized money text of an amount.
WString FormatMoney(int amount) {
    // An empty template falls back to the plain number.
    const WString format = gLocalizedTexts.Get(u"money_template_integer");
    return format.empty() ? StrFormat(u"%d", amount) : StrFormat(format, amount);
}

struct CursorImage {
    const char16_t* image;  // null: none
    int dx, dy;
    int system;  // -1: unchanged
    bool systemAlways;  // the system cursor is set with custom cursors on too
};

// Kinds 0..11: the picture shown with custom cursors (at an offset from the pointer), else the
// system cursor number.
const CursorImage kCursors[12] = {
    {u"not_applicable", -2, -2, 4, false},   {u"custom_pointerDown", -2, -2, 0, false},
    {u"custom_pointer_2", -2, -2, -1, false}, {u"cloud_blue_big", -2, -2, 2, false},
    {u"cloud_blue_small", -2, -2, 2, false},  {u"cloud_red_big", -2, -2, 2, false},
    {u"cloud_red_small", -2, -2, 2, false},   {u"bigmama_red", -46, -30, 2, false},
    {u"bigmama_blue", -46, -30, 2, false},    {nullptr, 0, 0, 0, true},
    {nullptr, 0, 0, 1, true},                 {nullptr, 0, 0, 2, true},
};

}  // namespace

PlayResort::PlayResort() : mWalkGrid(mResortName) {
    mCashOffsetX = gConstants.Get(u"cash_x_offset");
    mCashOffsetY = gConstants.Get(u"cash_y_offset");
    // The board becomes current on construction, before it is attached.
    gCurrentPlayResort = this;
}

PlayResort::~PlayResort() {
    if (gCurrentPlayResort == this) gCurrentPlayResort = nullptr;
}

void PlayResort::AttachedToManager(WidgetManager* manager) {
    Resort::AttachedToManager(manager);
    // mLevelStarted keeps a later reattach from starting the level again.
    if (mLevelStarted) return;
    mLevelStarted = true;
    StartLevel();
}

void PlayResort::DetachedFromManager(WidgetManager* manager) {
    // The software cursor is unhooked from the host before its widget leaves the board.
    if (Widget* cursor = mCursorWidget) {
        mCursorWidget = nullptr;
        if (ResortHost* host = GetResortHost()) host->SetSoftwareCursor(nullptr);
        cursor->RemoveFromParent();
    }
    if (gCurrentPlayResort == this) gCurrentPlayResort = nullptr;
    Resort::DetachedFromManager(manager);
}

void PlayResort::StartLevel() {
    if (!mDescription) {
        LogDataProblem(StrFormat(u"resort '%s' is not defined: the level is empty", mResortName));
        return;
    }
    // An out-of-range index is only logged; mLevel is not set here then, and the spawn table
    // follows whatever mLevel holds.
    if (mLevelIndex >= 0 && size_t(mLevelIndex) < mDescription->mLevels.size()) mLevel = &mDescription->mLevels[mLevelIndex];
    else LogDataProblem(StrFormat(u"resort '%s' has no level %d: nobody comes", mResortName, mLevelIndex));
    mSpawnTable = mLevel ? &mLevel->mSpawns : nullptr;
    mNextSpawnIndex = 0;
    mTicksSinceSpawn = 0;
    for (const StationDescription& description : mDescription->mStations) {
        // Without a resort state every station counts as level zero and is built; a negative level
        // skips it.
        const int level = gCurrentResortState ? gCurrentResortState->GetStationLevel(description.mName) : 0;
        if (level < 0) continue;
        Station* station = CreateStation(description);
        if (!station) continue;
        AddStation(station);
        // The last spawn station built becomes the board's one, and its line length is the level's
        // guest limit.
        if (auto* spawn = dynamic_cast<SpawnStation*>(station)) {
            mSpawnStation = spawn;
            if (mLevel) spawn->SetLineLength(mLevel->mMaxGuests);
        }
        mCustomerSpots.insert(mCustomerSpots.end(), station->mCustomerSpots.begin(), station->mCustomerSpots.end());
    }
    // A missing spawn station is logged only when the level has customer entries. Levels show
    // 1-based in the message.
    if (!mSpawnStation && mLevel) {
        const bool customers = std::any_of(mLevel->mSpawns.begin(), mLevel->mSpawns.end(),
                                           [](const SpawnRecord& entry) { return entry.mIsCustomer; });
        if (customers)
            LogDataProblem(StrFormat(u"resort '%s' level %d has no \"spawn\" station: no customer comes", mResortName,
                                     mLevelIndex + 1));
    }
    mWalkGrid.Reset();
    BuildPersons();
}

// ---- Persons ---------------------------------------------------------------------------------

void PlayResort::BuildPersons() {
    // Right-click stays off for the merchant unless that feature is enabled. A vendor is built
    // only when the description names one.
    auto* merchant = new Merchant(mDescription->mMerchant);
    merchant->SetRightClickDisabled(!IsFeatureEnabled(u"right-click"));
    mMerchant = merchant;
    AddChild(merchant);
    if (mDescription->mVendor.mName.empty()) return;
    auto* vendor = new Vendor(mDescription->mVendor);
    mVendor = vendor;
    AddChild(vendor);
}

void PlayResort::SetFeatureDisabled(const WString& name, bool disabled) {
    // The merchant mirrors the right-click feature as soon as it changes.
    if (name == u"right-click" && mMerchant) mMerchant->SetRightClickDisabled(disabled);
    Resort::SetFeatureDisabled(name, disabled);
}

void PlayResort::Update() {
    Resort::Update();
    // Raises run after the base update, so those queued during it apply in the same tick.
    while (!mRaiseQueue.empty()) {
        const Raise raise = mRaiseQueue.front();
        mRaiseQueue.pop_front();
        // Only a widget still on the board (a removed one may be gone).
        if (HasChild(raise.widget) && raise.widget->GetId() == raise.id) RaiseToTop(raise.widget);
    }
    if (!IsFeatureEnabled(u"timer")) return;
    // mTickCount only advances while the timer feature is on.
    ++mTickCount;
    // Once the time is up nothing spawns; the level waits for the customers to leave.
    if (mLevel && mTickCount > mLevel->mLength) return;
    if (!mSpawnTable || size_t(mNextSpawnIndex) >= mSpawnTable->size()) return;
    ++mTicksSinceSpawn;
    // Each used entry resets mTicksSinceSpawn, so an entry's mTime is the gap since the previous
    // one. For example, times 30 then 10 spawn at ticks 30 and 40. A failed spawn retries on every
    // tick, since the count stays past its time.
    if (mTicksSinceSpawn >= (*mSpawnTable)[mNextSpawnIndex].mTime) SpawnNext();
}

bool PlayResort::SpawnNext() {
    if (!mSpawnTable || size_t(mNextSpawnIndex) >= mSpawnTable->size()) return false;
    const SpawnRecord& entry = (*mSpawnTable)[mNextSpawnIndex];
    // Moves to the next entry and restarts the gap count.
    auto usedUp = [this] {
        ++mNextSpawnIndex;
        mTicksSinceSpawn = 0;
    };
    if (!entry.mIsCustomer) {
        // Disasters join with their Part; until then the entry passes.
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
        usedUp();
        return false;
    }
    // A full line keeps the entry in place for the next tick's retry.
    if (!mSpawnStation->HasRoom()) return false;
    // The customer is tracked in mCustomers and added to the board before joining the line.
    auto* customer = new Customer(*type, entry);
    mCustomers.push_back(customer);
    AddChild(customer);
    mSpawnStation->PushIntoLine(*customer);
    usedUp();
    return true;
}

void PlayResort::RemoveChild(Widget* child) {
    // The merchant and vendor pointers are cleared when those widgets leave the board.
    if (auto* actor = dynamic_cast<LevelActor*>(child)) {
        if (actor == mMerchant) mMerchant = nullptr;
        if (actor == mVendor) mVendor = nullptr;
    }
    if (auto* customer = dynamic_cast<Customer*>(child)) {
        auto it = std::find(mCustomers.begin(), mCustomers.end(), customer);
        // Only customers still tracked are counted, so a second removal does not count twice. Her
        // hearts at removal decide lost or satisfied.
        if (it != mCustomers.end()) {
            mCustomers.erase(it);
            if (customer->HasNoHearts()) ++mLostCustomers;
            else ++mSatisfiedCustomers;
        }
    }
    Resort::RemoveChild(child);
}

void PlayResort::OnWidgetRemoved(int widgetId) {
    // Drops the pointer to the watched cursor widget once that widget is removed.
    if (mCursorWidget && mCursorWidget->GetId() == widgetId) mCursorWidget = nullptr;
}

// ---- Scoring ---------------------------------------------------------------------------------

void PlayResort::AddCash(int amount, int x, int y, int pauseTime) {
    mCash += amount;
    // Any total below 1 becomes 0; for example, 5 plus -8 gives 0. The bubble still shows the
    // amount as given.
    if (mCash < 1) mCash = 0;
    auto* bubble = new AnimationWidget(u"scoring_bubble", 0, 0, false);
    bubble->mMouseVisible = false;
    // Cash bubbles are shifted by the offsets read at construction; tip bubbles are not.
    bubble->SetVariableInt(u"mx", mCashOffsetX + x);
    bubble->SetVariableInt(u"my", mCashOffsetY + y);
    bubble->SetVariable(u"reward", FormatMoney(amount));
    bubble->SetVariableInt(u"pause-time", pauseTime);
    bubble->SetVariable(u"font_type", u"money");
    AddChild(bubble);
}

void PlayResort::ShowReward(int tip, int x, int y, int pauseTime) {
    // Tips are summed whatever their sign, but only positive ones get a bubble.
    mTips += tip;
    if (tip < 1) return;
    auto* bubble = new AnimationWidget(u"scoring_bubble", 0, 0, false);
    bubble->mMouseVisible = false;
    bubble->SetVariableInt(u"mx", x);
    bubble->SetVariableInt(u"my", y);
    bubble->SetVariable(u"reward", StrFormat(u"+%s", FormatMoney(tip)));
    bubble->SetVariable(u"font_type", u"tip");
    bubble->SetVariableInt(u"pause-time", pauseTime);
    AddChild(bubble);
}

void RaiseOnBoard(Widget* widget) {
    if (!widget || !widget->mParent) return;
    // Raises of board children wait for the board's next update; widgets under other parents are
    // raised at once.
    if (gCurrentPlayResort && widget->mParent == gCurrentPlayResort) gCurrentPlayResort->QueueRaise(widget);
    else widget->mParent->RaiseToTop(widget);
}

void PlayResort::QueueRaise(Widget* widget) {
    // The id is kept so the raise is skipped unless the same widget is still on the board.
    if (widget) mRaiseQueue.push_back(Raise{widget, widget->GetId()});
}

// ---- Cursor kinds ----------------------------------------------------------------------------

void PlayResort::ApplyCursor(int kind) {
    // The same kind or a tutorial lock changes nothing, not even the invalid-action notice.
    if (kind == mCursorKind || mTutorialCursorLock) return;
    mCursorKind = kind;
    ResortHost* host = GetResortHost();
    if (Widget* cursor = mCursorWidget) {
        mCursorWidget = nullptr;
        if (host) host->SetSoftwareCursor(nullptr);
        cursor->RemoveFromParent();
    }
    // Kinds outside 0..11 only record the kind and remove the custom cursor.
    if (kind >= 0 && kind < 12) {
        const CursorImage& entry = kCursors[kind];
        const bool custom = host && host->UsesCustomCursors();
        // A picture needs the host's custom cursors; otherwise the system cursor is set when the
        // entry allows it. For example, kind 3 with custom cursors off sets system cursor 2, and
        // kind 2 sets none because its system value is -1.
        if (entry.image && custom) {
            WidgetAppHost* app = GetWidgetAppHost();
            auto* cursor = new DynamicWidget(entry.dx, entry.dy, app ? app->GetImage(entry.image) : nullptr, 1.0f);
            cursor->mMouseVisible = false;
            mCursorWidget = cursor;
            // Watched so that OnWidgetRemoved drops the pointer when the widget goes.
            Watch(cursor);
            AddChild(cursor);
            if (host) host->SetSoftwareCursor(cursor);
        } else if ((entry.systemAlways || !custom) && entry.system >= 0 && host) {
            host->SetCursor(entry.system);
        }
    }
    if (kind == kCursorNotApplicable) NotifyInvalidAction();
}

void PlayResort::SetCursor(int kind) {
    // A request takes effect only while the current kind is 1, 2, 9 or 10. Any other kind holds
    // until ApplyCursor is called directly.
    if (mCursorKind == 1 || mCursorKind == 2 || mCursorKind == 9 || mCursorKind == 10) ApplyCursor(kind);
}

std::vector<StationSpot*> PlayResort::GetDropTargets() const {
    // Explicit target spots, when set, replace the board's customer spots.
    return mTargetSpots.empty() ? mCustomerSpots : mTargetSpots;
}
