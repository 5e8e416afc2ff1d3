#pragma once
// A SwitchFunc bound to one member function (no arguments, no result) of one object.
#include "resort/heroine/SwitchFunc.h"

template <class Class, void (Class::*Method)()>
class SwitchFunctor : public SwitchFunc {
public:
    explicit SwitchFunctor(Class* object) : mObject(object) {}
    void Invoke() override { (mObject->*Method)(); }

    Class* mObject;  // not owned
};
