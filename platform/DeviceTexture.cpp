/*
 * Forwards the texture's calls to its single shared level-0 surface, whose render-target flag
 * comes from the usage bit. Any level other than 0 is refused with kDeviceErrInvalidCall.
 */
#include "platform/DeviceTexture.h"

namespace platform {

DeviceTexture::DeviceTexture(uint32_t width, uint32_t height, uint32_t usage, DeviceFormat format, MemoryPool pool)
    : mUsage(usage),
      mSurface(std::make_shared<DeviceSurface>(width, height, format, pool, (usage & kUsageRenderTarget) != 0)) {}

HResult DeviceTexture::GetSurfaceLevel(uint32_t level, std::shared_ptr<DeviceSurface>* out) const {
    if (level != 0 || !out) return kDeviceErrInvalidCall;
    *out = mSurface;
    return kDeviceOk;
}

HResult DeviceTexture::LockRect(uint32_t level, LockedRect* out, const DeviceRect* rect, uint32_t flags) {
    if (level != 0) return kDeviceErrInvalidCall;
    return mSurface->LockRect(out, rect, flags);
}

HResult DeviceTexture::UnlockRect(uint32_t level) {
    if (level != 0) return kDeviceErrInvalidCall;
    return mSurface->UnlockRect();
}

}  // namespace platform
