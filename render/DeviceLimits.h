#pragma once
// Process-wide facts about the device, set by D3DInterface::CreateDevice.

struct DeviceLimits {
    bool shadersSupported = false;
    bool pow2Textures = false;
    int maxTextureWidth = 64;
    int maxTextureHeight = 64;
    int minTextureWidth = 2;
    int minTextureHeight = 2;
    int maxTextureAspect = 1;
};

extern DeviceLimits gDeviceLimits;
