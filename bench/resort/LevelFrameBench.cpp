// One frame of a level in play (goal: update + draw under 4 ms on one core): the busy level of
// 12 stations and 30 customers (bench/resort/BusyLevel.h) with the demo's own scripts for the
// island, the hud, the customers, hearts, bubbles and services, its pictures made at their demo
// sizes, drawn at 1024 x 768 through the software device. Each run plays 300 frames on a
// freshly built board; "per_frame" is one tick and one whole-screen draw.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/AnimationStats.h"
#include "bench/resort/BusyLevel.h"
#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/Image.h"
#include "resort/board/Hud.h"
#include "resort/board/Meter.h"
#include "tools/common/BuildPaths.h"

namespace {

using resort_bench::BusyLevel;
using resort_test::ResortHarness;

constexpr int kWidth = 1024, kHeight = 768, kFrames = 300;

class BenchDeviceHost : public DeviceHost {
public:
    int GetWidth() const override { return kWidth; }
    int GetHeight() const override { return kHeight; }
};

// A picture as the demo's art is: a rounded shape with soft edges in each cel (opaque for a
// backdrop).
std::unique_ptr<Image> Picture(D3DInterface& d3d, int w, int h, int columns, uint32_t rgb, bool opaque) {
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    const int cel = w / columns;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = (float(x % cel) + 0.5f) / float(cel) * 2 - 1, fy = (float(y) + 0.5f) / float(h) * 2 - 1;
            const float d = std::sqrt(fx * fx * fx * fx + fy * fy * fy * fy);
            const uint32_t a = opaque ? 255 : uint32_t(std::clamp((1 - d) * 6, 0.0f, 1.0f) * 255);
            const uint32_t shade = uint32_t(200 + 55 * (y % 16) / 16);
            const uint32_t r = ((rgb >> 16) & 255) * shade / 255, g = ((rgb >> 8) & 255) * shade / 255, b = (rgb & 255) * shade / 255;
            pixels[size_t(y) * size_t(w) + size_t(x)] = a << 24 | r << 16 | g << 8 | b;
        }
    auto image = std::make_unique<Image>(&d3d, false);
    image->SetBits(w, h, true, pixels.data());
    image->mNumCols = columns;
    return image;
}

struct PictureSpec {
    const char16_t* name;
    int w, h, columns;
    uint32_t rgb;
    bool opaque;
};

// The pictures the demo's scripts and the customers ask for, at the demo's sizes.
const PictureSpec kPictures[] = {
    {u"island_level", 1024, 768, 1, 0xE8D4A0, true},
    {u"hud_bar", 1024, 72, 1, 0xD8B85A, false},
    {u"hud_score_bar_empty", 360, 28, 1, 0x4A3828, false},
    {u"hud_score_bar", 360, 28, 1, 0x7BD14B, false},
    {u"hud_score_bar_expert", 360, 28, 1, 0xFFD23F, false},
    {u"hud_time_bar", 196, 20, 1, 0xFFD98A, false},
    {u"clock", 40, 40, 1, 0xE04040, false},
    {u"button_hud_up", 112, 40, 1, 0x1BA39C, false},
    {u"button_hud_over", 112, 40, 1, 0xFFB02E, false},
    {u"button_hud_down", 112, 40, 1, 0x12827C, false},
    {u"hearts", 160, 40, 4, 0xE02030, false},
    {u"heart_break", 200, 40, 5, 0xE02030, false},
    {u"bubble", 96, 84, 1, 0xFFFFFF, false},
    {u"service_bubble", 96, 84, 1, 0xFFFFFF, false},
    {u"sparkle", 288, 48, 6, 0xFFF0A0, false},
    {u"guest_stand_idle", 288, 112, 4, 0x3A7AD0, false},
    {u"guest_sit_idle", 144, 112, 2, 0x3A7AD0, false},
    {u"guest_dangle", 288, 112, 4, 0x3A7AD0, false},
    {u"massage_table_basic", 150, 100, 1, 0xA8764A, false},
};

// Each service station shows its table under its two spots.
std::string StationScripts() {
    std::string scripts = resort_bench::kTickScripts;
    for (int s = 0; s < resort_bench::kServiceStations; ++s)
        scripts += "<animation name=\"busy_station" + std::to_string(s) + "\"><add image=\"massage_table_basic\" x=\"" +
                   std::to_string(60 + 70 * s - 40) + "\" y=\"" + std::to_string(200 + 20 * (s % 3) - 60) +
                   "\"/></animation>";
    return scripts;
}

class LevelFrame {
public:
    LevelFrame() : mD3d(&mDeviceHost) {
        mOk = mD3d.CreateDevice(nullptr, true, false) == RESULT_OK;
        if (!mOk) return;
        for (const PictureSpec& spec : kPictures)
            mPictures[spec.name] = Picture(mD3d, spec.w, spec.h, spec.columns, spec.rgb, spec.opaque);
        mLevel = std::make_unique<BusyLevel>(StationScripts(), [this](ResortHarness& h) {
            h.mApp.mWidth = kWidth;
            h.mApp.mHeight = kHeight;
            for (const auto& [name, picture] : mPictures) h.mApp.mImages[name] = picture.get();
            AnimationStats scripts(false, {}, std::string(kSourceDir) + "/demo/properties/");
            for (StationDescription& station : h.mResort.mStations)
                if (station.mName.starts_with(u"svc"))
                    station.mLevels[0].mAnimation = u"busy_station" + station.mName.substr(3);
        });
        ResortHarness& h = mLevel->h;
        h.mManager->SetCoordinateMapping(Rect{0, 0, kWidth, kHeight}, Rect{0, 0, kWidth, kHeight});
        h.mManager->mScreenImage = mD3d.mDrawBuffer;
        // The hud's meter takes its picture from the catalogue, which the benchmark has not.
        if (Hud* hud = h.Board().GetHud(); hud && hud->GetMeter()) hud->GetMeter()->mFillImage = mPictures[u"hud_score_bar"].get();
    }

    bool Frame() {
        mLevel->Tick();
        mLevel->h.mManager->SetDirty();
        return mLevel->h.mManager->DrawScreen();
    }
    int Customers() { return mLevel->CustomerCount(); }
    int Cash() { return mLevel->Cash(); }

    bool mOk = false;

private:
    BenchDeviceHost mDeviceHost;
    D3DInterface mD3d;
    std::map<WString, std::unique_ptr<Image>> mPictures;
    std::unique_ptr<BusyLevel> mLevel;
};

void BM_LevelFrame(benchmark::State& state) {
    int customers = 0, cash = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            LevelFrame frame;
            if (!frame.mOk) {
                state.SkipWithError("no device");
                return;
            }
            state.ResumeTiming();
            for (int i = 0; i < kFrames; ++i) benchmark::DoNotOptimize(frame.Frame());
            state.PauseTiming();
            customers = frame.Customers();
            cash = frame.Cash();
        }
        state.ResumeTiming();
    }
    state.counters["per_frame"] =
        benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["customers_at_end"] = double(customers);
    state.counters["cash_at_end"] = double(cash);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
