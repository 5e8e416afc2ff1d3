#pragma once
// The picture swdev_demo draws: sprites in every draw mode over a gradient, scaled and rotated
// sprites, a mask, lines and a polygon. Also used by the device benchmark's scene helpers.
#include "render/D3DInterface.h"
#include "render/Image.h"

#include <memory>
#include <vector>

class DemoScene {
public:
    explicit DemoScene(D3DInterface& d3d);
    // Draws frame number `frame` into the device's draw buffer.
    void Draw(int frame);

private:
    D3DInterface& mD3d;
    std::unique_ptr<Image> mBackground, mBall, mStar, mMask;
};
