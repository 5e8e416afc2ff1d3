#pragma once
// What the device layer needs of the application: the logical screen size, the window's state,
// the pacing switch, the settings store, the mouse mapping and the cursor table. The
// application implements it; tests use a small fake.
#include "render/Rect.h"
#include "core/Text.h"

#include <string>

class Image;

class DeviceHost {
public:
    virtual ~DeviceHost() = default;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual bool IsMinimized() const { return false; }
    // Set after a modal system call until the next activation.
    virtual bool IsSuspended() const { return false; }
    virtual void SetPacingOff() {}
    // A text value of the application's settings key, e.g. "Test3D\RuntimeError".
    virtual void WriteSettingString(const std::string&, const std::string&) {}
    // Where the draw buffer lands in the window, for mapping mouse positions.
    virtual void SetCoordinateMapping(const Rect& /*game*/, const Rect& /*window*/) {}
    // The hotspot configured for a cursor image name; false when it has none.
    virtual bool FindCursorHotSpot(const WString&, Point*) const { return false; }
    // Shows an image as the system cursor (the window layer builds and caches it).
    virtual void SetHardwareCursor(Image*, Point /*hotspot*/) {}
};
