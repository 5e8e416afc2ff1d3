#include "resort/heroine/ServeCustomer.h"

#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/heroine/Merchant.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

bool ServeCustomer::WillAct() const {
    const auto* spot = dynamic_cast<const StationSpot*>(mTarget);
    const Customer* occupant = spot ? spot->mOccupant : nullptr;
    if (mSubState != kStart || !occupant || occupant->IsBeingServed()) return false;
    if (occupant->GetStateKind() == 10) return true;
    const WString place = occupant->GetWantPlace();
    if (occupant->WantsItem())
        return gMerchant && gMerchant->IsCarrying(place) && occupant->WouldTake(CustomerRequestQueue::kItem);
    return occupant->WantsService() && spot->mStation->GetLevelRecordAt(Customer::ParseHeartGrade(place));
}

bool ServeCustomer::Execute(float /*dt*/) {
    if (mSubState != kStart) return mSubState == kComplete;
    auto* spot = dynamic_cast<StationSpot*>(mTarget);
    Customer* occupant = spot ? spot->mOccupant : nullptr;
    if (!occupant) return true;
    // A second order for her (a double click): she is served once.
    if (occupant->IsBeingServed()) return true;
    Station& station = *spot->mStation;
    // A paralysed customer whose pose reached its "resume-activity" point is freed.
    if (occupant->GetStateKind() == 10) {
        station.StartParalyzeEffect(this);
        mSubState = kRunning;
        return false;
    }
    const WString place = occupant->GetWantPlace();
    if (occupant->WantsItem() && gMerchant && gMerchant->IsCarrying(place)) {
        // A guest who cannot take it now (sipping the last one, scared) leaves it in her hands.
        if (occupant->WouldTake(CustomerRequestQueue::kItem))
            spot->GiveItemToOccupant(gMerchant->TakeCarriedItem(place));
        return true;
    }
    if (!occupant->WantsService()) return true;
    mSubState = kRunning;
    const int grade = Customer::ParseHeartGrade(place);
    station.StartService(this, grade);
    // A grade the station has no level for starts nothing (the station says so): nothing to wait for.
    const StationLevelDescription* record = station.GetLevelRecordAt(grade);
    if (!record) return true;
    // Her pose while the service runs, when the service names one.
    if (mPerson && mSubState == kRunning) mPerson->PlayWorkAnimation(record->mMerchantAnimation);
    return mSubState == kComplete;
}
