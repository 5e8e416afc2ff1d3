/*
 * Drops the source from its listener's set on destruction, so the listener never clears a freed
 * source.
 */
#include "widgets/AnimationSource.h"

#include "widgets/AnimationListener.h"

AnimationSource::~AnimationSource() {
    if (mListener) mListener->mListenedSources.erase(this);
}
