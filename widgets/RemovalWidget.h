#pragma once
// The mix-in by which a widget tells one watcher that it left the widget tree.
class RemovalListener;

class RemovalWidget {
public:
    RemovalWidget() = default;
    RemovalWidget(const RemovalWidget&) = delete;
    RemovalWidget& operator=(const RemovalWidget&) = delete;
    // Leaves its watcher's set.
    virtual ~RemovalWidget();

    RemovalListener* GetWatcher() const { return mWatcher; }

protected:
    // Tells the watcher (if any) that the widget with this id was removed, and stops being
    // watched.
    void NotifyRemoved(int widgetId);

private:
    friend class RemovalListener;
    RemovalListener* mWatcher = nullptr;
};
