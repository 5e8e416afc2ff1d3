#include "gamedata/ProfileManager.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "core/AppDataFolder.h"
#include "core/PathUtil.h"
#include "core/StrFormat.h"
#include "data/XMLParser.h"
#include "gamedata/CheckReadProgress.h"
#include "gamedata/DataLog.h"
#include "gamedata/NameRule.h"
#include "gamedata/ProfileHost.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/XmlText.h"
#include "platform/AtomicFile.h"
#include "platform/KeepAside.h"
#include "platform/MessageBox.h"
#include "platform/Utf.h"
#include "platform/WholeFile.h"

std::vector<PlayerProfile> gProfiles;
int gSelectedProfile = -1;

namespace {
// Set while the file on disk is one this reader could not read: the next save moves it aside
// first, so that nothing of it is lost, and tells the player why.
bool gKeepAside = false;
WString gUnreadableBecause;

void TellPlayerName(const WString& name) {
    if (ProfileHost* host = GetProfileHost()) host->SetPlayerName(name);
}

// Nothing but perhaps a byte-order mark: a file that holds no progress, read as no file at all
// rather than kept aside as unreadable.
bool HoldsNothing(std::string_view bytes) {
    return bytes.empty() || bytes == "\xFF\xFE" || bytes == "\xFE\xFF" || bytes == "\xEF\xBB\xBF";
}

// Where an element of the file stands: 0 the file's element, 1 a profile, 2 what a profile
// holds, 3 what a resort holds, 4 what an expansion holds; -1 for an element the reader
// ignores.
int ElementDepth(WStringView name) {
    if (name == u"profiles") return 0;
    if (name == u"profile") return 1;
    if (name == u"state" || name == u"tutorial" || name == u"wallpaper" || name == u"resort") return 2;
    if (name == u"level" || name == u"station" || name == u"obscured" || name == u"expansion") return 3;
    if (name == u"expansion-data") return 4;
    return -1;
}

// A name as a log line shows it: a long one only by its start.
WString ShownName(WStringView name) {
    return name.size() <= kMaxNameLength * 2 ? WString(name) : WString(name.substr(0, kMaxNameLength * 2)) + u"...";
}

WString WriteStateText(ProfileProgress& progress) {
    // Granted items are never saved, and taking one back refunds its money and lowers the
    // character levels: that happens before the cash and the levels below are written.
    PlayerProfile::TakeBackTheDay(progress);
    WString text = StrFormat(
        u"<state cash=\"%d\" max-level=\"%d\" max-resort=\"%s\" merchant-speed-level=\"%d\" "
        u"merchant-service-level=\"%d\" vender-service-level=\"%d\" merchant-item-level=\"%d\" "
        u"vender-item-level=\"%d\" heart-cloud-level=\"%d\" expert-completes=\"%d\" new-wallpaper=\"%d\" %s%s>",
        progress.mCash, progress.mMaxLevel, EscapeXMLText(progress.mMaxResort), progress.mMerchantSpeedLevel,
        progress.mMerchantServiceLevel, progress.mVendorServiceLevel, progress.mMerchantItemLevel,
        progress.mVendorItemLevel, progress.mHeartCloudLevel, progress.mExpertCompletes,
        progress.mNewWallpaper ? 1 : 0, u"", progress.mPlayTime.WriteAttributes());
    for (auto& [name, state] : progress.mResortStates) text += WriteResortState(state, &progress);
    for (const WString& tutorial : progress.mTutorials)
        text += StrFormat(u"<tutorial name=\"%s\"/>", EscapeXMLText(tutorial));
    for (int32_t wallpaper : progress.mWallpapers) text += StrFormat(u"<wallpaper index=\"%d\"/>", wallpaper);
    text += u"</state>";
    return text;
}

// Whether a slot holds anything a player earned: what it saves differs from what a free slot
// saves. A resort state never played (no level record), a station at its starting level or one
// the game does not have, and the stations hidden by others are no progress: a free slot saved
// before the game's definitions gained a station is still free.
bool HoldsProgress(const ProfileProgress& progress) {
    auto text = [](ProfileProgress p) {
        std::erase_if(p.mResortStates, [](const auto& entry) { return entry.second.mLevels.empty(); });
        for (auto& [name, state] : p.mResortStates) {
            const ResortDescription* resort = FindResortDescription(name);
            std::erase_if(state.mStationLevels, [&](const auto& station) {
                const StationDescription* description = resort ? resort->FindStation(station.first) : nullptr;
                return !description || station.second == (description->mStartWith ? 0 : -1);
            });
            state.mObscuredStations.clear();
        }
        return WriteStateText(p);
    };
    return text(progress) != text(ProfileProgress());
}

WString WriteProfilesText() {
    WString text = u"\uFEFF";
    text += StrFormat(u"<profiles version=\"%d\" selected=\"%d\">", 1, gSelectedProfile);
    for (PlayerProfile& profile : gProfiles) {
        text += u"<profile name=\"" + EscapeXMLText(profile.mName) + u"\">";
        text += WriteStateText(profile.mProgress);
        text += u"</profile>\n";
    }
    text += u"</profiles>";
    return text;
}
}  // namespace

std::string GetProfilesPath() {
    std::string folder = GetAppDataFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "profiles.xml";
}

ProfileManager::ProfileManager() {
    gSelectedProfile = -1;
    PlayerProfile::MakeCurrent(nullptr);
    gProfiles.assign(kProfileSlots, PlayerProfile());
    gKeepAside = false;
    gUnreadableBecause.clear();

    // Read whole through the one reader: a regular file only, never waiting on a pipe, and no
    // larger than a profile can be.
    const std::string path = GetProfilesPath();
    std::string bytes;
    WString unreadable;
    if (!platform::ReadWholeFile(path, kMaxProfilesFileBytes, bytes)) {
        if (errno != ENOENT && errno != ENOTDIR)
            unreadable = platform::Utf8ToUtf16(platform::DescribeReadFailure(errno, kMaxProfilesFileBytes));
    } else if (HoldsNothing(bytes)) {
        // As without a file: the next save writes the profiles in its place.
    } else {
        XMLParser parser;
        parser.OpenBytes(std::move(bytes), path);
        mReading = &parser;
        ParseElements(parser);
        mReading = nullptr;
        if (parser.HasFailed()) unreadable = StrFormat(u"%s on line %d", parser.GetErrorText(), parser.GetCurrentLineNum());
        else if (mBadVersion) unreadable = u"its version is not 1";
        else if (!mSawProfiles) unreadable = u"it holds no profiles element";
    }
    if (!unreadable.empty()) {
        gKeepAside = true;
        gUnreadableBecause = unreadable;
        LogDataProblem(StrFormat(u"profiles.xml cannot be read (%s); it is kept aside before progress is saved", unreadable));
    }
    SettleSlots();
    SelectProfile(gSelectedProfile);
}

void ProfileManager::Problem(WStringView text) const {
    const int line = mReading ? mReading->GetCurrentLineNum() : 0;
    LogDataProblem(StrFormat(u"profiles.xml line %d: %s", line, text));
}

int32_t ProfileManager::ReadNumber(WStringView attribute, ValueRange range, int32_t fallback) {
    if (!HasAttribute(attribute)) return fallback;
    WString problem;
    const int32_t value = NumberInRange(GetAttribute(attribute), range, fallback, problem);
    if (!problem.empty()) Problem(StrFormat(u"%s %s %s", mElement, attribute, problem));
    return value;
}

bool ProfileManager::ReadFlag(WStringView attribute) {
    WString problem;
    const bool value = FlagOf(GetAttribute(attribute), problem);
    if (!problem.empty()) Problem(StrFormat(u"%s %s %s", mElement, attribute, problem));
    return value;
}

WString ProfileManager::ReadDataName(WStringView attribute) {
    WString problem;
    WString value = DataNameOf(GetAttribute(attribute), problem);
    if (!problem.empty()) Problem(StrFormat(u"%s %s %s", mElement, attribute, problem));
    return value;
}

bool ProfileManager::TakeListEntry() {
    const size_t entries = ++mListEntries[mElement];
    if (entries <= kMaxListEntries) return true;
    if (entries == kMaxListEntries + 1)
        Problem(StrFormat(u"more than %d '%s' entries in one place; the rest are skipped", int(kMaxListEntries),
                          mElement));
    SkipElement();
    return false;
}

void ProfileManager::SkipElement() { mSkipDepth = ElementDepth(mElement); }

void ProfileManager::ReadState(ProfileProgress& progress) {
    progress.mPlayTime.mHours = ReadNumber(u"hours", kCountRange);
    progress.mPlayTime.mMinutes = ReadNumber(u"minutes", kMinutesRange);
    progress.mPlayTime.mCentiseconds = ReadNumber(u"centiseconds", kCentisecondsRange);
    progress.mPlayTime.mStarted = ReadFlag(u"started") ? 1 : 0;
    progress.mCash = ReadNumber(u"cash", kMoneyRange);
    // Checked against the resort's records once the whole profile is read (CheckReadProgress).
    progress.mMaxLevel = progress.mCurrentLevel = ReadNumber(u"max-level", kAnyIntRange);
    progress.mMaxResort = progress.mCurrentResort = ReadDataName(u"max-resort");
    progress.mMerchantSpeedLevel = ReadNumber(u"merchant-speed-level", PersonLevelRange(true, u"speed"));
    progress.mMerchantServiceLevel = ReadNumber(u"merchant-service-level", PersonLevelRange(true, u"service"));
    progress.mMerchantItemLevel = ReadNumber(u"merchant-item-level", PersonLevelRange(true, u"blueheart"));
    progress.mHeartCloudLevel = ReadNumber(u"heart-cloud-level", HeartCloudLevelRange());
    progress.mVendorServiceLevel = ReadNumber(u"vender-service-level", PersonLevelRange(false, u"service"));
    progress.mVendorItemLevel = ReadNumber(u"vender-item-level", PersonLevelRange(false, u"blueheart"));
    progress.mNewWallpaper = ReadFlag(u"new-wallpaper");
    progress.mExpertCompletes = ReadNumber(u"expert-completes", kCountRange);
}

void ProfileManager::HandleElement(const WString& name) {
    const int depth = ElementDepth(name);
    if (depth < 0) return;  // other elements are ignored
    if (mSkipDepth > 0 && depth > mSkipDepth) return;  // inside an element skipped
    mSkipDepth = 0;
    mElement = name;
    // Each list counts its entries within its parent: a profile, a resort or an expansion.
    if (name == u"profile" || name == u"resort" || name == u"expansion")
        std::erase_if(mListEntries, [&](const auto& entry) { return ElementDepth(entry.first) > depth; });

    if (name == u"profiles") {
        if (GetAttributeInt(u"version") != 1) {
            mBadVersion = true;
            mStop = true;
            return;
        }
        mSawProfiles = true;
        int selected = ReadNumber(u"selected", kAnyIntRange);
        ProfileHost* host = GetProfileHost();
        if (host && host->IsScreenSaver()) host->RegistryReadInteger("ScreenSaverProfile", selected);
        if (selected < -1 || selected >= kProfileSlots) {
            Problem(StrFormat(u"selected profile %d does not exist; none is selected", selected));
            selected = -1;
        }
        gSelectedProfile = selected;
        return;
    }
    if (name == u"profile") {
        ++mProfileIndex;
        mResortState = nullptr;
        if (mProfileIndex >= kProfileSlots) {
            mProfile = nullptr;
            Problem(StrFormat(u"profile '%s' beyond the eighth is skipped", ShownName(GetAttribute(u"name"))));
            return SkipElement();
        }
        mProfile = &gProfiles[mProfileIndex];
        // Settled with the other slots' names once all are read.
        mProfile->mName = GetAttribute(u"name");
        return;
    }

    if (!mProfile) {
        Problem(StrFormat(u"'%s' outside a profile is skipped", name));
        return SkipElement();
    }
    ProfileProgress& progress = mProfile->mProgress;
    if (name == u"state") return ReadState(progress);
    if (name == u"tutorial") {
        if (TakeListEntry()) progress.mTutorials.insert(ReadDataName(u"name"));
        return;
    }
    if (name == u"wallpaper") {
        if (TakeListEntry()) progress.mWallpapers.insert(ReadNumber(u"index", kCountRange));
        return;
    }
    if (name == u"resort") {
        mResortState = nullptr;
        const WString resortName = ReadDataName(u"name");
        // A resort of the game is always read: a save writes a state for each of them anyway.
        if (!FindResortDescription(resortName) && !TakeListEntry()) return;
        ResortState& state = progress.mResortStates[resortName];
        state = ResortState();
        state.mName = resortName;
        mResortState = &state;
        return;
    }

    if (!mResortState) {
        Problem(StrFormat(u"'%s' outside a resort is skipped", name));
        return SkipElement();
    }
    if (name == u"expansion-data" && mResortState->mExpansions.empty()) {
        Problem(u"'expansion-data' without an expansion is skipped");
        return;
    }
    if (name == u"station" || name == u"obscured") {
        const WString station = ReadDataName(name == u"station" ? u"name" : u"station");
        // A station of the resort is always read: a state built afresh holds each of them.
        const ResortDescription* resort = FindResortDescription(mResortState->mName);
        if (!(resort && resort->FindStation(station)) && !TakeListEntry()) return;
        if (name == u"obscured") mResortState->mObscuredStations.insert(station);
        else
            mResortState->mStationLevels[station] = ReadNumber(u"level", StationLevelRange(mResortState->mName, station));
        return;
    }
    if (!TakeListEntry()) return;
    if (name == u"level") {
        LevelRecord record;
        record.mState = ReadNumber(u"state", kLevelResultRange);
        record.mCash = ReadNumber(u"cash", kMoneyRange);
        record.mLosses = ReadNumber(u"losses", kCountRange);
        mResortState->mLevels.push_back(record);
    } else if (name == u"expansion") {
        ExpansionDescription expansion;
        expansion.mMinigame = ReadDataName(u"minigame");
        mResortState->mExpansions.push_back(std::move(expansion));
    } else if (name == u"expansion-data") {
        ExpansionData data;
        data.mImage = ReadDataName(u"image");
        data.mType = ReadDataName(u"type");
        data.mName = ReadDataName(u"name");
        mResortState->mExpansions.back().mData.push_back(std::move(data));
    }
}

void ProfileManager::SettleSlots() {
    auto takenByAnother = [](size_t slot) {
        return [slot](const WString& name) {
            for (size_t i = 0; i < gProfiles.size(); ++i)
                if (i != slot && gProfiles[i].mName == name) return true;
            return false;
        };
    };
    for (size_t i = 0; i < gProfiles.size(); ++i) {
        PlayerProfile& profile = gProfiles[i];
        WString problem;
        profile.mName = PlayerNameOf(profile.mName, problem);
        if (!problem.empty()) LogDataProblem(StrFormat(u"profiles.xml: profile %d name %s", int(i + 1), problem));
        if (profile.mName.empty() && HoldsProgress(profile.mProgress)) {
            for (int n = int(i + 1); profile.mName.empty() || takenByAnother(i)(profile.mName); ++n)
                profile.mName = StrFormat(u"Player %d", n);
            LogDataProblem(StrFormat(u"profiles.xml: profile %d has no name but holds progress; it is named '%s'",
                                     int(i + 1), profile.mName));
        }
    }
    // The first of two players of one name keeps it; the later one is told apart by a number.
    for (size_t i = 0; i < gProfiles.size(); ++i) {
        PlayerProfile& profile = gProfiles[i];
        const bool earlier = std::any_of(gProfiles.begin(), gProfiles.begin() + ptrdiff_t(i),
                                         [&](const PlayerProfile& other) { return other.mName == profile.mName; });
        if (profile.mName.empty() || !earlier) continue;
        const WString renamed = UniquePlayerName(profile.mName, takenByAnother(i));
        LogDataProblem(StrFormat(u"profiles.xml: profile %d has the name '%s' of an earlier one; it is named '%s'",
                                 int(i + 1), profile.mName, renamed));
        profile.mName = renamed;
    }
    const int selected = gSelectedProfile;
    if (selected >= 0 && size_t(selected) < gProfiles.size() && gProfiles[size_t(selected)].mName.empty()) {
        LogDataProblem(StrFormat(u"profiles.xml: the selected profile %d is a free slot; none is selected", selected + 1));
        gSelectedProfile = -1;
    }
    for (PlayerProfile& profile : gProfiles)
        if (!profile.mName.empty()) CheckReadProgress(profile.mProgress, profile.mName);
}

bool SaveProfiles() {
    if (gProfiles.empty()) return true;
    if (ProfileHost* host = GetProfileHost(); host && host->IsScreenSaver()) return true;

    const std::string path = GetProfilesPath();
    const std::string bytes = platform::Utf16ToLittleEndianBytes(WriteProfilesText());
    std::string error;
    bool ok = true;
    if (gKeepAside) {
        // Moved, not copied: whatever is there (a file of any size, a pipe, a folder, a link)
        // stays whole under its new name, and the new file takes its place.
        std::string keptAs;
        ok = platform::KeepFileAside(path, keptAs, error);
        if (!ok) error = "the unreadable file could not be kept aside: " + error;
        if (ok) gKeepAside = false;
        if (ok && !keptAs.empty()) {
            LogDataProblem(StrFormat(u"the unreadable profiles.xml is kept as %s", keptAs));
            platform::ShowMessageBox("Profiles", "Your saved players in " + path + " could not be read (" +
                                                     platform::Utf16ToUtf8(gUnreadableBecause) +
                                                     "). That file is kept as " + keptAs +
                                                     ", and your progress is saved in a new " + path + ".");
        }
    }
    // A data folder that could not be made says why, not merely that the file's folder is missing.
    if (ok) ok = MakeDirs(GetFileDir(path), &error) && platform::WriteFileAtomically(path, bytes, &error);
    if (ok) return true;

    LogDataProblem(StrFormat(u"profiles could not be saved to %s: %s", path, error));
    platform::ShowMessageBox("Error", "Your progress could not be saved to " + path + ": " + error);
    return false;
}

void SelectProfile(int index) {
    gSelectedProfile = index;
    if (index < 0 || size_t(index) >= gProfiles.size()) return;
    PlayerProfile::MakeCurrent(&gProfiles[index].mProgress);
    if (gCurrentProfile) TellPlayerName(gProfiles[index].mName);
}

ProfileProgress* GetSelectedProfileProgress() {
    if (gSelectedProfile < 0 || size_t(gSelectedProfile) >= gProfiles.size()) return nullptr;
    return &gProfiles[gSelectedProfile].mProgress;
}

void SetProfileName(int index, const WString& name) {
    if (index < 0 || size_t(index) >= gProfiles.size()) return;
    PlayerProfile& profile = gProfiles[index];
    if (profile.mName == name) return;
    profile.mName = name;
    profile.mProgress.Reset();
    if (index == gSelectedProfile) TellPlayerName(name);
}

int CreateProfile(const WString& name) {
    for (size_t i = 0; i < gProfiles.size(); ++i) {
        if (!gProfiles[i].mName.empty()) continue;
        SetProfileName(int(i), name);
        SelectProfile(int(i));
        return int(i);
    }
    LogDataProblem(StrFormat(u"profile '%s' is not created: every slot is taken", name));
    return -1;
}

void DeleteProfile(int index, const WString& name) { SetProfileName(index, name); }

void ClearProfiles() {
    gProfiles.clear();
    PlayerProfile::MakeCurrent(nullptr);
}
