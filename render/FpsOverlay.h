#pragma once
// The developer overlay: a 50-pixel-wide image, the font's height + 4 high, showing the frame
// rate (kind 0, refreshed once a second) or the mouse position (kind 1). The draw step prepares
// it each frame and draws it 10 pixels in from the bottom-right corner of the screen.
#include "core/Text.h"

#include <memory>

class D3DInterface;
class Font;
class Graphics;
class Image;
class PerfTimer;

class FpsOverlay {
public:
    // font: the overlay's font (not owned), made by the caller; without one nothing is written.
    FpsOverlay(D3DInterface* d3d, Font* font);
    ~FpsOverlay();

    // Restarts the count; the next refresh shows 0.
    void RequestReset();
    // Once per draw step while the overlay is on.
    void Prepare(int kind, int mouseX, int mouseY);
    void Draw(Graphics& g, int screenWidth, int screenHeight);

    int GetShownValue() const { return mShown; }
    Image* GetImage() const { return mImage.get(); }

private:
    void Redraw(const WString& text);

    D3DInterface* mD3D;
    Font* mFont;
    std::unique_ptr<Image> mImage;
    std::unique_ptr<PerfTimer> mTimer;
    int mFrames = 0;
    int mShown = 0;
    bool mResetRequested = true;
};
