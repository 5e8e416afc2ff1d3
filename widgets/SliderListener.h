#pragma once
// Told of a slider's value (0 to 1) while it changes and when a move ends, by the slider's
// widget id.
class SliderListener {
public:
    virtual ~SliderListener() = default;
    virtual void SliderValueChanged(int /*id*/, double /*value*/) {}
    virtual void SliderReleased(int /*id*/, double /*value*/) {}
};
