// One scene drawn by our software device, by SDL2's software renderer and by pixman: a
// 1024 x 768 background and 300 alpha-blended sprites of 32-256 pixels, a sixth of them scaled
// and a sixth rotated, all bilinear. Our device and pixman also draw each kind of the scene on
// its own (the background, the one-to-one, the scaled and the rotated sprites), so a slow kind
// shows even when the whole scene keeps up. Plus a full-frame opaque copy against memcpy.
#include "platform/SdlRendererPeer.h"
#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/Image.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A 1024 x 768 target with 300 sprites. The whole-scene benchmarks draw all 300.
constexpr int kWidth = 1024, kHeight = 768, kSprites = 300;
// Index i of this table is the size of texture i. Sprite i uses texture i % 8, so every size gets
// used.
constexpr int kSizes[] = {32, 48, 64, 96, 128, 160, 200, 256};

// One placement in the scene. KindOf and all three drawers compare scale and degrees against
// exactly 1 and 0.
struct Sprite {
    int texture;
    float x, y;  // top-left of the unscaled, unrotated sprite
    float scale;
    float degrees;
};

// Built once and shared. Each texture is kept twice: premultiplied for our device and pixman, and
// straight alpha for SDL.
struct Scene {
    std::vector<uint32_t> background;
    std::vector<std::vector<uint32_t>> premultiplied, straight;
    std::vector<Sprite> sprites;

    Scene() {
        background.resize(size_t(kWidth) * kHeight);
        // An opaque gradient: red rises with x, green rises with y, and blue stays at 0x40. For
        // example, x = 512 gives red 512 * 255 / 1024 = 127.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                background[size_t(y) * kWidth + x] = 0xFF000000u | uint32_t(x * 255 / kWidth) << 16 |
                                                     uint32_t(y * 255 / kHeight) << 8 | 0x40u;
        for (int size : kSizes) {
            std::vector<uint32_t> pm(size_t(size) * size), st(pm.size());
            float c = (size - 1) / 2.0f;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    // d is the distance from the centre over the radius. It is 0 at the centre and
                    // 1 halfway along an edge.
                    float d = std::hypot(x - c, y - c) / (size / 2.0f);
                    // Alpha is full up to d = 0.75 and falls to 0 at d = 1, so d = 0.875 gives
                    // alpha 127. Each texture is a disc with a soft rim and clear corners, so
                    // blending matters across the whole sprite.
                    uint32_t a = uint32_t(std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f) * 255);
                    uint32_t r = 255, g = uint32_t(80 + 100 * x / size), b = uint32_t(200 * y / size);
                    st[size_t(y) * size + x] = (a << 24) | (r << 16) | (g << 8) | b;
                    // Each colour is scaled by alpha, so r = 255 with a = 127 is stored as 127.
                    pm[size_t(y) * size + x] = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
                }
            premultiplied.push_back(std::move(pm));
            straight.push_back(std::move(st));
        }
        uint32_t seed = 12345;
        // A fixed seed gives the same layout every run. The result is the state's bits from bit 8
        // up, reduced modulo range.
        auto next = [&](uint32_t range) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % range;
        };
        for (int i = 0; i < kSprites; ++i) {
            Sprite s;
            s.texture = i % 8;
            // x runs from -64 to kWidth - 65, so some sprites hang over the edges and clipping
            // gets exercised.
            s.x = float(next(kWidth)) - 64;
            s.y = float(next(kHeight)) - 64;
            // One sprite in six (i % 6 == 4) is scaled, by between 0.6 and 1.59.
            s.scale = i % 6 == 4 ? 0.6f + float(next(100)) / 100.0f : 1.0f;
            // One sprite in six (i % 6 == 5) is turned by 15 to 344 degrees, never 0, so KindOf
            // counts it as rotated. The two cases never meet, so no sprite is both scaled and
            // rotated.
            s.degrees = i % 6 == 5 ? float(15 + next(330)) : 0.0f;
            sprites.push_back(s);
        }
    }
};

// Parts of the scene, as bits.
enum Kinds : unsigned {
    kBackground = 1,
    kOneToOne = 2,
    kScaled = 4,
    kRotated = 8,
    kWholeScene = 15,
};

// Rotation is checked first, so a sprite that is both turned and scaled counts as rotated.
unsigned KindOf(const Sprite& s) {
    return s.degrees != 0.0f ? kRotated : s.scale != 1.0f ? kScaled : kOneToOne;
}

// Built on first use and shared by every benchmark, so the scene's setup is never timed.
const Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Gives the device a fixed 1024 x 768 size.
class BenchHost : public DeviceHost {
public:
    int GetWidth() const override { return kWidth; }
    int GetHeight() const override { return kHeight; }
};

struct OurDevice {
    BenchHost host;
    // Members are constructed in declaration order, so host already exists when d3d receives its
    // address.
    D3DInterface d3d{&host};
    std::unique_ptr<Image> background;
    std::vector<std::unique_ptr<Image>> sprites;

    OurDevice() {
        // The device has to exist before any Image is made against it below.
        d3d.CreateDevice(nullptr, true, false);
        const Scene& scene = TheScene();
        background = std::make_unique<Image>(&d3d, false);
        background->SetBits(kWidth, kHeight, false, scene.background.data());
        background->CheckTextures();
        // Texture i holds kSizes[i] pixels on each side, the same pairing that DrawFrame relies on
        // through mWidth.
        for (size_t i = 0; i < scene.premultiplied.size(); ++i) {
            auto image = std::make_unique<Image>(&d3d, false);
            image->SetBits(kSizes[i], kSizes[i], false, scene.premultiplied[i].data());
            image->mPremultiplyOnStore = true;
            image->CheckTextures();
            sprites.push_back(std::move(image));
        }
    }
    void DrawFrame(unsigned kinds) {
        // The draw buffer is set as the target on every frame, so each frame starts in the same
        // state.
        Image* target = d3d.mDrawBuffer;
        target->SetAsRenderTarget();
        DrawState state;
        state.drawMode = 7;
        if (kinds & kBackground)
            d3d.Blt(background.get(), FRect{0, 0, kWidth, kHeight}, 0, 0, gColorWhite, state, nullptr);
        state.drawMode = 0;
        for (const Sprite& s : TheScene().sprites) {
            // Kinds that were not asked for are skipped. The background-only run draws no sprites
            // at all.
            if (!(kinds & KindOf(s))) continue;
            Image* image = sprites[size_t(s.texture)].get();
            float size = float(image->mWidth);
            FRect src{0, 0, size, size};
            // One-to-one sprites are drawn at their top-left. All others go through a matrix and
            // are placed by their centre, s.x + size / 2.
            if (s.scale == 1.0f && s.degrees == 0.0f) {
                d3d.Blt(image, src, s.x, s.y, gColorWhite, state, nullptr);
            } else {
                Matrix4 m;
                m.Scale(s.scale, s.scale, 1);
                // Degrees are converted to radians. Scale is applied before rotation.
                m.RotateZ(s.degrees * 3.14159265f / 180.0f);
                d3d.BltMatrix(image, m, src, s.x + size / 2, s.y + size / 2, gColorWhite, state, nullptr, true);
            }
        }
        d3d.EndScene();
    }
};

void BM_Scene_SoftwareDevice(benchmark::State& state, unsigned kinds) {
    OurDevice device;
    for (auto _ : state) {
        device.DrawFrame(kinds);
        // Keeps the compiler from dropping the frame's writes to the target.
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_Scene_SoftwareDevice, whole, kWholeScene)->Unit(benchmark::kMillisecond);

void BM_Scene_Sdl2Software(benchmark::State& state) {
    const Scene& scene = TheScene();
    platform::SdlRendererPeer sdl(kWidth, kHeight);
    // The background goes in as opaque. The sprites go in from their straight-alpha copies, which
    // SDL blends itself.
    int background = sdl.AddTexture(scene.background.data(), kWidth, kHeight, false);
    std::vector<int> textures;
    for (size_t i = 0; i < scene.straight.size(); ++i)
        textures.push_back(sdl.AddTexture(scene.straight[i].data(), kSizes[i], kSizes[i], true));
    for (auto _ : state) {
        sdl.Draw(background, 0, 0, kWidth, kHeight, 0.0);
        for (const Sprite& s : scene.sprites) {
            // SDL takes no matrix, so each sprite becomes a square of side size * scale centred
            // where the others centre it. For size 64, scale 0.8 and x = 100, the centre is at
            // 132, the side is 51.2 and the left edge is lround(106.4) = 106.
            int size = kSizes[s.texture];
            float w = float(size) * s.scale;
            float cx = s.x + float(size) / 2, cy = s.y + float(size) / 2;
            sdl.Draw(textures[size_t(s.texture)], int(std::lround(cx - w / 2)), int(std::lround(cy - w / 2)),
                     int(std::lround(w)), int(std::lround(w)), -s.degrees);  // SDL turns clockwise
        }
        // The frame is flushed before the pixels are read, so the drawing itself falls inside the
        // timed pass.
        sdl.Flush();
        benchmark::DoNotOptimize(sdl.Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Scene_Sdl2Software)->Unit(benchmark::kMillisecond);

void BM_Scene_Pixman(benchmark::State& state, unsigned kinds) {
    const Scene& scene = TheScene();
    std::vector<uint32_t> target(size_t(kWidth) * kHeight);
    // Pixman wraps the vector's memory directly. The stride is the row size in bytes.
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, target.data(), kWidth * 4);
    pixman_image_t* bg = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight,
                                                  const_cast<uint32_t*>(scene.background.data()), kWidth * 4);
    std::vector<pixman_image_t*> sprites;
    for (size_t i = 0; i < scene.premultiplied.size(); ++i)
        sprites.push_back(pixman_image_create_bits(PIXMAN_a8r8g8b8, kSizes[i], kSizes[i],
                                                   const_cast<uint32_t*>(scene.premultiplied[i].data()), kSizes[i] * 4));
    for (auto _ : state) {
        if (kinds & kBackground)
            pixman_image_composite32(PIXMAN_OP_SRC, bg, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        for (const Sprite& s : scene.sprites) {
            if (!(kinds & KindOf(s))) continue;
            pixman_image_t* src = sprites[size_t(s.texture)];
            int size = kSizes[s.texture];
            if (s.scale == 1.0f && s.degrees == 0.0f) {
                // Each texture image is shared by many sprites, so the transform and filter left
                // by an earlier scaled or rotated sprite must be reset.
                pixman_image_set_transform(src, nullptr);
                pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
                // Positions are truncated to whole pixels. Nearest filtering is enough because the
                // sprite is not resampled.
                pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, int(s.x), int(s.y), size, size);
                continue;
            }
            // Destination to source: undo the placement, rotation and scale about the centre.
            double cx = s.x + size / 2.0, cy = s.y + size / 2.0, a = s.degrees * 3.14159265358979 / 180.0;
            pixman_f_transform forward, inverse;
            // Forward order: move the centre to the origin, scale, rotate, then move to (cx, cy).
            pixman_f_transform_init_translate(&forward, -size / 2.0, -size / 2.0);
            pixman_f_transform_scale(&forward, nullptr, s.scale, s.scale);
            pixman_f_transform_rotate(&forward, nullptr, std::cos(a), -std::sin(a));  // as Matrix4::RotateZ
            pixman_f_transform_translate(&forward, nullptr, cx, cy);
            pixman_f_transform_invert(&inverse, &forward);
            pixman_transform fixed;
            // set_transform takes a fixed-point matrix, so the floating-point inverse is
            // converted.
            pixman_transform_from_pixman_f_transform(&fixed, &inverse);
            pixman_image_set_transform(src, &fixed);
            pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            // Half the side of the box around the turned square, plus a pixel. Size 64 at scale 1
            // and 45 degrees gives about 46.25, so the box is 93 pixels wide.
            double reach = size * s.scale * (std::fabs(std::cos(a)) + std::fabs(std::sin(a))) / 2.0 + 1;
            int x0 = int(std::floor(cx - reach)), y0 = int(std::floor(cy - reach));
            int extent = int(std::ceil(2 * reach));
            // Source and destination use the same origin, so the transform receives destination
            // coordinates. Box pixels outside the sprite read as transparent and OVER leaves them
            // unchanged.
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, x0, y0, 0, 0, x0, y0, extent, extent);
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    // Pixman images are released only after timing. The pixel vectors they wrap stay alive until
    // then.
    for (auto* image : sprites) pixman_image_unref(image);
    pixman_image_unref(bg);
    pixman_image_unref(dst);
}
BENCHMARK_CAPTURE(BM_Scene_Pixman, whole, kWholeScene)->Unit(benchmark::kMillisecond);

// Each kind on its own, ours then pixman's. Sprites alone blend over whatever the last
// iteration left, which costs the same as over the background.
BENCHMARK_CAPTURE(BM_Scene_SoftwareDevice, background, kBackground)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scene_Pixman, background, kBackground)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scene_SoftwareDevice, one_to_one, kOneToOne)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scene_Pixman, one_to_one, kOneToOne)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scene_SoftwareDevice, scaled, kScaled)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scene_Pixman, scaled, kScaled)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scene_SoftwareDevice, rotated, kRotated)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scene_Pixman, rotated, kRotated)->Unit(benchmark::kMicrosecond);

// The background step of DrawFrame on its own, for comparison with memcpy.
void BM_FullFrameCopy_SoftwareDevice(benchmark::State& state) {
    OurDevice device;
    Image* target = device.d3d.mDrawBuffer;
    for (auto _ : state) {
        target->SetAsRenderTarget();
        DrawState copy;
        copy.drawMode = 7;
        device.d3d.Blt(device.background.get(), FRect{0, 0, kWidth, kHeight}, 0, 0, gColorWhite, copy, nullptr);
        benchmark::ClobberMemory();
    }
    // Four bytes per pixel, so the bandwidth is comparable with the memcpy run.
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_FullFrameCopy_SoftwareDevice)->Unit(benchmark::kMicrosecond);

void BM_FullFrameCopy_Memcpy(benchmark::State& state) {
    const Scene& scene = TheScene();
    std::vector<uint32_t> target(scene.background.size());
    for (auto _ : state) {
        // A plain copy of the same bytes, as the lowest time a full-frame copy could take.
        std::memcpy(target.data(), scene.background.data(), target.size() * 4);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_FullFrameCopy_Memcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
