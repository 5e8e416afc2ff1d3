/*
 * Forwards each listener callback to the Animator's matching handler. A click reaches HandleClick
 * only when AfterMouseDown follows a BeforeMouseDown with no Disarm between, and clearing the flag
 * limits one press to one click.
 */
#include "anim/AnimatorDispatch.h"

#include "anim/Animator.h"

void AnimatorDispatch::OnWidgetRemoved(int widgetId) { mOwner.HandleWidgetRemoved(widgetId); }

void AnimatorDispatch::BeforeMouseDown(int /*clickCode*/) { mArmed = true; }

void AnimatorDispatch::AfterMouseDown(int /*clickCode*/) {
    if (!mArmed) return;
    mArmed = false;
    mOwner.HandleClick();
}

void AnimatorDispatch::OnButtonPress(int id, int /*clickCount*/) { mOwner.HandleButtonPress(id); }
void AnimatorDispatch::OnButtonClicked(int id) { mOwner.HandleButtonClicked(id); }
void AnimatorDispatch::OnButtonEnter(int id) { mOwner.HandleButtonEnter(id); }
void AnimatorDispatch::OnButtonLeave(int id) { mOwner.HandleButtonLeave(id); }
