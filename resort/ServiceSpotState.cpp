/*
 * After the base update each tick, a finished service holds idle.
 */
#include "resort/ServiceSpotState.h"

void ServiceSpotState::Update() {
    ServiceState::Update();
    if (mDone) HoldIdle();
}
