/*
 * StartBlackout plays the activate script, sets every customer's scared level to the configured
 * value and puts a thumb widget at the first spot. EndBlackout plays the deactivate script, resets
 * the level to 0 and removes the thumb. A press gives the merchant a SwitchAction carrying the
 * flip and deactivate callbacks, and these report the switch and station phases back to that
 * action. mActive guards both calls, so a repeated start or end does nothing. The thumb pointer is
 * cleared when its widget is removed elsewhere.
 */
#include "resort/stations/switches/BlackoutSwitchStation.h"

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "core/StringUtil.h"
#include "resort/guests/Customer.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/StationSpot.h"
#include "resort/heroine/SwitchAction.h"
#include "resort/stations/switches/SwitchStations.h"

BlackoutSwitchStation::BlackoutSwitchStation(const StationDescription& description) : Station(description) {}

int BlackoutSwitchStation::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName == u"animations") {
        mThumbScript = command.GetAttribute(u"thumb");
        mActivateScript = command.GetAttribute(u"activate");
        mDeactivateScript = command.GetAttribute(u"deactivate");
    } else if (command.mName == u"blackout_updatevalue") {
        // A value that does not parse leaves the previous scare value unchanged.
        int value = 0;
        if (StringToInt(command.GetAttribute(u"value"), value)) mScareValue = value;
    } else {
        return Station::HandleScriptCommand(command);
    }
    return 2;
}

Action* BlackoutSwitchStation::CreateAction(StationSpot& spot, int x, int y) {
    if (!gMerchant) return nullptr;
    return new SwitchAction(gMerchant, &spot, x, y, &mDeactivateCallback, &mFlipCallback);
}

void BlackoutSwitchStation::ScareEveryone(int level) {
    if (!gCurrentPlayResort) return;
    for (Customer* customer : gCurrentPlayResort->GetCustomers()) customer->SetScaredLevel(level);
}

void BlackoutSwitchStation::StartBlackout() {
    if (mActive) return;
    if (mStationAnimation) mStationAnimation->PlayScriptByName(mActivateScript);
    ScareEveryone(mScareValue);
    mActive = true;
    // Without spots, the thumb sits at (0, 0).
    const int x = mSpots.empty() ? 0 : int(mSpots.front()->GetBoardX());
    const int y = mSpots.empty() ? 0 : int(mSpots.front()->GetBoardY());
    mThumb = new AnimationWidget(mThumbScript, x, y, false);
    mThumb->TakeNoMouse();
    mThumb->mPriority = 1000;
    // Watched, so OnWidgetRemoved forgets the thumb if the board removes it. It goes on the parent
    // and is raised there, and only goes under the station itself when there is no parent.
    Watch(mThumb);
    if (WidgetContainer* parent = mParent) {
        parent->AddChild(mThumb);
        RaiseOnBoard(mThumb);
    } else {
        AddChild(mThumb);
    }
}

void BlackoutSwitchStation::EndBlackout() {
    if (!mActive) return;
    if (mStationAnimation) mStationAnimation->PlayScriptByName(mDeactivateScript);
    ScareEveryone(0);
    mActive = false;
    // RemoveReadySign also nulls mThumb, so nothing is left to remove on a later call.
    RemoveReadySign(mThumb);
}

void BlackoutSwitchStation::SwitchDeactivate() {
    // The blackout ends before the heroine's action hears that the station phase is done.
    EndBlackout();
    HeroineStationDone();
}

void BlackoutSwitchStation::FlipSwitch() { HeroineSwitchDone(); }

void BlackoutSwitchStation::OnWidgetRemoved(int widgetId) {
    if (mThumb && mThumb->GetId() == widgetId) mThumb = nullptr;
}
