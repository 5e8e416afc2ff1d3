#include "flow/LevelCompleteMenu.h"

#include <algorithm>
#include <cstdint>

#include "core/StrFormat.h"
#include "data/Localization.h"
#include "flow/LevelFlow.h"
#include "flow/MapMenu.h"
#include "flow/OpenScreen.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"

WString LevelCompleteMenu::FormatMoney(int amount) {
    static const WString format = gLocalizedTexts.Get(u"money_template_integer");
    return format.empty() ? StrFormat(u"%d", amount) : StrFormat(format, amount);
}

LevelCompleteMenu::LevelCompleteMenu(const LevelResults& results)
    : InterpreterMenu(u"level_complete"), mResults(results) {
    SetVariableInt(u"level", results.mLevelIndex);
    SetVariableInt(u"completion-state", results.mResult);
    SetVariableInt(u"completed", results.mResult >= 1 ? 1 : 0);
    SetVariableInt(u"expert", results.mResult == 2 ? 1 : 0);
    // The level's own resort: past a resort's last level the next one is already current.
    const ResortDescription* resort = FindResortDescription(results.mResortName);
    SetVariableInt(u"resort", resort ? resort->mIndex : LevelFlow::CurrentResortIndex());
    SetVariable(u"cash", FormatMoney(results.mCash));
    SetVariable(u"tips", FormatMoney(results.mTips));
    const int64_t total = int64_t(results.mCash) + results.mTips;
    SetVariable(u"total-money", FormatMoney(int(std::min<int64_t>(total, INT32_MAX))));
    SetVariableInt(u"customers-served", results.mSatisfiedCustomers);
    SetVariableInt(u"customers-lost", results.mLostCustomers);
    SetVariableInt(u"new-wallpaper", results.mNewWallpaper ? 1 : 0);
    // "<name>TakenBack": the words for an expansion a lost level took back.
    SetVariableInt(u"expansion-taken-back", results.mExpansionTakenBack.empty() ? 0 : 1);
    SetVariable(u"taken-back-text", results.mExpansionTakenBack + u"TakenBack");
    // "purchases_refunded" (with the amount): the words for the purchases a lost level took back.
    SetVariableInt(u"purchases-refunded", results.mRefunded > 0 ? 1 : 0);
    SetVariable(u"refund-text", StrFormat(gLocalizedTexts.Get(u"purchases_refunded"), FormatMoney(results.mRefunded)));
}

void LevelCompleteMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"continue") {
        RemoveFromParent();
        if (mResults.mNewLevel && gCurrentProfile && gCurrentProfile->mMaxLevel > 0) LevelFlow::ShowNextMenu();
        else OpenScreen(new MapMenu());
    } else if (action == u"map") {
        RemoveFromParent();
        OpenScreen(new MapMenu());
    } else if (action == u"retry") {
        RemoveFromParent();
        if (gCurrentProfile) {
            // Past a resort's last level the next resort is current: the level is in the one before.
            if (FindResortDescription(mResults.mResortName))
                PlayerProfile::SetCurrentResort(*gCurrentProfile, mResults.mResortName);
            gCurrentProfile->mCurrentLevel = mResults.mLevelIndex;
        }
        LevelFlow::ShowNextMenu();
    } else {
        InterpreterMenu::OnScriptEvent(action, parameter, object);
    }
}
