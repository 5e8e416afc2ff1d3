#include "widgets/RemovalListener.h"

#include "widgets/RemovalWidget.h"

RemovalListener::~RemovalListener() {
    for (RemovalWidget* widget : mWatched) widget->mWatcher = nullptr;
}

void RemovalListener::Watch(RemovalWidget* widget) {
    if (!widget || widget->mWatcher == this) return;
    if (widget->mWatcher) widget->mWatcher->mWatched.erase(widget);
    widget->mWatcher = this;
    mWatched.insert(widget);
}
