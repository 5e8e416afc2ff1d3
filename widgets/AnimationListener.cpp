/*
 * Keeps the listener–source link two-sided: Listen moves a source from its old listener's set into
 * this one, and the destructor clears the pointer of each source still held.
 */
#include "widgets/AnimationListener.h"

#include "widgets/AnimationSource.h"

AnimationListener::~AnimationListener() {
    for (AnimationSource* source : mListenedSources) source->mListener = nullptr;
}

void AnimationListener::Listen(AnimationSource* source) {
    if (!source || source->mListener == this) return;
    if (source->mListener) source->mListener->mListenedSources.erase(source);
    source->mListener = this;
    mListenedSources.insert(source);
    StartedListening(source->GetSourceId());
}
