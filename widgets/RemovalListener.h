#pragma once
// Watches the removal of widgets; a widget may have several watchers, and each hears of its
// removal once.
#include <set>

class RemovalWidget;

class RemovalListener {
public:
    RemovalListener() = default;
    RemovalListener(const RemovalListener&) = delete;
    RemovalListener& operator=(const RemovalListener&) = delete;
    // Every watched widget forgets this watcher.
    virtual ~RemovalListener();

    // Starts watching the widget beside its other watchers; nothing when it is already watched here.
    void Watch(RemovalWidget* widget);
    bool IsWatching(const RemovalWidget* widget) const { return mWatched.count(const_cast<RemovalWidget*>(widget)) != 0; }

    // A watched widget with this id left the tree.
    virtual void OnWidgetRemoved(int widgetId) = 0;

private:
    friend class RemovalWidget;
    std::set<RemovalWidget*> mWatched;
};
