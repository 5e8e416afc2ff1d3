#pragma once
// The window layer on SDL2: one main window, windowed or full screen on the desktop's own
// mode (the display mode is never changed), presented through SdlPresenter.
#include <memory>
#include <vector>

#include "platform/WindowSystem.h"

struct SDL_Window;
struct SDL_Cursor;

namespace platform {

class SdlPresenter;

class SdlWindowSystem final : public WindowSystem {
public:
    SdlWindowSystem();
    ~SdlWindowSystem() override;
    SdlWindowSystem(const SdlWindowSystem&) = delete;
    SdlWindowSystem& operator=(const SdlWindowSystem&) = delete;

    bool Init() override;
    DisplayInfo GetDisplayInfo() override;

    bool CreateMainWindow(const WindowSpec& spec) override;
    void DestroyMainWindow() override;
    bool HasMainWindow() const override { return mWindow != nullptr; }
    Presenter* GetPresenter() override;
    void ShowMainWindow(bool activate) override;
    void HideMainWindow() override;
    void MinimizeMainWindow() override;
    void RestoreMainWindow() override;
    bool HasFocus() const override;
    bool MouseInWindow() const override;
    void QueryPointer(int& x, int& y) const override;

    void SetCursor(int number) override;
    void SetImageCursor(const CursorImage& image) override;
    bool CaptureMouse(bool capture) override;
    void WarpPointer(int x, int y) override;

    void SetClipboardText(const std::u16string& text) override;
    std::u16string GetClipboardText() override;

    void PostClose() override;
    // Shuts the X connection's socket down (the descriptor stays open and unused).
    void AbandonDisplay() noexcept override;

protected:
    void PollEvents(std::vector<MessageRecord>& out) override;

private:
    struct ImageCursor {
        CursorImage image;
        SDL_Cursor* cursor;
    };
    SDL_Cursor* SystemCursor(int number);
    void ReadBorders();
    void RememberDisplayConnection();
    int DisplayIndex() const;

    bool mVideo = false;
    std::atomic<int> mDisplayConnection{-1};  // the X connection's socket, once a window is made
    SDL_Window* mWindow = nullptr;
    uint32_t mWindowId = 0;
    std::unique_ptr<SdlPresenter> mPresenter;
    // Frame sizes around the client area, as the window manager last reported them.
    int mBorderLeft = 0, mBorderTop = 0, mBorderRight = 0, mBorderBottom = 0;
    SDL_Cursor* mSystemCursors[10] = {};
    std::vector<ImageCursor> mImageCursors;
};

}  // namespace platform
