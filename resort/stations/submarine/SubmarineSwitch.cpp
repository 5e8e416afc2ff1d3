/*
 * Routes a press on the submarine switch to the first submarine in the resort that shows its ready
 * sign, and lets that submarine build the action. With no such submarine, the merchant just walks
 * to the switch. Readiness is asked of every submarine in turn.
 */
#include "resort/stations/submarine/SubmarineSwitch.h"

#include "anim/AnimationWidget.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/StationSpot.h"
#include "resort/stations/submarine/Submarine.h"
#include "resort/walk/Walk.h"

Action* SubmarineSwitch::CreateAction(StationSpot& spot, int x, int y) {
    if (!gMerchant) return nullptr;
    // The first submarine found with a ready sign wins, and later ones are not asked.
    if (gCurrentPlayResort)
        for (Station* station : gCurrentPlayResort->FindStations(u"submarine"))
            if (auto* submarine = dynamic_cast<Submarine*>(station); submarine && submarine->HasReadyWidget())
                return submarine->CreateAction(spot, x, y);
    return new Walk(gMerchant, &spot, x, y);
}

bool SubmarineSwitch::IsSwitchReady() const {
    if (!gCurrentPlayResort) return false;
    // Only stations that really are submarines count, and their own readiness test decides.
    for (const Station* submarine : gCurrentPlayResort->FindStations(u"submarine"))
        if (dynamic_cast<const Submarine*>(submarine) && submarine->IsSwitchReady()) return true;
    return false;
}

void SubmarineSwitch::Flip() {
    if (mStationAnimation) mStationAnimation->PlayScriptByName(u"submarine_switch_flip");
}
