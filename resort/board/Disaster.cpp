/*
 * Runs a scripted disaster on the board. Construction makes it the board's current disaster and
 * copies in the backdrop's variables and then the step's parameters. Its script commands pick
 * waiting customers at random to paralyse, scare or kill, start a blackout, or attach a monster
 * widget whose button events return here. A button press on the monster plays the click animation
 * unless the click lock is set, and a customer press inside the monster also plays it. The
 * script's end removes the disaster; destruction releases the monster and clears the board's
 * pointer.
 */
#include "resort/board/Disaster.h"

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "core/MersenneTwister.h"
#include "gamedata/LevelDescription.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/guests/HeartMeter.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "widgets/WidgetManager.h"

Disaster::Disaster(const SpawnRecord& step, bool clickLocked)
    : Animation<DynamicWidget>(step.mDisasterName, 0, 0, nullptr, 1.0f), mClickLock(clickLocked) {
    PlayResort* board = gCurrentPlayResort;
    // Without a running board the disaster only plays its script.
    if (!board) return;
    board->SetCurrentDisaster(this);
    board->NotifyDisasterStarted();
    board->Listen(this);
    if (board->GetBackdrop()) CopyVariablesFrom(*board->GetBackdrop());
    // The step's parameters are set after the backdrop's variables, so a parameter with the same
    // name replaces the backdrop's value.
    for (const auto& [name, value] : step.mParameters) SetVariable(name, value);
}

Disaster::~Disaster() {
    // The monster is released first, even when this is no longer the current disaster, so it stops
    // calling into this object.
    ReleaseMonster();
    PlayResort* board = gCurrentPlayResort;
    // Only the disaster the board still holds clears it, so a newer disaster that became current
    // stays current.
    if (!board || board->GetCurrentDisaster() != this) return;
    board->ClearCurrentDisaster();
    board->NotifyDisasterEnded();
}

// The monster may stand outside the disaster (a widget of a layer it shares) and outlive it:
// its button events must not reach a disaster that is gone.
void Disaster::ReleaseMonster() {
    if (auto* monster = dynamic_cast<DynamicWidget*>(mClickable.Get()); monster && monster->mButtonDelegate == this)
        monster->mButtonDelegate = nullptr;
}

void Disaster::OnScriptFinished() {
    // Removing itself ends the disaster. When it has no parent there is nothing to leave.
    if (mParent) RemoveFromParent();
}

void Disaster::SetTutorialFlag() { SetVariableInt(u"tutorial", 1); }

int Disaster::HandleScriptCommand(const ScriptCommand& command) {
    PlayResort* board = gCurrentPlayResort;
    const WString& name = command.mName;
    // Known commands return 2 and unknown ones return 0.
    if (name == u"paralyze") {
        if (board) board->NotifyDisasterParalyzed();
        // Paralyse passes a time of 0 and takes "activity" with no default, unlike the other
        // commands.
        AffectCustomers(Pick::kParalyze, GetAttributeInt(u"customers"), GetAttribute(u"activity"), 0);
    } else if (name == u"scare") {
        if (board) board->NotifyDisasterScared();
        AffectCustomers(Pick::kScare, GetAttributeInt(u"customers"), GetAttributeOr(u"activity", u"scared"),
                        GetAttributeIntOr(u"scared-time", -1));
    } else if (name == u"kill") {
        if (board) board->NotifyDisasterKilled();
        // Kill falls back to "kill" for the activity and 200 for the time. Scare falls back to -1
        // for "scared-time".
        AffectCustomers(Pick::kKill, GetAttributeInt(u"customers"), GetAttributeOr(u"activity", u"kill"),
                        GetAttributeIntOr(u"intimidation-time", 200));
    } else if (name == u"blackout") {
        if (board) board->NotifyDisasterBlackout();
        AffectCustomers(Pick::kScare, GetAttributeInt(u"customers"), GetAttributeOr(u"activity", u"scared"),
                        GetAttributeIntOr(u"intimidation-time", 200));
        // The blackout scares customers like scare does, then also starts the blackout on the
        // station named "blackout_switch" if the board has one.
        if (Station* lights = board ? board->FindStation(u"blackout_switch") : nullptr) lights->StartBlackout();
    } else if (name == u"monster") {
        Widget* clickable = GetAttributeWidget(u"id");
        // The previous monster is released before the new one takes the delegate, so only one
        // widget sends its events here.
        ReleaseMonster();
        mClickable = clickable;
        if (auto* monster = dynamic_cast<DynamicWidget*>(clickable)) monster->mButtonDelegate = this;
        if (clickable) clickable->mMouseVisible = true;
        mClickAnimation = GetAttribute(u"animation");
        // "tutorial" is 0 while the board has a click pending, else 1.
        SetVariableInt(u"tutorial", board && board->IsClickPending() ? 0 : 1);
    } else if (name == u"unmonster") {
        ReleaseMonster();
        mClickable = nullptr;
    } else {
        return 0;
    }
    return 2;
}

// Candidates are the occupants of the board's customer spots whose state kind is 0. Paralysis
// skips disaster-proof stations, while scare and kill skip customers whose heart meter is full.
// Picking stops at count or when no candidates are left: with 3 candidates and a count of 5, all 3
// are affected and 3 is returned.
int Disaster::AffectCustomers(Pick pick, int count, const WString& activity, int time) {
    PlayResort* board = gCurrentPlayResort;
    if (!board) return 0;
    std::vector<Customer*> candidates;
    for (StationSpot* spot : board->GetCustomerSpots()) {
        Customer* customer = spot->mOccupant;
        if (!customer || customer->GetStateKind() != 0) continue;
        if (pick == Pick::kParalyze) {
            if (spot->mStation->mDescription->mDisasterProof) continue;
        } else if (customer->GetHeartMeter() && customer->GetHeartMeter()->GetCount().IsFull()) {
            continue;
        }
        candidates.push_back(customer);
    }
    int affected = 0;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const size_t index = size_t(RandInt2(int(candidates.size())));
        Customer* customer = candidates[index];
        // The pick is removed from the candidates, so no customer is told twice.
        candidates.erase(candidates.begin() + long(index));
        switch (pick) {
        case Pick::kParalyze: customer->RequestParalyze(activity, false); break;
        case Pick::kScare: customer->RequestScared(time, activity); break;
        // Kill is paralysis with its second flag set.
        case Pick::kKill: customer->RequestParalyze(activity, true); break;
        }
        ++affected;
    }
    return affected;
}

bool Disaster::InsideClickable(int x, int y) const {
    // Only while it is on the board: a monster taken out of the tree is not there to be pressed.
    Widget* clickable = mClickable;
    if (!clickable || !clickable->mManager) return false;
    float lx = float(x), ly = float(y);
    // The board point goes to screen coordinates, then into the monster's parent, then relative to
    // the monster. For example, with the parent at screen (100, 50) and the monster at (20, 10),
    // screen (130, 70) becomes (30, 20) in the parent and (10, 10) in the monster.
    ToScreenCoords(lx, ly);
    if (WidgetContainer* parent = clickable->mParent) parent->FromScreenCoords(lx, ly);
    return clickable->ContainsPoint(int(lx - clickable->mX), int(ly - clickable->mY));
}

// The disaster's hit area is only its monster's area.
bool Disaster::ContainsPoint(int x, int y) { return InsideClickable(x, y); }

void Disaster::OnButtonEnter(int id) {
    // Events from any widget other than the current monster are ignored.
    if (mClickable && mClickable->GetId() == id && gCurrentPlayResort)
        gCurrentPlayResort->SetCursor(PlayResort::kCursorFinger);
}

void Disaster::OnButtonLeave(int id) {
    if (mClickable && mClickable->GetId() == id && gCurrentPlayResort)
        gCurrentPlayResort->ApplyCursor(PlayResort::kCursorPointer);
}

void Disaster::OnButtonPress(int id, int /*clickCount*/) { OnClicked(id); }

void Disaster::PlayClick() {
    // Without a manager the click point starts at (0, 0).
    float x = mManager ? float(mManager->mLastMouseX) : 0.0f, y = mManager ? float(mManager->mLastMouseY) : 0.0f;
    // The point is converted into the disaster's own coordinates so the click animation plays
    // under the pointer.
    FromScreenCoords(x, y);
    SetVariableFloat(u"click-x", x);
    SetVariableFloat(u"click-y", y);
    PlayScriptByName(mClickAnimation);
    if (PlayResort* board = gCurrentPlayResort) {
        board->NotifyDisasterClicked();
        board->ApplyCursor(PlayResort::kCursorPointerDown);
    }
}

void Disaster::OnClicked(int widgetId) {
    // Nothing happens while locked, with no monster, or for another widget's id.
    if (mClickLock || !mClickable || mClickable->GetId() != widgetId) return;
    // A disabled or mouse-invisible monster is not clickable either.
    if (mClickable->mDisabled || !mClickable->mMouseVisible) return;
    PlayClick();
}

bool Disaster::OnCustomerPress(int x, int y) {
    // No click lock is checked here: any press inside the monster plays the click, and true tells
    // the caller the press was taken.
    if (!InsideClickable(x, y)) return false;
    PlayClick();
    return true;
}
