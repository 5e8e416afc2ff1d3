#pragma once
// Where a new windowed main window goes, and when the screen is too small for a window.
namespace platform {

// A screen rectangle; right and bottom are exclusive.
struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct WindowPosition {
    int x = 0, y = 0;
};

// width, height: the window's outer size (client area plus frame). A preferred x of -1
// centres the window horizontally in the work area, 38.2 % of the free height from the top.
// Otherwise the preferred position is kept at least 4 pixels inside the work area's top-left,
// and moved left and up so that the window ends 4 pixels inside its right and bottom edges;
// the latter win when the window is larger than the work area.
WindowPosition PlaceWindow(int preferredX, int preferredY, int width, int height, const ScreenRect& workArea);

// Full screen is forced when the full-screen client area is at most 10 pixels larger than the
// game screen in either direction.
bool IsFullScreenForced(int gameWidth, int gameHeight, int fullScreenWidth, int fullScreenHeight);

}  // namespace platform
