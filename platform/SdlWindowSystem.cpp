/*
 * Runs the window layer on SDL2. Init starts the video subsystem, trying X11 first when DISPLAY is
 * set and refusing drivers that show nothing. CreateMainWindow then makes one hidden window and
 * attaches an SdlPresenter to it, and PollEvents turns SDL events for that window into
 * MessageRecords. Cursors are cached: ten system slots made on first use, and up to
 * kMaxImageCursors picture cursors matched by content. Placement and Move records add or subtract
 * the border sizes ReadBorders last fetched, so positions describe the whole frame while SDL works
 * in client-area terms.
 */
#include "platform/SdlWindowSystem.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <sys/socket.h>

#include <algorithm>
#include <string>

#include "platform/Clock.h"
#include "platform/HandCursors.h"
#include "platform/InputTranslation.h"
#include "platform/SdlKeys.h"
#include "platform/SdlPresenter.h"

namespace platform {
namespace {

// A cursor cache this large is never reached by the game's handful of cursors; it only bounds
// memory if pictures keep changing.
constexpr size_t kMaxImageCursors = 32;

// Returns null unless the image is consistent: a positive size, exactly width*height pixels, and a
// hotspot inside it. A 32x32 image needs 1024 pixels and hotspots in 0..31. The surface only wraps
// the image's pixels, which is why const_cast is used, and it is freed as soon as the cursor is
// made.
SDL_Cursor* MakeColorCursor(const CursorImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * size_t(image.height) ||
        image.hotX < 0 || image.hotX >= image.width || image.hotY < 0 || image.hotY >= image.height)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width,
                                                              image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
    SDL_FreeSurface(surface);
    return cursor;
}

// Two images match only if size, hotspot and every pixel agree, so a picture that is set again
// identically reuses its cached cursor.
bool SameImage(const CursorImage& a, const CursorImage& b) {
    return a.width == b.width && a.height == b.height && a.hotX == b.hotX && a.hotY == b.hotY && a.pixels == b.pixels;
}

std::string NoDisplayMessage(const std::string& reason) {
    return "This program needs a graphical display, and none could be opened (" + reason +
           "). Start it from a desktop session.";
}

// Init refuses these drivers unless SDL_VIDEODRIVER names one.
bool IsInvisibleDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Only kind and time are set; every other field keeps MessageRecord's defaults.
MessageRecord Record(MessageKind kind, uint32_t time) {
    MessageRecord record;
    record.kind = kind;
    record.time = time;
    return record;
}

}  // namespace

SdlWindowSystem::SdlWindowSystem() = default;

// The window and its presenter go first, then the cursors, then the video subsystem they were made
// on. The socket number returns to -1, the value AbandonDisplay ignores.
SdlWindowSystem::~SdlWindowSystem() {
    DestroyMainWindow();
    for (SDL_Cursor*& cursor : mSystemCursors)
        if (cursor) SDL_FreeCursor(cursor);
    for (ImageCursor& entry : mImageCursors) SDL_FreeCursor(entry.cursor);
    if (mVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    mDisplayConnection.store(-1);
}

// A second call after success returns true at once.
bool SdlWindowSystem::Init() {
    if (mVideo) return true;
    // A window close is a Close record of its own; SDL_QUIT then only means a signal or the
    // end of the session.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The desktop's screen saver may run: the game watches for it itself.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A non-empty SDL_VERSION-independent SDL_VIDEODRIVER counts as an explicit choice: it skips
    // the X11-first attempt and allows the invisible drivers.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With an X display, ask for X11 by name first: left to choose, SDL now and then lands on
    // another driver under a busy X server and then on one that shows nothing.
    const char* display = SDL_getenv("DISPLAY");
    bool started = false;
    if (!(asked && *asked) && display && *display) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // The hint is cleared whether X11 started or not, so a fallback attempt lets SDL choose
        // freely.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    }
    // Reached when X11 was not tried or failed to start, for example with DISPLAY unset. SDL then
    // picks its own driver.
    if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        mError = NoDisplayMessage(SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; the game would run unseen.
    // They are used only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && IsInvisibleDriver(driver) && !(asked && *asked)) {
        // The subsystem is shut again, so mVideo stays false and later calls behave as if there
        // were no display.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        mError = NoDisplayMessage("no X11 or Wayland display was found");
        return false;
    }
    mVideo = true;
    return true;
}

// Falls back to display 0 when there is no window, or when SDL reports a negative index as an
// error.
int SdlWindowSystem::DisplayIndex() const {
    int index = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    return index < 0 ? 0 : index;
}

// Returns a default DisplayInfo without video. The work area prefers the usable bounds and falls
// back to the full bounds; if both fail it keeps its default. It is converted from x,y,w,h to
// edges, so {1920, 0, 2560, 1440} becomes left 1920, top 0, right 4480, bottom 1440.
DisplayInfo SdlWindowSystem::GetDisplayInfo() {
    DisplayInfo info;
    if (!mVideo) return info;
    int display = DisplayIndex();
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(display, &area) == 0 || SDL_GetDisplayBounds(display, &area) == 0)
        info.workArea = ScreenRect{area.x, area.y, area.x + area.w, area.y + area.h};
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
        info.desktop.width = uint32_t(std::max(mode.w, 0));
        info.desktop.height = uint32_t(std::max(mode.h, 0));
        // A refresh rate of 0 means unknown to SDL, and it becomes 60 here and in the mode list.
        info.desktop.refreshRate = uint32_t(mode.refresh_rate > 0 ? mode.refresh_rate : 60);
    }
    int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        // Modes SDL cannot read, or with no width or height, are skipped.
        if (SDL_GetDisplayMode(display, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0) continue;
        DisplayMode m;
        m.width = uint32_t(mode.w);
        m.height = uint32_t(mode.h);
        m.refreshRate = uint32_t(mode.refresh_rate > 0 ? mode.refresh_rate : 60);
        info.modes.push_back(m);
    }
    return info;
}

// The previous sizes are kept when there is no window or SDL cannot report the borders. The zeros
// from construction therefore last until a read succeeds.
void SdlWindowSystem::ReadBorders() {
    int top, left, bottom, right;
    if (mWindow && SDL_GetWindowBordersSize(mWindow, &top, &left, &bottom, &right) == 0) {
        mBorderTop = top;
        mBorderLeft = left;
        mBorderBottom = bottom;
        mBorderRight = right;
    }
}

bool SdlWindowSystem::CreateMainWindow(const WindowSpec& spec) {
    if (!mVideo) {
        mError = "The display is not open.";
        return false;
    }
    // The index is read before the old window is destroyed, so a re-created window lands on the
    // display the old one was on.
    int display = DisplayIndex();
    DestroyMainWindow();
    std::string title = Utf16ToUtf8(spec.title);
    if (spec.fullScreen) {
        SDL_Rect bounds{0, 0, spec.width, spec.height};
        // The rectangle starts as the requested size at 0,0. If SDL cannot read the display
        // bounds, that requested size is used.
        SDL_GetDisplayBounds(display, &bounds);
        mWindow = SDL_CreateWindow(title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        DisplayInfo info = GetDisplayInfo();
        // PlaceWindow works with the outer size. For an 800x600 client with 4-pixel sides, a
        // 24-pixel top and a 4-pixel bottom, that is 808x628. Borders stay zero until a shown
        // window has reported them.
        WindowPosition p = PlaceWindow(spec.preferredX, spec.preferredY, spec.width + mBorderLeft + mBorderRight,
                                       spec.height + mBorderTop + mBorderBottom, info.workArea);
        // SDL places the client area; the placement is of the whole window.
        mWindow = SDL_CreateWindow(title.c_str(), p.x + mBorderLeft, p.y + mBorderTop, spec.width, spec.height,
                                   SDL_WINDOW_HIDDEN);
    }
    if (!mWindow) {
        mError = std::string("The window could not be made: ") + SDL_GetError();
        return false;
    }
    // PollEvents compares each event's window id with this one to filter events.
    mWindowId = SDL_GetWindowID(mWindow);
    mPresenter = std::make_unique<SdlPresenter>();
    // On failure, DestroyMainWindow drops the presenter and the window again, leaving
    // HasMainWindow false.
    if (!mPresenter->AttachWindow(mWindow)) {
        mError = "The window cannot be drawn into: " + mPresenter->Error();
        DestroyMainWindow();
        return false;
    }
    // Text input must be on for SDL to send SDL_TEXTINPUT, which PollEvents turns into Char
    // records.
    SDL_StartTextInput();
    RememberDisplayConnection();
    return true;
}

// This only acts when SDL was built with X11 and the window really runs on X11. Otherwise
// mDisplayConnection keeps what it held.
void SdlWindowSystem::RememberDisplayConnection() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_VERSION fills in the version that SDL_GetWindowWMInfo checks before it fills in info.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(mWindow, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        mDisplayConnection.store(ConnectionNumber(info.info.x11.display));
#endif
}

void SdlWindowSystem::AbandonDisplay() noexcept {
    // The atomic is read once. At -1 (no X11 window remembered, or after destruction) nothing
    // happens.
    const int fd = mDisplayConnection.load();
    if (fd >= 0) shutdown(fd, SHUT_RDWR);
}

void SdlWindowSystem::DestroyMainWindow() {
    mPresenter.reset();  // the renderer goes before its window
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    // Calling this with no window only clears the fields.
    mWindowId = 0;
}

Presenter* SdlWindowSystem::GetPresenter() { return mPresenter.get(); }

void SdlWindowSystem::ShowMainWindow(bool activate) {
    if (!mWindow) return;
    SDL_ShowWindow(mWindow);
    if (activate) SDL_RaiseWindow(mWindow);
    // Borders are read once the window is shown, so later placement and Move records use the frame
    // it now has.
    ReadBorders();
}

void SdlWindowSystem::HideMainWindow() {
    if (mWindow) SDL_HideWindow(mWindow);
}

void SdlWindowSystem::MinimizeMainWindow() {
    if (mWindow) SDL_MinimizeWindow(mWindow);
}

void SdlWindowSystem::RestoreMainWindow() {
    if (!mWindow) return;
    SDL_RestoreWindow(mWindow);
    // Restoring also raises the window, whereas ShowMainWindow raises only when asked.
    SDL_RaiseWindow(mWindow);
}

bool SdlWindowSystem::HasFocus() const {
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool SdlWindowSystem::MouseInWindow() const { return mWindow && SDL_GetMouseFocus() == mWindow; }

// Returns the global pointer position minus the window's position. A pointer at 500,300 over a
// window at 100,50 gives 400,250. With no window, screen coordinates come back unchanged.
void SdlWindowSystem::QueryPointer(int& x, int& y) const {
    int windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&x, &y);
    if (mWindow) SDL_GetWindowPosition(mWindow, &windowX, &windowY);
    x -= windowX;
    y -= windowY;
}

SDL_Cursor* SdlWindowSystem::SystemCursor(int number) {
    // Numbers outside 0..9 fall back to the arrow. Each slot is made once and reused, and a slot
    // whose creation failed stays null, so creation is retried on the next call.
    if (number < 0 || number > 9) number = kCursorArrow;
    SDL_Cursor*& cursor = mSystemCursors[number];
    if (cursor) return cursor;
    switch (number) {
    case kCursorHand: cursor = MakeColorCursor(MakePointingHandCursor()); break;
    case kCursorDragging: cursor = MakeColorCursor(MakeDraggingHandCursor()); break;
    case kCursorIBeam: cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM); break;
    case kCursorNo: cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_NO); break;
    case kCursorSizeAll: cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL); break;
    case kCursorSizeNeSw: cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENESW); break;
    case kCursorSizeNs: cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENS); break;
    case kCursorSizeNwSe: cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENWSE); break;
    case kCursorSizeWe: cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEWE); break;
    default: cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW); break;
    }
    return cursor;
}

void SdlWindowSystem::SetCursor(int number) {
    if (!mVideo) return;
    // kCursorNone hides the pointer instead of choosing a cursor.
    if (number == kCursorNone) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    // If the cursor cannot be made, the previous one stays but the pointer is still shown.
    if (SDL_Cursor* cursor = SystemCursor(number)) SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlWindowSystem::SetImageCursor(const CursorImage& image) {
    if (!mVideo) return;
    auto found = std::find_if(mImageCursors.begin(), mImageCursors.end(),
                              [&](const ImageCursor& entry) { return SameImage(entry.image, image); });
    SDL_Cursor* cursor = found != mImageCursors.end() ? found->cursor : nullptr;
    if (!cursor) {
        cursor = MakeColorCursor(image);
        // An invalid image changes nothing, and the current cursor stays.
        if (!cursor) return;
        // At the limit, the earliest entry that is not the current cursor is freed. The cursor on
        // screen is therefore never freed, and the cache stays at kMaxImageCursors.
        if (mImageCursors.size() >= kMaxImageCursors) {
            SDL_Cursor* current = SDL_GetCursor();
            auto old = std::find_if(mImageCursors.begin(), mImageCursors.end(),
                                    [&](const ImageCursor& entry) { return entry.cursor != current; });
            if (old != mImageCursors.end()) {
                SDL_FreeCursor(old->cursor);
                mImageCursors.erase(old);
            }
        }
        mImageCursors.push_back({image, cursor});
    }
    SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
}

bool SdlWindowSystem::CaptureMouse(bool capture) {
    // Returns false with no window, or when SDL cannot capture the mouse.
    return mWindow && SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE) == 0;
}

void SdlWindowSystem::WarpPointer(int x, int y) {
    // The coordinates are relative to the main window.
    if (mWindow) SDL_WarpMouseInWindow(mWindow, x, y);
}

void SdlWindowSystem::SetClipboardText(const std::u16string& text) {
    if (mVideo) SDL_SetClipboardText(Utf16ToUtf8(text).c_str());
}

std::u16string SdlWindowSystem::GetClipboardText() {
    // Returns empty with no video, no clipboard text, or a failed read. SDL's copy is freed after
    // conversion.
    if (!mVideo || !SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::u16string result = Utf8ToUtf16(text);
    SDL_free(text);
    return result;
}

void SdlWindowSystem::PostClose() {
    if (!mVideo) return;
    SDL_Event event{};
    // With a window, posts that window's close event, so PollEvents emits the same Close record a
    // click on the close button would. Without a window, an SDL_QUIT is posted, which also becomes
    // Close.
    if (mWindow) {
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        event.window.windowID = mWindowId;
    } else {
        event.type = SDL_QUIT;
    }
    SDL_PushEvent(&event);
}

// Drains SDL's queue, stamping each record with TimeGetTime as it is read rather than with SDL's
// own event time. Events carrying another window's id are dropped.
void SdlWindowSystem::PollEvents(std::vector<MessageRecord>& out) {
    if (!mVideo) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        uint32_t now = TimeGetTime();
        switch (event.type) {
        case SDL_QUIT: out.push_back(Record(MessageKind::Close, now)); break;
        case SDL_DISPLAYEVENT: out.push_back(Record(MessageKind::DisplayChange, now)); break;
        case SDL_WINDOWEVENT: {
            if (event.window.windowID != mWindowId) break;
            // Every window event starts as a Paint, which EXPOSED keeps. The other handled cases
            // change the kind.
            MessageRecord record = Record(MessageKind::Paint, now);
            switch (event.window.event) {
            case SDL_WINDOWEVENT_EXPOSED: break;
            case SDL_WINDOWEVENT_MOVED:
                ReadBorders();
                record.kind = MessageKind::Move;
                // SDL reports the client area's position, and subtracting the freshly read borders
                // gives the frame's corner, matching the placement in CreateMainWindow. A client
                // at 104,124 with left 4 and top 24 gives 100,100.
                record.x = event.window.data1 - mBorderLeft;
                record.y = event.window.data2 - mBorderTop;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                record.kind = MessageKind::Size;
                record.x = event.window.data1;
                record.y = event.window.data2;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                record.kind = MessageKind::Size;
                record.size = event.window.event == SDL_WINDOWEVENT_MINIMIZED   ? SizeKind::Minimized
                              : event.window.event == SDL_WINDOWEVENT_MAXIMIZED ? SizeKind::Maximized
                                                                                : SizeKind::Restored;
                // These events carry no size, so the current client size is read from the window.
                SDL_GetWindowSize(mWindow, &record.x, &record.y);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                record.kind = MessageKind::ActivateApp;
                record.active = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                break;
            case SDL_WINDOWEVENT_CLOSE: record.kind = MessageKind::Close; break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED: record.kind = MessageKind::DisplayChange; break;
            // continue moves to the next event, so unhandled window events push no record.
            default: continue;
            }
            out.push_back(record);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.windowID != mWindowId) break;
            int key = VirtualKeyFromSdlKey(event.key.keysym.sym);
            // Keys that VirtualKeyFromSdlKey does not map give 0 and are dropped.
            if (!key) break;
            uint16_t mod = event.key.keysym.mod;
            // TranslateKey appends its own records to out, with only Alt and Ctrl passed on as
            // modifiers.
            TranslateKey(key, event.type == SDL_KEYDOWN, (mod & KMOD_ALT) != 0, (mod & KMOD_CTRL) != 0, now, out);
            break;
        }
        case SDL_TEXTINPUT: {
            if (event.text.windowID != mWindowId) break;
            SDL_Keymod mod = SDL_GetModState();
            if ((mod & KMOD_ALT) && !(mod & KMOD_CTRL)) break;  // Alt+key types nothing, as on Windows
            // There is one Char record per UTF-16 unit, so a character beyond the Basic
            // Multilingual Plane gives two records, a surrogate pair.
            for (char16_t c : Utf8ToUtf16(event.text.text)) {
                MessageRecord record = Record(MessageKind::Char, now);
                record.character = c;
                out.push_back(record);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.windowID != mWindowId) break;
            MessageRecord record = Record(MessageKind::MouseMove, now);
            record.x = event.motion.x;
            record.y = event.motion.y;
            out.push_back(record);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.windowID != mWindowId) break;
            MessageRecord record = Record(MessageKind::MouseMove, now);
            // MouseMove is only the starting kind. ButtonMessage sets the real one from button,
            // direction and click count, and returns false for buttons it does not map, which
            // drops the event.
            if (!ButtonMessage(event.button.button, event.type == SDL_MOUSEBUTTONDOWN, event.button.clicks, record.kind))
                break;
            record.x = event.button.x;
            record.y = event.button.y;
            out.push_back(record);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // Purely horizontal scrolling, with y equal to 0, is skipped.
            if (event.wheel.windowID != mWindowId || event.wheel.y == 0) break;
            MessageRecord record = Record(MessageKind::MouseWheel, now);
            int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            // Flipped wheels are negated so that a positive value always means the same direction.
            // Each notch counts 120, so y = 2 gives 240.
            record.wheelDelta = notches * 120;
            // The position comes from SDL's current mouse state, not from the wheel event.
            SDL_GetMouseState(&record.x, &record.y);
            out.push_back(record);
            break;
        }
        default: break;
        }
    }
}

}  // namespace platform
