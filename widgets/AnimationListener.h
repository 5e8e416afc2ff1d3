#pragma once
// Told of the events and messages of the scripted widgets it listens to. The script runtime
// attaches listeners to its animators and keeps the set below up to date.
#include <set>

#include "core/Text.h"

class Animator;

class AnimationListener {
public:
    virtual ~AnimationListener() = default;
    virtual void OnAnimationEvent(int /*widgetId*/) {}
    virtual void OnAnimationMessage(int /*senderWidgetId*/, const WString& /*text*/) {}

    // The animators this listener listens to.
    std::set<Animator*> mListenedAnimators;
};
