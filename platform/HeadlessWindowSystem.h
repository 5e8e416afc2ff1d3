/*
 * Declares a WindowSystem that needs no display. Tests set the display, inject records and read
 * back what the program did through getters, while the overrides keep only flags and a
 * MemoryPresenter. The presenter stands for the window: HasMainWindow, HasFocus and MouseInWindow
 * all test it first.
 */
#pragma once
// The window layer without a display, for tests: events are injected as message records,
// frames are kept in memory (MemoryPresenter) and the display is whatever the test sets.
// Minimising and restoring produce the records a real window would.
#include <deque>
#include <memory>
#include <optional>

#include "platform/MemoryPresenter.h"
#include "platform/WindowSystem.h"

namespace platform {

class HeadlessWindowSystem final : public WindowSystem {
public:
    HeadlessWindowSystem();

    // Test set-up.
    void SetDisplayInfo(const DisplayInfo& info) { mDisplay = info; }
    // A non-empty reason makes the next Init fail with it.
    void FailInit(const std::string& reason) { mInitFailure = reason; }
    void Inject(const MessageRecord& record);
    // PollEvents also sets this to true whenever a mouse record passes through.
    void SetMouseInWindow(bool inside) { mMouseInside = inside; }
    // Where QueryPointer finds the pointer.
    void SetPointer(int x, int y) {
        mPointerX = x;
        mPointerY = y;
    }

    // What the program did.
    const WindowSpec& Spec() const { return mSpec; }
    WindowPosition Position() const { return mPosition; }
    bool IsVisible() const { return mVisible; }
    bool IsMinimized() const { return mMinimized; }
    int WindowsCreated() const { return mWindowsCreated; }
    // The cursor number last set, or -1 while a picture is shown (ImageCursor()).
    int Cursor() const { return mCursor; }
    // Points into the stored optional and stays valid until the next SetCursor or SetImageCursor.
    const CursorImage* ImageCursor() const { return mImageCursor ? &*mImageCursor : nullptr; }
    bool IsMouseCaptured() const { return mCaptured; }
    MemoryPresenter* GetMemoryPresenter() { return mPresenter.get(); }

    bool Init() override;
    DisplayInfo GetDisplayInfo() override { return mDisplay; }

    bool CreateMainWindow(const WindowSpec& spec) override;
    void DestroyMainWindow() override;
    bool HasMainWindow() const override { return mPresenter != nullptr; }
    Presenter* GetPresenter() override { return mPresenter.get(); }
    void ShowMainWindow(bool activate) override;
    void HideMainWindow() override { mVisible = false; }
    void MinimizeMainWindow() override;
    void RestoreMainWindow() override;
    // Focus alone is not enough: a minimised window or no window reports no focus.
    bool HasFocus() const override { return mPresenter && mFocus && !mMinimized; }
    bool MouseInWindow() const override { return mPresenter && mMouseInside; }
    void QueryPointer(int& x, int& y) const override {
        x = mPointerX;
        y = mPointerY;
    }

    void SetCursor(int number) override;
    void SetImageCursor(const CursorImage& image) override;
    // Always succeeds; only the flag is kept.
    bool CaptureMouse(bool capture) override {
        mCaptured = capture;
        return true;
    }
    // Only records where QueryPointer will find the pointer; no mouse record is queued.
    void WarpPointer(int x, int y) override { SetPointer(x, y); }

    void SetClipboardText(const std::u16string& text) override { mClipboard = text; }
    std::u16string GetClipboardText() override { return mClipboard; }

    void PostClose() override;

    // Hides the window and drops capture but keeps the presenter, so HasMainWindow stays true.
    void AbandonDisplay() noexcept override {
        mAbandoned = true;
        mVisible = false;
        mCaptured = false;
    }
    bool IsAbandoned() const { return mAbandoned; }

protected:
    void PollEvents(std::vector<MessageRecord>& out) override;

private:
    // Queues a record of just this kind, stamped with the current time by Inject.
    void Queue(MessageKind kind);

    DisplayInfo mDisplay;
    std::string mInitFailure;
    // Records waiting for PollEvents, oldest first.
    std::deque<MessageRecord> mPending;
    WindowSpec mSpec;
    WindowPosition mPosition;
    std::unique_ptr<MemoryPresenter> mPresenter;
    int mWindowsCreated = 0;
    // mFocus starts true, so the first ShowMainWindow with activate queues no ActivateApp.
    bool mVisible = false, mMinimized = false, mFocus = true, mMouseInside = false, mCaptured = false;
    bool mAbandoned = false;
    int mCursor = kCursorArrow;
    int mPointerX = 0, mPointerY = 0;
    std::optional<CursorImage> mImageCursor;
    std::u16string mClipboard;
};

}  // namespace platform
