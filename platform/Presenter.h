#pragma once
// Where the device's Present sends the back buffer: a window, or memory when headless.
#include <cstdint>

namespace platform {

class Presenter {
public:
    virtual ~Presenter() = default;
    // The drawable size of the window in pixels.
    virtual void ClientSize(int& width, int& height) const = 0;
    // pixels: height rows of width ARGB words, pitch bytes apart. Returns false when the frame
    // could not be shown.
    virtual bool ShowFrame(const uint32_t* pixels, int width, int height, int pitch) = 0;
};

}  // namespace platform
