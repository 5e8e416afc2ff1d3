#pragma once
// How a script composes its screen from what it made: child animations ("play"), the layer
// that new widgets go into ("push-layer", "pop-layer"), the drawing order of two widgets
// ("put-in-front", "put-behind"), and the placement of a script button ("move" and "attach"
// with "button"). None of them blocks.
//
// "play" starts an AnimationWidget that leaves its parent when its script ends, watched by this
// script ("wait-for-animation", "wait-for-animations") and given the command's other attributes
// as variables before its script starts. With "same-layer" its widgets go into this script's
// layer, and it sees this script's widgets by name (Animator::SetSharesParentNames).
//
// "set-layer" makes a widget the layer. Whatever the layer, what goes into it goes through
// Animator::AddToTree: a widget that would lie deeper than the tree allows stops the script with
// a log line (a script that plays itself after a wait, or makes each new widget the next layer,
// ends there).
//
// "attach" moves the button into another widget ("to", or the button named by "to-button"),
// keeping its place on screen, its records in both button tables and its listener. Without a
// target that exists, or with a target inside the button itself, the command is skipped.
#include "anim/ScriptCommandTable.h"

class Animator;
class Widget;

class LayerCommands {
public:
    static ScriptStep Play(Animator& animator);
    static ScriptStep PushLayer(Animator& animator);
    static ScriptStep PopLayer(Animator& animator);
    static ScriptStep SetLayer(Animator& animator, Widget& layer);
    // front: "put-in-front", else "put-behind".
    static ScriptStep Swap(Animator& animator, bool front);
    static ScriptStep MoveButton(Animator& animator, Widget& button);
    static ScriptStep AttachButton(Animator& animator, Widget& button);
};
