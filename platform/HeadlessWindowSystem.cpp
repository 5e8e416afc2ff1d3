/*
 * Simulates the window layer for tests. Window actions change flags at once and also queue the
 * message records a real window would send. PollEvents hands those out in order and applies each
 * record's focus, minimise and mouse-inside changes, so injected records and the system's own
 * steer the same state.
 */
#include "platform/HeadlessWindowSystem.h"

#include "platform/Clock.h"

namespace platform {

HeadlessWindowSystem::HeadlessWindowSystem() {
    // A 1920 x 1080 desktop with a work area 40 pixels shorter, and five 60 Hz modes, until a test
    // calls SetDisplayInfo.
    mDisplay.workArea = ScreenRect{0, 0, 1920, 1040};
    mDisplay.desktop = DisplayMode{1920, 1080, 60};
    mDisplay.modes = {{640, 480, 60}, {800, 600, 60}, {1024, 768, 60}, {1280, 1024, 60}, {1920, 1080, 60}};
}

bool HeadlessWindowSystem::Init() {
    // An empty failure reason means success. After FailInit, Init reports that reason through
    // mError.
    if (mInitFailure.empty()) return true;
    mError = mInitFailure;
    return false;
}

void HeadlessWindowSystem::Inject(const MessageRecord& record) {
    MessageRecord r = record;
    // A zero time is stamped with the current clock, so a test may leave it unset.
    if (r.time == 0) r.time = TimeGetTime();
    mPending.push_back(r);
}

void HeadlessWindowSystem::Queue(MessageKind kind) {
    MessageRecord record;
    record.kind = kind;
    Inject(record);
}

bool HeadlessWindowSystem::CreateMainWindow(const WindowSpec& spec) {
    // Any earlier window is dropped first, yet mWindowsCreated still grows on every call.
    DestroyMainWindow();
    mSpec = spec;
    int width = spec.width, height = spec.height;
    if (spec.fullScreen) {
        // Full screen ignores the requested size and takes the desktop mode's size at origin 0,0.
        width = int(mDisplay.desktop.width);
        height = int(mDisplay.desktop.height);
        mPosition = WindowPosition{0, 0};
    } else {
        mPosition = PlaceWindow(spec.preferredX, spec.preferredY, width, height, mDisplay.workArea);
    }
    mPresenter = std::make_unique<MemoryPresenter>(width, height);
    mMinimized = false;
    ++mWindowsCreated;
    return true;
}

void HeadlessWindowSystem::DestroyMainWindow() {
    mPresenter.reset();
    mVisible = false;
}

void HeadlessWindowSystem::ShowMainWindow(bool activate) {
    if (!mPresenter) return;
    mVisible = true;
    // Activation is announced only when focus was lost, so repeated shows queue no duplicate
    // ActivateApp.
    if (activate && !mFocus) {
        mFocus = true;
        MessageRecord record;
        record.kind = MessageKind::ActivateApp;
        record.active = true;
        Inject(record);
    }
}

void HeadlessWindowSystem::MinimizeMainWindow() {
    if (!mPresenter || mMinimized) return;
    mMinimized = true;
    MessageRecord record;
    record.kind = MessageKind::Size;
    record.size = SizeKind::Minimized;
    Inject(record);
    // Reset so the second record carries no leftover size field.
    record = MessageRecord{};
    record.kind = MessageKind::ActivateApp;
    record.active = false;
    Inject(record);
}

void HeadlessWindowSystem::RestoreMainWindow() {
    if (!mPresenter) return;
    bool wasMinimized = mMinimized;
    mMinimized = false;
    mVisible = true;
    if (wasMinimized) {
        MessageRecord record;
        record.kind = MessageKind::Size;
        record.size = SizeKind::Restored;
        // The restored Size record carries the presenter's client size in x and y.
        mPresenter->ClientSize(record.x, record.y);
        Inject(record);
    }
    if (wasMinimized || !mFocus) {
        mFocus = true;
        MessageRecord record;
        record.kind = MessageKind::ActivateApp;
        record.active = true;
        Inject(record);
    }
}

void HeadlessWindowSystem::SetCursor(int number) {
    mCursor = number;
    mImageCursor.reset();
}

void HeadlessWindowSystem::SetImageCursor(const CursorImage& image) {
    mCursor = -1;
    mImageCursor = image;
}

void HeadlessWindowSystem::PostClose() { Queue(MessageKind::Close); }

void HeadlessWindowSystem::PollEvents(std::vector<MessageRecord>& out) {
    while (!mPending.empty()) {
        const MessageRecord& record = mPending.front();
        // Injected records change the window's state the way real events would.
        if (record.kind == MessageKind::ActivateApp) mFocus = record.active;
        if (record.kind == MessageKind::Size) mMinimized = record.size == SizeKind::Minimized;
        if (IsMouseMessage(record.kind)) mMouseInside = true;
        out.push_back(record);
        mPending.pop_front();
    }
}

}  // namespace platform
