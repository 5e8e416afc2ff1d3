/*
 * Resets the four play-time counters and formats them as XML attribute text.
 */
#include "data/PlayTime.h"

#include "core/StrFormat.h"

void PlayTime::Reset() { mStarted = mHours = mMinutes = mCentiseconds = 0; }

WString PlayTime::WriteAttributes() const {
    return StrFormat(u"started=\"%d\" hours=\"%d\" minutes=\"%d\" centiseconds=\"%d\"", mStarted, mHours, mMinutes,
                     mCentiseconds);
}
