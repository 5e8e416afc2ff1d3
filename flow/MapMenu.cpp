/*
 * The "map" script builds the buttons through HandleScriptCommand, filling mResorts and
 * mAllLevels. Its "highlight-level" command then presses the current resort and level through
 * OnButtonPress. SelectResort filters mAllLevels into mLevels, restyles each flag from the resort
 * state's records and selects a level. SelectLevel fills the popup variables and runs "map_popup".
 * mSelectedResort, mSelectedState and mSelectedLevel carry the choice into "play".
 */
#include "flow/MapMenu.h"

#include <algorithm>

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "anim/SwapScreens.h"
#include "core/StrFormat.h"
#include "data/Assets.h"
#include "flow/LoadingMenu.h"
#include "flow/OpenScreen.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "shell/GameApp.h"
#include "widgets/Board.h"
#include "widgets/ButtonWidget.h"

MapMenu::MapMenu() : InterpreterMenu(u"map") {
    mThroughTransition = true;
    SetSuspendWhenInactive(false);
    const ResortDescription* maxResort = gCurrentProfile ? FindResortDescription(gCurrentProfile->mMaxResort) : nullptr;
    SetVariableInt(u"max-resort", maxResort ? maxResort->mIndex : 0);
}


// Y is given to the constructor and x is set afterwards from the "x" attribute. The map is made
// the listener, so presses reach OnButtonPress.
ButtonWidget* MapMenu::MakeButton(const ScriptCommand& command) {
    auto* button = new ButtonWidget(0, command.GetAttributeInt(u"y"), command.GetAttribute(u"type"), WString(), false);
    button->SetPosition(float(command.GetAttributeInt(u"x")), button->mY);
    button->mListener = this;
    AddChild(button);
    return button;
}

int MapMenu::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName == u"resort") {
        ButtonWidget* button = MakeButton(command);
        button->mPerPixelHit = true;
        const WString& name = command.GetAttribute(u"name");
        // A resort the profile holds no state for stays disabled.
        button->SetDisabled(!gCurrentProfile || !PlayerProfile::HasResortState(*gCurrentProfile, name));
        mResorts.push_back({button, name});
        return 2;
    }
    if (command.mName == u"level") {
        ButtonWidget* button = MakeButton(command);
        const WString& type = command.GetAttribute(u"type");
        // All pictures come from the type attribute: type T uses TSelected, TDoneUp, TDoneOver,
        // TDoneDown, TDoneSelected and TLocked.
        LevelEntry entry{button, button->mNormalImage, Assets::GetImageId(type + u"Selected"), command.GetAttribute(u"resort")};
        entry.mOver = button->mOverImage;
        entry.mDown = button->mDownImage;
        entry.mDone = Assets::GetImageId(type + u"DoneUp");
        entry.mDoneOver = Assets::GetImageId(type + u"DoneOver");
        entry.mDoneDown = Assets::GetImageId(type + u"DoneDown");
        entry.mDoneSelected = Assets::GetImageId(type + u"DoneSelected");
        entry.mLocked = Assets::GetImageId(type + u"Locked");
        mAllLevels.push_back(std::move(entry));
        return 2;
    }
    // This presses buttons made by earlier "resort" and "level" commands, so it has to come after
    // them in the script.
    if (command.mName == u"highlight-level") {
        // Either may be missing from a script: the map then goes without it.
        mHighlight = FindNamedWidget(u"resort-highlight");
        mHeader = FindNamedWidget(u"resort-header");
        if (!gCurrentProfile) return 2;
        for (const ResortEntry& entry : mResorts)
            if (entry.mName == gCurrentProfile->mCurrentResort) {
                OnButtonPress(entry.mButton->GetId(), 1);
                break;
            }
        // Only the buttons the script made can be pressed.
        if (mLevels.empty()) return 2;
        const int level = gCurrentProfile->mCurrentLevel;
        // A current level outside the shown list falls back to the first.
        const int index = level >= 0 && size_t(level) < mLevels.size() ? level : 0;
        OnButtonPress(mLevels[index].mButton->GetId(), 1);
        return 2;
    }
    return InterpreterMenu::HandleScriptCommand(command);
}

void MapMenu::OnButtonPress(int id, int /*clickCount*/) {
    // Resort buttons are matched first. An id matching neither list does nothing.
    for (const ResortEntry& entry : mResorts)
        if (entry.mButton->GetId() == id) return SelectResort(entry);
    for (size_t i = 0; i < mLevels.size(); ++i)
        if (mLevels[i].mButton->GetId() == id) return SelectLevel(int(i));
}

void MapMenu::SelectResort(const ResortEntry& entry) {
    const ResortDescription* resort = FindResortDescription(entry.mName);
    if (!resort || !gCurrentProfile) return;
    mSelectedResort = resort;
    mSelectedState = &PlayerProfile::GetResortState(*gCurrentProfile, entry.mName);
    ButtonWidget* button = entry.mButton;
    if (auto* highlight = dynamic_cast<DynamicWidget*>(mHighlight.Get())) {
        // The highlight is centred on the button. A button at x 100 and 60 wide, with an 80-wide
        // highlight, gives 100 + 30 − 40 = 90.
        const float x = button->mX + button->mWidth * 0.5f - float(highlight->mWidth / 2);
        const float y = button->mY + button->mHeight * 0.5f - float(highlight->mHeight / 2);
        highlight->StartTween(x, y, DynamicWidget::kNotGiven, 0, 0, 0, false, 268435456.0f);
        // Restacking is done only when the two are siblings.
        if (highlight->mParent == button->mParent && highlight->mParent)
            highlight->mParent->PlaceBelow(highlight, button);
    }
    if (auto* header = dynamic_cast<DynamicWidget*>(mHeader.Get())) header->StartFrameSequence(resort->mIndex, 20.0f, nullptr);

    // The resort's own levels show; the others' go.
    mLevels.clear();
    for (const LevelEntry& level : mAllLevels) {
        // A level with no "resort" attribute belongs to every resort.
        const bool own = level.mResort.empty() || level.mResort == entry.mName;
        level.mButton->SetVisible(own);
        if (own) {
            mLevels.push_back(level);
        } else {
            // Hidden levels lose their children as well, so no expert icon lingers on them.
            level.mButton->SetDisabled(true);
            level.mButton->RemoveAllChildren(true, false);
        }
    }
    const size_t records = mSelectedState->mLevels.size();
    for (size_t i = 0; i < mLevels.size(); ++i) {
        LevelEntry& level = mLevels[i];
        ButtonWidget* flag = level.mButton;
        // Only levels with a record in the resort state are open. With 3 records, the first 3
        // flags take presses.
        const bool enabled = i < records;
        const int state = enabled ? mSelectedState->mLevels[i].mState : 0;
        // A passed level and a locked one look unlike an open one, and unlike each other.
        const bool done = state >= 1 && level.mDone;
        flag->mNormalImage = done ? level.mDone : level.mPlain;
        flag->mOverImage = done ? level.mDoneOver : level.mOver;
        flag->mDownImage = done ? level.mDoneDown : level.mDown;
        flag->SetDisabled(!enabled);
        Image* chosen = done && level.mDoneSelected ? level.mDoneSelected : level.mSelected;
        // The selected button is disabled by SelectLevel, so an open flag's disabled picture is
        // its chosen look. A locked flag shows Locked, or the plain picture when there is none.
        flag->mDisabledImage = enabled ? chosen : level.mLocked ? level.mLocked : level.mPlain;
        // Children are cleared before the expert icon is added, so reselecting a resort never
        // stacks icons.
        flag->RemoveAllChildren(true, false);
        if (state == 2) flag->AddChild(new AnimationWidget(u"map_expert_icon", 0, 0, false));
        flag->RequestRedraw();
    }
    mSelectedLevel = -1;
    if (records == 0 || mLevels.empty()) return;
    // Selects the last open level, capped at index 11 and at the number shown. With 15 records and
    // 8 levels, index 7 is chosen; with 15 records and 20 levels, index 11.
    const size_t last = std::min<size_t>({records - 1, size_t(kMaxSelectedLevel), mLevels.size() - 1});
    SelectLevel(int(last));
}

void MapMenu::SelectLevel(int index) {
    // An index with no record is ignored, and so is a press before any resort is chosen. A
    // negative index becomes a huge size_t and is ignored too.
    if (!mSelectedResort || !mSelectedState || size_t(index) >= mSelectedState->mLevels.size()) return;
    if (mSelectedLevel >= 0 && size_t(mSelectedLevel) < mLevels.size()) mLevels[mSelectedLevel].mButton->SetDisabled(false);
    mSelectedLevel = index;
    // Disabling the chosen flag both shows its selected picture and stops a second press on it.
    mLevels[index].mButton->SetDisabled(true);
    const LevelRecord& record = mSelectedState->mLevels[index];
    SetVariable(u"resort", mSelectedResort->mName);
    SetVariableInt(u"level", index + 1);
    // Resort index 1 with level index 2 gives "2-3".
    SetVariable(u"level-fullname", StrFormat(u"%d-%d", mSelectedResort->mIndex + 1, index + 1));
    SetVariableInt(u"progress", record.mState);
    SetVariableInt(u"cash", record.mCash);
    // A level lost and not passed yet says so, rather than "not played".
    SetVariableInt(u"losses", record.mLosses);
    // "tried" is 1 only for a level with state 0 that has been lost at least once.
    SetVariableInt(u"tried", record.mState == 0 && record.mLosses > 0 ? 1 : 0);
    // After the running script: the map's own script is never cut off by its popup.
    CallScriptByName(u"map_popup");
}

void MapMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"play") {
        if (!gCurrentProfile || !mSelectedResort || mSelectedLevel < 0) return;
        // The profile's current resort and level are set before the loading screen opens, because
        // the loader reads the current resort.
        PlayerProfile::SetCurrentResort(*gCurrentProfile, mSelectedResort->mName);
        gCurrentProfile->mCurrentLevel = mSelectedLevel;
        OpenScreen(new LoadingMenu());
        RemoveFromParent();
    } else if (action == u"options") {
        if (!gGameApp || !gGameApp->mBoard) return;
        SwapScreens([] { gGameApp->mBoard->ShowMainMenu(); });
    } else {
        InterpreterMenu::OnScriptEvent(action, parameter, object);
    }
}

void MapMenu::KeyChar(WChar ch) {
    InterpreterMenu::KeyChar(ch);
    // The typed text is compared after every key.
    if (GetTypedText() == u"mibretal") UnlockAll();
}

void MapMenu::UnlockAll() {
    if (!gCurrentProfile || gResortOrder.empty()) return;
    const WString current = gCurrentProfile->mCurrentResort;
    auto it = std::find(gResortOrder.begin(), gResortOrder.end(), current);
    // Nothing happens unless the current resort is in gResortOrder with a resort after it.
    if (it == gResortOrder.end() || it + 1 == gResortOrder.end()) return;
    const ResortDescription* resort = FindResortDescription(current);
    if (!resort) return;
    ResortState& state = PlayerProfile::GetResortState(*gCurrentProfile, current);
    // One record per level of the resort. Extra records are dropped, and missing ones are added
    // with default values.
    state.mLevels.resize(resort->mLevels.size());
    for (const StationDescription& station : resort->mStations) {
        state.SetStationLevel(station.mName, 0);
        // Each station is set to 0 and then to its last level index; a station with no levels
        // stays at 0.
        state.SetStationLevel(station.mName, std::max(0, int(station.mLevels.size()) - 1));
    }
    PlayerProfile::UnlockResort(*gCurrentProfile, *(it + 1));
    // A fresh map replaces this one, so its buttons are built from the new state.
    SwapToScreen(new MapMenu());
}
