#pragma once
// What a customer shows: the body (its pose), the plain image inside it, the talk bubble and the
// heart meter, their offsets from the customer's position, the hit rectangle, the spot it sits
// on and the room it booked. A customer has one; while it is dragged it has a second one, the
// figure hanging from the cursor. The widgets belong to the widget tree; the record only points
// at them (the customer forgets each as it leaves the tree).
class AnimationWidget;
class DynamicWidget;
class HeartMeter;
class StationSpot;

struct CustomerVisual {
    int mImageX = 0, mImageY = 0;    // body position relative to the customer's position
    int mBubbleX = 0, mBubbleY = 0;  // bubble position when no spot gives one
    int mHeartX = 0, mHeartY = 0;    // meter position when no spot gives one
    int mMouseX = 0, mMouseY = 0;
    int mHitX = 0, mHitY = 0, mHitWidth = 0, mHitHeight = 0;  // relative to the spot's position
    HeartMeter* mHeartMeter = nullptr;
    AnimationWidget* mBubble = nullptr;
    AnimationWidget* mBody = nullptr;
    DynamicWidget* mImageWidget = nullptr;
    StationSpot* mSpot = nullptr;
    StationSpot* mBookedSpot = nullptr;

    // The offsets, the hit rectangle and the booked room; no widgets and no spot (the dragged
    // figure gets its meter copy from the customer).
    void CopyLayoutFrom(const CustomerVisual& other);
    // The spot description's click rectangle.
    void CopyHitRect(const StationSpot& spot);
};
