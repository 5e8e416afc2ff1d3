#pragma once
// Routes what happens around a script back to its Animator: the removal of the widgets it made
// or watches, mouse presses while it waits for a click, and the events of its buttons.
#include "widgets/ButtonListener.h"
#include "widgets/ClickListener.h"
#include "widgets/RemovalListener.h"

class Animator;

class AnimatorDispatch : public RemovalListener, public ClickListener, public ButtonListener {
public:
    explicit AnimatorDispatch(Animator& owner) : mOwner(owner) {}

    void OnWidgetRemoved(int widgetId) override;
    // A press arms the dispatch; the end of the same press is a click when it was armed.
    void BeforeMouseDown(int clickCode) override;
    void AfterMouseDown(int clickCode) override;
    void OnButtonPress(int id, int clickCount) override;
    void OnButtonClicked(int id) override;
    void OnButtonEnter(int id) override;
    void OnButtonLeave(int id) override;

    // Registering or unregistering the click listener disarms it, so the press during which a
    // click wait began (or ended) never counts.
    void Disarm() { mArmed = false; }

private:
    Animator& mOwner;
    bool mArmed = false;
};
