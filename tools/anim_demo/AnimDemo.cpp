// Scripted widgets drawn headless through the software device: a grid of panels, each showing
// one effect of the scripted widget (turned and scaled, masked, faded, tessellated, additive,
// sheared, flipped and tinted, a subtree faded as one, frame cycles and cross-fades, zoom,
// clipping), after a few seconds of game time have run. The frame is written as a PNG
// (--out FILE).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BlockFont.h"
#include "anim/DynamicWidget.h"
#include "data/Constants.h"
#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/ImageFiles.h"
#include "widgets/PlainWidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kColumns = 4, kRows = 3;
constexpr int kCellW = kWidth / kColumns, kCellH = kHeight / kRows;
constexpr float kNG = DynamicWidget::kNotGiven;

class DemoDeviceHost : public DeviceHost {
public:
    int GetWidth() const override { return kWidth; }
    int GetHeight() const override { return kHeight; }
};

// Straight ARGB from 0..1 components; the images premultiply when they store the pixels.
uint32_t Pack(double a, double r, double g, double b) {
    auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

class Art {
public:
    explicit Art(D3DInterface& d3d) : mD3d(d3d) {}

    template <class Paint>
    Image* Make(int w, int h, Paint&& paint, int columns = 1) {
        std::vector<uint32_t> pixels(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[size_t(y) * size_t(w) + size_t(x)] = paint(x, y);
        mImages.push_back(std::make_unique<Image>(&mD3d, false));
        Image* image = mImages.back().get();
        image->SetBits(w, h, true, pixels.data());
        image->mNumCols = columns;
        return image;
    }

    // A rounded card: a warm gradient, a dark rim and a white corner mark (top left), so that
    // turns and flips can be seen.
    Image* Card() {
        return Make(72, 44, [](int x, int y) {
            const int w = 72, h = 44, r = 8;
            const double dx = std::max({double(r - x), double(x - (w - 1 - r)), 0.0});
            const double dy = std::max({double(r - y), double(y - (h - 1 - r)), 0.0});
            const double d = std::hypot(dx, dy);
            const double alpha = std::clamp(r + 0.5 - d, 0.0, 1.0);
            if (x >= 6 && x < 20 && y >= 6 && y < 14) return Pack(alpha, 1, 1, 1);
            const bool rim = d > r - 2.5 || x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            const double t = double(y) / (h - 1), shade = rim ? 0.5 : 1.0;
            return Pack(alpha, (0.95 - 0.2 * t) * shade, (0.55 + 0.25 * t) * shade, (0.25 + 0.1 * t) * shade);
        });
    }
    // A checkerboard under a diagonal colour wash.
    Image* Photo() {
        return Make(64, 64, [](int x, int y) {
            const bool check = ((x / 8) + (y / 8)) % 2 == 0;
            const double u = x / 63.0, v = y / 63.0, k = check ? 1.0 : 0.7;
            return Pack(1, (0.2 + 0.8 * u) * k, (0.3 + 0.6 * v) * k, (1 - 0.7 * u) * k);
        });
    }
    // Opaque in the middle, fading to clear at the rim.
    Image* SoftCircle() {
        return Make(64, 64, [](int x, int y) {
            const double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32) / 32;
            return Pack(std::clamp((1 - d) * 3, 0.0, 1.0), 1, 1, 1);
        });
    }
    Image* Glow() {
        return Make(56, 56, [](int x, int y) {
            const double d = std::hypot(x + 0.5 - 28, y + 0.5 - 28) / 28;
            const double a = std::clamp(1 - d, 0.0, 1.0);
            return Pack(a * a, 1, 0.6, 0.2);
        });
    }
    // Four frames: red, yellow, green, blue squares with 1 to 4 white dots.
    Image* Strip() {
        return Make(160, 40, [](int x, int y) {
            static const uint32_t kColors[] = {0xFFD03030u, 0xFFE0C030u, 0xFF30B050u, 0xFF3060D0u};
            const int frame = x / 40, fx = x % 40;
            if (fx < 2 || fx >= 38 || y < 2 || y >= 38) return 0xFF202020u;
            for (int dot = 0; dot <= frame; ++dot)
                if (std::hypot(fx - (8.0 + dot * 8), y - 20.0) < 3) return 0xFFFFFFFFu;
            return kColors[frame];
        }, 4);
    }

private:
    D3DInterface& mD3d;
    std::vector<std::unique_ptr<Image>> mImages;
};

// Panels in two shades with a caption each, and a blue bar behind some of them.
class Backdrop : public Widget {
public:
    Backdrop(BlockFont& font, std::vector<WString> captions) : mFont(font), mCaptions(std::move(captions)) {
        mPriority = -1;
        mMouseVisible = false;
        SetBounds(0, 0, kWidth, kHeight);
    }
    void Draw(Graphics& g) override {
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const int x = column * kCellW, y = row * kCellH, shade = (row + column) % 2 ? 48 : 36;
                g.SetColor(Color(shade, shade + 6, shade + 16));
                g.FillRect(x, y, kCellW, kCellH);
                g.SetColor(Color(70, 110, 200));
                g.FillRect(x + 10, y + 62, kCellW - 20, 12);
                const size_t index = size_t(row * kColumns + column);
                if (index < mCaptions.size()) {
                    g.SetFont(&mFont);
                    g.SetColor(Color(230, 230, 230));
                    g.WriteString(mCaptions[index], x + kCellW / 2, y + kCellH - 12);
                }
            }
    }

private:
    BlockFont& mFont;
    std::vector<WString> mCaptions;
};

// A widget centred in grid cell (column, row).
DynamicWidget* Place(WidgetContainer* parent, int column, int row, Image* image, float opacity = 1) {
    auto* widget = new DynamicWidget(0, 0, image, opacity);
    widget->MoveTo(float(column * kCellW + (kCellW - widget->mWidth) / 2),
                   float(row * kCellH + (kCellH - 20 - widget->mHeight) / 2));
    parent->AddChild(widget);
    return widget;
}

int Usage() {
    std::fprintf(stderr, "usage: anim_demo --out FILE.png\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else return Usage();
    }
    if (out.empty()) return Usage();

    DemoDeviceHost deviceHost;
    D3DInterface d3d(&deviceHost);
    const int result = d3d.CreateDevice(nullptr, true, false);
    if (result != RESULT_OK) {
        std::fprintf(stderr, "anim_demo: device start-up failed: %s\n", DisplayResultName(result));
        return 1;
    }

    Art art(d3d);
    BlockFont font(2);
    bool written = false;
    int frame = -1;
    float faded = 0;
    {
        PlainWidgetAppHost app(kWidth, kHeight);
        SetWidgetAppHost(&app);
        WidgetManager manager;
        manager.SetCoordinateMapping(Rect{0, 0, kWidth, kHeight}, Rect{0, 0, kWidth, kHeight});
        manager.mScreenImage = d3d.mDrawBuffer;
        manager.AddChild(new Backdrop(font, {u"TURNED 25", u"MASKED", u"FADED", u"TESSELLATED", u"ADDITIVE X2",
                                             u"SHEARED", u"FLIP AND TINT", u"GROUP FADE", u"FRAME CYCLE",
                                             u"CROSS-FADE", u"ZOOMED", u"CLIPPED"}));

        Image* card = art.Card();
        Image* photo = art.Photo();
        Image* strip = art.Strip();

        DynamicWidget* turned = Place(&manager, 0, 0, card);
        turned->Rotate(25, 1);  // over 25 ticks
        turned->Expand(1.3f, 0.01f);

        DynamicWidget* masked = Place(&manager, 1, 0, photo);
        masked->SetMaskImage(art.SoftCircle());

        DynamicWidget* fading = Place(&manager, 2, 0, card);
        fading->StartPropertyTween(0.35f, 0.02f, false);

        DynamicWidget* tilted = Place(&manager, 3, 0, photo);
        tilted->SetRotationAxis(0.3f, 1, 0);
        tilted->Rotate(50, 0);
        tilted->SetTesselation(6, 6);

        DynamicWidget* glow = Place(&manager, 0, 1, art.Glow(), 2);
        glow->SetBlendMode(DynamicWidget::kBlendAdditive);

        DynamicWidget* sheared = Place(&manager, 1, 1, card);
        sheared->SetShear(0.6f, 0, 0, 0, 0.05f, 0, 1);

        DynamicWidget* flipped = Place(&manager, 2, 1, card);
        flipped->Flip(false);
        flipped->mGreen = 0.6f;
        flipped->mBlue = 0.3f;

        DynamicWidget* group = Place(&manager, 3, 1, photo, 0.45f);
        auto* inner = new DynamicWidget(-10, 22, card, 1);
        group->AddChild(inner);
        group->SetRecursiveColor(true);

        DynamicWidget* cycling = Place(&manager, 0, 2, strip);
        cycling->StartFrameCycle(DynamicWidget::kCycleForward, 0, -1, 0, 25, 0);
        cycling->Bob(0, 6, 40, 0, 0, false, -1);

        DynamicWidget* crossing = Place(&manager, 1, 2, strip);
        crossing->StartFrameSequence(3, 120, nullptr);

        DynamicWidget* zoomed = Place(&manager, 2, 2, card);
        zoomed->SetCenter(0, 0, kNG);
        zoomed->Zoom(1.5f, 0.01f);

        DynamicWidget* clipped = Place(&manager, 3, 2, photo);
        clipped->SetClipRect(false, clipped->mX + 8, kNG, clipped->mX + 40, kNG);
        clipped->Spin(-0.5f);

        // Sixty ticks of game time.
        for (int tick = 0; tick < 60; ++tick) {
            manager.UpdateFrame();
            manager.SubFrameUpdate(1);
            app.DeletePending();
        }
        frame = cycling->mFrame;
        faded = fading->mOpacity;

        manager.DrawScreen();
        d3d.Redraw();
        const uint32_t* bits = d3d.mDrawBuffer->GetBits();
        written = bits && WritePNGImage(out, d3d.mDrawBuffer->mWidth, d3d.mDrawBuffer->mHeight, bits);
        manager.RemoveAllChildren(true, false);
        app.DeletePending();
        SetWidgetAppHost(nullptr);
    }
    Graphics::ReleaseScratchImages();
    if (!written) {
        std::fprintf(stderr, "anim_demo: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("anim_demo: wrote %s (cycle on frame %d, fade at %.2f)\n", out.c_str(), frame, double(faded));
    // After 60 ticks: the cycle has stepped twice, and the fade (0.02 a tick) is at 1 - 1.2 -> 0.35.
    if (frame != 2 || std::fabs(faded - 0.35f) > 1e-3f) {
        std::fprintf(stderr, "anim_demo: the animations did not run as scripted\n");
        return 1;
    }
    return 0;
}
