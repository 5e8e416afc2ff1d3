#include "flow/minigames/Minigame.h"

#include <algorithm>

#include "anim/LiveValueRegistry.h"
#include "anim/OverlayAnimation.h"
#include "anim/Script.h"
#include "core/IntRange.h"
#include "core/StrFormat.h"
#include "flow/minigames/MinigameHost.h"
#include "flow/minigames/MinigameMenu.h"
#include "gamedata/MinigameStats.h"
#include "gamedata/ProfileProgress.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetFlags.h"
#include "widgets/WidgetManager.h"

namespace {

std::shared_ptr<const Script> ScriptOf(const MinigameDescription& definition) {
    auto script = std::make_shared<Script>();
    script->mName = definition.mName;
    script->mCommands = definition.mCommands;
    return script;
}

}  // namespace

Minigame::Minigame(const MinigameDescription& definition, MinigameMenu* menu)
    : AnimationWidget(u"", 0, 0, false), mMenu(menu), mMenuNode(menu) {
    // Not attached yet: the definition runs once the minigame joins the tree, but its first
    // command (the "minigame" element) can be read now.
    PlayScript(ScriptOf(definition));
    mType = GetAttribute(u"type");

    auto* background = new AnimationWidget(mType + u"_background", 0, 0, false);
    background->mPriority = -1;
    // Scenery: a press anywhere on it belongs to the minigame.
    background->mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_MOUSE;
    AddChild(background);

    mInitialSeconds = mSecondsLeft = GetAttributeInt(u"time") / 100;
    mTickCounter = kFirstSecondTicks;

    if (WidgetAppHost* app = GetWidgetAppHost()) {
        // The whole area, so that a press anywhere reaches the minigame (the slots machine
        // stops a reel wherever the player clicks).
        SetBounds(0, 0, app->GetWidth(), app->GetHeight());
        app->SetCursor(kCursor);
    }
}

Minigame::~Minigame() { LiveValueRegistry::Get().ReleaseOwner(static_cast<const void*>(this)); }

MinigameMenu* Minigame::GetMenu() const { return mMenuNode && mParent == mMenuNode ? mMenu : nullptr; }

int Minigame::GetTimerHandle() {
    if (!mTimerHandle) mTimerHandle = LiveValueRegistry::Get().Register(static_cast<const void*>(this), &mSecondsLeft);
    return mTimerHandle;
}

// ---- States ----------------------------------------------------------------------------------

void Minigame::Update() {
    AnimationWidget::Update();
    StepState();
    WidgetAppHost* app = GetWidgetAppHost();
    if (app && app->GetCursor() != kCursor) app->SetCursor(kCursor);
}

void Minigame::StepState() {
    switch (mState) {
    case kChooseTutorial: {
        const WString name = StrFormat(u"%s_tutorial", mType);
        MinigameHost* host = GetMinigameHost();
        ProfileProgress* profile = host ? host->GetCurrentProfile() : nullptr;
        if (profile && profile->mTutorials.count(name)) {
            mState = kStartIntro;
            break;
        }
        mTutorialName = name;
        // The state is set before the overlay joins the tree: one whose script ends at once
        // reports its end while it is being added.
        mState = kTutorial;
        if (!ShowOverlay(name, true)) mState = kStartIntro;
        break;
    }
    case kStartIntro:
        mState = kIntro;
        mIntro = ShowOverlay(u"minigame_intro", false, true);
        if (!mIntro) mState = kPlaying;
        break;
    case kPlaying:
        RunClock();
        break;
    default:
        break;
    }
}

void Minigame::RunClock() {
    if (IsBoardWon()) return;
    if (--mTickCounter >= 0) return;
    --mSecondsLeft;
    mTickCounter = kSecondTicks;
    if (mSecondsLeft < 1) Fail();
}

void Minigame::Fail() { End(false); }

void Minigame::OnSuccess() { End(true); }

void Minigame::End(bool success) {
    if (mState == kEnded) return;
    mState = kEnded;
    mEndedWon = success;
    if (ShowOverlay(success ? u"minigame_complete" : u"minigame_failed")) return;
    // Without its overlay nothing would ever send the result.
    if (MinigameMenu* menu = GetMenu()) menu->FinishMinigame(success);
}

void Minigame::Complete() { OnSuccess(); }

OverlayAnimation* Minigame::ShowOverlay(WStringView scriptName, bool isTutorial, bool underTheBar) {
    // An overlay without commands would never end nor send anything: it is left out, and the
    // caller goes on as if it had run.
    const std::shared_ptr<const Script> script = FindScript(scriptName);
    if (!mManager || !script || script->mCommands.empty()) return nullptr;
    auto* overlay = new OverlayAnimation(scriptName);
    // Its texts name the expansion this minigame builds.
    if (MinigameMenu* menu = GetMenu()) overlay->SetVariable(u"expansion", menu->GetExpansionName());
    const int id = overlay->GetId();
    Listen(overlay);
    // Known before it joins the tree: a tutorial whose script ends at once reports its end
    // while it is being added.
    if (isTutorial) mOverlayId = id;
    // Under the bar, the overlay covers the play alone: the bar's Give up takes its presses.
    if (underTheBar) AddChild(overlay);
    else mManager->AddChild(overlay);
    return overlay;
}

void Minigame::OnAnimationEvent(int widgetId) {
    AnimationWidget::OnAnimationEvent(widgetId);
    if (mState != kTutorial || widgetId != mOverlayId) return;
    mOverlayId = 0;
    mState = kStartIntro;
}

void Minigame::OnAnimationMessage(int /*senderWidgetId*/, const WString& text) {
    if (text == u"start-playing") {
        // An ended minigame stays ended.
        if (mState != kEnded) mState = kPlaying;
        // The clock runs from here: the intro, still going, lets every press through to the play.
        if (OverlayAnimation* intro = mIntro.Get()) {
            intro->mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_MOUSE;
            if (intro->mManager) intro->mManager->RecheckMouseOver();
        }
        return;
    }
    MinigameMenu* menu = GetMenu();
    if (!menu) return;
    if (text == u"finished") menu->FinishMinigame(true);
    else if (text == u"failed") menu->FinishMinigame(false);
    else if (text == u"restart") menu->RestartMinigame();
}

// ---- Commands --------------------------------------------------------------------------------

int Minigame::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName != u"goal") return 0;
    if (MinigameMenu* menu = GetMenu()) menu->AddGoalItem(GetAttribute(u"item"), GetAttributeIntOr(u"count", 1));
    return 2;
}

// ---- Time ------------------------------------------------------------------------------------

int Minigame::TypeConstant(WStringView suffix) const { return GetConstantInt(mType + WString(suffix)); }

int Minigame::GetTimeBonus(int n) const {
    const int perUnit = TypeConstant(n >= 1 ? u"-timer-bonus" : u"-timer-bomb");
    return SaturateToInt(int64_t(n) * perUnit);
}

void Minigame::ApplyFloor() {
    if (mSecondsLeft >= 1) return;
    mSecondsLeft = 1;
    mTickCounter = 1;
}

void Minigame::AddTime(int n) {
    mSecondsLeft = SaturateToInt(int64_t(mSecondsLeft) + GetTimeBonus(n));
    ApplyFloor();
}

bool Minigame::ItemCollected(const WString& itemName) {
    MinigameMenu* menu = GetMenu();
    const bool wanted = menu && menu->CountDownGoal(itemName);
    if (!wanted) mSecondsLeft = SaturateToInt(int64_t(mSecondsLeft) - TypeConstant(u"-timer-penalty"));
    ApplyFloor();
    return wanted;
}
