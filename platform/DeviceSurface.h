#pragma once
// A 32-bit pixel surface of the software device: a back buffer, a render target, a plain or
// system-memory surface, or level 0 of a texture. Rows are width words, top row first.
#include "platform/DeviceTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

class DeviceSurface {
public:
    DeviceSurface(uint32_t width, uint32_t height, DeviceFormat format, MemoryPool pool, bool renderTarget);

    uint32_t Width() const { return mWidth; }
    uint32_t Height() const { return mHeight; }
    DeviceFormat Format() const { return mFormat; }
    MemoryPool Pool() const { return mPool; }
    bool IsRenderTarget() const { return mRenderTarget; }

    // rect null locks the whole surface. A surface is locked once at a time.
    HResult LockRect(LockedRect* out, const DeviceRect* rect, uint32_t flags);
    HResult UnlockRect();
    bool IsLocked() const { return mLocked; }

    // Direct pixel access for the device's own drawing.
    uint32_t* Row(uint32_t y) { return mPixels.get() + size_t(y) * mWidth; }
    const uint32_t* Row(uint32_t y) const { return mPixels.get() + size_t(y) * mWidth; }
    uint32_t* Pixels() { return mPixels.get(); }
    const uint32_t* Pixels() const { return mPixels.get(); }

private:
    uint32_t mWidth, mHeight;
    DeviceFormat mFormat;
    MemoryPool mPool;
    bool mRenderTarget;
    bool mLocked = false;
    // Zeroed when made, by calloc: a large surface comes as fresh zero pages from the system, so
    // making one writes nothing and its pages are touched only where it is drawn to or filled.
    struct FreePixels {
        void operator()(uint32_t* pixels) const;
    };
    std::unique_ptr<uint32_t[], FreePixels> mPixels;
};

bool IsDeviceFormat32(DeviceFormat format);

}  // namespace platform
