/*
 * Keeps a small image showing either the frame rate, recounted about once a second, or the mouse
 * position, and draws it near the screen's bottom-right corner. Prepare counts frames and redraws
 * the image when needed; Draw only copies it to the screen.
 */
#include "render/FpsOverlay.h"

#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "core/PerfTimer.h"
#include "core/StrFormat.h"

FpsOverlay::FpsOverlay(D3DInterface* d3d, Font* font) : mD3D(d3d), mFont(font), mTimer(std::make_unique<PerfTimer>()) {}

FpsOverlay::~FpsOverlay() = default;

void FpsOverlay::RequestReset() {
    mFrames = 0;
    mShown = 0;
    mResetRequested = true;
    mTimer->Start();
}

void FpsOverlay::Prepare(int kind, int mouseX, int mouseY) {
    ++mFrames;
    if (!mImage) {
        mImage = std::make_unique<Image>(mD3D, true);
        // 50 pixels wide and 4 taller than the font, or 4 tall without a font.
        mImage->Create(50, (mFont ? mFont->GetHeight() : 0) + 4);
    }
    if (kind == 1) {
        Redraw(StrFormat(u"%d,%d", mouseX, mouseY));
        return;
    }
    double elapsed = mTimer->GetDuration();
    if (elapsed < 1000.0 && !mResetRequested) return;
    mTimer->Stop();
    // For example, 120 frames over 2000 ms gives 60; right after a reset, the overlay shows 0.
    mShown = mResetRequested || elapsed <= 0 ? 0 : int(double(mFrames) * 1000.0 / elapsed + 0.5);
    mResetRequested = false;
    mTimer->Start();
    mFrames = 0;
    Redraw(StrFormat(u"FPS: %d", mShown));
}

void FpsOverlay::Redraw(const WString& text) {
    Graphics g(mImage.get());
    g.SetColor(gColorBlack);
    g.FillRect(0, 0, mImage->mWidth, mImage->mHeight);
    if (!mFont) return;
    g.SetFont(mFont);
    g.SetColor(gColorWhite);
    g.DrawString(text, 2, mFont->GetAscent());
}

void FpsOverlay::Draw(Graphics& g, int screenWidth, int screenHeight) {
    if (!mImage) return;
    // Places the image 10 pixels in from the right and bottom edges.
    g.DrawImage(mImage.get(), screenWidth - mImage->mWidth - 10, screenHeight - mImage->mHeight - 10);
}
