#pragma once
// The values of a progress read from "profiles.xml" that can only be checked once the whole
// profile is read, against the game's definitions and the profile's own records (each value is
// brought into its kind's range while reading: gamedata/ProfileValues.h): a hand-edited or
// damaged value is brought into range with a line in the log, so that the player can always
// play on.
#include "core/Text.h"

class ProfileProgress;

// - An expansion on offer that its resort's levels never offer is dropped (its picture and its
//   minigame would be unknown).
// - A max resort that is no resort of the game becomes the furthest resort whose levels the
//   profile has played (the first resort when none).
// - A max level outside the levels that the max resort's records open (and the resort has)
//   becomes the last of them: only the level at the max level unlocks the next.
// The current resort and level follow the max ones. Without game definitions nothing is checked.
void CheckReadProgress(ProfileProgress& progress, WStringView profileName);
