#pragma once
// The commands that the interpreter hands to other parts of the game, by the stage of its
// command order at which they are tried:
//   kCreate  - before "call", "load-after" and "define": widget creation ("add" with a widget
//              attribute, "add-rect", "play", "overlay");
//   kTarget  - when the "id" attribute names a widget: the property, effect and track commands,
//              tried before the interpreter's own "analyze", "define-in", "when-done",
//              "wait-for" and "wait-for-animation";
//   kButton  - when the "button" attribute names a button (and no "id" widget was found), after
//              "press" and "depress": "move", "attach";
//   kGeneral - with neither, after "do" and "analyze" of an image or font: the layer, swap,
//              sound, voice and music commands.
// A handler that does not take the command (an "add" without a widget attribute) returns
// kNotHandled and the interpreter goes on down its order. The widget command handler is the
// last resort for a command with a target (ExecuteWidgetCommand); the interpreter continues
// after it unless it stopped the script (a widget the tree refused).
//
// The table is filled once at start-up, before any script runs.
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "core/Text.h"

class Animator;
class ScriptCommand;
class Widget;

enum class ScriptStep {
    kNotHandled,  // not this handler's command: the interpreter tries the next in its order
    kNext,        // done: the next command runs
    kBlock,       // the script waits (the handler set the wait kind)
};

// What a command returns once it has put its widget in the tree (Animator::AddToTree): no step
// when the tree refused the widget and the script was stopped for it, else the next command.
ScriptStep StepAfterAdd(const Animator& animator);

class ScriptCommandTable {
public:
    enum Stage { kCreate, kTarget, kButton, kGeneral, kStageCount };
    // target: the command's widget (the "id" widget, the button's widget, or the current layer
    // widget for the widget commands); null in the kCreate and kGeneral stages.
    using Handler = std::function<ScriptStep(Animator& animator, const ScriptCommand& command, Widget* target)>;

    static ScriptCommandTable& Get();

    // Replaces a handler of the same keyword and stage.
    void Add(Stage stage, const WString& keyword, Handler handler);
    void Remove(Stage stage, WStringView keyword);
    // Null when the stage has no handler for the keyword.
    const Handler* Find(Stage stage, WStringView keyword) const;
    // Every keyword the stage has a handler for.
    std::vector<WString> Keywords(Stage stage) const;

    void SetWidgetCommandHandler(Handler handler) { mWidgetCommand = std::move(handler); }
    // Runs the widget command handler, when there is one: kBlock when it stopped the script,
    // else kNext.
    ScriptStep ExecuteWidgetCommand(Animator& animator, const ScriptCommand& command, Widget* target) const;

private:
    std::array<std::map<WString, Handler, std::less<>>, kStageCount> mHandlers;
    Handler mWidgetCommand;
};
