#pragma once
// What an AnimationListener listens to: the script runtime of a scripted widget. It knows its
// one listener and reports its widget's id.
class AnimationListener;

class AnimationSource {
public:
    AnimationSource() = default;
    AnimationSource(const AnimationSource&) = delete;
    AnimationSource& operator=(const AnimationSource&) = delete;
    // Leaves its listener's set.
    virtual ~AnimationSource();

    AnimationListener* GetListener() const { return mListener; }
    // The id of the widget the source animates.
    virtual int GetSourceId() const = 0;

private:
    friend class AnimationListener;
    AnimationListener* mListener = nullptr;
};
