#pragma once
// One profile slot (a name and its progress) and the progress rules: which resort state is
// current, what is new, and which screen follows a level.
#include "gamedata/ProfileProgress.h"
#include "core/Text.h"

class LevelMenus;

class PlayerProfile {
public:
    WString mName;  // empty: a free slot
    ProfileProgress mProgress;

    // Makes the progress current; every resort of the game gets a state entry.
    static void MakeCurrent(ProfileProgress* progress);
    // A state of that name with at least one level record.
    static bool HasResortState(const ProfileProgress& progress, WStringView name);
    // The state of that resort, built from the game definitions when missing or empty.
    static ResortState& GetResortState(ProfileProgress& progress, const WString& name);
    // Stands the player in that resort; the current resort state follows when this is the
    // current profile.
    static ResortState& SetCurrentResort(ProfileProgress& progress, const WString& name);
    // Opens a resort at its first level.
    static void UnlockResort(ProfileProgress& progress, const WString& name);

    static bool IsNewLevel(const ProfileProgress& progress, int32_t level);
    static bool IsMaxResortNotWinter(const ProfileProgress& progress);
    static bool IsShoppingDue(const ProfileProgress& progress);
    static bool IsAtNewestLevel(const ProfileProgress& progress);
    // On the current profile and its current resort state.
    static bool IsExpansionDue();
    // The day's purchases and the attraction granted for the coming level (every resort state's
    // granted items) taken back into the progress at once, their money refunded: the one
    // take-back of every way out of a day and of every save.
    static void TakeBackTheDay(ProfileProgress& progress);
    // What taking the day back refunds: the money its purchases cost.
    static int32_t DayPurchasesCost(const ProfileProgress& progress);
    // The expansion granted for the coming level (its name); empty when none is.
    static WString DayAttraction(const ProfileProgress& progress);
    // Takes granted expansion items back, then opens the expansion menu when an expansion is
    // due, else the shop when shopping is due, else the level start.
    static void ShowMenuAfterLevel(LevelMenus& menus);
};

// The current player's progress and its current resort's state; none before a profile is
// selected.
extern ProfileProgress* gCurrentProfile;
extern ResortState* gCurrentResortState;
