#pragma once
// A one-level texture of the software device. Its level-0 surface is the texture's memory, so a
// render-target texture is drawn into and sampled from the same pixels.
#include "platform/DeviceSurface.h"

#include <memory>

namespace platform {

class DeviceTexture {
public:
    DeviceTexture(uint32_t width, uint32_t height, uint32_t usage, DeviceFormat format, MemoryPool pool);

    uint32_t Width() const { return mSurface->Width(); }
    uint32_t Height() const { return mSurface->Height(); }
    uint32_t Usage() const { return mUsage; }
    DeviceFormat Format() const { return mSurface->Format(); }

    HResult GetSurfaceLevel(uint32_t level, std::shared_ptr<DeviceSurface>* out) const;
    HResult LockRect(uint32_t level, LockedRect* out, const DeviceRect* rect, uint32_t flags);
    HResult UnlockRect(uint32_t level);

    DeviceSurface& Surface() { return *mSurface; }
    const DeviceSurface& Surface() const { return *mSurface; }

private:
    uint32_t mUsage;
    std::shared_ptr<DeviceSurface> mSurface;
};

}  // namespace platform
