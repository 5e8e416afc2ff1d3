#pragma once
// The commands that act on a widget as a member of the widget tree (the interpreter's
// ExecuteWidgetCommand): "remove", "show", "hide", "enable", "disable", "set-depth" (and
// "depth", the same), "bring-to-front", "bring-to-back", "merge", "get-point", "pick",
// "set-priority", "batch", "crossfade", "allow-mouse", "mouse-visible" and "set-layer". Any
// other name does nothing; the script goes on unless the tree refused what "pick" made
// (Animator::AddToTree).
//
// "merge" draws the widget with its children into the picture of the widget named by "with"
// (which then owns a copy of it), grown first to hold both when "expand" is set, and removes
// the widget unless "remove" is false. A "with" that names no scripted widget (or the widget
// itself) skips the command.
//
// "get-point" and "pick" try random points inside the widget until its hit test takes one.
// A script gives the counts, so they are held: at most kMaxTries points tried for one point,
// kMaxPoints points picked, and kMaxTriesPerCommand points tried in all by one command.
//
// "set-layer" makes the widget the layer new widgets go into (anim/Animator.h says what happens
// when that widget leaves the tree).
#include <vector>

#include "anim/ScriptCommandTable.h"

class Animator;
class ScriptCommand;
class Widget;

class WidgetCommands {
public:
    static constexpr int kMaxTries = 10000;
    static constexpr int kMaxPoints = 1000;
    static constexpr int kMaxTriesPerCommand = 100000;

    static ScriptStep Execute(Animator& animator, const ScriptCommand& command, Widget* target);
    // Every command name above.
    static std::vector<WString> Keywords();
};
