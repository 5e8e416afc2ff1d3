#pragma once
// Told of every change of a check box, by the box's widget id.
class CheckboxListener {
public:
    virtual ~CheckboxListener() = default;
    virtual void CheckboxChecked(int /*id*/, bool /*checked*/) {}
};
