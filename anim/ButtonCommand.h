#pragma once
// The script button: "add" with a "button" attribute makes a push button from the command's
// attributes, in this order (later steps read what earlier ones set): the button itself (with
// "image": its state images; type "menu": the application's MakeButton; otherwise the state
// images named by the type), its fonts, its caption, the wrap width (a variable "<type>-margin"
// narrows it to the button's width less twice the margin), the size of a caption-only button,
// the alignment, the depth, the listener, the flags and sounds, the record that ties it to the
// script (hover and leave scripts, the action and whether it runs on the click or the press),
// the pressed offsets; then it is registered by name and by id and added to the layer widget.
// When MakeButton gives no button, the command is skipped.
#include "anim/ScriptCommandTable.h"

class Animator;

class ButtonCommand {
public:
    static ScriptStep Add(Animator& animator);
};
