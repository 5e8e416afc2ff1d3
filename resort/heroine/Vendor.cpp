#include "resort/heroine/Vendor.h"

#include "gamedata/PersonDescription.h"
#include "gamedata/PlayerProfile.h"
#include "resort/heroine/ItemRecord.h"
#include "resort/walk/Walk.h"
#include "resort/walk/WalkGrid.h"

Vendor* gVendor = nullptr;

Vendor::Vendor(const PersonDescription& description) : Person(description) { gVendor = this; }

Vendor::~Vendor() {
    if (gVendor == this) gVendor = nullptr;
}

void Vendor::DetachedFromManager(WidgetManager* manager) {
    if (gVendor == this) gVendor = nullptr;
    Person::DetachedFromManager(manager);
}

bool Vendor::GivesBlueHearts(const ItemRecord& item) const {
    if (!item.mVendorItem) return false;
    const UpgradeLevel* upgrade = CurrentUpgrade(u"blueheart", gCurrentProfile ? gCurrentProfile->mVendorItemLevel : 0);
    return upgrade && upgrade->mBlueHeartIncrease > 0;
}

float Vendor::GetServiceBonus() const {
    const UpgradeLevel* upgrade = CurrentUpgrade(u"service", gCurrentProfile ? gCurrentProfile->mVendorServiceLevel : 0);
    return upgrade ? upgrade->mValueIncrease : 0.0f;
}

void Vendor::OnActionsDone() {
    if (int(mX) == mDescription->mX && int(mY) == mDescription->mY) return;
    // A post no route reaches gives a walk that goes nowhere, ends at once and would be asked
    // for again at every update: he stays where he is.
    if (WalkGrid::FindPathFor(*this, mDescription->mX, mDescription->mY).empty()) return;
    QueueAction(new Walk(this, nullptr, mDescription->mX, mDescription->mY), false);
}
