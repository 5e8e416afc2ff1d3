#pragma once
// The stand-in for the Direct3D object: one adapter whose desktop mode, mode list, caps and
// accepted formats are configurable, so every start-up branch can be reached.
#include "platform/DeviceTypes.h"

#include <memory>
#include <vector>

namespace platform {

class Presenter;
class SoftwareDevice;

struct AdapterConfig {
    DisplayMode desktop{1024, 768, 60, DeviceFormat::X8R8G8B8};
    bool displayModeFails = false;  // GetAdapterDisplayMode fails
    std::vector<DisplayMode> modes{{640, 480, 60}, {800, 600, 60}, {1024, 768, 60}};
    DeviceCaps caps;
    std::vector<DeviceFormat> displayFormats{DeviceFormat::X8R8G8B8};
    std::vector<DeviceFormat> surfaceFormats{DeviceFormat::A8R8G8B8, DeviceFormat::X8R8G8B8};
    std::vector<DeviceFormat> textureFormats{DeviceFormat::A8R8G8B8, DeviceFormat::X8R8G8B8};
    bool createDeviceFails = false;
};

struct PresentParameters {
    uint32_t backBufferWidth = 0, backBufferHeight = 0;
    DeviceFormat backBufferFormat = DeviceFormat::X8R8G8B8;
    Presenter* window = nullptr;  // null: frames are dropped
    bool windowed = true;
};

class SoftwareAdapter {
public:
    explicit SoftwareAdapter(AdapterConfig config = {}) : mConfig(std::move(config)) {}

    uint32_t GetAdapterCount() const { return 1; }
    HResult CheckDeviceType(uint32_t adapter, DeviceFormat displayFormat, DeviceFormat backBufferFormat,
                            bool windowed) const;
    HResult CheckDeviceFormat(uint32_t adapter, DeviceFormat displayFormat, uint32_t usage, ResourceType type,
                              DeviceFormat format) const;
    HResult GetAdapterDisplayMode(uint32_t adapter, DisplayMode* out) const;
    uint32_t GetAdapterModeCount(uint32_t adapter, DeviceFormat format) const;
    HResult EnumAdapterModes(uint32_t adapter, DeviceFormat format, uint32_t index, DisplayMode* out) const;
    HResult GetDeviceCaps(uint32_t adapter, DeviceCaps* out) const;
    HResult CreateDevice(uint32_t adapter, const PresentParameters& params, std::shared_ptr<SoftwareDevice>* out);

    // The desktop size, as the system reports the screen.
    uint32_t DesktopWidth() const { return mConfig.desktop.width; }
    uint32_t DesktopHeight() const { return mConfig.desktop.height; }
    const AdapterConfig& Config() const { return mConfig; }

private:
    AdapterConfig mConfig;
};

}  // namespace platform
