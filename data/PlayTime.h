#pragma once
// Play-time counters that the profile writer stores as attributes of an XML element.
#include <cstdint>

#include "core/Text.h"

class PlayTime {
public:
    void Reset();
    // started="%d" hours="%d" minutes="%d" centiseconds="%d"
    WString WriteAttributes() const;

    int32_t mStarted = 0;
    int32_t mHours = 0;
    int32_t mMinutes = 0;
    int32_t mCentiseconds = 0;
};
