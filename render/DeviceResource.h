#pragma once
// Something that holds device objects and gives them up when the device goes away: fonts and
// shader programs register with D3DInterface through this.

class DeviceResource {
public:
    virtual ~DeviceResource() = default;
    virtual void ReleaseDeviceObjects() = 0;
};
