#pragma once
// Told of Enter in a text entry widget, and asked to vet its keys, characters and resulting
// texts, by the widget's id. By default everything is allowed.
#include "core/Text.h"

class EditListener {
public:
    virtual ~EditListener() = default;
    virtual void OnEditEnter(int /*id*/, const WString& /*text*/) {}
    // Keys other than the letters A to Y, before the widget acts on them.
    virtual bool AllowEditKey(int /*id*/, int /*keyCode*/) { return true; }
    // Each typed or pasted character.
    virtual bool AllowEditChar(int /*id*/, WChar /*ch*/) { return true; }
    // The text an input would leave; a refusal restores the text as it was.
    virtual bool AllowEditText(int /*id*/, const WString& /*text*/) { return true; }
};
