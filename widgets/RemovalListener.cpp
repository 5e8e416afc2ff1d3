/*
 * Mirrors each watch on both sides: the widget's watcher list and the listener's set.
 */
#include "widgets/RemovalListener.h"

#include <algorithm>

#include "widgets/RemovalWidget.h"

RemovalListener::~RemovalListener() {
    for (RemovalWidget* widget : mWatched) std::erase(widget->mWatchers, this);
}

void RemovalListener::Watch(RemovalWidget* widget) {
    // Repeats are ignored, so each watcher gets one notice.
    if (!widget || IsWatching(widget)) return;
    widget->mWatchers.push_back(this);
    mWatched.insert(widget);
}
