#pragma once
// A track with a draggable thumb holding a value from 0 to 1, horizontal or vertical. A press
// on the thumb grabs it; a press elsewhere on the track jumps the value there. The listener
// hears every change and the end of each move.
#include "widgets/Widget.h"

class Image;
class SliderListener;

class Slider : public Widget {
public:
    // The images are not owned. The caller places and sizes the slider.
    Slider(Image* trackImage, Image* thumbImage, SliderListener* listener);

    // Clamped to [0, 1] (not a number counts as 0); the listener is not told.
    virtual void SetValue(double value);
    double GetValue() const { return mValue; }
    // The thumb's top-left in the slider.
    int GetThumbX() const;
    int GetThumbY() const;

    void Draw(Graphics& g) override;
    void MouseDown(int x, int y, int clickCode) override;
    void MouseDrag(int x, int y) override;
    void MouseReleasedAt(int x, int y) override;
    void MouseMove(int x, int y) override;
    void MouseLeave() override;

    SliderListener* mListener;
    double mValue = 0;
    Image* mTrackImage;
    Image* mThumbImage;
    bool mDragging = false;
    bool mMovedWhileDragging = false;
    int mGrabOffsetX = 0, mGrabOffsetY = 0;
    bool mHorizontal = true;
    bool mClickJumps = true;

private:
    // Along the slider's axis: the coordinate, the slider's length, the thumb's length.
    int Along(int x, int y) const { return mHorizontal ? x : y; }
    int Length() const { return mHorizontal ? mWidth : mHeight; }
    int ThumbLength() const;
    int ThumbAlong() const { return mHorizontal ? GetThumbX() : GetThumbY(); }
    bool OnThumb(int x, int y) const;
    void SetCursor(int number);
};
