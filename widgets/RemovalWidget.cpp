#include "widgets/RemovalWidget.h"

#include "widgets/RemovalListener.h"

RemovalWidget::~RemovalWidget() {
    if (mWatcher) mWatcher->mWatched.erase(this);
}

void RemovalWidget::NotifyRemoved(int widgetId) {
    RemovalListener* watcher = mWatcher;
    if (!watcher) return;
    watcher->OnWidgetRemoved(widgetId);
    // The callback may have dropped or destroyed the watcher already.
    if (mWatcher == watcher) {
        watcher->mWatched.erase(this);
        mWatcher = nullptr;
    }
}
