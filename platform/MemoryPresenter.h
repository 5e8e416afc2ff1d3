#pragma once
// Headless presentation: keeps the last frame in memory and counts frames.
#include "platform/Presenter.h"

#include <vector>

namespace platform {

class MemoryPresenter final : public Presenter {
public:
    MemoryPresenter(int width, int height) : mWidth(width), mHeight(height) {}

    void ClientSize(int& width, int& height) const override {
        width = mWidth;
        height = mHeight;
    }
    bool ShowFrame(const uint32_t* pixels, int width, int height, int pitch) override;

    int FrameCount() const { return mFrames; }
    int FrameWidth() const { return mFrameWidth; }
    int FrameHeight() const { return mFrameHeight; }
    const std::vector<uint32_t>& Frame() const { return mFrame; }  // width x height, no padding

private:
    int mWidth, mHeight;
    int mFrames = 0;
    int mFrameWidth = 0, mFrameHeight = 0;
    std::vector<uint32_t> mFrame;
};

}  // namespace platform
