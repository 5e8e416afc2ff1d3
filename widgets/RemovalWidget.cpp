/*
 * Delivers one removal notice per watcher and takes the widget out of every watcher's set.
 */
#include "widgets/RemovalWidget.h"

#include <algorithm>

#include "widgets/RemovalListener.h"

RemovalWidget::~RemovalWidget() {
    for (RemovalListener* watcher : mWatchers) watcher->mWatched.erase(this);
}

void RemovalWidget::NotifyRemoved(int widgetId) {
    // The loop walks a copy because callbacks may change mWatchers; the find skips watchers
    // already gone.
    const std::vector<RemovalListener*> told = mWatchers;
    for (RemovalListener* watcher : told) {
        // An earlier watcher's callback may have dropped or destroyed this one.
        auto it = std::find(mWatchers.begin(), mWatchers.end(), watcher);
        if (it == mWatchers.end()) continue;
        mWatchers.erase(it);
        // The watcher is unlinked before its callback, so the callback may watch again.
        watcher->mWatched.erase(this);
        watcher->OnWidgetRemoved(widgetId);
    }
}
