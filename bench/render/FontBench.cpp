// A 2,000-character paragraph measured and drawn with the demo's image font ("title": a fill
// layer over an outline layer, batched) against the same glyph images drawn as plain textured
// quads straight through the same device. The goal: the font within 1.5x of the quads.
#include "data/AssetHost.h"
#include "data/Assets.h"
#include "render/AssetImage.h"
#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/FontLayer.h"
#include "render/Fonts.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/ImageFont.h"
#include "tools/common/BuildPaths.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// kLineChars splits the 2,000-character paragraph into 28 lines: 27 full lines of 72 characters
// and a last line of 56. Both benchmarks start the pen at kLeft.
constexpr int kWidth = 1200, kHeight = 900, kLineChars = 72, kLeft = 10;

// Reports a fixed 1200x900 size, the same as the render target, so the device needs no window.
class BenchHost : public DeviceHost {
public:
    int GetWidth() const override { return kWidth; }
    int GetHeight() const override { return kHeight; }
};

// One quad of the peer: a glyph image's rectangle at a place.
struct Quad {
    Image* image;
    FRect src;
    float x, y;
};

// Built once through Get(). If the chdir, the device creation or the font lookup fails, font stays
// null and both benchmarks skip.
struct Setup {
    BenchHost host;
    D3DInterface d3d{&host};
    std::unique_ptr<DeviceImageAssetHost> assets;
    std::unique_ptr<Image> target;
    ImageFont* font = nullptr;
    std::vector<WString> lines;
    std::vector<int> baselines;
    std::vector<Quad> quads;
    Color color;

    Setup() {
        // The content is loaded by paths relative to the demo folder, so the chdir must come
        // before Fonts::Load.
        if (chdir(kDemoContent) != 0 || d3d.CreateDevice(nullptr, true, false) != RESULT_OK) return;
        assets = std::make_unique<DeviceImageAssetHost>(&d3d);
        Assets::SetHost(assets.get());
        Fonts::Load(false);
        // The cast gives null when "title" is not an ImageFont; only an ImageFont exposes the
        // layers the quads are built from.
        font = dynamic_cast<ImageFont*>(Fonts::GetFont(u"title"));
        if (!font) return;
        target = std::make_unique<Image>(&d3d, true);
        target->Create(kWidth, kHeight);
        target->Clear();

        const WString words =
            u"Guests arrive at the beach bar, the spa and the pool; Mirel seats them, serves them and takes "
            u"their cash before their hearts run out. AVATAR To Yo Wa: 0123456789! ";
        WString paragraph;
        while (paragraph.size() < 2000) paragraph += words;
        // Repeating the phrase and then trimming gives exactly 2,000 characters. This matches the
        // item count each benchmark reports.
        paragraph.resize(2000);
        for (size_t i = 0; i < paragraph.size(); i += kLineChars) {
            lines.push_back(paragraph.substr(i, kLineChars));
            baselines.push_back(font->GetAscent() + int(lines.size() - 1) * font->GetLineSpacing());
        }
        // The quads are tinted with the same product DrawString gets from white times the font's
        // color.
        color = Color::Multiply(gColorWhite, font->mColor);

        // The quads the font draws, laid out here by hand: the outline of every character, then
        // the fill of every character, each at the pen plus its layer's offset.
        for (int pass = 0; pass < 2; ++pass) {
            // Pass 0 takes the last active layer and pass 1 the first, so all quads of one layer
            // come before any of the other.
            const ActiveFontLayer& active = pass == 0 ? font->GetActiveLayers().back() : font->GetActiveLayers().front();
            const FontLayer& layer = *active.mBaseFontLayer;
            for (size_t l = 0; l < lines.size(); ++l) {
                int pen = kLeft;
                for (size_t i = 0; i < lines[l].size(); ++i) {
                    const WChar c = lines[l][i];
                    const CharData* data = layer.FindCharData(c);
                    const Rect* r = active.FindRect(c);
                    // A character missing from the layer or its image is skipped without moving
                    // the pen.
                    if (!data || !r) continue;
                    quads.push_back(Quad{active.GetImage(), FRect{float(r->x), float(r->y), float(r->w), float(r->h)},
                                         float(pen + layer.mOffsetX), float(baselines[l] + layer.mOffsetY - layer.mAscent)});
                    // Spacing is added only between characters, never after the last one. Kerning
                    // is looked up in the current character's table, keyed by the next character.
                    pen += data->mWidth + (i + 1 < lines[l].size() ? layer.mSpacing : 0);
                    if (i + 1 < lines[l].size()) {
                        auto k = data->mKerningOffsets.find(lines[l][i + 1]);
                        if (k != data->mKerningOffsets.end()) pen += k->second;
                    }
                }
            }
        }
    }
    // The body runs before the members are destroyed, so the target, fonts and assets are released
    // while d3d still exists.
    ~Setup() {
        target.reset();
        Fonts::ClearFontTable();
        Assets::ReleaseAll();
        Assets::SetHost(nullptr);
        Graphics::ReleaseScratchImages();
    }
};

Setup& Get() {
    // A function-local static: it is built on the first benchmark call and destroyed at program
    // exit.
    static Setup setup;
    return setup;
}

void BM_ImageFontParagraph(benchmark::State& state) {
    Setup& s = Get();
    if (!s.font) {
        state.SkipWithError("the demo font did not load (build the demo_pak target)");
        return;
    }
    for (auto _ : state) {
        Graphics g(s.target.get());
        g.SetFont(s.font);
        g.SetColor(gColorWhite);
        // Feeding widest to DoNotOptimize keeps the StringWidth calls inside the timed work.
        int widest = 0;
        for (size_t l = 0; l < s.lines.size(); ++l) {
            widest = std::max(widest, s.font->StringWidth(s.lines[l]));
            g.DrawString(s.lines[l], kLeft, s.baselines[l]);
        }
        benchmark::DoNotOptimize(widest);
    }
    // Items count characters, 2,000 per iteration, so the two benchmarks' rates compare directly.
    state.SetItemsProcessed(int64_t(state.iterations()) * 2000);
}
BENCHMARK(BM_ImageFontParagraph)->Unit(benchmark::kMillisecond);

void BM_PlainGlyphQuads(benchmark::State& state) {
    Setup& s = Get();
    if (!s.font) {
        state.SkipWithError("the demo font did not load (build the demo_pak target)");
        return;
    }
    DrawState draw;
    // Textures are checked before timing starts, so the loop times only the blits.
    for (const Quad& q : s.quads) q.image->CheckTextures();
    for (auto _ : state) {
        // The device lock is held across the whole batch rather than taken for each blit.
        AutoCrit lock(s.d3d.mDeviceLock);
        s.target->SetAsRenderTarget();
        for (const Quad& q : s.quads) s.d3d.Blt(q.image, q.src, q.x, q.y, s.color, draw, nullptr);
        s.target->InvalidateBits();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 2000);
}
BENCHMARK(BM_PlainGlyphQuads)->Unit(benchmark::kMillisecond);

}  // namespace
