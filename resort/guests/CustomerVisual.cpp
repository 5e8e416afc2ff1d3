/*
 * Copies parts of one customer visual record into another: CopyLayoutFrom moves the offsets, the
 * hit rectangle and the booked spot, and CopyHitRect takes a spot description's click rectangle.
 */
#include "resort/guests/CustomerVisual.h"

#include "gamedata/StationDescription.h"
#include "resort/stations/StationSpot.h"

void CustomerVisual::CopyLayoutFrom(const CustomerVisual& other) {
    mImageX = other.mImageX;
    mImageY = other.mImageY;
    mBubbleX = other.mBubbleX;
    mBubbleY = other.mBubbleY;
    mHeartX = other.mHeartX;
    mHeartY = other.mHeartY;
    mMouseX = other.mMouseX;
    mMouseY = other.mMouseY;
    mHitX = other.mHitX;
    mHitY = other.mHitY;
    mHitWidth = other.mHitWidth;
    mHitHeight = other.mHitHeight;
    mBookedSpot = other.mBookedSpot;
}

void CustomerVisual::CopyHitRect(const StationSpot& spot) {
    // The spot must carry a description; it is read without a check.
    mHitX = spot.mDescription->mClickX;
    mHitY = spot.mDescription->mClickY;
    mHitWidth = spot.mDescription->mClickWidth;
    mHitHeight = spot.mDescription->mClickHeight;
}
