/*
 * Builds four images in software once and composes them into the device's draw buffer on each
 * Draw. The images are a gradient the size of the buffer, a lit ball, a five-pointed star and a
 * horizontal alpha ramp mask. Draw runs the device through each draw mode on a ball and a
 * rectangle, scaled and rotated tinted stars, a masked ball, a ball doubled in size, a polygon and
 * a clipped line. The frame number only moves the stars' rotation and the line's phase.
 */
#include "DemoScene.h"

#include <cmath>

namespace {

// Scales each colour channel by alpha and packs the result as ARGB with alpha in the top byte: a =
// 128 and r = 255 give r = 128.
uint32_t Premultiply(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
}

std::unique_ptr<Image> MakeImage(D3DInterface& d3d, int w, int h, const std::vector<uint32_t>& pixels) {
    auto image = std::make_unique<Image>(&d3d, false);
    image->SetBits(w, h, false, pixels.data());
    image->mPremultiplyOnStore = true;  // pixels are made premultiplied
    return image;
}

// A shaded ball with a soft edge.
std::vector<uint32_t> Ball(int size, uint32_t r, uint32_t g, uint32_t b) {
    std::vector<uint32_t> px(size_t(size * size));
    float c = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // d is the distance from the centre in units of the radius: 0 at the centre, 1 on the
            // inscribed circle.
            float d = std::hypot(x - c, y - c) / (size / 2.0f);
            // Alpha falls from 1 to 0 over the outer sixth of the radius: d = 0.9 gives 0.6, and d
            // of 1 or more gives 0, so the corners are transparent.
            float alpha = std::clamp((1.0f - d) * 6.0f, 0.0f, 1.0f);
            // The highlight sits up and to the left, at 0.6 c; brightness drops with distance from
            // it and stays between 0.3 and 1.
            float light = std::clamp(1.1f - std::hypot(x - c * 0.6f, y - c * 0.6f) / size, 0.3f, 1.0f);
            px[size_t(y * size + x)] = Premultiply(uint32_t(alpha * 255), uint32_t(r * light), uint32_t(g * light),
                                                   uint32_t(b * light));
        }
    return px;
}

std::vector<uint32_t> Star(int size) {
    std::vector<uint32_t> px(size_t(size * size));
    float c = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Here d is measured against c, so it is 1 at the middle of an edge.
            float angle = std::atan2(y - c, x - c), d = std::hypot(x - c, y - c) / c;
            // The boundary radius swings between 0.1 and 1.0 five times around the centre, which
            // gives the five points.
            float edge = 0.55f + 0.45f * std::cos(5 * angle);
            // Fully opaque inside the boundary, half alpha in a band 0.08 wide just outside it,
            // transparent beyond.
            uint32_t a = d < edge ? 255 : d < edge + 0.08f ? 128 : 0;
            // Blue rises from 60 at the centre with distance, so the yellow pales toward the tips.
            px[size_t(y * size + x)] = Premultiply(a, 255, 220, uint32_t(60 + 150 * d));
        }
    return px;
}

}  // namespace

DemoScene::DemoScene(D3DInterface& d3d) : mD3d(d3d) {
    Image* buffer = d3d.mDrawBuffer;
    int w = buffer->mWidth, h = buffer->mHeight;
    std::vector<uint32_t> gradient(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            gradient[size_t(y * w + x)] = 0xFF000000u | uint32_t(40 + 160 * x / w) << 16 | uint32_t(60 + 120 * y / h) << 8 |
                                          uint32_t(180 - 120 * x / w);
    mBackground = MakeImage(d3d, w, h, gradient);
    mBall = MakeImage(d3d, 64, 64, Ball(64, 255, 120, 40));
    mStar = MakeImage(d3d, 96, 96, Star(96));
    std::vector<uint32_t> mask(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Alpha ramps from 0 in the left column to 255 at x = 63, the same in every row; each
            // colour channel equals alpha.
            uint32_t v = uint32_t(255 * x / 63);
            mask[size_t(y * 64 + x)] = (v << 24) | (v << 16) | (v << 8) | v;
        }
    mMask = MakeImage(d3d, 64, 64, mask);
}

void DemoScene::Draw(int frame) {
    Image* buffer = mD3d.mDrawBuffer;
    for (Image* image : {mBackground.get(), mBall.get(), mStar.get(), mMask.get()}) image->CheckTextures();
    // Without a render target nothing is drawn and the buffer keeps its old contents.
    if (!buffer->SetAsRenderTarget()) return;
    DrawState state;
    state.drawMode = 7;
    auto whole = [](Image* image) { return FRect{0, 0, float(image->mWidth), float(image->mHeight)}; };
    mD3d.Blt(mBackground.get(), whole(mBackground.get()), 0, 0, gColorWhite, state, nullptr);

    // Row of the eight draw modes (2-4 blend as 0 without their shader programs).
    for (int mode = 0; mode < 8; ++mode) {
        state.drawMode = mode;
        // The balls are 76 pixels apart from x = 20: the last one, mode 7, starts at 552 and ends
        // at 616, inside a 640-wide buffer.
        float x = 20.0f + float(mode) * 76.0f;
        mD3d.Blt(mBall.get(), whole(mBall.get()), x, 20, gColorWhite, state, nullptr);
        // A half-transparent white bar is drawn under each ball in that ball's mode.
        mD3d.FillRect(Rect{int(x), 100, 64, 24}, Color(255, 255, 255, 160), state, nullptr);
    }
    // Scaled and rotated sprites, tinted.
    state.drawMode = 0;
    for (int i = 0; i < 6; ++i) {
        Matrix4 m;
        // Scales run 0.5, 0.8, ... up to 2.0; each star turns 0.03 radians per frame and is offset
        // 0.7 radians from its neighbour.
        float scale = 0.5f + 0.3f * float(i);
        m.Scale(scale, scale, 1);
        m.RotateZ(float(frame) * 0.03f + float(i) * 0.7f);
        // Green falls from 255 to 105 and blue rises from 128 to 228 across the six stars.
        Color tint(255, 255 - 30 * i, 128 + 20 * i, 255);
        mD3d.BltMatrix(mStar.get(), m, whole(mStar.get()), 90.0f + float(i) * 95.0f, 230, tint, state, nullptr, true);
    }
    // A masked ball, additive glow, a polygon and a clipped line strip.
    mD3d.BltMasked(mBall.get(), whole(mBall.get()), 40, 330, mMask.get(), whole(mMask.get()), gColorWhite, state,
                   nullptr);
    state.drawMode = 1;
    Matrix4 big;
    big.Scale(2.0f, 2.0f, 1);
    mD3d.BltMatrix(mBall.get(), big, whole(mBall.get()), 230, 380, Color(120, 160, 255, 255), state, nullptr, true);
    state.drawMode = 0;
    const Point poly[5] = {{340, 320}, {420, 330}, {440, 400}, {380, 440}, {330, 390}};
    mD3d.FillPoly(poly, 5, 0, 0, Color(40, 200, 120, 200), state, nullptr);
    std::vector<float> line;
    for (int i = 0; i <= 40; ++i) {
        // 41 points 4 pixels apart, from x = 470 to 630, on a sine wave of amplitude 40 around y =
        // 380 whose phase advances 0.1 per frame.
        line.push_back(470.0f + float(i) * 4.0f);
        line.push_back(380.0f + 40.0f * std::sin(float(i) * 0.3f + float(frame) * 0.1f));
    }
    // The clip spans x 470 to 610 and y 340 to 440, so the last points of the line are cut off on
    // the right.
    FRect clip{470, 340, 140, 100};
    mD3d.DrawLine(line.data(), int(line.size() / 2), Color(255, 255, 255, 255), state, &clip);
    buffer->InvalidateBits();
}
