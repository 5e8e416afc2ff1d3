#pragma once
// The window layer: the main window (windowed or full screen), its input as message records,
// cursors, mouse capture and the clipboard. Two backends: SDL2 (SdlWindowSystem) and one for
// tests that needs no display (HeadlessWindowSystem). Everything but GetCursorPosition runs
// on the main thread.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CursorImage.h"
#include "platform/DeviceTypes.h"
#include "platform/MessageRecord.h"
#include "platform/WindowPlacement.h"

namespace platform {

class Presenter;

struct DisplayInfo {
    ScreenRect workArea;             // the desktop less panels and docks
    DisplayMode desktop;             // the mode the display runs in
    std::vector<DisplayMode> modes;  // the modes it offers
};

struct WindowSpec {
    std::u16string title;
    int width = 640, height = 480;  // client size: the game screen
    bool fullScreen = false;
    int preferredX = -1, preferredY = -1;  // outer top-left; x = -1 centres (PlaceWindow)
};

// Cursor numbers of SetCursor.
enum CursorNumber : int {
    kCursorArrow = 0,
    kCursorHand = 1,
    kCursorDragging = 2,
    kCursorIBeam = 3,
    kCursorNo = 4,
    kCursorSizeAll = 5,
    kCursorSizeNeSw = 6,
    kCursorSizeNs = 7,
    kCursorSizeNwSe = 8,
    kCursorSizeWe = 9,
    kCursorNone = 11,  // hides the system cursor (a software cursor is drawn instead)
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Opens the display. False when there is none; Error() then says so in plain words.
    virtual bool Init() = 0;
    const std::string& Error() const { return mError; }
    virtual DisplayInfo GetDisplayInfo() = 0;

    // Replaces any existing main window. The window starts hidden. False with Error() set when
    // it cannot be made.
    virtual bool CreateMainWindow(const WindowSpec& spec) = 0;
    virtual void DestroyMainWindow() = 0;
    virtual bool HasMainWindow() const = 0;
    // Where the device presents frames for the main window; null without one.
    virtual Presenter* GetPresenter() = 0;
    virtual void ShowMainWindow(bool activate) = 0;
    virtual void HideMainWindow() = 0;
    virtual void MinimizeMainWindow() = 0;
    // Un-minimises the main window and brings it to the front.
    virtual void RestoreMainWindow() = 0;
    // The main window has the input focus.
    virtual bool HasFocus() const = 0;
    virtual bool MouseInWindow() const = 0;
    // Where the mouse pointer is now, in the main window's client coordinates, moved or not
    // (the screen saver's starting point).
    virtual void QueryPointer(int& x, int& y) const = 0;

    // One of the CursorNumber values; any other number shows the arrow.
    virtual void SetCursor(int number) = 0;
    // Shows a picture as the system cursor (built once per distinct picture and kept).
    virtual void SetImageCursor(const CursorImage& image) = 0;
    // Holds the pointer for the main window while a button is down (or lets it go); true when
    // done. A window system may refuse a capture to a window without the keyboard focus.
    virtual bool CaptureMouse(bool capture) = 0;
    // Puts the pointer at a point of the main window's client area (the game's own mouse speed
    // in full screen); a layer without a pointer of its own ignores it.
    virtual void WarpPointer(int /*x*/, int /*y*/) {}

    virtual void SetClipboardText(const std::u16string& text) = 0;
    virtual std::u16string GetClipboardText() = 0;

    // Asks the main window to close: a Close record follows.
    virtual void PostClose() = 0;

    // Ends the connection to the display at once, with no library call, so that a crash
    // handler on the crashed main thread may call it: the display server then drops the window
    // and any pointer or keyboard grab it held. Nothing may use the window layer afterwards.
    virtual void AbandonDisplay() noexcept = 0;

    // A Timer record is delivered by the first pump after each period (0 stops it). Timer
    // records do not pile up: a late pump delivers one.
    void SetTimer(uint32_t periodMs);
    // Appends the records of every event since the last pump, in arrival order.
    void PumpMessages(std::vector<MessageRecord>& out);
    // The last mouse position in client coordinates; safe from any thread.
    void GetCursorPosition(int& x, int& y) const;

protected:
    virtual void PollEvents(std::vector<MessageRecord>& out) = 0;
    std::string mError;

private:
    uint32_t mTimerPeriod = 0;
    uint32_t mTimerLast = 0;
    std::atomic<uint64_t> mCursor{0};  // x in the high half, y in the low: read as one
};

}  // namespace platform
