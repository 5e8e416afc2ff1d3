#pragma once
// The mix-in by which a widget tells its watchers that it left the widget tree.
#include <vector>

class RemovalListener;

class RemovalWidget {
public:
    RemovalWidget() = default;
    RemovalWidget(const RemovalWidget&) = delete;
    RemovalWidget& operator=(const RemovalWidget&) = delete;
    // Leaves its watchers' sets.
    virtual ~RemovalWidget();

    const std::vector<RemovalListener*>& GetWatchers() const { return mWatchers; }

protected:
    // Tells each watcher, in the order they began, that the widget with this id was removed; each
    // stops watching before it is told.
    void NotifyRemoved(int widgetId);

private:
    friend class RemovalListener;
    std::vector<RemovalListener*> mWatchers;
};
