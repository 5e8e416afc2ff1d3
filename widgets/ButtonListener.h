#pragma once
// Told of every interaction with a push button, by the button's widget id.
class ButtonListener {
public:
    virtual ~ButtonListener() = default;
    virtual void OnButtonDown(int id, int clickCount) { OnButtonPress(id, clickCount); }
    virtual void OnButtonPress(int /*id*/, int /*clickCount*/) {}
    virtual void OnButtonClicked(int /*id*/) {}
    virtual void OnButtonHeld(int /*id*/) {}
    virtual void OnButtonEnter(int /*id*/) {}
    virtual void OnButtonLeave(int /*id*/) {}
    virtual void OnButtonMouseMove(int /*id*/, int /*x*/, int /*y*/) {}
};
