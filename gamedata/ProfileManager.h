#pragma once
// The eight profile slots and "profiles.xml" in the application's data folder: UTF-16LE with
// a byte-order mark, written whole at save points to a temporary file that is then renamed
// over the old one. The file is read whole, at most kMaxProfilesFileBytes; every value in it
// is brought into its range where it is read (gamedata/ProfileValues.h), with a line in the
// log. A file that could not be read is moved aside (platform/KeepAside.h) by the next save,
// which tells the player once.
#include <map>
#include <string>
#include <vector>

#include "data/Parser.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileValues.h"

class XMLParser;

constexpr int kProfileSlots = 8;
// Far above what eight players who finished every resort save.
constexpr size_t kMaxProfilesFileBytes = size_t(4) << 20;

extern std::vector<PlayerProfile> gProfiles;
extern int gSelectedProfile;  // -1: none

class ProfileManager : public Parser {
public:
    // Eight free slots, then the saved file, then the saved selection.
    ProfileManager();

    void HandleElement(const WString& name) override;

private:
    void ReadState(ProfileProgress& progress);
    // Each reads one attribute of the current element by its kind's rule and logs, with the
    // element and the attribute, what it brought into range.
    int32_t ReadNumber(WStringView attribute, ValueRange range, int32_t fallback = 0);
    bool ReadFlag(WStringView attribute);
    WString ReadDataName(WStringView attribute);
    // One more entry of the list the element belongs to; false, logged once per list, past
    // kMaxListEntries. A resort of the game and a station of its resort are not counted: a
    // save adds those whatever was read, so what it writes reads back whole.
    bool TakeListEntry();
    // Skips the current element and, silently, what lies inside it.
    void SkipElement();
    // After reading: names that obey the name rule and differ, a name for each nameless slot that
    // holds progress, no selected slot without a name, and each progress checked.
    void SettleSlots();
    void Problem(WStringView text) const;

    const XMLParser* mReading = nullptr;
    bool mSawProfiles = false;
    bool mBadVersion = false;
    int mProfileIndex = -1;
    PlayerProfile* mProfile = nullptr;
    ResortState* mResortState = nullptr;
    WString mElement;        // the element being read
    int mSkipDepth = 0;      // the depth of the element being skipped with its content; 0: none
    std::map<WString, size_t, std::less<>> mListEntries;  // by element, within its parent
};

// The data folder followed by "profiles.xml".
std::string GetProfilesPath();
// Writes every slot. A file that could not be read is first moved aside, and the player is
// told so once. False, with a log line and a message box, when the file could not be written;
// the old file is then left as it was. Does nothing (true) without slots or in screen-saver
// mode.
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
