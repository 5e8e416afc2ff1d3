/*
 * Builds the game's scripted widget at a given spot and, when asked, takes it out of its parent
 * once its script ends.
 */
#include "anim/AnimationWidget.h"

AnimationWidget::AnimationWidget(WStringView scriptName, int x, int y, bool removeWhenFinished)
    : Animation<DynamicWidget>(scriptName, 0, 0, nullptr, 1.0f), mRemoveWhenFinished(removeWhenFinished) {
    StartTween(float(x), float(y), kNotGiven, 0, 0, 0, false, 0);
    SetNamedWidget(u"self", this);
}

void AnimationWidget::OnScriptFinished() {
    if (mRemoveWhenFinished) RemoveFromParent();
}
