/*
 * Records lessons into the current profile's seen tutorials: Shown only remembers a name,
 * LevelPassed writes all of them, and SeenThrough writes one at once.
 */
#include "resort/lessons/LessonsSeen.h"

#include <algorithm>

#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileProgress.h"

void LessonsSeen::Shown(const WString& name) {
    // Empty names and duplicates are skipped, so each name is listed once.
    if (!name.empty() && std::find(mShown.begin(), mShown.end(), name) == mShown.end()) mShown.push_back(name);
}

void LessonsSeen::LevelPassed() const {
    ProfileProgress* profile = gCurrentProfile;
    if (!profile) return;
    for (const WString& name : mShown) profile->mTutorials.insert(name);
    if (!profile->mPendingTutorial.empty()) profile->mTutorials.insert(profile->mPendingTutorial);
}

void LessonsSeen::SeenThrough(const WString& name) {
    if (ProfileProgress* profile = gCurrentProfile; profile && !name.empty()) profile->mTutorials.insert(name);
}
