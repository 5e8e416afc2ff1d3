// Scripted widgets drawn headless through the software device, after a few seconds of game time
// have run. The first picture (--out FILE) is a grid of panels, each showing one effect of the
// scripted widget set by direct calls (turned and scaled, masked, faded, tessellated, additive,
// sheared, flipped and tinted, a subtree faded as one, frame cycles and cross-fades, zoom,
// clipping). The second (--scripted FILE) shows the same kind of panels driven by an animation
// script through the script commands: one script animates every panel's widget. Each is written
// as a PNG; the tool fails when the animations did not run as scripted.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/AnimationStats.h"
#include "anim/AnimationWidget.h"
#include "anim/DynamicWidget.h"
#include "anim/ScriptCommands.h"
#include "data/AssetHost.h"
#include "data/Assets.h"
#include "data/Constants.h"
#include "platform/TemporaryFolder.h"
#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/ImageFiles.h"
#include "widgets/PlainWidgetAppHost.h"
#include "widgets/WidgetManager.h"
#include "tools/common/BlockFont.h"

namespace {

constexpr int kWidth = 640, kHeight = 640;
constexpr float kNG = DynamicWidget::kNotGiven;

// Panels of one picture: columns x rows cells of the screen's width, each cellH high.
struct Grid {
    int columns, rows, cellW, cellH;
};
constexpr Grid kDirectGrid{4, 3, kWidth / 4, 160};
constexpr Grid kScriptedGrid{4, 4, kWidth / 4, 160};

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
    Backdrop(BlockFont& font, const Grid& grid, std::vector<WString> captions)
        : mFont(font), mGrid(grid), mCaptions(std::move(captions)) {
        mPriority = -1;
        mMouseVisible = false;
        SetBounds(0, 0, kWidth, kHeight);
    }
    void Draw(Graphics& g) override {
        const int cellW = mGrid.cellW, cellH = mGrid.cellH;
        for (int row = 0; row < mGrid.rows; ++row)
            for (int column = 0; column < mGrid.columns; ++column) {
                const int x = column * cellW, y = row * cellH, shade = (row + column) % 2 ? 48 : 36;
                g.SetColor(Color(shade, shade + 6, shade + 16));
                g.FillRect(x, y, cellW, cellH);
                g.SetColor(Color(70, 110, 200));
                g.FillRect(x + 10, y + 62, cellW - 20, 12);
                const size_t index = size_t(row * mGrid.columns + column);
                if (index < mCaptions.size()) {
                    g.SetFont(&mFont);
                    g.SetColor(Color(230, 230, 230));
                    g.WriteString(mCaptions[index], x + cellW / 2, y + cellH - 12);
                }
            }
    }

private:
    BlockFont& mFont;
    Grid mGrid;
    std::vector<WString> mCaptions;
};

// A widget centred in grid cell (column, row): added to the parent, or, with a script runner,
// named in the runner's script under name (and added to its layer, the runner).
DynamicWidget* Place(WidgetContainer* parent, const Grid& grid, int column, int row, Image* image, float opacity = 1,
                     Animator* runner = nullptr, const WString& name = WString()) {
    auto* widget = new DynamicWidget(0, 0, image, opacity);
    widget->MoveTo(float(column * grid.cellW + (grid.cellW - widget->mWidth) / 2),
                   float(row * grid.cellH + (grid.cellH - 20 - widget->mHeight) / 2));
    if (runner) runner->AddNamedWidget(name, widget);
    else parent->AddChild(widget);
    return widget;
}

// Runs the manager for ticks, then draws it and writes the grid's part of the frame.
bool RunAndWrite(WidgetManager& manager, PlainWidgetAppHost& app, D3DInterface& d3d, const Grid& grid, int ticks,
                 const std::string& out) {
    for (int tick = 0; tick < ticks; ++tick) {
        manager.UpdateFrame();
        manager.SubFrameUpdate(1);
        app.DeletePending();
    }
    manager.DrawScreen();
    d3d.Redraw();
    const uint32_t* bits = d3d.mDrawBuffer->GetBits();
    const int height = std::min(grid.rows * grid.cellH, d3d.mDrawBuffer->mHeight);
    return bits && WritePNGImage(out, d3d.mDrawBuffer->mWidth, height, bits);
}

// The catalogue's images are the art's, by name.
class ArtAssets : public AssetHost {
public:
    Image* LoadImage(const ImageEntry& entry) override {
        auto it = mImages.find(entry.name);
        return it == mImages.end() ? nullptr : it->second;
    }
    void DeleteImage(Image*) override {}  // the art owns them
    bool LoadSound(int, const std::string&) override { return false; }
    void ReleaseSound(int) override {}
    bool LoadVoice(int, const std::string&) override { return false; }
    void UnloadVoice(int) override {}
    bool LoadMusic(int, const std::string&) override { return false; }
    void UnloadMusic(int) override {}

    // Catalogued under the name.
    void Add(const WString& name, Image* image) {
        mImages[name] = image;
        Assets::GetImage("art", name);
    }

private:
    std::map<WString, Image*, std::less<>> mImages;
};

// One script animates every panel of the second picture. Widgets are placed in their cells
// first; the script reads where they stand when it needs to ("analyze", then arithmetic).
const char* kPanelScript = R"(<animations><animation name="panels">
  <set-center id="rot" x="0" y="0"/><rotate id="rot" angle="30"/>
  <oscillate id="osc" property="angle,scale-y" amplitude="20,0.3" rate="120" start="top"/>
  <fade id="fade" opacity="0.3"/>
  <rotation-axis id="tilt" x="0.3" y="1"/><rotate id="tilt" angle="50" speed="0"/>
  <tesselate id="tilt" rows="6" cols="6"/>
  <blend id="glow" mode="additive"/><set id="glow" property="opacity" value="2"/>
  <shear id="shear" x="0.6" speed="0.05" align="left"/>
  <flip id="flip"/><set id="flip" property="green,blue" value="0.6,0.3"/>
  <set-mask id="masked" image="circle"/>
  <replace id="cyc" image="strip"/><cycle id="cyc" rate="25"/><bob id="cyc" height="6" speed="40"/>
  <fade-to-frame id="xfade" frame="3" time="120" curve="in-out-quad"/>
  <arc id="arc" dx="90" time="120" max-dy="-50" min-dy="-50"/>
  <analyze id="clip" x="left"/><add name="left" value="8"/><define right="left"/><add name="right" value="32"/>
  <clip id="clip" x1="left" x2="right"/><spin id="clip" velocity="-0.5"/>
  <analyze id="circ" x="cx" y="cy"/><add name="cy" value="30"/>
  <circle id="circ" x="cx" y="cy" angle="90" speed="2"/>
  <set-center id="zoom" x="0" y="0"/><zoom id="zoom" scale="1.5" speed="0.01"/>
  <attach id="inner" to="group"/><recursive id="group" transform="false" clipping="false"/>
  <fade id="group" opacity="0.45" speed="0"/>
  <scale-in-out id="pulse" center="1" amplitude="0.25" speed="100" start="top"/>
  <fade-in-out id="pulse" amplitude="0.4" speed="60" start="top"/>
</animation></animations>)";

int Usage() {
    std::fprintf(stderr, "usage: anim_demo --out FILE.png [--scripted FILE.png]\n");
    return 2;
}

// The panels set by direct calls. False when the animations did not run as they should.
bool DrawDirect(D3DInterface& d3d, Art& art, BlockFont& font, const std::string& out, bool& written) {
    const Grid& grid = kDirectGrid;
    int frame = -1;
    float faded = 0;
    PlainWidgetAppHost app(kWidth, kHeight);
    SetWidgetAppHost(&app);
    {
        WidgetManager manager;
        manager.SetCoordinateMapping(Rect{0, 0, kWidth, kHeight}, Rect{0, 0, kWidth, kHeight});
        manager.mScreenImage = d3d.mDrawBuffer;
        manager.AddChild(new Backdrop(font, grid, {u"TURNED 25", u"MASKED", u"FADED", u"TESSELLATED", u"ADDITIVE X2",
                                                   u"SHEARED", u"FLIP AND TINT", u"GROUP FADE", u"FRAME CYCLE",
                                                   u"CROSS-FADE", u"ZOOMED", u"CLIPPED"}));

        Image* card = art.Card();
        Image* photo = art.Photo();
        Image* strip = art.Strip();

        DynamicWidget* turned = Place(&manager, grid, 0, 0, card);
        turned->Rotate(25, 1);  // over 25 ticks
        turned->Expand(1.3f, 0.01f);

        DynamicWidget* masked = Place(&manager, grid, 1, 0, photo);
        masked->SetMaskImage(art.SoftCircle());

        DynamicWidget* fading = Place(&manager, grid, 2, 0, card);
        fading->StartPropertyTween(0.35f, 0.02f, false);

        DynamicWidget* tilted = Place(&manager, grid, 3, 0, photo);
        tilted->SetRotationAxis(0.3f, 1, 0);
        tilted->Rotate(50, 0);
        tilted->SetTesselation(6, 6);

        DynamicWidget* glow = Place(&manager, grid, 0, 1, art.Glow(), 2);
        glow->SetBlendMode(DynamicWidget::kBlendAdditive);

        DynamicWidget* sheared = Place(&manager, grid, 1, 1, card);
        sheared->SetShear(0.6f, 0, 0, 0, 0.05f, 0, 1);

        DynamicWidget* flipped = Place(&manager, grid, 2, 1, card);
        flipped->Flip(false);
        flipped->mGreen = 0.6f;
        flipped->mBlue = 0.3f;

        DynamicWidget* group = Place(&manager, grid, 3, 1, photo, 0.45f);
        auto* inner = new DynamicWidget(-10, 22, card, 1);
        group->AddChild(inner);
        group->SetRecursiveColor(true);

        DynamicWidget* cycling = Place(&manager, grid, 0, 2, strip);
        cycling->StartFrameCycle(DynamicWidget::kCycleForward, 0, -1, 0, 25, 0);
        cycling->Bob(0, 6, 40, 0, 0, false, -1);

        DynamicWidget* crossing = Place(&manager, grid, 1, 2, strip);
        crossing->StartFrameSequence(3, 120, nullptr);

        DynamicWidget* zoomed = Place(&manager, grid, 2, 2, card);
        zoomed->SetCenter(0, 0, kNG);
        zoomed->Zoom(1.5f, 0.01f);

        DynamicWidget* clipped = Place(&manager, grid, 3, 2, photo);
        clipped->SetClipRect(false, clipped->mX + 8, kNG, clipped->mX + 40, kNG);
        clipped->Spin(-0.5f);

        // Sixty ticks of game time.
        written = RunAndWrite(manager, app, d3d, grid, 60, out);
        frame = cycling->mFrame;
        faded = fading->mOpacity;
        manager.RemoveAllChildren(true, false);
        app.DeletePending();
    }
    SetWidgetAppHost(nullptr);
    if (written) std::printf("anim_demo: wrote %s (cycle on frame %d, fade at %.2f)\n", out.c_str(), frame, double(faded));
    // After 60 ticks: the cycle has stepped twice, and the fade (0.02 a tick) is at 1 - 1.2 -> 0.35.
    return frame == 2 && std::fabs(faded - 0.35f) <= 1e-3f;
}

// The same kind of panels, every effect set by one script.
bool DrawScripted(D3DInterface& d3d, Art& art, BlockFont& font, const std::string& out, bool& written) {
    const Grid& grid = kScriptedGrid;
    // The script is read as the game reads its scripts: from an "animations.xml".
    if (const platform::TemporaryFolder folder("anim-demo"); folder.Ok()) {
        std::ofstream(folder.Path() + "/animations.xml", std::ios::binary) << kPanelScript;
        AnimationStats scripts(false, {}, folder.Path() + "/");
    }
    if (!HasScript(u"panels")) {
        std::fprintf(stderr, "anim_demo: the panel script did not load\n");
        return false;
    }
    RegisterScriptCommands();
    Image* card = art.Card();
    Image* photo = art.Photo();
    Image* strip = art.Strip();
    ArtAssets assets;
    Assets::SetHost(&assets);
    assets.Add(u"circle", art.SoftCircle());
    assets.Add(u"strip", strip);

    bool ran = false;
    PlainWidgetAppHost app(kWidth, kHeight);
    SetWidgetAppHost(&app);
    {
        WidgetManager manager;
        manager.SetCoordinateMapping(Rect{0, 0, kWidth, kHeight}, Rect{0, 0, kWidth, kHeight});
        manager.mScreenImage = d3d.mDrawBuffer;
        manager.AddChild(new Backdrop(font, grid, {u"ROTATE", u"OSCILLATE", u"FADE", u"TESSELATE", u"ADDITIVE X2",
                                                   u"SHEAR", u"FLIP AND TINT", u"SET-MASK", u"REPLACE CYCLE",
                                                   u"FADE-TO-FRAME", u"ARC", u"CLIP AND SPIN", u"CIRCLE", u"ZOOM",
                                                   u"ATTACH", u"PULSES"}));

        auto* runner = new AnimationWidget(u"panels", 0, 0, false);
        const struct {
            const char16_t* name;
            Image* image;
            float opacity;
        } panels[] = {{u"rot", card, 1},    {u"osc", card, 1},    {u"fade", card, 1},   {u"tilt", photo, 1},
                      {u"glow", art.Glow(), 1}, {u"shear", card, 1}, {u"flip", card, 1}, {u"masked", photo, 1},
                      {u"cyc", card, 1},    {u"xfade", strip, 1}, {u"arc", card, 1},    {u"clip", photo, 1},
                      {u"circ", card, 1},   {u"zoom", card, 1},   {u"group", photo, 1}, {u"pulse", card, 1}};
        std::map<WString, DynamicWidget*> widgets;
        for (int i = 0; i < int(std::size(panels)); ++i)
            widgets[panels[i].name] = Place(nullptr, grid, i % grid.columns, i / grid.columns, panels[i].image,
                                            panels[i].opacity, runner, panels[i].name);
        // Beside the group's photo; the script attaches it to the photo where it stands.
        DynamicWidget* inner = Place(nullptr, grid, 2, 3, card, 1, runner, u"inner");
        inner->MoveTo(widgets[u"group"]->mX - 12, widgets[u"group"]->mY + 24);
        widgets[u"arc"]->MoveTo(widgets[u"arc"]->mX - 45, widgets[u"arc"]->mY + 20);
        manager.AddChild(runner);  // the script runs

        written = RunAndWrite(manager, app, d3d, grid, 60, out);
        const DynamicWidget* cycling = widgets[u"cyc"];
        ran = std::fabs(widgets[u"rot"]->mAngle - 30) < 1e-3f && std::fabs(widgets[u"fade"]->mOpacity - 0.3f) < 1e-3f &&
              cycling->mImage == strip && cycling->mFrame == 2 && inner->mParent == widgets[u"group"] &&
              widgets[u"masked"]->mMaskImage != nullptr && widgets[u"tilt"]->mTessellated;
        if (written)
            std::printf("anim_demo: wrote %s (turned %.1f, faded to %.2f, cycle on frame %d)\n", out.c_str(),
                        double(widgets[u"rot"]->mAngle), double(widgets[u"fade"]->mOpacity), cycling->mFrame);
        manager.RemoveAllChildren(true, false);
        app.DeletePending();
    }
    SetWidgetAppHost(nullptr);
    Assets::ReleaseAll();
    Assets::SetHost(nullptr);
    return ran;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, scripted;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else if (!std::strcmp(argv[i], "--scripted") && i + 1 < argc) scripted = argv[++i];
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
    bool ran = DrawDirect(d3d, art, font, out, written);
    if (written && !scripted.empty()) {
        ran = DrawScripted(d3d, art, font, scripted, written) && ran;
        if (!written) out = scripted;
    }
    Graphics::ReleaseScratchImages();
    if (!written) {
        std::fprintf(stderr, "anim_demo: cannot write %s\n", out.c_str());
        return 1;
    }
    if (!ran) {
        std::fprintf(stderr, "anim_demo: the animations did not run as scripted\n");
        return 1;
    }
    return 0;
}
