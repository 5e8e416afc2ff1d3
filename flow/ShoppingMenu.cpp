/*
 * The shop screen first applies and plays an expansion presentation when the index is valid, then
 * hosts the shop board as its child. mIntroPlaying lasts until the script ends. mPresenting lasts
 * until then too, or, when "notice-menu" opened a notice, until that notice is removed. The board
 * is told when the intro ends and is forgotten when it is removed.
 */
#include "flow/ShoppingMenu.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "anim/ScriptCommand.h"
#include "flow/OpenScreen.h"
#include "flow/UnlockedExpansionMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileValues.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "resort/shop/ShopHost.h"
#include "resort/shop/ShopResort.h"

namespace {
const ExpansionDescription* Expansion(int index) {
    // Null without a resort state or for an index out of range, so the index -1 of a menu without
    // an expansion yields no presentation.
    if (!gCurrentResortState || index < 0 || size_t(index) >= gCurrentResortState->mExpansions.size()) return nullptr;
    return &gCurrentResortState->mExpansions[size_t(index)];
}

// Where the expansion's first station is built: the shop shows its card there, over the station
// (the built level's "x", "y"). The middle of the screen when it brings no station.
std::pair<int, int> BuiltStationPlace(const ExpansionDescription& expansion, int level) {
    const ResortDescription* resort = FindResortDescription(gCurrentResortState->mName);
    for (const ExpansionData& data : expansion.mData) {
        const StationDescription* station = resort && data.mType == u"station" ? resort->FindStation(data.mName) : nullptr;
        if (!station || station->mLevels.empty()) continue;
        // The level is clamped to the station's last record: level 1 on a station with one record
        // reads record 0.
        const StationLevelDescription& record = station->mLevels[std::min(size_t(level), station->mLevels.size() - 1)];
        return {record.mX, record.mY};
    }
    return {512, 384};
}
}  // namespace

ShoppingMenu::ShoppingMenu(int expansionIndex, int success)
    : Menu(nullptr, false, false), mExpansionIndex(expansionIndex), mSuccess(expansionIndex >= 0 ? success : -1) {
    SetSuspendWhenInactive(false);
    if (const ExpansionDescription* expansion = Expansion(expansionIndex)) {
        mIntroPlaying = true;
        for (const ExpansionData& data : expansion->mData) mItemNames.push_back(data.mName);
        // The grant and the station place use the same level, which is 1 only for a positive
        // success, so the smoke stands where the granted level builds.
        gCurrentResortState->ApplyExpansion(expansionIndex, mSuccess > 0 ? 1 : 0);
        // The puff of smoke goes up over the new attraction.
        const auto [x, y] = BuiltStationPlace(*expansion, mSuccess > 0 ? 1 : 0);
        SetVariableInt(u"station-x", x);
        SetVariableInt(u"station-y", y);
        PlayScriptByName(u"shopping_expansions");
        mPresenting = true;
        if (ShopHost* host = GetShopHost()) host->PlaySoundByName(u"expansion_smoke_sound");
    }
    if (gCurrentProfile) gCurrentProfile->mInShop = true;
    mShop = new ShopResort(this);
    // The presentation's pictures lie over the shop.
    mShop->mPriority = -1;
    AddChild(mShop);
}

ShoppingMenu::~ShoppingMenu() = default;

int ShoppingMenu::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName == u"next-expansion") {
        // The counter starts at -1, so with two items the calls reveal items 0 and 1, and the
        // third call reports done.
        ++mItemCounter;
        const bool done = mItemCounter >= int(mItemNames.size());
        SetVariableInt(command.GetAttribute(u"done"), done ? 1 : 0);
        if (!done) SetVariable(command.GetAttribute(u"name"), mItemNames[size_t(mItemCounter)] + u"_unlocked");
        return 2;
    }
    if (command.mName == u"notice-menu") {
        const ExpansionDescription* expansion = Expansion(mExpansionIndex);
        auto* notice = new UnlockedExpansionMenu(expansion ? expansion->GetName() : WString(), mSuccess > 0);
        // The id is kept so OnWidgetRemoved can tell this notice's removal from any other.
        mNoticeId = notice->GetId();
        Watch(notice);
        OpenScreen(notice);
        return 2;
    }
    return Menu::HandleScriptCommand(command);
}

void ShoppingMenu::OnScriptFinished() {
    Menu::OnScriptFinished();
    // Only the first script end after an intro counts; later scripts leave the flags alone.
    if (!mIntroPlaying) return;
    mIntroPlaying = false;
    // A presentation that opened no notice has nothing left to wait for.
    if (mNoticeId == 0) mPresenting = false;
    if (mShop) mShop->EndIntroWait();
}

void ShoppingMenu::OnWidgetRemoved(int widgetId) {
    if (widgetId != mNoticeId) return;
    mNoticeId = 0;
    mPresenting = false;
}

void ShoppingMenu::RemoveChild(Widget* child) {
    // Forgets the board when it is taken out, so OnScriptFinished and GetShop stop using it.
    if (child == mShop) mShop = nullptr;
    Menu::RemoveChild(child);
}

void ShoppingMenu::KeyChar(WChar ch) {
    Menu::KeyChar(ch);
    // This is checked after every key; each time the typed text matches while a profile exists,
    // 1000 is added through AddMoney.
    if (GetTypedText() != u"plindrex" || !gCurrentProfile) return;
    gCurrentProfile->mCash = AddMoney(gCurrentProfile->mCash, 1000);
}
