/*
 * Runs the level's hud script and tracks the money toward the goals. Construction registers the
 * total and the shown goal as live values for the script's counters and adds the timer animation.
 * Each tick Update re-reads cash plus tips and advances the stage. Reaching the goal shows a
 * banner, switches the shown goal and the meter to the expert goal, and plays "expert_goal".
 * Reaching the expert goal queues a second banner that waits for the first to go.
 */
#include "resort/board/Hud.h"

#include "anim/AnimationWidget.h"
#include "anim/LiveValueRegistry.h"
#include "core/StrFormat.h"
#include "data/Constants.h"
#include "gamedata/ResortDescription.h"
#include "resort/board/LevelHost.h"
#include "resort/board/Meter.h"
#include "resort/board/PlayResort.h"
#include "widgets/WidgetAppHost.h"

namespace {

// The hud's address serves as the owner key, so the destructor releases every value registered
// under it.
const void* HudOwner(const Hud* hud) { return static_cast<const void*>(hud); }

int CurrentResortIndex() {
    // Without a current resort or description, the index is 0.
    return gCurrentResort && gCurrentResort->mDescription ? gCurrentResort->mDescription->mIndex : 0;
}

// The goals' banners lie over everything of the hud's own.
constexpr int kBannerDepth = 10;

// A scripted widget on the hud whose events the board hears.
AnimationWidget* AddBoardAnimation(Hud& hud, WStringView script) {
    auto* widget = new AnimationWidget(script, 0, 0, false);
    // Over the hud's own words, which its scripts may add after it (the expert goal's).
    widget->mPriority = kBannerDepth;
    if (gCurrentPlayResort) gCurrentPlayResort->Listen(widget);
    hud.AddChild(widget);
    return widget;
}

}  // namespace

Hud::Hud(const int32_t* cash, const int32_t* tips, int levelTime, int levelIndex, int goal, int expertGoal)
    : Animation<DynamicWidget>(u"game_hud", 0, 0, nullptr, 1.0f),
      mCashSource(cash),
      mTipsSource(tips),
      mShownGoal(goal),
      mGoal(goal),
      mExpertGoal(expertGoal) {
    mPriority = gConstants.Get(u"hud-z-order");
    LiveValueRegistry& values = LiveValueRegistry::Get();
    // The script reads mTotal and mShownGoal through these registered ids, so the registrations
    // must be released before the hud dies, which the destructor does.
    SetVariableInt(u"cash-ptr", values.Register(HudOwner(this), &mTotal));
    SetVariableInt(u"goal-ptr", values.Register(HudOwner(this), &mShownGoal));
    // The label is 1-based: resort index 0 and level index 2 give "1-3".
    SetVariable(u"current-level", StrFormat(u"%d-%d", CurrentResortIndex() + 1, levelIndex + 1));
    SetVariableInt(u"current-stage", levelIndex + 1);
    // The total is taken at once so the first frame shows current money. A missing source counts
    // as 0.
    mTotal = (mCashSource ? *mCashSource : 0) + (mTipsSource ? *mTipsSource : 0);
    mFill = FillBetween(mTotal, 0, mGoal);
    mTimerWidget = new AnimationWidget(u"hud_timer", 0, 0, false);
    mTimerWidget->SetVariableInt(u"level-number", levelIndex);
    mTimerWidget->SetVariableInt(u"level-time", levelTime);
    AddChild(mTimerWidget);
}

Hud::~Hud() { LiveValueRegistry::Get().ReleaseOwner(HudOwner(this)); }

double Hud::FillBetween(int32_t value, int32_t from, int32_t to) {
    // An empty or reversed range is all or nothing: with goal 0, any value of 0 or more is full at
    // once.
    if (to <= from) return value >= to ? 1.0 : 0.0;
    const double fill = (double(value) - double(from)) / (double(to) - double(from));
    // The fill is clamped to 0..1. For example, from 0 to 500, a value of 600 gives 1.0 and a
    // value of -50 gives 0.0.
    return fill < 0 ? 0.0 : fill > 1 ? 1.0 : fill;
}

void Hud::Update() {
    Animation<DynamicWidget>::Update();
    mTotal = (mCashSource ? *mCashSource : 0) + (mTipsSource ? *mTipsSource : 0);
    if (mStage == kTowardsGoal) UpdateGoal();
    else if (mStage == kTowardsExpertGoal) UpdateExpertGoal();
    // One payment past both goals: the expert goal's banner follows the goal's, not over it.
    if (mExpertBannerDue && !mGoalBanner) {
        mExpertBannerDue = false;
        AddBoardAnimation(*this, u"expert_goal_achieved");
    }
}

// Once the total reaches the goal, the banner appears and the shown goal becomes the expert goal.
// The meter's fill picture becomes its background, with the expert picture filling over it. For
// example, goal 500 and total 520 give a fill of 1.0 and the stage moves on.
void Hud::UpdateGoal() {
    mFill = FillBetween(mTotal, 0, mGoal);
    if (mFill < 1.0) return;
    mGoalBanner = AddBoardAnimation(*this, u"basic_goal_achieved");
    mShownGoal = mExpertGoal;
    mStage = kTowardsExpertGoal;
    if (mMeter) {
        WidgetAppHost* app = GetWidgetAppHost();
        mMeter->mBackground = mMeter->mFillImage;
        mMeter->mFillImage = app ? app->GetImage(u"hud_score_bar_expert") : nullptr;
    }
    PlayScriptByName(u"expert_goal");
}

void Hud::UpdateExpertGoal() {
    // The expert fill counts from the goal: goal 500, expert goal 800 and total 650 give 0.5.
    mFill = FillBetween(mTotal, mGoal, mExpertGoal);
    if (mFill < 1.0) return;
    // The banner is only marked due here, and Update adds it once the goal's banner has gone.
    mExpertBannerDue = true;
    mStage = kExpertGoalReached;
}

int Hud::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName != u"score-meter") return 0;
    // The meter reads mFill through a pointer, so it follows every change the goal checks make.
    mMeter = new Meter(GetAttributeInt(u"left-edge"), GetAttributeInt(u"right-edge"), GetAttributeInt(u"x"),
                       GetAttributeInt(u"y"), nullptr, GetAttributeImageId(u"image"), &mFill);
    AddChild(mMeter);
    return 2;
}

void Hud::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"options") {
        if (LevelHost* host = GetLevelHost()) host->ShowPauseMenu(CurrentResortIndex());
        return;
    }
    // Other events go to the base script handling.
    Animation<DynamicWidget>::OnScriptEvent(action, parameter, object);
}
