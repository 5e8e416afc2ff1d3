/*
 * Answers device and format queries for a single adapter from its AdapterConfig and creates
 * software devices; any adapter number other than 0 is refused. Every query only looks up the
 * configured lists and flags. A test can therefore make any check fail by leaving a format or mode
 * out of the config, or by setting a fail flag.
 */
#include "platform/SoftwareAdapter.h"

#include "platform/DeviceSurface.h"
#include "platform/SoftwareDevice.h"

#include <algorithm>

namespace platform {

namespace {
bool Contains(const std::vector<DeviceFormat>& list, DeviceFormat f) {
    return std::find(list.begin(), list.end(), f) != list.end();
}
}  // namespace

HResult SoftwareAdapter::CheckDeviceType(uint32_t adapter, DeviceFormat displayFormat, DeviceFormat backBufferFormat,
                                         bool) const {
    if (adapter != 0) return kDeviceErrInvalidCall;
    // Display and back-buffer format must be the same and must be a listed display format. The
    // windowed flag is not consulted.
    if (displayFormat != backBufferFormat || !Contains(mConfig.displayFormats, displayFormat))
        return kDeviceErrNotAvailable;
    return kDeviceOk;
}

HResult SoftwareAdapter::CheckDeviceFormat(uint32_t adapter, DeviceFormat displayFormat, uint32_t, ResourceType type,
                                           DeviceFormat format) const {
    if (adapter != 0) return kDeviceErrInvalidCall;
    if (!Contains(mConfig.displayFormats, displayFormat)) return kDeviceErrNotAvailable;
    // Textures are checked against the texture list and every other resource type against the
    // surface list. The usage argument is ignored.
    const auto& list = type == ResourceType::Texture ? mConfig.textureFormats : mConfig.surfaceFormats;
    return Contains(list, format) ? kDeviceOk : kDeviceErrNotAvailable;
}

HResult SoftwareAdapter::GetAdapterDisplayMode(uint32_t adapter, DisplayMode* out) const {
    // A null out pointer and the displayModeFails flag both give the same invalid-call result.
    if (adapter != 0 || !out || mConfig.displayModeFails) return kDeviceErrInvalidCall;
    *out = mConfig.desktop;
    return kDeviceOk;
}

uint32_t SoftwareAdapter::GetAdapterModeCount(uint32_t adapter, DeviceFormat format) const {
    if (adapter != 0) return 0;
    // Counts only the modes whose format matches, so EnumAdapterModes indices run from 0 to this
    // count minus one.
    return uint32_t(std::count_if(mConfig.modes.begin(), mConfig.modes.end(),
                                  [&](const DisplayMode& m) { return m.format == format; }));
}

HResult SoftwareAdapter::EnumAdapterModes(uint32_t adapter, DeviceFormat format, uint32_t index,
                                          DisplayMode* out) const {
    if (adapter != 0 || !out) return kDeviceErrInvalidCall;
    for (const auto& m : mConfig.modes) {
        if (m.format != format) continue;
        // index counts only modes of the requested format. If all three default modes have that
        // format, index 1 returns 800 x 600 and index 3 runs past the end and fails.
        if (index-- == 0) {
            *out = m;
            return kDeviceOk;
        }
    }
    return kDeviceErrInvalidCall;
}

HResult SoftwareAdapter::GetDeviceCaps(uint32_t adapter, DeviceCaps* out) const {
    if (adapter != 0 || !out) return kDeviceErrInvalidCall;
    *out = mConfig.caps;
    return kDeviceOk;
}

HResult SoftwareAdapter::CreateDevice(uint32_t adapter, const PresentParameters& params,
                                      std::shared_ptr<SoftwareDevice>* out) {
    if (!out) return kDeviceErrInvalidCall;
    // out is cleared before any other check, so every failure leaves it empty.
    out->reset();
    if (adapter != 0 || mConfig.createDeviceFails) return kDeviceErrNotAvailable;
    // The back buffer needs a non-zero size of at most 16384 on each side and a 32-bit format.
    if (params.backBufferWidth == 0 || params.backBufferHeight == 0 || params.backBufferWidth > 16384 ||
        params.backBufferHeight > 16384 || !IsDeviceFormat32(params.backBufferFormat))
        return kDeviceErrInvalidCall;
    *out = std::make_shared<SoftwareDevice>(mConfig.caps, params);
    return kDeviceOk;
}

}  // namespace platform
