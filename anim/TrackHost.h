#pragma once
// The widget whose float properties a tween or track changes: a track whose properties shape
// the transform (z, angle, scales) flags the widget after each step so that its transform is
// rebuilt. The scripted widget implements it.
class TrackHost {
public:
    virtual ~TrackHost() = default;
    virtual void SetTransformDirty() = 0;
};
