#pragma once
// The eight profile slots and "profiles.xml" in the application's data folder: UTF-16LE with
// a byte-order mark, written whole at save points to a temporary file that is then renamed
// over the old one. A file that could not be read is copied aside before it is replaced.
#include <string>
#include <vector>

#include "data/Parser.h"
#include "gamedata/PlayerProfile.h"

class XMLParser;

constexpr int kProfileSlots = 8;

extern std::vector<PlayerProfile> gProfiles;
extern int gSelectedProfile;  // -1: none

class ProfileManager : public Parser {
public:
    // Eight free slots, then the saved file, then the saved selection.
    ProfileManager();

    void HandleElement(const WString& name) override;

private:
    void ReadState(ProfileProgress& progress);
    void ReadStationLevel();
    void Problem(WStringView text) const;

    const XMLParser* mReading = nullptr;
    bool mSawProfiles = false;
    bool mBadVersion = false;
    int mProfileIndex = -1;
    PlayerProfile* mProfile = nullptr;
    ResortState* mResortState = nullptr;
};

// The data folder followed by "profiles.xml".
std::string GetProfilesPath();
// Writes every slot. False, with a log line and a message box, when the file could not be
// written; the old file is then left as it was. Does nothing (true) without slots or in
// screen-saver mode.
bool SaveProfiles();
void SelectProfile(int index);
// The selected slot's progress, or none.
ProfileProgress* GetSelectedProfileProgress();
// A new name gives the slot a fresh progress; the same name changes nothing.
void SetProfileName(int index, const WString& name);
// Takes the first free slot and selects it. When all eight are taken nothing is overwritten:
// the result is -1 and the player must free a slot first. Otherwise the slot index.
int CreateProfile(const WString& name);
// The caller passes the empty name, which frees the slot.
void DeleteProfile(int index, const WString& name);
// Removes every slot (after the last save at exit).
void ClearProfiles();
