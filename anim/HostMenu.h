#pragma once
// What the script runtime needs of the screen that hosts a scripted widget: the screen's
// "suspend while inactive" setting, which a notice menu turns off while it is shown. The
// screen base class implements it; a scripted widget's host menu is the nearest one among
// itself and its ancestors.
class HostMenu {
public:
    virtual ~HostMenu() = default;
    // Stores the setting; returns the previous one.
    virtual bool SetSuspendWhenInactive(bool suspend) = 0;
};
