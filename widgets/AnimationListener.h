#pragma once
// Told of the events and messages of the scripted widgets it listens to. A listener listens to
// any number of sources; a source has at most one listener. Either side may go first: a source
// leaves its listener's set when destroyed, and a listener clears the pointer of every source
// still attached to it.
#include <set>

#include "core/Text.h"

class AnimationSource;

class AnimationListener {
public:
    AnimationListener() = default;
    AnimationListener(const AnimationListener&) = delete;
    AnimationListener& operator=(const AnimationListener&) = delete;
    virtual ~AnimationListener();

    // The source's widget completed (its script signalled "complete", persisted or left the tree).
    virtual void OnAnimationEvent(int /*widgetId*/) {}
    virtual void OnAnimationMessage(int /*senderWidgetId*/, const WString& /*text*/) {}

    // Becomes the source's listener, taking it from a previous listener; nothing when it already
    // is. Then StartedListening with the source's id.
    void Listen(AnimationSource* source);
    bool IsListeningTo(const AnimationSource* source) const {
        return mListenedSources.count(const_cast<AnimationSource*>(source)) != 0;
    }

protected:
    // A scripted listener notes the source among the animations it waits for.
    virtual void StartedListening(int /*sourceId*/) {}

private:
    friend class AnimationSource;
    std::set<AnimationSource*> mListenedSources;
};
