#pragma once
// The device's view of a crash window: its size, and nothing else of an application.
#include "render/DeviceHost.h"

class CrashWindowsHost : public DeviceHost {
public:
    int GetWidth() const override { return mWidth; }
    int GetHeight() const override { return mHeight; }
    int mWidth = 400, mHeight = 300;
};
