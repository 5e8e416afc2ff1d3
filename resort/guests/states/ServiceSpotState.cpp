/*
 * Serves at one spot, holding idle once done so that the next update queues it.
 */
#include "resort/guests/states/ServiceSpotState.h"

void ServiceSpotState::Update() {
    ServiceState::Update();
    if (mDone) HoldIdle();
}
