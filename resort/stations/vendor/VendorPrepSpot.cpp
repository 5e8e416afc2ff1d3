/*
 * A preparation spot that owns an animation widget showing its item. The vendor's preparation
 * passes the time to that widget's script and plays the prepare animation. Finishing hands the
 * item to the owner station to place on a free tray. Preparation is allowed only while the owner
 * has a free tray.
 */
#include "resort/stations/vendor/VendorPrepSpot.h"

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "gamedata/StationDescription.h"
#include "resort/board/Resort.h"
#include "resort/stations/vendor/VendorStation.h"

VendorPrepSpot::VendorPrepSpot(VendorStation& owner, const SpotDescription& description, const ItemRecord& item,
                               int prepareTime, const WString& animation, const WString& prepareAnimation)
    : StationSpot(owner, description),
      mOwner(&owner),
      mItem(item),
      mPrepareTime(prepareTime),
      mPrepareAnimation(prepareAnimation),
      mSpotWidget(new AnimationWidget(animation, 0, 0, false)) {
    mItem.mVendorItem = true;
    mHoverEnabled = true;
    // The pictures its scripts add (the blender's jug) lie over the spot: they would take the
    // presses and the hover meant for it.
    mSpotWidget->TakeNoMouse();
    // The resort listens to the events of the spot animation.
    if (gCurrentResort) gCurrentResort->Listen(mSpotWidget);
    AddChild(mSpotWidget);
}

bool VendorPrepSpot::CanPrepare() const { return mOwner->HasFreeItemSpot(); }

float VendorPrepSpot::StartPrepare() {
    // The returned time and the script variable come from the same value, so the animation and the
    // action last equally long.
    mSpotWidget->SetVariable(u"prep-time", StrFormat(u"%d", mPrepareTime));
    mSpotWidget->PlayScriptByName(mPrepareAnimation);
    return float(mPrepareTime);
}

void VendorPrepSpot::FinishPrepare() {
    const SpotDescription& d = *mDescription;
    // The item starts from the centre of the spot's click area on the board. A spot at (100, 50)
    // with a click box at (10, 0), sized 40 by 20, gives (130, 60).
    mOwner->PlaceItem(int(GetBoardX()) + d.mClickX + d.mClickWidth / 2, int(GetBoardY()) + d.mClickY + d.mClickHeight / 2,
                      mItem);
}
