/*
 * Interprets one widget's animation script. A cursor walks a command list, steps into child lists
 * and comes back through a stack of return cursors, while a loop stack records where loop bodies
 * start again. Execute runs commands until one blocks and sets a wait kind; UpdateWait, clicks,
 * button events, removals and completions later end that wait by calling Execute again. Each
 * command goes to the interpreter's keywords and to the ScriptCommandTable handlers, chosen by the
 * target it names. The Animator also keeps the named widget, button and variable tables that
 * commands look up, and StopChildren empties them of widgets and buttons.
 */
#include "anim/Animator.h"

#include <unordered_map>

#include "anim/DynamicWidget.h"
#include "anim/HostMenu.h"
#include "anim/LiveValueRegistry.h"
#include "anim/ScriptAppHost.h"
#include "anim/ScriptCommandTable.h"
#include "anim/ScriptExpressions.h"
#include "anim/TextCommand.h"
#include "core/GameLog.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "data/Assets.h"
#include "data/Constants.h"
#include "data/Localization.h"
#include "platform/DebugOutput.h"
#include "platform/Utf.h"
#include "render/Fonts.h"
#include "widgets/AnimationListener.h"
#include "widgets/ButtonWidget.h"
#include "widgets/RemovalWidget.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

namespace {

// The interpreter's own keywords. Commands of other parts come through ScriptCommandTable.
enum Keyword {
    // Any name the map below lacks falls through to the ScriptCommandTable handlers and
    // ScriptExpressions.
    kOther,
    kWait,
    kWaitForAnimations,
    kPause,
    kPersist,
    kClick,
    kNoticeMenu,
    kStop,
    kCall,
    kLoadAfter,
    kDefine,
    kAnalyze,
    kDefineIn,
    kWhenDone,
    kWaitFor,
    kWaitForAnimation,
    kPress,
    kDepress,
    kDo,
    kLoop,
    kBreak,
    kContinue,
    kIf,
    kUnless,
    kSignal,
};

Keyword KeywordOf(WStringView name) {
    // Built once on first use. The views refer to string literals, so the keys stay valid for the
    // life of the program.
    static const std::unordered_map<WStringView, Keyword> kKeywords = {
        {u"wait", kWait},
        {u"wait-for-animations", kWaitForAnimations},
        {u"pause", kPause},
        {u"persist", kPersist},
        {u"click", kClick},
        {u"notice-menu", kNoticeMenu},
        {u"stop", kStop},
        {u"call", kCall},
        {u"load-after", kLoadAfter},
        {u"define", kDefine},
        {u"analyze", kAnalyze},
        {u"define-in", kDefineIn},
        {u"when-done", kWhenDone},
        {u"wait-for", kWaitFor},
        {u"wait-for-animation", kWaitForAnimation},
        {u"press", kPress},
        {u"depress", kDepress},
        {u"do", kDo},
        {u"loop", kLoop},
        {u"break", kBreak},
        {u"continue", kContinue},
        {u"if", kIf},
        {u"unless", kUnless},
        {u"signal", kSignal},
    };
    auto it = kKeywords.find(name);
    return it == kKeywords.end() ? kOther : it->second;
}

// A shared empty list, so a cursor's list pointer always points somewhere, and Size and the bounds
// checks work with no script at all.
const std::vector<ScriptCommand> kNoCommands;

// Shared by every Animator, so SetCommandLimit changes the limit for all of them at once.
int gCommandLimit = Animator::kMaxCommandsPerRun;

// How many runs of Execute are under way on this thread, one inside another.
thread_local int gRunDepth = 0;

void LogProblem(WStringView text) {
    GameLog::WriteLine(text);
    platform::DebugOutput(platform::Utf16ToUtf8(text) + "\n");
}

}  // namespace

// Starts at pc 0 of an empty list, so IsScriptFinished holds until a script plays.
Animator::Animator() { mCursor.mList = &kNoCommands; }

// Zero or a negative limit restores the default, so the limit is always at least one command.
void Animator::SetCommandLimit(int limit) { gCommandLimit = limit > 0 ? limit : kMaxCommandsPerRun; }

Animator::~Animator() {
    // Drops the live values held for the owner widget together with this Animator.
    if (mOwnerWidget) LiveValueRegistry::Get().ReleaseOwner(mOwnerWidget);
}

void Animator::SetOwnerWidget(Widget* widget) {
    mOwnerWidget = widget;
    // The owner is the first layer, so widgets a script makes go under it until the layer is
    // changed.
    SetLayerWidget(widget);
}

// ---- Scripts ---------------------------------------------------------------------------------

Animator::Cursor Animator::StartOf(const std::shared_ptr<const Script>& script) {
    // The cursor holds a shared reference to its script, so the list it points into stays alive
    // even after the table replaces the script under the same name.
    Cursor cursor;
    cursor.mOwner = script;
    cursor.mList = script ? &script->mCommands : &kNoCommands;
    cursor.mPc = 0;
    return cursor;
}

// Never returns null. An unknown name gives a fresh empty script marked missing, so callers can
// always dereference the result, and playing it ends at once.
std::shared_ptr<const Script> Animator::FindOrEmpty(WStringView name) {
    if (auto script = FindScript(name)) return script;
    auto empty = std::make_shared<Script>();
    empty->mName = WString(name);
    empty->mMissing = true;
    return empty;
}

bool Animator::PlayScript(std::shared_ptr<const Script> script) {
    if (!script) script = FindOrEmpty(u"");
    // mPlayCount lets a running Execute notice that a command started a new play in its place, and
    // mPlayRan and mPlayBlocked tell it how far that play got.
    ++mPlayCount;
    mPlayRan = false;
    mWaitKind = kWaitNone;
    mCalls.clear();
    mLoops.clear();
    mScript = script;
    mCursor = StartOf(mScript);
    // An empty script does not run at all. OnEmptyScript is called instead of OnScriptFinished,
    // and the play counts as run and not blocked.
    if (mScript->mCommands.empty()) {
        OnEmptyScript();
        mPlayRan = true;
        return mPlayBlocked = false;
    }
    // When unattached, the cursor waits on the first command and OnAttached starts the run later.
    // mPlayRan stays false, so a caller inside Execute continues the new script itself.
    if (!IsAttached()) return false;
    const bool blocked = Execute(false);
    mPlayRan = true;
    mPlayBlocked = blocked;
    return blocked;
}

bool Animator::PlayScriptByName(WStringView name) { return PlayScript(FindOrEmpty(name)); }

void Animator::CallScript(std::shared_ptr<const Script> script) {
    if (!script) script = FindOrEmpty(u"");
    // The callee is pushed onto the front of the return stack, which is the entry popped last. In
    // a running script it therefore starts only after everything now pending has finished, while a
    // finished script starts it at once.
    const bool finished = IsScriptFinished();
    mCalls.push_front(StartOf(script));
    // Loops recognise the end of their body by the size of the return stack, and one more entry
    // below them raises that size. Every loop's recorded depth is raised by one to keep matching.
    for (LoopEntry& loop : mLoops) ++loop.mCallDepth;
    if (!finished) return;
    mWaitKind = kWaitNone;
    if (script->mCommands.empty()) {
        // An empty callee is taken off again and the depths are restored, so it leaves no entry
        // behind.
        mCalls.pop_front();
        for (LoopEntry& loop : mLoops) --loop.mCallDepth;
        OnEmptyScript();
    } else if (IsAttached()) {
        Execute(false);
    }
}

void Animator::CallScriptByName(WStringView name) { CallScript(FindOrEmpty(name)); }

void Animator::CallScriptFromStart(std::shared_ptr<const Script> script) {
    // A persist leaves kWaitTime with time 0, which UpdateWait never counts down. Such a parked
    // script, or one already finished, is cleared first so that the call starts at once instead of
    // queuing behind it.
    const bool parked = mWaitKind == kWaitTime && mWaitTime == 0;
    const bool finished = mWaitKind == kWaitNone && IsScriptFinished();
    if (parked || finished) SkipToEnd();
    CallScript(std::move(script));
}

void Animator::CallScriptFromStartByName(WStringView name) { CallScriptFromStart(FindOrEmpty(name)); }

bool Animator::RestartIfCurrent(WStringView name) {
    // This compares names, so a script replaced in the table under the same name still counts as
    // current. RestartScript then replays the object it holds, not the new one.
    if (!mScript || mScript->mName != name) return false;
    RestartScript();
    return true;
}

bool Animator::RestartIfScriptDiffers(WStringView name) {
    if (mScript && mScript->mName == name) return false;
    // The old script's widgets and buttons go, but its variables stay for the new script.
    StopChildren(false);
    PlayScriptByName(name);
    return true;
}

void Animator::RestartScript() {
    StopChildren(false);
    PlayScript(mScript);
}

// Each entry leaves its table before its widget is removed, so the loop ends even when the
// widget cannot report its removal (it has no parent, or another listener watches it). While
// the widgets go, their removal resumes no wait: the script being stopped must not run on and
// make new widgets. A wait on one of them ends at the next tick instead.
void Animator::StopChildren(bool clearVariables) {
    // Saved and restored so that a nested StopChildren, started from a removal handler, does not
    // clear the flag while the outer loops still run.
    const bool wasStopping = mStoppingChildren;
    mStoppingChildren = true;
    while (!mWidgetsById.empty()) {
        Widget* widget = mWidgetsById.begin()->second.mWidget;  // null when deleted already
        mWidgetsById.erase(mWidgetsById.begin());
        ForgetWidget(widget);
        if (widget && widget->mParent) widget->RemoveFromParent();
    }
    while (!mButtonsById.empty()) {
        std::shared_ptr<ButtonRecord> record = mButtonsById.begin()->second;
        mButtonsById.erase(mButtonsById.begin());
        auto named = mButtonsByName.find(record->mName);
        // The name table may already hold a newer record of that name, because RegisterButton
        // replaces by name. Only the record being removed is erased from it.
        if (named != mButtonsByName.end() && named->second == record) mButtonsByName.erase(named);
        if (record->mWidget && record->mWidget->mParent) record->mWidget->RemoveFromParent();
    }
    mStoppingChildren = wasStopping;
    if (clearVariables) mVariables.clear();
}

void Animator::StopScript() {
    SkipToEnd();
    OnScriptFinished();
}

void Animator::SkipToEnd() {
    mWaitKind = kWaitNone;
    // The cursor goes back to the top script's list and stands past its end, so IsScriptFinished
    // holds and a later attach finds nothing to run.
    mCursor = StartOf(mScript);
    mCursor.mPc = mCursor.Size();
    mCalls.clear();
    mLoops.clear();
}

// True only at the end of the top list with no pending returns. A list that ends inside a call or
// a child list does not count as finished.
bool Animator::IsScriptFinished() const { return mCursor.mPc >= mCursor.Size() && mCalls.empty(); }

const ScriptCommand* Animator::GetCurrentCommand() const {
    return mCursor.mPc < mCursor.Size() ? &(*mCursor.mList)[mCursor.mPc] : nullptr;
}

bool Animator::IsBusy() const {
    // Covers every named widget of this table and of the shared parent tables. An entry whose
    // widget has expired reads as null and is skipped.
    for (const Animator* animator : NameTables())
        for (const auto& [name, widget] : animator->mNamedWidgets)
            if (widget && IsWidgetBusy(*widget)) return true;
    return false;
}

// This Animator, then, while a table shares its parent's names, the parent's. Bounded: a chain
// that loops back ends after this many tables.
std::vector<const Animator*> Animator::NameTables() const {
    constexpr size_t kMaxTables = 16;
    std::vector<const Animator*> tables{this};
    // Each table's own flag decides whether the walk goes on, and the next table is that table's
    // listener when the listener is an Animator.
    while (tables.size() < kMaxTables && tables.back()->mSharesParentNames) {
        const auto* parent = dynamic_cast<const Animator*>(tables.back()->GetListener());
        if (!parent) break;
        tables.push_back(parent);
    }
    return tables;
}

bool Animator::IsWidgetBusy(Widget& widget) const { return ::IsWidgetBusy(dynamic_cast<const DynamicWidget*>(&widget)); }

void Animator::PerformAction(const ButtonRecord& record) {
    switch (record.mActionKind) {
    case ButtonRecord::kPlayScript:
        PlayScriptByName(record.mActionTarget);
        break;
    case ButtonRecord::kCallScript:
        // A subroutine: afterwards the command the script stood at (its wait) runs again.
        mCalls.push_back(mCursor);
        mCursor = StartOf(FindOrEmpty(record.mActionTarget));
        // Runs from the callee's first command without stepping. When the callee ends,
        // ReturnFromFinishedLists restores the saved cursor.
        Execute(false);
        break;
    case ButtonRecord::kSendAction:
        OnScriptEvent(record.mActionTarget, record.mParameter, record.mObject);
        break;
    default:
        break;
    }
}

void Animator::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    // The base handling only passes the event to the parent when the parent is an Animator;
    // otherwise it does nothing.
    if (auto* parent = dynamic_cast<Animator*>(GetParentWidget())) parent->OnScriptEvent(action, parameter, object);
}

// ---- Interpreter -----------------------------------------------------------------------------

// Into the children of the command at the program counter, else past it.
void Animator::Step() {
    // At the end of a list there is nothing to step past; ReturnFromFinishedLists pops that list
    // instead.
    if (mCursor.mPc >= mCursor.Size()) return;
    const ScriptCommand& command = (*mCursor.mList)[mCursor.mPc];
    if (command.mChildren.empty()) {
        ++mCursor.mPc;
        return;
    }
    // The return cursor stands after the parent command, so the parent does not run again when its
    // children finish. For example, a command at pc 3 with children pushes a return to pc 4 and
    // runs its children from 0.
    Cursor back = mCursor;
    ++back.mPc;
    mCalls.push_back(std::move(back));
    mCursor.mList = &command.mChildren;
    mCursor.mPc = 0;
}

// Pops finished lists; true when a loop body ended and is to run again (the cursor then stands
// at the loop command, to be stepped into).
bool Animator::ReturnFromFinishedLists() {
    while (!mCalls.empty() && mCursor.mPc >= mCursor.Size()) {
        mCursor = std::move(mCalls.back());
        mCalls.pop_back();
        // Only the return that brings the stack back to the innermost loop's recorded depth ends
        // that loop's body. Any other return just resumes its own list.
        if (mLoops.empty() || mLoops.back().mCallDepth != mCalls.size()) continue;
        LoopEntry& loop = mLoops.back();
        // A count of 0 never runs out, nor does a negative one (it stays negative).
        const bool again = loop.mRemaining <= 0 || --loop.mRemaining != 0;
        if (again) {
            // The cursor goes back to the loop command itself. Execute, with advance set, steps
            // straight into its children, so the loop command's own handling does not run again
            // and no second entry is pushed.
            mCursor = loop.mAt;
            return true;
        }
        mLoops.pop_back();
    }
    return false;
}

bool Animator::Execute(bool advance) {
    // Commands can start runs of other Animators, or of this one, that nest inside this run. Past
    // kMaxNestedRuns this script is stopped instead of deepening the stack.
    if (gRunDepth >= kMaxNestedRuns) {
        LogProblem(StrFormat(u"Script \"%s\" started %d runs deep inside other scripts and was stopped",
                             mScript ? mScript->mName : WString(), kMaxNestedRuns));
        StopScript();
        return false;
    }
    // The counter drops again on every return path, including the early ones below.
    struct RunDepth {
        RunDepth() { ++gRunDepth; }
        ~RunDepth() { --gRunDepth; }
    } depth;
    // Any wait ends as the run begins; a blocking command sets the next one.
    mWaitKind = kWaitNone;
    mWaitPass = CurrentSubFramePass();
    int commands = 0;
    while (true) {
        // Execute(true) resumes past the command that blocked. Execute(false), or a command
        // answering kNoStep, runs the command the cursor already stands on.
        if (advance) Step();
        if (ReturnFromFinishedLists()) {
            advance = true;
            continue;
        }
        advance = true;
        if (IsScriptFinished()) {
            mWaitKind = kWaitNone;
            OnScriptFinished();
            return false;
        }
        // Counts the commands of this run only. With a limit of 1000, the 1001st command without a
        // block stops the script before that command runs.
        if (++commands > gCommandLimit) {
            LogProblem(StrFormat(u"Script \"%s\" ran %d commands without waiting and was stopped",
                                 mScript ? mScript->mName : WString(), gCommandLimit));
            StopScript();
            return false;
        }
        // Held for the command's lifetime: a command may play another script in its place.
        const std::shared_ptr<const Script> holder = mCursor.mOwner;
        const ScriptCommand& command = (*mCursor.mList)[mCursor.mPc];
        // The conditions go through ParseBool, so each may name a variable or be the literal true
        // or 1.
        if (!command.mIfCondition.empty() && !ParseBool(command.mIfCondition)) continue;
        if (!command.mUnlessCondition.empty() && ParseBool(command.mUnlessCondition)) continue;
        const unsigned plays = mPlayCount;
        // A hook ahead of the interpreter: 0 leaves the command to RunCommand, 1 blocks the run
        // and 2 moves on.
        const int hook = HandleScriptCommand(command);
        // RunCommand is skipped as well when the hook itself played another script.
        const Flow flow = hook == 0 && mPlayCount == plays ? RunCommand(command) : Flow::kNext;
        if (mPlayCount != plays) {
            // The command played another script in this one's place: that script has run as
            // far as it goes (or, unattached, starts here at its first command).
            if (mPlayRan) return mPlayBlocked;
            advance = false;
            continue;
        }
        if (hook == 1) return true;
        if (hook == 2) continue;
        switch (flow) {
        case Flow::kNext: break;
        case Flow::kBlock: return true;
        case Flow::kNoStep: advance = false; break;
        case Flow::kEnd: return false;
        }
    }
}

namespace {
// A handler's answer as the interpreter's flow; kNotHandled is for the caller to test first.
bool Handled(ScriptStep step) { return step != ScriptStep::kNotHandled; }
}  // namespace

Animator::Flow Animator::RunCommand(const ScriptCommand& command) {
    const Keyword keyword = KeywordOf(command.mName);
    const bool hasId = command.HasAttribute(u"id");
    const ScriptCommandTable& table = ScriptCommandTable::Get();
    // Any answer other than kBlock reads as moving on; callers test Handled first so that
    // unhandled commands fall through.
    auto asFlow = [](ScriptStep step) { return step == ScriptStep::kBlock ? Flow::kBlock : Flow::kNext; };

    // 1. Flow commands that need no target.
    switch (keyword) {
    case kWait:
        // Blocks only while some named widget is busy; otherwise the command does nothing.
        if (!IsBusy()) return Flow::kNext;
        mWaitKind = kWaitIdle;
        return Flow::kBlock;
    case kWaitForAnimations:
        mWaitKind = kWaitAnimations;
        return Flow::kBlock;
    case kPause:
        mWaitTime = GetAttributeFloat(u"time");
        // The negated test lets zero, negative and NaN times through without a wait.
        if (!(mWaitTime > 0)) return Flow::kNext;
        mWaitKind = kWaitTime;
        return Flow::kBlock;
    case kPersist:
        // Time 0 parks the script, since UpdateWait counts down only positive times; it stays here
        // until it is restarted or another script plays. The listener is told the animation
        // completed.
        mWaitTime = 0;
        mWaitKind = kWaitTime;
        if (AnimationListener* listener = GetListener()) listener->OnAnimationEvent(GetWidgetId());
        return Flow::kBlock;
    case kClick:
        mWaitTime = GetAttributeFloat(u"time");
        // A time of 0 or less waits for the click alone, because UpdateWait counts down only
        // positive times.
        SetClickWatch(true);
        mWaitKind = kWaitClick;
        return Flow::kBlock;
    case kNoticeMenu:
        return NoticeMenuCommand();
    case kStop:
        // With an id, stop is aimed at that widget and goes on to the handlers below.
        if (hasId) break;
        StopScript();
        // Blocking keeps Execute from stepping the cursor that SkipToEnd has just placed past the
        // end.
        return Flow::kBlock;
    default:
        break;
    }

    // 2. Widget creation, then calls and definitions.
    if (const auto* handler = table.Find(ScriptCommandTable::kCreate, command.mName)) {
        const ScriptStep step = (*handler)(*this, command, nullptr);
        if (Handled(step)) return asFlow(step);
    }
    switch (keyword) {
    case kCall: {
        const std::shared_ptr<const Script> script = FindOrEmpty(GetAttribute(u"animation"));
        for (const auto& [name, value] : command.mAttributes)
            if (name != u"animation") SetVariable(name, GetAttribute(name));
        // The return stands past the call, so the call runs once; kNoStep starts the callee at its
        // first command.
        ++mCursor.mPc;
        mCalls.push_back(mCursor);
        mCursor = StartOf(script);
        return Flow::kNoStep;
    }
    case kLoadAfter:
        // Queues the script behind everything pending (see CallScript) and moves on at once.
        CallScriptByName(GetAttribute(u"animation"));
        return Flow::kNext;
    case kDefine:
        for (const auto& [name, value] : command.mAttributes) SetVariable(name, GetAttribute(name));
        return Flow::kNext;
    default:
        break;
    }

    // 3 and 4. The "id" widget.
    if (Widget* target = hasId ? GetAttributeWidget(u"id") : nullptr) return RunTargetCommand(keyword, command, *target);

    // 5. A button of the script.
    if (command.HasAttribute(u"button")) {
        const ButtonRecord* record = FindButton(GetAttribute(u"button"));
        if (record && record->mWidget) return RunButtonCommand(keyword, command, *record->mWidget);
    }

    // 6. Commands without a widget.
    bool matched = false;
    const Flow flow = RunGeneralCommand(keyword, command, matched);
    if (matched) return flow;

    // 7. A widget command whose widget was not found goes to the current layer widget.
    if (!hasId && !command.HasAttribute(u"button")) return Flow::kNext;
    return asFlow(table.ExecuteWidgetCommand(*this, command, GetLayerWidget()));
}

Animator::Flow Animator::RunTargetCommand(int keyword, const ScriptCommand& command, Widget& target) {
    const ScriptCommandTable& table = ScriptCommandTable::Get();
    if (const auto* handler = table.Find(ScriptCommandTable::kTarget, command.mName)) {
        const ScriptStep step = (*handler)(*this, command, &target);
        if (Handled(step)) return step == ScriptStep::kBlock ? Flow::kBlock : Flow::kNext;
    }
    switch (keyword) {
    case kAnalyze:
        ScriptExpressions::AnalyzeWidget(*this, target);
        return Flow::kNext;
    case kDefineIn:
        // Only an Animator target has variables. Its attributes other than id are set there, with
        // the values read in this script.
        if (auto* other = dynamic_cast<Animator*>(&target))
            for (const auto& [name, value] : command.mAttributes)
                if (name != u"id") other->SetVariable(name, GetAttribute(name));
        return Flow::kNext;
    case kWhenDone:
        ScriptExpressions::ApplyWhenDone(*this, target);
        return Flow::kNext;
    case kWaitFor:
        if (!IsWidgetBusy(target)) return Flow::kNext;
        // Both the pointer and the id are kept: the pointer can expire, while HandleWidgetRemoved
        // matches removals by id.
        mAwaitedWidget = &target;
        mAwaitedId = target.GetId();
        mWaitKind = kWaitWidget;
        return Flow::kBlock;
    case kWaitForAnimation: {
        auto* animation = dynamic_cast<Animator*>(&target);
        if (!animation || animation->IsScriptFinished()) return Flow::kNext;
        mAwaitedWidget = &target;
        mAwaitedId = target.GetId();
        mWaitKind = kWaitAnimation;
        return Flow::kBlock;
    }
    default:
        break;
    }
    return table.ExecuteWidgetCommand(*this, command, &target) == ScriptStep::kBlock ? Flow::kBlock : Flow::kNext;
}

Animator::Flow Animator::RunButtonCommand(int keyword, const ScriptCommand& command, Widget& button) {
    switch (keyword) {
    case kPress:
    case kDepress:
        // Waits for the named button to be pressed or released; a positive time also ends the wait
        // through UpdateWait's countdown.
        mWaitTime = GetAttributeFloat(u"time");
        mWaitKind = keyword == kPress ? kWaitPress : kWaitDepress;
        return Flow::kBlock;
    default:
        break;
    }
    const ScriptCommandTable& table = ScriptCommandTable::Get();
    if (const auto* handler = table.Find(ScriptCommandTable::kButton, command.mName)) {
        const ScriptStep step = (*handler)(*this, command, &button);
        if (Handled(step)) return step == ScriptStep::kBlock ? Flow::kBlock : Flow::kNext;
    }
    if (keyword == kAnalyze) {
        ScriptExpressions::AnalyzeButton(*this, button);
        return Flow::kNext;
    }
    return table.ExecuteWidgetCommand(*this, command, &button) == ScriptStep::kBlock ? Flow::kBlock : Flow::kNext;
}

Animator::Flow Animator::RunGeneralCommand(int keyword, const ScriptCommand& command, bool& matched) {
    matched = true;
    switch (keyword) {
    case kDo:
        OnScriptEvent(GetAttribute(u"action"), GetAttribute(u"parameter"), GetAttributeInt(u"object"));
        return Flow::kNext;
    case kAnalyze:
        if (HasAttribute(u"image")) {
            ScriptExpressions::AnalyzeImage(*this);
            return Flow::kNext;
        }
        if (HasAttribute(u"font")) {
            ScriptExpressions::AnalyzeFont(*this);
            return Flow::kNext;
        }
        // An analyze command without image or font falls through to the general handlers.
        break;
    default:
        break;
    }
    if (const auto* handler = ScriptCommandTable::Get().Find(ScriptCommandTable::kGeneral, command.mName)) {
        const ScriptStep step = (*handler)(*this, command, nullptr);
        if (Handled(step)) return step == ScriptStep::kBlock ? Flow::kBlock : Flow::kNext;
    }
    switch (keyword) {
    case kLoop:
        // A loop without children has no body to end and restart it: it is skipped like a
        // count of 0 (its entry would otherwise stay on the loop stack and capture a later end).
        if (command.mChildren.empty() || (HasAttribute(u"count") && GetAttributeInt(u"count") == 0)) {
            ++mCursor.mPc;
            return Flow::kNoStep;
        }
        // The entry keeps the cursor at the loop command, the count and the return depth its body
        // comes back to. kNext then steps into the children.
        mLoops.push_back(LoopEntry{mCursor, GetAttributeInt(u"count"), mCalls.size()});
        return Flow::kNext;
    case kBreak:
    case kContinue:
        if (mLoops.empty()) return Flow::kNext;
        return BreakLoop(keyword == kBreak);
    case kIf:
    case kUnless:
        // An if with a true cond, or an unless with a false one, goes on into its children;
        // otherwise the cursor moves past them.
        if (GetAttributeBool(u"cond") == (keyword == kIf)) return Flow::kNext;
        ++mCursor.mPc;
        return Flow::kNoStep;
    case kWaitFor:
        // Reached only without an id widget or a button, so wait-for here waits on a sound or
        // voice.
        return WaitForSound();
    default:
        break;
    }
    // Expressions are tried after the handlers, and a signal only when no expression takes the
    // command.
    if (ScriptExpressions::Run(*this, command)) return Flow::kNext;
    if (keyword == kSignal) {
        if (AnimationListener* listener = GetListener()) {
            const bool stop = GetAttributeBool(u"stop");
            const WString message = GetAttribute(u"message");
            if (message == u"complete") listener->OnAnimationEvent(GetWidgetId());
            else listener->OnAnimationMessage(GetWidgetId(), message);
            if (!stop) return Flow::kNext;
            mWaitKind = kWaitNone;
            // With stop, the run ends here and no wait will resume it.
            return Flow::kBlock;
        }
    }
    matched = false;
    return Flow::kNext;
}

Animator::Flow Animator::BreakLoop(bool isBreak) {
    LoopEntry& loop = mLoops.back();
    // Unwinds down to the loop body's own list, one return above the loop's depth, and ends that
    // list. The next return then counts one pass.
    while (mCalls.size() > loop.mCallDepth + 1) {
        mCursor = std::move(mCalls.back());
        mCalls.pop_back();
    }
    mCursor.mPc = mCursor.Size();
    // Break sets the count to 1, so that pass brings it to 0 and the loop is popped even when its
    // count had no end. Continue just ends the pass early.
    if (isBreak) loop.mRemaining = 1;
    return Flow::kNoStep;
}

// The notice screen comes from the application. With "continue" the script goes on at once;
// otherwise it waits for the screen's removal. A screen that cannot report its removal is
// not waited for (nothing would ever end the wait) and not remembered.
Animator::Flow Animator::NoticeMenuCommand() {
    // An Animator keeps one notice screen; an earlier one is taken out of the tree before the new
    // one is made.
    if (mNoticeMenu) {
        Widget* old = mNoticeMenu;
        if (old->mParent) old->RemoveFromParent();
        mNoticeMenu = nullptr;
        mNoticeMenuId = 0;
    }
    ScriptAppHost* host = GetScriptAppHost();
    Widget* menu = host ? host->CreateNoticeMenu(GetAttribute(u"text")) : nullptr;
    if (!menu) return Flow::kNext;
    auto* removal = dynamic_cast<RemovalWidget*>(menu);
    if (removal) {
        mNoticeMenu = menu;
        mNoticeMenuId = menu->GetId();
        mDispatch.Watch(removal);
    }
    host->ShowMenu(menu);
    if (!mNoticeMenu || GetAttributeBool(u"continue")) return Flow::kNext;
    // Unpause defaults to true: while the notice shows, the host screen is kept running even when
    // inactive, and its earlier setting is put back at the removal.
    mUnpause = GetAttributeBoolOr(u"unpause", true);
    if (mUnpause) {
        if (HostMenu* hostMenu = GetHostMenu()) mSavedSuspend = hostMenu->SetSuspendWhenInactive(false);
        else mUnpause = false;
    }
    mWaitKind = kWaitNoticeMenu;
    return Flow::kBlock;
}

Animator::Flow Animator::WaitForSound() {
    bool voice = false;
    if (HasAttribute(u"sound")) {
        mAwaitedSound = GetAttributeSoundId(u"sound");
    } else if (HasAttribute(u"voice")) {
        mAwaitedSound = GetAttributeAssetIdLocked(u"voice");
        voice = true;
    } else {
        return Flow::kNext;
    }
    const bool click = GetAttributeBool(u"click");
    // A negative id means no such sound; click lets a click end the sound wait early (see
    // HandleClick).
    if (mAwaitedSound >= 0) {
        if (click) SetClickWatch(true);
        mWaitKind = voice ? kWaitVoice : kWaitSound;
        return Flow::kBlock;
    }
    // No such sound: wait the fall-back time instead.
    mWaitTime = float(GetAttributeIntOr(u"fallback", 500));
    if (!(mWaitTime > 0)) return Flow::kNext;
    if (click) {
        SetClickWatch(true);
        mWaitKind = kWaitClick;
    } else {
        mWaitKind = kWaitTime;
    }
    return Flow::kBlock;
}

// ---- Waits -----------------------------------------------------------------------------------

void Animator::SetClickedVariable(int value) {
    // The cursor stays on the blocking command while it waits, so its clicked attribute names the
    // variable that gets 1 for a click or 0 otherwise.
    const ScriptCommand* command = GetCurrentCommand();
    if (!command) return;
    auto it = command->mAttributes.find(u"clicked");
    if (it != command->mAttributes.end()) SetVariableInt(it->second, value);
}

uint64_t Animator::CurrentSubFramePass() const {
    const WidgetManager* manager = mOwnerWidget ? mOwnerWidget->mManager : nullptr;
    // Returns 0 without a manager.
    return manager ? manager->GetSubFramePass() : 0;
}

void Animator::UpdateWait(float elapsed) {
    // A wait that began in this pass (a child played by a widget visited earlier in it, say)
    // counts from the next one, so every wait gives up at least the tick it began in.
    if (CurrentSubFramePass() == mWaitPass) return;
    switch (mWaitKind) {
    case kWaitTime:
    case kWaitPress:
    case kWaitDepress:
        if (mWaitTime > 0) {
            mWaitTime -= elapsed;
            // Execute(true) steps past the waiting command. A press wait with a positive time
            // resumes here even when no press came.
            if (mWaitTime <= 0) Execute(true);
        }
        break;
    case kWaitClick:
        if (mWaitTime > 0) {
            mWaitTime -= elapsed;
            if (mWaitTime <= 0) {
                SetClickedVariable(0);
                SetClickWatch(false);
                Execute(true);
            }
        }
        break;
    case kWaitIdle:
        if (!IsBusy()) Execute(true);
        break;
    case kWaitWidget: {
        // A widget that went away ends the wait: deleted, or out of the tree without its removal
        // reaching this script (one found by a shared name).
        Widget* widget = mAwaitedWidget;
        if (!widget || !widget->mManager || !IsWidgetBusy(*widget)) Execute(true);
        break;
    }
    case kWaitAnimation: {
        Widget* widget = mAwaitedWidget;
        auto* animation = dynamic_cast<Animator*>(widget);
        if (!animation || !widget->mManager || animation->IsScriptFinished()) Execute(true);
        break;
    }
    case kWaitAnimations:
        // The set empties as watched children report completion through HandleAnimationCompleted.
        if (mWatchedAnimations.empty()) Execute(true);
        break;
    case kWaitSound:
    case kWaitVoice: {
        ScriptAppHost* host = GetScriptAppHost();
        // Without a host nothing reads as playing, so the wait ends at once.
        const bool playing = host && (mWaitKind == kWaitSound ? host->IsSoundPlaying(mAwaitedSound)
                                                              : host->IsVoicePlaying(mAwaitedSound));
        if (playing) break;
        SetClickedVariable(0);
        SetClickWatch(false);
        Execute(true);
        break;
    }
    default:
        break;  // no wait, the notice menu (ended by its removal) and the game's own kinds
    }
}

// ---- Life in the tree ------------------------------------------------------------------------

void Animator::OnAttached() {
    // A keep-state attach spends the flag here and leaves the script where it stood.
    if (mKeepState) {
        mKeepState = false;
        return;
    }
    // Execute(false) runs the command the cursor stands on, so a script played while unattached
    // starts, and a wait cut off by detaching begins again.
    if (mCursor.mPc < mCursor.Size() || !mCalls.empty()) Execute(false);
}

void Animator::OnDetached() {
    // Detaching counts as completion for the listener, wherever the script stands.
    if (AnimationListener* listener = GetListener()) listener->OnAnimationEvent(GetWidgetId());
    SetClickWatch(false);
    // Each start stopped once; then forgotten, so a later detach stops nothing twice.
    std::map<int, int> loops;
    loops.swap(mSoundLoops);
    if (ScriptAppHost* host = GetScriptAppHost())
        for (const auto& [soundId, starts] : loops)
            for (int i = 0; i < starts; ++i) host->StopSoundLoop(soundId);
}

// Counts the starts per sound id. A stop noted here lowers the count, so OnDetached stops only the
// loops still running.
void Animator::NoteSoundLoopStopped(int soundId) {
    auto it = mSoundLoops.find(soundId);
    if (it == mSoundLoops.end()) return;
    if (--it->second <= 0) mSoundLoops.erase(it);
}

// ---- Events ----------------------------------------------------------------------------------

void Animator::ResumeIfAttached() {
    if (IsAttached()) Execute(true);
}

void Animator::ForgetWidget(Widget* widget) {
    // Also drops every entry whose widget has expired, so widgets deleted without a removal report
    // leave the table too.
    std::erase_if(mNamedWidgets, [widget](const auto& item) { return item.second == widget || item.second.Expired(); });
    if (widget) LiveValueRegistry::Get().ReleaseOwner(widget);
}

void Animator::HandleWidgetRemoved(int widgetId) {
    // The notice screen's removal ends its wait and restores the host screen's setting. The screen
    // is in none of the widget tables, hence the early return.
    if (mNoticeMenu && widgetId == mNoticeMenuId) {
        mNoticeMenu = nullptr;
        mNoticeMenuId = 0;
        if (mWaitKind == kWaitNoticeMenu) {
            if (mUnpause)
                if (HostMenu* hostMenu = GetHostMenu()) hostMenu->SetSuspendWhenInactive(mSavedSuspend);
            mUnpause = false;
            Execute(true);
        }
        return;
    }
    bool found = false;
    if (auto it = mWidgetsById.find(widgetId); it != mWidgetsById.end()) {
        Widget* widget = it->second.mWidget;
        mWidgetsById.erase(it);
        ForgetWidget(widget);
        found = true;
    }
    if (auto it = mNamedOnlyById.find(widgetId); it != mNamedOnlyById.end()) {
        Widget* widget = it->second;
        mNamedOnlyById.erase(it);
        ForgetWidget(widget);
        found = true;
    }
    if (widgetId == mAwaitedId) {
        mAwaitedWidget.Reset();
        // A removal caused by StopChildren does not resume the wait; the wait ends at the next
        // tick instead.
        if ((mWaitKind == kWaitWidget || mWaitKind == kWaitAnimation) && !mStoppingChildren) ResumeIfAttached();
    }
    // An id found in the widget tables is not looked up again as a button.
    if (found) return;
    if (auto it = mButtonsById.find(widgetId); it != mButtonsById.end()) {
        const std::shared_ptr<ButtonRecord> record = it->second;
        mButtonsById.erase(it);
        auto named = mButtonsByName.find(record->mName);
        if (named != mButtonsByName.end() && named->second == record) mButtonsByName.erase(named);
    }
}

void Animator::HandleClick() {
    SetClickWatch(false);
    // A click counts for a click wait, or for a sound or voice wait whose command has click set.
    // Either way the watch is switched off first.
    const bool counts = mWaitKind == kWaitClick ||
                        ((mWaitKind == kWaitSound || mWaitKind == kWaitVoice) && GetAttributeBool(u"click"));
    if (!counts) return;
    SetClickedVariable(1);
    Execute(true);
}

void Animator::HandleButtonEnter(int id) {
    const ButtonRecord* found = FindButtonById(id);
    if (!found) return;
    mLastButtonId = id;
    const ButtonRecord record = *found;  // the scripts may remove the button
    // With a hover script, the leave script is called first and then the hover script, both from
    // the start, with button-id naming the button.
    if (record.mHoverScript.empty()) return;
    CallScriptFromStartByName(record.mLeaveScript);
    SetVariable(u"button-id", record.mName);
    CallScriptFromStartByName(record.mHoverScript);
}

void Animator::HandleButtonLeave(int id) {
    const ButtonRecord* found = FindButtonById(id);
    if (!found || found->mLeaveScript.empty()) return;
    const WString leave = found->mLeaveScript;
    CallScriptFromStartByName(leave);
}

void Animator::HandleButtonPress(int id) {
    const ButtonRecord* found = FindButtonById(id);
    if (!found) return;
    mLastButtonId = id;
    const ButtonRecord record = *found;
    // A press wait on this button resumes the script instead of running the action. Otherwise the
    // action runs on press unless it is set to act on the click.
    if (mWaitKind == kWaitPress && record.mName == GetAttribute(u"button")) Execute(true);
    else if (!record.mActOnClick) PerformAction(record);
}

void Animator::HandleButtonClicked(int id) {
    const ButtonRecord* found = FindButtonById(id);
    if (!found) return;
    mLastButtonId = id;
    const ButtonRecord record = *found;
    // The release counterpart: a depress wait resumes, else an act-on-click action runs.
    if (mWaitKind == kWaitDepress && record.mName == GetAttribute(u"button")) Execute(true);
    else if (record.mActOnClick) PerformAction(record);
}

void Animator::HandleAnimationCompleted(int widgetId) {
    mWatchedAnimations.erase(widgetId);
    // A child removed by StopChildren completes too; the script being stopped must not run on
    // there and make new children for the loop to remove. The wait ends at the next tick.
    if (mWaitKind == kWaitAnimation && mAwaitedId == widgetId && !mStoppingChildren) Execute(true);
}

// ---- Widgets and buttons ---------------------------------------------------------------------

bool Animator::AddToTree(WidgetContainer& parent, Widget* widget, bool made) {
    if (!widget) return false;
    // A refused add just fails; only a too-deep tree stops the script.
    switch (parent.AddChild(widget)) {
    case WidgetContainer::AddResult::kAdded: return true;
    case WidgetContainer::AddResult::kRefused: return false;
    case WidgetContainer::AddResult::kTooDeep: break;
    }
    LogProblem(StrFormat(u"Script \"%s\" would nest its widgets more than %d deep and was stopped",
                         mScript ? mScript->mName : WString(), WidgetContainer::kMaxTreeDepth));
    if (made) {
        // Nobody else knows it: out of the tables, then gone.
        const int id = widget->GetId();
        HandleWidgetRemoved(id);
        mWatchedAnimations.erase(id);
        delete widget;
    }
    StopScript();
    return false;
}

bool Animator::AddNamedWidget(const WString& name, Widget* widget, bool made) {
    if (!widget) return false;
    auto enter = [&] {
        if (auto* removal = dynamic_cast<RemovalWidget*>(widget)) mDispatch.Watch(removal);
        mNamedWidgets[name] = widget;
        mWidgetsById[widget->GetId()] = WidgetEntry{widget, name};
    };
    // A made widget enters the tables before the add, so the failure path in AddToTree finds it by
    // id. A widget from elsewhere enters only after it was added.
    if (made) enter();
    Widget* layer = GetLayerWidget();
    // Without a layer the widget is entered but added to no tree.
    if (layer && !AddToTree(*layer, widget, made)) return false;
    if (!made) enter();
    return true;
}

Widget* Animator::GetLayerWidget() const {
    Widget* layer = mLayer;
    if (!mOwnerWidget || layer == mOwnerWidget) return layer;
    // The layer falls back to the owner when it has expired or sits in a different tree from the
    // owner.
    if (mLayer.Expired() || (layer && layer->GetRoot() != mOwnerWidget->GetRoot())) mLayer = mOwnerWidget;
    return mLayer;
}

void Animator::SetLayerWidget(Widget* widget) { mLayer = widget; }

void Animator::PushLayer() {
    // Resolved first, so a stale layer is never saved on the stack.
    GetLayerWidget();
    mLayerStack.push_back(mLayer);
}

void Animator::PopLayer() {
    if (mLayerStack.empty()) return;
    mLayer = mLayerStack.back();
    mLayerStack.pop_back();
}

void Animator::AddNamedOnlyWidget(const WString& name, Widget* widget) {
    auto* removal = dynamic_cast<RemovalWidget*>(widget);
    // Only a widget that reports its removal is entered here.
    if (!removal) return;
    mDispatch.Watch(removal);
    mNamedWidgets[name] = widget;
    mNamedOnlyById[widget->GetId()] = widget;
}

void Animator::SetNamedWidget(const WString& name, Widget* widget) {
    if (widget) mNamedWidgets[name] = widget;
    else if (auto it = mNamedWidgets.find(name); it != mNamedWidgets.end()) mNamedWidgets.erase(it);
}

Widget* Animator::FindNamedWidget(WStringView name) const {
    auto it = mNamedWidgets.find(name);
    if (it != mNamedWidgets.end()) return it->second;
    // Without shared names the miss is final; otherwise the walk below starts again with this
    // table and goes up the parents.
    if (!mSharesParentNames) return nullptr;
    for (const Animator* animator : NameTables()) {
        auto found = animator->mNamedWidgets.find(name);
        if (found != animator->mNamedWidgets.end()) return found->second;
    }
    return nullptr;
}

void Animator::RegisterButton(std::shared_ptr<ButtonRecord> record) {
    if (!record || !record->mWidget) return;
    if (auto* removal = dynamic_cast<RemovalWidget*>(record->mWidget.Get())) mDispatch.Watch(removal);
    mButtonsById[record->mWidget->GetId()] = record;
    // Every record is kept by its widget id, while under a name only the newest stays.
    mButtonsByName.insert_or_assign(record->mName, std::move(record));
}

void Animator::ReleaseButtonListeners() {
    for (const auto& [id, record] : mButtonsById)
        if (auto* button = dynamic_cast<ButtonWidget*>(record->mWidget.Get()); button && button->mListener == &mDispatch)
            button->mListener = nullptr;
}

const ButtonRecord* Animator::FindButton(WStringView name) const {
    auto it = mButtonsByName.find(name);
    return it == mButtonsByName.end() ? nullptr : it->second.get();
}

const ButtonRecord* Animator::FindButtonById(int id) const {
    auto it = mButtonsById.find(id);
    return it == mButtonsById.end() ? nullptr : it->second.get();
}

// ---- Variables -------------------------------------------------------------------------------

void Animator::SetVariable(const WString& name, WStringView text) {
    // Values longer than kMaxFormattedLength are cut to that length.
    if (text.size() > kMaxFormattedLength) text = text.substr(0, kMaxFormattedLength);
    auto it = mVariables.find(name);
    if (it == mVariables.end()) mVariables.emplace(name, WString(text));
    else it->second.assign(text);
}

void Animator::SetVariableInt(const WString& name, int value) { SetVariable(name, StrFormat(u"%d", value)); }
// %f prints six decimals, so 0.5 is stored as "0.500000".
void Animator::SetVariableFloat(const WString& name, float value) { SetVariable(name, StrFormat(u"%f", double(value))); }
void Animator::SetVariableDouble(const WString& name, double value) { SetVariable(name, StrFormat(u"%f", value)); }

void Animator::RemoveVariable(WStringView name) {
    if (auto it = mVariables.find(name); it != mVariables.end()) mVariables.erase(it);
}

WString Animator::GetVariable(WStringView name) const {
    const WString* value = FindVariable(name);
    return value ? *value : WString();
}

// ---- Attributes ------------------------------------------------------------------------------

const WString* Animator::FindAttribute(WStringView name) const {
    const ScriptCommand* command = GetCurrentCommand();
    if (!command) return nullptr;
    auto it = command->mAttributes.find(name);
    return it == command->mAttributes.end() ? nullptr : &it->second;
}

const WString* Animator::FindVariable(WStringView name) const {
    auto it = mVariables.find(name);
    return it == mVariables.end() ? nullptr : &it->second;
}

WString Animator::GetAttributeOr(WStringView name, WStringView fallback) const {
    return HasAttribute(name) ? GetAttribute(name) : WString(fallback);
}

bool Animator::GetAttributeBool(WStringView name) const {
    const WString* text = FindAttribute(name);
    // Empty or missing reads as false; otherwise ParseBool decides.
    return text && !text->empty() && ParseBool(*text);
}

bool Animator::GetAttributeBoolOr(WStringView name, bool fallback) const {
    return HasAttribute(name) ? GetAttributeBool(name) : fallback;
}

Widget* Animator::GetAttributeWidget(WStringView name) const {
    const WString text = GetAttribute(name);
    // An empty name finds no widget.
    return text.empty() ? nullptr : FindNamedWidget(text);
}

Widget* Animator::GetAttributeEntry(WStringView name) const {
    const ButtonRecord* record = FindButton(GetAttribute(name));
    return record ? record->mWidget : nullptr;
}

Image* Animator::GetAttributeImageId(WStringView name) const { return Assets::GetImageId(GetAttribute(name)); }
int Animator::GetAttributeSoundId(WStringView name) const { return Assets::GetSoundId(GetAttribute(name)); }
int Animator::GetAttributeAssetIdLocked(WStringView name) const { return Assets::GetAssetIdC(GetAttribute(name)); }
int Animator::GetAttributeIdC(WStringView name) const { return Assets::GetMusicId(GetAttribute(name)); }
Font* Animator::GetAttributeFont(WStringView name) const { return Fonts::GetFont(GetAttribute(name)); }

Widget* Animator::ExecuteTextCommand(int textDy, int paddingBottom) {
    return TextCommand::Execute(*this, textDy, paddingBottom);
}

bool Animator::ParseBool(WStringView text) const {
    // A text naming a variable is judged by the variable's value: empty, "false", or one starting
    // with 0 that parses as zero is false, and anything else, such as "no", is true. Any other
    // text is true only as the literal true or 1.
    if (const WString* value = FindVariable(text)) {
        if (value->empty() || *value == u"false") return false;
        return !((*value)[0] == u'0' && ParseFloat(*value) == 0);
    }
    return text == u"true" || text == u"1";
}

float Animator::ParseFloat(WStringView text) { return ParseScriptFloat(text); }

// ---- Lookups ---------------------------------------------------------------------------------

int Animator::GetConstantInt(WStringView name) { return gConstants.Get(name); }
float Animator::GetConstantFloat(WStringView name) { return float(gConstantReals.Get(name)); }
WString Animator::GetConstantString(WStringView key) { return gLocalizedTexts.Get(key); }

WString Animator::ReplaceAllInString(WStringView text, WStringView search, WStringView replacement) {
    WString out(text);
    // Without this, an empty search would match at every position and never end.
    if (search.empty()) return out;
    // The search resumes after the inserted text, so a replacement that contains the search text
    // is not replaced again: replacing a with aa in "ab" gives "aab".
    for (size_t at = out.find(search); at != WString::npos; at = out.find(search, at + replacement.size()))
        out.replace(at, search.size(), replacement);
    return out;
}
