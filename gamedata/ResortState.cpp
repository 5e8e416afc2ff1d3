#include "gamedata/ResortState.h"

#include <algorithm>

#include "gamedata/DataLog.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileValues.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/XmlText.h"
#include "core/StrFormat.h"

namespace {
int32_t StartingLevel(const StationDescription& station) { return station.mStartWith ? 0 : -1; }

// The profile's counter of a character's upgrade that the item sold: the heroine's speed, service
// or blue hearts, the vendor's service or blue hearts; none for another kind or person.
int32_t* UpgradeCounter(ProfileProgress& profile, const ResortDescription& resort, const ExpansionItem& item) {
    const bool heroine = item.mName == resort.mMerchant.mName;
    const bool vendor = !heroine && item.mName == resort.mVendor.mName;
    if (item.mType == u"speed") return heroine ? &profile.mMerchantSpeedLevel : nullptr;
    if (item.mType == u"service")
        return heroine ? &profile.mMerchantServiceLevel : vendor ? &profile.mVendorServiceLevel : nullptr;
    if (item.mType == u"blueheart")
        return heroine ? &profile.mMerchantItemLevel : vendor ? &profile.mVendorItemLevel : nullptr;
    return nullptr;
}

void AddCash(ProfileProgress& profile, int32_t money) { profile.mCash = AddMoney(profile.mCash, money); }
}  // namespace

void ResortState::InitFromGameStats(const WString& name) {
    mName = name;
    if (const ResortDescription* resort = FindResortDescription(name)) {
        for (const StationDescription& station : resort->mStations) {
            mStationLevels[station.mName] = StartingLevel(station);
            if (station.mStartWith && !station.mObscures.empty()) mObscuredStations.insert(station.mObscures);
        }
    }
    mLevels.resize(1);
}

void ResortState::SetStationLevel(WStringView station, int32_t level) {
    const ResortDescription* resort = FindResortDescription(mName);
    const StationDescription* description = resort ? resort->FindStation(station) : nullptr;
    if (!description) return;
    mStationLevels[description->mName] = level;
    if (!description->mObscures.empty()) mObscuredStations.insert(description->mObscures);
}

int32_t ResortState::GetStationLevel(WStringView station) const {
    auto it = mStationLevels.find(station);
    if (it != mStationLevels.end()) return it->second;
    const ResortDescription* resort = FindResortDescription(mName);
    const StationDescription* description = resort ? resort->FindStation(station) : nullptr;
    return description ? StartingLevel(*description) : -1;
}

void ResortState::ApplyExpansion(int32_t index, int32_t step) {
    RevertExpansionItems();
    if (index < 0 || size_t(index) >= mExpansions.size()) {
        LogDataProblem(StrFormat(u"resort '%s': there is no expansion %d to apply", mName, index));
        return;
    }
    mExpansionIndex = index;
    for (const ExpansionData& data : mExpansions[index].mData) {
        for (int32_t level = 0; level <= step; ++level)
            mGrantedItems.push_back({data.mImage, data.mType, data.mName, level, 0});
        SetStationLevel(data.mName, step);
    }
}

void ResortState::RevertExpansionItems() { RevertExpansionItems(gCurrentProfile); }

// An item takes back its own step only: the level it raised must stand where its purchase (or
// grant) left it. A character's upgrade and the heart clouds are counted for the profile, across
// resorts; when a later purchase has raised such a counter further, taking an earlier item back
// would lower that purchase too, so the earlier item stays as it stands, paid for.
void ResortState::RevertExpansionItems(ProfileProgress* profile) {
    const ResortDescription* resort = FindResortDescription(mName);
    for (auto item = mGrantedItems.rbegin(); item != mGrantedItems.rend(); ++item) {
        if (item->mType == u"station") {
            const StationDescription* station = resort ? resort->FindStation(item->mName) : nullptr;
            if (!station || GetStationLevel(station->mName) != item->mLevel) continue;
            const bool heartCloud = station->mName == u"heartcloud";
            if (heartCloud && profile && profile->mHeartCloudLevel > item->mLevel) continue;
            const int32_t level = item->mLevel - 1;
            if (heartCloud && profile) profile->mHeartCloudLevel = std::min(profile->mHeartCloudLevel, level);
            mStationLevels[station->mName] = level;
            if (level < 0 && !station->mObscures.empty()) mObscuredStations.erase(station->mObscures);
            if (profile && item->mMoney != 0) AddCash(*profile, item->mMoney);
            continue;
        }
        // The character upgrades below belong to the profile.
        int32_t* counter = profile && resort ? UpgradeCounter(*profile, *resort, *item) : nullptr;
        // The item's step raised the counter from its level to the next.
        if (!counter || *counter != item->mLevel + 1) continue;
        *counter = item->mLevel;
        AddCash(*profile, item->mMoney);
    }
    mExpansionIndex = -1;
    mGrantedItems.clear();
}

WString WriteLevelState(const LevelRecord& record) {
    if (record.mLosses <= 0) return StrFormat(u"<level state=\"%d\" cash=\"%d\"/>\n", record.mState, record.mCash);
    return StrFormat(u"<level state=\"%d\" cash=\"%d\" losses=\"%d\"/>\n", record.mState, record.mCash, record.mLosses);
}

WString WriteResortState(ResortState& state, ProfileProgress* owner) {
    state.RevertExpansionItems(owner);
    WString text = StrFormat(u"<resort name=\"%s\"\n>", EscapeXMLText(state.mName));
    for (const LevelRecord& record : state.mLevels) text += WriteLevelState(record);
    for (const auto& [name, level] : state.mStationLevels)
        text += StrFormat(u"<station name=\"%s\" level=\"%d\"/>\n", EscapeXMLText(name), level);
    for (const WString& name : state.mObscuredStations)
        text += StrFormat(u"<obscured station=\"%s\"/>\n", EscapeXMLText(name));
    for (const ExpansionDescription& expansion : state.mExpansions) {
        text += StrFormat(u"<expansion minigame=\"%s\">\n", EscapeXMLText(expansion.mMinigame));
        for (const ExpansionData& data : expansion.mData)
            text += StrFormat(u"<expansion-data image=\"%s\" type=\"%s\" name=\"%s\"/>\n", EscapeXMLText(data.mImage),
                              EscapeXMLText(data.mType), EscapeXMLText(data.mName));
        text += u"</expansion>\n";
    }
    text += u"</resort>\n";
    return text;
}
