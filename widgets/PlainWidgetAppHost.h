#pragma once
// An application host for tools, benchmarks and headless drivers that run a widget tree without
// the application: it keeps removed widgets until DeletePending, remembers the cursor and the
// clipboard text, plays nothing, never suspends, and finds no font, image or sound unless a
// derived host overrides the lookups.
#include <string>
#include <vector>

#include "widgets/Widget.h"
#include "widgets/WidgetAppHost.h"

class PlainWidgetAppHost : public WidgetAppHost {
public:
    PlainWidgetAppHost(int width, int height) : mWidth(width), mHeight(height) {}
    ~PlainWidgetAppHost() override { DeletePending(); }

    void SafeDeleteWidget(Widget* widget) override { mPending.push_back(widget); }
    // What the application does after the update pass (deleting may queue grandchildren).
    void DeletePending() {
        while (!mPending.empty()) {
            Widget* widget = mPending.back();
            mPending.pop_back();
            delete widget;
        }
    }
    void SetCursor(int number) override { mCursor = number; }
    int GetCursor() const override { return mCursor; }
    void PlaySoundDefault(int soundId) override { mSounds.push_back(soundId); }
    int GetSoundId(const WString&) override { return -1; }
    int GetSuspendCount() const override { return 0; }
    int GetWidth() const override { return mWidth; }
    int GetHeight() const override { return mHeight; }
    Font* GetFont(const WString&) override { return nullptr; }
    Image* GetImage(const WString&) override { return nullptr; }
    Font* CreateSystemFont(const WString&, int) override { return nullptr; }
    void CopyToClipboard(const std::string& text) override { mClipboard = text; }
    std::string GetClipboardText() override { return mClipboard; }

    // The sound ids played, in order.
    const std::vector<int>& PlayedSounds() const { return mSounds; }

private:
    int mWidth, mHeight;
    int mCursor = 0;
    std::vector<Widget*> mPending;
    std::vector<int> mSounds;
    std::string mClipboard;
};
