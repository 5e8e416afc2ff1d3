#include "platform/DeviceSurface.h"

#include <cstdlib>
#include <new>

namespace platform {

// Both 32-bit formats take four bytes per pixel, with or without alpha.
bool IsDeviceFormat32(DeviceFormat format) {
    return format == DeviceFormat::A8R8G8B8 || format == DeviceFormat::X8R8G8B8;
}

DeviceSurface::DeviceSurface(uint32_t width, uint32_t height, DeviceFormat format, MemoryPool pool,
                             bool renderTarget)
    : mWidth(width), mHeight(height), mFormat(format), mPool(pool), mRenderTarget(renderTarget),
      mPixels(static_cast<uint32_t*>(std::calloc(size_t(width) * height, sizeof(uint32_t)))) {
    // A zero-sized surface may get no memory and is still accepted.
    if (!mPixels && width != 0 && height != 0) throw std::bad_alloc();
}

void DeviceSurface::FreePixels::operator()(uint32_t* pixels) const { std::free(pixels); }

HResult DeviceSurface::LockRect(LockedRect* out, const DeviceRect* rect, uint32_t) {
    // Only one lock at a time; a second LockRect fails until UnlockRect.
    if (!out || mLocked) return kDeviceErrInvalidCall;
    DeviceRect r{0, 0, int32_t(mWidth), int32_t(mHeight)};
    if (rect) {
        // Right and bottom are exclusive and must stay inside the surface: on a 640x480 surface,
        // {0,0,640,480} is accepted and {0,0,641,480} fails.
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
            uint32_t(rect->right) > mWidth || uint32_t(rect->bottom) > mHeight)
            return kDeviceErrInvalidCall;
        r = *rect;
    }
    mLocked = true;
    // The pitch is always the full row, even for a smaller rect: 640 wide gives 2560 bytes, with
    // bits starting at Row(top) plus left pixels.
    out->pitch = int32_t(mWidth * 4);
    out->bits = Row(uint32_t(r.top)) + r.left;
    return kDeviceOk;
}

HResult DeviceSurface::UnlockRect() {
    if (!mLocked) return kDeviceErrInvalidCall;
    mLocked = false;
    return kDeviceOk;
}

}  // namespace platform
