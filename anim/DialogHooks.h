#pragma once
// What the application asks of a widget it shows as a dialog: whether it is modal (a modal
// dialog gets the widget manager's modal layer while it is shown) and a hook that runs once it
// has been added. Screens implement it; a dialog widget without it is not modal.
class DialogHooks {
public:
    virtual ~DialogHooks() = default;
    virtual bool QueryMenuFlag() const = 0;
    virtual void Hook49() {}
};
