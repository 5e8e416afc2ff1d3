#include "gamedata/ProfileManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "data/PakInterface.h"
#include "data/XMLParser.h"
#include "gamedata/DataLog.h"
#include "gamedata/ProfileHost.h"
#include "gamedata/CheckReadProgress.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/XmlText.h"
#include "platform/MessageBox.h"
#include "core/AppDataFolder.h"
#include "core/PathUtil.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "platform/AtomicFile.h"

std::vector<PlayerProfile> gProfiles;
int gSelectedProfile = -1;

namespace {
// Set while the file on disk is one this reader could not read: the next save copies it
// aside first, so that nothing of it is lost.
bool gKeepAsideBeforeSave = false;

void TellPlayerName(const WString& name) {
    if (ProfileHost* host = GetProfileHost()) host->SetPlayerName(name);
}

// Copies the unreadable file to the first free "<path>.bak", "<path>.bak2", ... name.
bool KeepAside(const std::string& path, std::string& backup, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;  // nothing left to keep
    if (!fs::is_regular_file(path, ec)) {
        error = "it is not a regular file";
        return false;
    }
    for (int n = 1; n < 100; ++n) {
        backup = n == 1 ? path + ".bak" : path + ".bak" + std::to_string(n);
        if (fs::exists(backup, ec)) continue;
        if (fs::copy_file(path, backup, fs::copy_options::none, ec)) return true;
        error = ec.message();
        return false;
    }
    error = "every backup name is taken";
    return false;
}

// Nothing but perhaps a byte-order mark: a file that holds no progress, read as no file at all
// rather than kept aside as unreadable.
// Opened as the reader opens it: only a regular file, never waiting on a named pipe.
bool HoldsNothing(const std::string& path) {
    PakFile* file = PakFileOpen(path, "rb");
    if (!file) return false;
    char bytes[4];
    const std::string head(bytes, PakFileRead(bytes, 1, sizeof bytes, file));
    PakFileClose(file);
    return head.empty() || head == "\xFF\xFE" || head == "\xFE\xFF" || head == "\xEF\xBB\xBF";
}

std::string ToUtf16LE(const WString& text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (WChar c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    return bytes;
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
    gKeepAsideBeforeSave = false;

    const std::string path = GetProfilesPath();
    WString unreadable;
    XMLParser parser;
    if (HoldsNothing(path)) {
        // As without a file: the next save writes the profiles in its place.
    } else if (parser.OpenFile(path)) {
        mReading = &parser;
        ParseElements(parser);
        mReading = nullptr;
        if (parser.HasFailed()) unreadable = StrFormat(u"%s on line %d", parser.GetErrorText(), parser.GetCurrentLineNum());
        else if (mBadVersion) unreadable = u"its version is not 1";
        else if (!mSawProfiles) unreadable = u"it holds no profiles element";
    } else {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) unreadable = u"it cannot be opened";
    }
    if (!unreadable.empty()) {
        gKeepAsideBeforeSave = true;
        LogDataProblem(StrFormat(u"profiles.xml cannot be read (%s); it is kept aside before progress is saved", unreadable));
    }
    for (PlayerProfile& profile : gProfiles)
        if (!profile.mName.empty()) CheckReadProgress(profile.mProgress, profile.mName);

    SelectProfile(gSelectedProfile);
}

void ProfileManager::Problem(WStringView text) const {
    const int line = mReading ? mReading->GetCurrentLineNum() : 0;
    LogDataProblem(StrFormat(u"profiles.xml line %d: %s", line, text));
}

void ProfileManager::ReadState(ProfileProgress& progress) {
    progress.mPlayTime.mHours = GetAttributeInt(u"hours");
    progress.mPlayTime.mMinutes = GetAttributeInt(u"minutes");
    progress.mPlayTime.mCentiseconds = GetAttributeInt(u"centiseconds");
    progress.mPlayTime.mStarted = GetAttributeBool(u"started") ? 1 : 0;
    progress.mCash = GetAttributeInt(u"cash");
    progress.mMaxLevel = progress.mCurrentLevel = GetAttributeInt(u"max-level");
    progress.mMaxResort = progress.mCurrentResort = GetAttribute(u"max-resort");
    progress.mMerchantSpeedLevel = GetAttributeInt(u"merchant-speed-level");
    progress.mMerchantServiceLevel = GetAttributeInt(u"merchant-service-level");
    progress.mMerchantItemLevel = GetAttributeInt(u"merchant-item-level");
    progress.mHeartCloudLevel = GetAttributeInt(u"heart-cloud-level");
    progress.mVendorServiceLevel = GetAttributeInt(u"vender-service-level");
    progress.mVendorItemLevel = GetAttributeInt(u"vender-item-level");
    progress.mNewWallpaper = GetAttributeBool(u"new-wallpaper");
    progress.mExpertCompletes = GetAttributeInt(u"expert-completes");
}

void ProfileManager::ReadStationLevel() {
    const WString station = GetAttribute(u"name");
    const int32_t level = GetAttributeInt(u"level");
    // A level the game data does not define for the station would index past its upgrades.
    const ResortDescription* resort = FindResortDescription(mResortState->mName);
    const StationDescription* description = resort ? resort->FindStation(station) : nullptr;
    if (description && (level < -1 || level >= int32_t(description->mLevels.size()))) {
        Problem(StrFormat(u"station '%s' has no level %d; it keeps its starting level", station, level));
        return;
    }
    mResortState->mStationLevels[station] = level;
}

void ProfileManager::HandleElement(const WString& name) {
    if (name == u"profiles") {
        if (GetAttributeInt(u"version") != 1) {
            mBadVersion = true;
            mStop = true;
            return;
        }
        mSawProfiles = true;
        int selected = GetAttributeInt(u"selected");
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
            Problem(StrFormat(u"profile '%s' beyond the eighth is skipped", GetAttribute(u"name")));
            return;
        }
        mProfile = &gProfiles[mProfileIndex];
        mProfile->mName = GetAttribute(u"name");
        return;
    }

    const bool inResort = name == u"level" || name == u"station" || name == u"obscured" || name == u"expansion" ||
                          name == u"expansion-data";
    const bool inProfile = name == u"state" || name == u"tutorial" || name == u"wallpaper" || name == u"resort";
    if (!inResort && !inProfile) return;
    if (!mProfile) return Problem(StrFormat(u"'%s' outside a profile is skipped", name));
    ProfileProgress& progress = mProfile->mProgress;

    if (name == u"state") return ReadState(progress);
    if (name == u"tutorial") {
        progress.mTutorials.insert(GetAttribute(u"name"));
        return;
    }
    if (name == u"wallpaper") {
        progress.mWallpapers.insert(GetAttributeInt(u"index"));
        return;
    }
    if (name == u"resort") {
        const WString resortName = GetAttribute(u"name");
        ResortState& state = progress.mResortStates[resortName];
        state = ResortState();
        state.mName = resortName;
        mResortState = &state;
        return;
    }

    if (!mResortState) return Problem(StrFormat(u"'%s' outside a resort is skipped", name));
    if (name == u"level") {
        LevelRecord record;
        record.mState = GetAttributeInt(u"state");
        record.mCash = GetAttributeInt(u"cash");
        record.mLosses = std::max(0, GetAttributeInt(u"losses"));
        mResortState->mLevels.push_back(record);
    } else if (name == u"station") {
        ReadStationLevel();
    } else if (name == u"obscured") {
        mResortState->mObscuredStations.insert(GetAttribute(u"station"));
    } else if (name == u"expansion") {
        ExpansionDescription expansion;
        expansion.mMinigame = GetAttribute(u"minigame");
        mResortState->mExpansions.push_back(std::move(expansion));
    } else if (name == u"expansion-data") {
        if (mResortState->mExpansions.empty()) return Problem(u"'expansion-data' without an expansion is skipped");
        mResortState->mExpansions.back().mData.push_back(
            {GetAttribute(u"image"), GetAttribute(u"type"), GetAttribute(u"name")});
    }
}

bool SaveProfiles() {
    if (gProfiles.empty()) return true;
    if (ProfileHost* host = GetProfileHost(); host && host->IsScreenSaver()) return true;

    const std::string path = GetProfilesPath();
    const std::string bytes = ToUtf16LE(WriteProfilesText());
    std::string error;
    bool ok = true;
    if (gKeepAsideBeforeSave) {
        std::string backup;
        ok = KeepAside(path, backup, error);
        if (ok) {
            gKeepAsideBeforeSave = false;
            if (!backup.empty()) LogDataProblem(StrFormat(u"the unreadable profiles.xml is kept as %s", backup));
        } else {
            error = "the unreadable file could not be kept aside: " + error;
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
