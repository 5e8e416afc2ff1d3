#pragma once
// How a script composes its screen from what it made: child animations ("play"), the layer
// that new widgets go into ("push-layer", "pop-layer"), the drawing order of two widgets
// ("put-in-front", "put-behind"), and the placement of a script button ("move" and "attach"
// with "button"). None of them blocks.
//
// "play" starts an AnimationWidget that leaves its parent when its script ends, watched by this
// script ("wait-for-animation", "wait-for-animations") and given the command's other attributes
// as variables before its script starts. With "same-layer" its widgets go into this script's
// layer, and it sees this script's widgets by name (Animator::SetSharesParentNames). A script
// that would play a child more than kMaxPlayDepth scripted widgets deep (counting the child and
// the scripted widgets around its layer) is stopped with a log line instead: a script that plays
// itself after a wait would otherwise deepen the tree by one widget a tick until the recursive
// passes exhaust the stack.
//
// "attach" moves the button into another widget ("to", or the button named by "to-button"),
// keeping its place on screen, its records in both button tables and its listener. Without a
// target that exists, or with a target inside the button itself, the command is skipped.
#include "anim/ScriptCommandTable.h"

class Animator;
class Widget;

class LayerCommands {
public:
    static constexpr int kMaxPlayDepth = 64;

    static ScriptStep Play(Animator& animator);
    static ScriptStep PushLayer(Animator& animator);
    static ScriptStep PopLayer(Animator& animator);
    // front: "put-in-front", else "put-behind".
    static ScriptStep Swap(Animator& animator, bool front);
    static ScriptStep MoveButton(Animator& animator, Widget& button);
    static ScriptStep AttachButton(Animator& animator, Widget& button);
};
