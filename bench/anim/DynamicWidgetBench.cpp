// 500 scripted widgets on a 1024 x 768 screen, updated and drawn per frame through the software
// device on one core (goal: update + draw under 4 ms a frame). The widgets are 32 and 48 pixel
// sprites with the everyday effects of a game screen: a fifth spin, a fifth bob on
// oscillations, a fifth pulse in scale and opacity, a fifth cycle frames while moving back and
// forth, and a fifth fade in and out; every tenth is scaled, every seventh tinted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "anim/DynamicWidget.h"
#include "anim/OscillatingCurve.h"
#include "core/MersenneTwister.h"
#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/Image.h"
#include "widgets/PlainWidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kDrawnWidgets = 500;
constexpr float kNG = DynamicWidget::kNotGiven;

class BenchDeviceHost : public DeviceHost {
public:
    int GetWidth() const override { return kWidth; }
    int GetHeight() const override { return kHeight; }
};

// A soft ball, premultiplied, in `frames` cels side by side.
std::unique_ptr<Image> Ball(D3DInterface& d3d, int size, int frames) {
    std::vector<uint32_t> pixels(size_t(size) * size_t(frames) * size_t(size));
    const float c = (float(size) - 1) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size * frames; ++x) {
            const int frame = x / size, fx = x % size;
            const float d = std::hypot(float(fx) - c, float(y) - c) / (float(size) / 2);
            const uint32_t a = uint32_t(std::clamp((1 - d) * 4, 0.0f, 1.0f) * 255);
            const uint32_t r = 255, g = uint32_t(60 + 60 * frame), b = uint32_t(200 * y / size);
            pixels[size_t(y) * size_t(size * frames) + size_t(x)] = a << 24 | r << 16 | g << 8 | b;
        }
    auto image = std::make_unique<Image>(&d3d, false);
    image->SetBits(size * frames, size, true, pixels.data());
    image->mNumCols = frames;
    return image;
}

class Scene {
public:
    // plain: the same sprites standing still without effects, the device's floor for them.
    explicit Scene(bool plain = false) : mPlain(plain), mD3d(&mDeviceHost) {
        SetWidgetAppHost(&mApp);
        mOk = mD3d.CreateDevice(nullptr, true, false) == RESULT_OK;
        if (!mOk) return;
        SeedRandom(7);
        mSmall = Ball(mD3d, 32, 4);
        mLarge = Ball(mD3d, 48, 4);
        mManager.SetCoordinateMapping(Rect{0, 0, kWidth, kHeight}, Rect{0, 0, kWidth, kHeight});
        mManager.mScreenImage = mD3d.mDrawBuffer;
        for (int i = 0; i < kDrawnWidgets; ++i) {
            Image* image = i % 3 == 0 ? mLarge.get() : mSmall.get();
            auto* widget = new DynamicWidget(RandInt(kWidth - 48), RandInt(kHeight - 48), image, 1);
            mManager.AddChild(widget);
            mWidgets.push_back(widget);
            if (plain) continue;
            switch (i % 5) {
                case 0: widget->Spin(1.5f + float(i % 7)); break;
                case 1:
                    widget->AddOscillation(std::make_unique<OscillationTrack>(
                        widget, u"", 90.0 + i % 40, 0.01 * i, std::make_unique<SineWave>(),
                        std::vector<OscillationTrack::Target>{{&widget->mX, 12.0f}, {&widget->mY, 5.0f}}, false));
                    break;
                case 2:
                    widget->StartScalePulse(1, 0.2f, 60, 1);
                    widget->StartOpacityPulse(0.3f, 40, -1, 2, kNG);
                    break;
                case 3: widget->StartFrameCycle(DynamicWidget::kCycleBackAndForth, 0, -1, 0, 6, 0); break;
                default: break;
            }
            if (i % 10 == 9) widget->SetScale(1.4f, 1.4f);
            if (i % 7 == 0) widget->mGreen = 0.6f;
        }
    }
    ~Scene() {
        // Removed widgets go to the host, which deletes them.
        mManager.RemoveAllChildren(false, false);
        mApp.DeletePending();
        SetWidgetAppHost(nullptr);
    }

    // Restarts the motions that end: moves back and forth, fades out and in.
    void Script() {
        if (mPlain) return;
        for (size_t i = 3; i < mWidgets.size(); i += 5) {
            DynamicWidget* widget = mWidgets[i];
            if (widget->GetTracks().GetPropertyTweens().empty())
                widget->StartTween(kNG, kNG, kNG, (i / 5) % 2 ? 60.0f : -60.0f, 0, 0, false, 2);
        }
        for (size_t i = 4; i < mWidgets.size(); i += 5) {
            DynamicWidget* widget = mWidgets[i];
            if (!IsWidgetBusy(widget)) widget->StartPropertyTween(widget->mOpacity > 0.5f ? 0.2f : 1.0f, 0.03f, false);
        }
    }
    void Update() {
        Script();
        mManager.UpdateFrame();
        mManager.SubFrameUpdate(1);
    }
    bool Draw() {
        mManager.SetDirty();
        return mManager.DrawScreen();
    }

    bool mOk = false;

private:
    bool mPlain = false;
    BenchDeviceHost mDeviceHost;
    PlainWidgetAppHost mApp{kWidth, kHeight};
    D3DInterface mD3d;
    WidgetManager mManager;
    std::unique_ptr<Image> mSmall, mLarge;
    std::vector<DynamicWidget*> mWidgets;
};

void BM_UpdateAndDraw500(benchmark::State& state) {
    Scene scene;
    if (!scene.mOk) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) {
        scene.Update();
        benchmark::DoNotOptimize(scene.Draw());
    }
}
BENCHMARK(BM_UpdateAndDraw500)->Unit(benchmark::kMillisecond);

void BM_Update500(benchmark::State& state) {
    Scene scene;
    if (!scene.mOk) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) scene.Update();
}
BENCHMARK(BM_Update500)->Unit(benchmark::kMicrosecond);

void BM_Draw500(benchmark::State& state) {
    Scene scene;
    if (!scene.mOk) {
        state.SkipWithError("no device");
        return;
    }
    scene.Update();
    for (auto _ : state) benchmark::DoNotOptimize(scene.Draw());
}
BENCHMARK(BM_Draw500)->Unit(benchmark::kMillisecond);

void BM_DrawPlain500(benchmark::State& state) {
    Scene scene(true);
    if (!scene.mOk) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(scene.Draw());
}
BENCHMARK(BM_DrawPlain500)->Unit(benchmark::kMillisecond);

}  // namespace
