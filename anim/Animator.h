#pragma once
// The runtime of one animation script, mixed into every scripted widget: the running script and
// where it stands (command list, program counter, call stack, loop stack), what it waits for,
// its variables, and the widgets and buttons it made.
//
// A script runs inside Execute until a command blocks (Execute returns true and the wait kind
// says what the script waits for) or the script ends (false). Nothing runs in the background: a
// blocked script moves on only when the per-tick wait test (UpdateWait) or an event (a widget
// removed, a click, a button, a child animation completing) calls Execute (true), which first
// steps past the blocking command.
//
// The widget that carries the Animator implements the pure operations and calls OnAttached,
// OnDetached and UpdateWait from its own attach, detach and sub-frame update (see Animation.h).
// Main thread only.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "anim/AnimatorDispatch.h"
#include "anim/ButtonRecord.h"
#include "anim/Script.h"
#include "anim/ScriptAttributeSource.h"
#include "widgets/AnimationSource.h"
#include "widgets/WidgetRef.h"

class Font;
class HostMenu;
class Image;
class Widget;
class WidgetContainer;

class Animator : public ScriptAttributeSource, public AnimationSource {
public:
    // Wait kinds; game classes add their own from kFirstGameWait up, which UpdateWait ignores.
    enum WaitKind : int {
        kWaitNone = 0,         // running, finished, or parked by a hook or "signal" with "stop"
        kWaitTime = 1,         // "pause"; "persist" (time 0: never runs out)
        kWaitIdle = 2,         // "wait": no named widget busy
        kWaitWidget = 3,       // "wait-for" a widget
        kWaitAnimation = 4,    // "wait-for-animation"
        kWaitAnimations = 5,   // "wait-for-animations"
        kWaitSound = 6,        // "wait-for" a sound
        kWaitVoice = 7,        // "wait-for" a voice
        kWaitClick = 8,        // "click"
        kWaitPress = 9,        // "press"
        kWaitDepress = 10,     // "depress"
        kWaitNoticeMenu = 11,  // "notice-menu"
        kFirstGameWait = 12,
    };

    // A run that carries out this many commands without blocking is cut off: the script is
    // ended with a log line naming it, so that an endless loop cannot hang the game.
    static constexpr int kMaxCommandsPerRun = 100000;
    // A lower limit for tools that run many scripts under heavy instrumentation (fuzzing);
    // values below 1 restore the default.
    static void SetCommandLimit(int limit);
    // Runs nest when a command starts another script's run inside its own (a new scripted
    // widget starts its script as it is added). A run this many levels deep stops its script
    // with a log line instead, so that no script (one that plays itself, for one) can exhaust
    // the stack.
    static constexpr int kMaxNestedRuns = 32;

    using VariableMap = std::map<WString, WString, std::less<>>;
    // Watched: a widget named here may be deleted by others (a shared or "self"-set name).
    using NamedWidgets = std::map<WString, WidgetRef<Widget>, std::less<>>;

    Animator();
    // Leaves its listener's set and releases the live values of its own widget. The carrying
    // widget's destructor stops the children first (StopChildren needs the pure operations).
    ~Animator() override;
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // ---- Playing, calling and stopping --------------------------------------------------------
    // Starts the script at its first command (runs it at once while attached). A null script is
    // an empty one. Returns Execute's result, false when nothing ran.
    virtual bool PlayScript(std::shared_ptr<const Script> script);
    // A name the script table lacks plays an empty script of that name.
    virtual bool PlayScriptByName(WStringView name);
    // Queues the script to run after everything now running (and everything called before) has
    // ended; on a finished script it runs at once.
    virtual void CallScript(std::shared_ptr<const Script> script);
    virtual void CallScriptByName(WStringView name);
    // The same, but a parked ("persist") or finished script is cut off first, so the called
    // script runs at once.
    virtual void CallScriptFromStart(std::shared_ptr<const Script> script);
    virtual void CallScriptFromStartByName(WStringView name);
    virtual bool RestartIfCurrent(WStringView name);
    // Restarts on the named script when another one is current; true when it did.
    virtual bool RestartIfScriptDiffers(WStringView name);
    virtual void RestartScript();
    // Removes every widget and button the script made; with clearVariables also every variable.
    virtual void StopChildren(bool clearVariables);
    virtual void StopScript();
    virtual void SkipToEnd();

    // ---- Hooks for game classes ---------------------------------------------------------------
    // Called for every command before the interpreter's own. 0: not handled; 1: handled, the
    // script blocks with wait kind 0 (only the game class resumes it); 2: handled, go on.
    virtual int HandleScriptCommand(const ScriptCommand& /*command*/) { return 0; }
    virtual void OnScriptFinished() {}
    virtual void OnEmptyScript() {}
    // True when any widget of the named-widgets table (and of the parent's that the script
    // shares) is busy.
    virtual bool IsBusy() const;
    virtual void PerformAction(const ButtonRecord& record);
    // By default passed on to the parent widget when it carries an Animator.
    virtual void OnScriptEvent(const WString& action, const WString& parameter, int object);

    // ---- Implemented by the carrying widget ---------------------------------------------------
    virtual bool IsAttached() const = 0;
    virtual WidgetContainer* GetParentWidget() const = 0;
    virtual int GetWidgetId() const = 0;
    // On: records the wish and, while attached, registers the dispatch as the manager's click
    // listener (disarmed). Off: unregisters it.
    virtual void SetClickWatch(bool on) = 0;
    virtual HostMenu* GetHostMenu() const = 0;

    // The busy test of the waits ("wait", "wait-for", "changing").
    virtual bool IsWidgetBusy(Widget& widget) const;
    bool IsWidgetIdle(Widget& widget) const { return !IsWidgetBusy(widget); }

    // ---- Interpreter and waits ----------------------------------------------------------------
    // advance false starts with the command at the program counter; true first steps past it.
    // True when the script is blocked, false when it has ended.
    bool Execute(bool advance);
    // The per-tick wait test; elapsed is what the widget's sub-frame update receives. A wait
    // is tested from the sub-frame pass after the one in which it began.
    void UpdateWait(float elapsed);
    bool IsScriptFinished() const;

    // ---- The carrying widget's life in the tree -----------------------------------------------
    // Starts the script (or resumes it) unless the widget was removed with its state kept.
    void OnAttached();
    // Tells the listener that this animation is complete, turns the click watch off and stops
    // every sound loop the script started, once per start (then forgets them).
    void OnDetached();
    // Set by a removal that keeps the script's state: the next attach runs nothing.
    void SetKeepState(bool keep) { mKeepState = keep; }
    bool GetKeepState() const { return mKeepState; }

    // ---- Events (from the dispatch and the listener) ------------------------------------------
    void HandleWidgetRemoved(int widgetId);
    void HandleClick();
    void HandleButtonPress(int id);
    void HandleButtonClicked(int id);
    void HandleButtonEnter(int id);
    void HandleButtonLeave(int id);
    // A child animation completed (its "complete" signal, "persist" or detach).
    void HandleAnimationCompleted(int widgetId);
    // Called when a listener starts listening to a child: its id joins the watched animations.
    void WatchAnimation(int widgetId) { mWatchedAnimations.insert(widgetId); }

    // ---- Widgets and buttons the script made --------------------------------------------------
    // Adds a widget the command made (made), or moves one that exists, into the parent for this
    // script: every command that puts a widget in the tree goes through here. When the tree
    // refuses it for lying too deep (WidgetContainer::kMaxTreeDepth), the script is stopped with a
    // log line and a made widget is forgotten and deleted (one that exists stays where it was);
    // one refused otherwise (it would go inside itself, or did not leave its parent) is skipped.
    // True when the widget is the parent's child.
    bool AddToTree(WidgetContainer& parent, Widget* widget, bool made);
    // Watches the widget's removal, registers it under the name and by id, and adds it to the
    // current layer widget (AddToTree). A widget that exists is registered once it is there
    // (leaving its old parent took it out of the tables). False when it was refused.
    bool AddNamedWidget(const WString& name, Widget* widget, bool made = true);
    // Puts a widget in the named table only ("self", a popup's "menu"): its removal is not
    // reported here and it is not added; once deleted its name reads nothing.
    void SetNamedWidget(const WString& name, Widget* widget);
    // Names a widget that another container holds (an overlay in the host menu): its removal is
    // watched and drops the name, but it is not among the widgets StopChildren removes.
    void AddNamedOnlyWidget(const WString& name, Widget* widget);
    // A name this table lacks is looked up in the parent's table when the script shares the
    // parent's names (see SetSharesParentNames).
    Widget* FindNamedWidget(WStringView name) const;
    // A child animation started on its parent's layer ("play" with "same-layer") sees the
    // widgets of its parent's script by name: its own table first, then, live, the table of the
    // Animator it reports to (its listener), so it never holds a widget its parent has lost.
    void SetSharesParentNames(bool shares) { mSharesParentNames = shares; }
    const NamedWidgets& GetNamedWidgets() const { return mNamedWidgets; }
    // Watches the button's removal and registers the record by name and by id.
    void RegisterButton(std::shared_ptr<ButtonRecord> record);
    const ButtonRecord* FindButton(WStringView name) const;
    const ButtonRecord* FindButtonById(int id) const;
    // Buttons listening to this Animator's dispatch listen to nobody afterwards (before it goes).
    void ReleaseButtonListeners();
    int GetWidgetCount() const { return int(mWidgetsById.size()); }
    int GetButtonCount() const { return int(mButtonsById.size()); }

    // The widget new widgets go into. One that has left the widget tree of this script's own
    // widget (removed, perhaps deleted) is never used: the layer is then the own widget again.
    // Layers are watched, so a new widget made where a deleted one was is never taken for it.
    Widget* GetLayerWidget() const;
    void SetLayerWidget(Widget* widget);
    // "push-layer": keeps the current layer widget on the layer stack.
    void PushLayer();
    // "pop-layer": the layer widget kept last becomes the current one; nothing when none is.
    void PopLayer();
    // The widget carrying this Animator (its "self").
    Widget* GetOwnerWidget() const { return mOwnerWidget; }
    void SetOwnerWidget(Widget* widget);

    AnimatorDispatch& GetDispatch() { return mDispatch; }
    AnimationListener* GetAnimationListener() const { return GetListener(); }
    int GetSourceId() const override { return GetWidgetId(); }

    // ---- State read and written by commands and game classes ---------------------------------
    int GetWaitKind() const { return mWaitKind; }
    void SetWaitKind(int kind) { mWaitKind = kind; }
    int GetLastButtonId() const { return mLastButtonId; }
    const std::shared_ptr<const Script>& GetScript() const { return mScript; }
    // The command at the program counter; null when there is none.
    const ScriptCommand* GetCurrentCommand() const;
    size_t GetProgramCounter() const { return mCursor.mPc; }
    size_t GetCallDepth() const { return mCalls.size(); }
    size_t GetLoopDepth() const { return mLoops.size(); }
    const std::set<int>& GetWatchedAnimations() const { return mWatchedAnimations; }
    // A sound loop the script started (stopped at detach).
    void NoteSoundLoopStarted(int soundId) { ++mSoundLoops[soundId]; }
    // One start fewer; the loop is forgotten once no start is left (or one was never made).
    void NoteSoundLoopStopped(int soundId);
    const std::map<int, int>& GetSoundLoops() const { return mSoundLoops; }
    Widget* GetNoticeMenu() const { return mNoticeMenu; }
    // The widget a "wait-for" or "wait-for-animation" waits on; null when none (or gone).
    Widget* GetAwaitedWidget() const { return mAwaitedWidget; }

    // ---- Variables ----------------------------------------------------------------------------
    // Texts are cut at kMaxFormattedLength characters, so no script can grow one without bound.
    void SetVariable(const WString& name, WStringView text);
    void SetVariableInt(const WString& name, int value);
    void SetVariableFloat(const WString& name, float value);
    void SetVariableDouble(const WString& name, double value);
    void RemoveVariable(WStringView name);
    // Empty when the variable is not defined.
    WString GetVariable(WStringView name) const;
    bool HasVariable(WStringView name) const { return FindVariable(name) != nullptr; }
    void CopyVariablesFrom(const Animator& other) { mVariables = other.mVariables; }

    // ---- Attributes of the command at the program counter -------------------------------------
    const WString* FindAttribute(WStringView name) const override;
    const WString* FindVariable(WStringView name) const override;
    WString GetAttributeOr(WStringView name, WStringView fallback) const;
    // False when absent or empty, else ParseBool of the raw text.
    bool GetAttributeBool(WStringView name) const;
    bool GetAttributeBoolOr(WStringView name, bool fallback) const;
    // The widget that the named-widgets table holds for the text; null when none.
    Widget* GetAttributeWidget(WStringView name) const;
    // The widget of the button that the buttons-by-name table holds for the text; null when none.
    Widget* GetAttributeEntry(WStringView name) const;
    Image* GetAttributeImageId(WStringView name) const;
    int GetAttributeSoundId(WStringView name) const;
    // The voice id of the text.
    int GetAttributeAssetIdLocked(WStringView name) const;
    // The music id of the text.
    int GetAttributeIdC(WStringView name) const;
    Font* GetAttributeFont(WStringView name) const;

    // ---- Text ---------------------------------------------------------------------------------
    // "add" with "text" or "textbox": a text widget from the current command's attributes
    // (anim/TextCommand.h), registered under "id" and added to the layer widget, or the text
    // drawn into the "to" widget. Null when no widget was made.
    Widget* ExecuteTextCommand(int textDy, int paddingBottom);

    // A text naming a variable tests the variable: empty, "false", and numbers that read as 0
    // with a leading "0" are false, anything else true. Any other text is true only when it is
    // "true" or "1". Conditions ("if", "unless") test the same way.
    bool ParseBool(WStringView text) const;
    static float ParseFloat(WStringView text);

    // ---- Lookups for commands and game classes ------------------------------------------------
    static int GetConstantInt(WStringView name);
    static float GetConstantFloat(WStringView name);
    static WString GetConstantString(WStringView key);
    static WString ReplaceAllInString(WStringView text, WStringView search, WStringView replacement);

private:
    // Where the interpreter stands: a command list, owned by the script it belongs to (held,
    // so that a script replaced in the table lives on while it runs), and an index into it.
    struct Cursor {
        std::shared_ptr<const Script> mOwner;
        const std::vector<ScriptCommand>* mList = nullptr;
        size_t mPc = 0;
        size_t Size() const { return mList->size(); }
    };
    struct LoopEntry {
        Cursor mAt;  // the list holding the loop command and the command's index
        int mRemaining = 0;
        size_t mCallDepth = 0;
    };
    struct WidgetEntry {
        WidgetRef<Widget> mWidget;
        WString mName;
    };
    enum class Flow { kNext, kBlock, kNoStep, kEnd };

    static Cursor StartOf(const std::shared_ptr<const Script>& script);
    static std::shared_ptr<const Script> FindOrEmpty(WStringView name);

    void Step();
    bool ReturnFromFinishedLists();
    Flow RunCommand(const ScriptCommand& command);
    Flow RunTargetCommand(int keyword, const ScriptCommand& command, Widget& target);
    Flow RunButtonCommand(int keyword, const ScriptCommand& command, Widget& button);
    Flow RunGeneralCommand(int keyword, const ScriptCommand& command, bool& matched);
    Flow BreakLoop(bool isBreak);
    Flow NoticeMenuCommand();
    Flow WaitForSound();
    void SetClickedVariable(int value);
    void ForgetWidget(Widget* widget);
    std::vector<const Animator*> NameTables() const;
    void ResumeIfAttached();
    // The widget manager's sub-frame pass count; 0 while detached.
    uint64_t CurrentSubFramePass() const;

    AnimatorDispatch mDispatch{*this};
    Widget* mOwnerWidget = nullptr;
    mutable WidgetRef<Widget> mLayer;  // set back to the owner once it leaves the tree
    std::vector<WidgetRef<Widget>> mLayerStack;
    NamedWidgets mNamedWidgets;
    std::map<int, WidgetEntry> mWidgetsById;
    std::map<int, WidgetRef<Widget>> mNamedOnlyById;
    std::map<WString, std::shared_ptr<ButtonRecord>, std::less<>> mButtonsByName;
    std::map<int, std::shared_ptr<ButtonRecord>> mButtonsById;
    std::vector<LoopEntry> mLoops;  // the top is the back
    float mWaitTime = 0;
    int mLastButtonId = -1;
    int mWaitKind = kWaitNone;
    uint64_t mWaitPass = 0;  // the sub-frame pass in which the last run began
    // Counts PlayScript calls, so a run notices that a command played a script in its own
    // script's place; that script has then run as far as it goes (mPlayRan, mPlayBlocked).
    unsigned mPlayCount = 0;
    bool mPlayRan = false;
    bool mPlayBlocked = false;
    std::shared_ptr<const Script> mScript;
    Cursor mCursor;
    std::deque<Cursor> mCalls;  // return points; the top is the back, CallScript queues at the front
    std::set<int> mWatchedAnimations;
    std::map<int, int> mSoundLoops;  // sound id -> start count
    WidgetRef<Widget> mNoticeMenu;
    int mNoticeMenuId = 0;
    bool mUnpause = false;
    bool mSavedSuspend = false;
    // "wait-for" and "wait-for-animation": the widget (for the latter an Animator's), by id too,
    // since its removal is reported by id.
    WidgetRef<Widget> mAwaitedWidget;
    int mAwaitedId = 0;
    int mAwaitedSound = -1;
    VariableMap mVariables;
    bool mKeepState = false;
    bool mStoppingChildren = false;
    bool mSharesParentNames = false;
};
