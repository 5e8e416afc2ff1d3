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
// "set-layer" makes a widget the layer. Plain widgets nest as deep as the layers they go into,
// so a layer lies at most kMaxLayerDepth widgets deep (counted from the root, itself included):
// a script that would choose a deeper one, or attach a button where its own widgets would lie
// deeper than that layer's children, is stopped with a log line, as "play" is. Every walk up or
// down the tree (each command finds its layer's root) stays short.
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
    static constexpr int kMaxLayerDepth = 128;

    static ScriptStep Play(Animator& animator);
    static ScriptStep PushLayer(Animator& animator);
    static ScriptStep PopLayer(Animator& animator);
    static ScriptStep SetLayer(Animator& animator, Widget& layer);
    // front: "put-in-front", else "put-behind".
    static ScriptStep Swap(Animator& animator, bool front);
    static ScriptStep MoveButton(Animator& animator, Widget& button);
    static ScriptStep AttachButton(Animator& animator, Widget& button);
};
