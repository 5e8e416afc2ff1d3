#include "gamedata/ProfileProgress.h"

#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"

ProfileProgress::ProfileProgress() {
    if (!gResortOrder.empty()) mMaxResort = mCurrentResort = gResortOrder.front();
    PlayerProfile::SetCurrentResort(*this, mCurrentResort);
}

void ProfileProgress::Reset() {
    *this = ProfileProgress();
    // The assignment replaced the resort states the current pointer may point into.
    PlayerProfile::SetCurrentResort(*this, mCurrentResort);
}

