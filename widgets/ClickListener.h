#pragma once
// Told around every mouse press the widget manager handles, with the press's click code
// (1 left, 2 left double, -1 right, -2 right double, 0 middle).
class ClickListener {
public:
    virtual ~ClickListener() = default;
    virtual void BeforeMouseDown(int clickCode) = 0;
    virtual void AfterMouseDown(int clickCode) = 0;
};
