// A page of the demo's fonts for a person to look at: the image font from "fonts.xml" at
// several point sizes, scales and colours, the system fonts, and DejaVu Sans from 8 to 24
// points with shadow and underline. Reads the demo content from a pak (or a folder) and writes
// the page as a PNG.
//
// Usage: fontsample (--pak FILE.pak | --data FOLDER) --out FILE.png
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "data/AssetHost.h"
#include "data/Assets.h"
#include "data/PakInterface.h"
#include "platform/MessageBox.h"
#include "render/AssetImage.h"
#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/Fonts.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/ImageFiles.h"
#include "render/ImageFont.h"
#include "render/SysFont.h"
#include "core/StrFormat.h"

namespace {

// The page size, used both for the device host and for the image that is drawn and saved.
constexpr int kWidth = 800, kHeight = 680;

// Reports the fixed page size as the device's size, so the device is created to match the page.
class PageHost : public DeviceHost {
public:
    int GetWidth() const override { return kWidth; }
    int GetHeight() const override { return kHeight; }
};

int Usage() {
    std::fprintf(stderr, "usage: fontsample (--pak FILE.pak | --data FOLDER) --out FILE.png\n");
    return 2;
}

// One line of text with a font at (x, baseline y); returns the next baseline.
int Line(Graphics& g, Font* font, const WString& text, int x, int y, const Color& color) {
    // A missing font draws nothing and leaves the baseline where it was, so the lines after it
    // close up.
    if (!font) return y;
    g.SetFont(font);
    g.SetColor(color);
    g.DrawString(text, x, y);
    // The next baseline is one line spacing lower; callers add their own gaps to the returned
    // value.
    return y + font->GetLineSpacing();
}

void Draw(Graphics& g) {
    // A soft vertical gradient, so outlines and shadows show.
    for (int y = 0; y < kHeight; ++y) {
        // Darkens by 40 levels from top to bottom: row 0 is 236, and the last row is 236 -
        // 679*40/680 = 197; blue is 14 higher, capped at 255.
        const int shade = 236 - y * 40 / kHeight;
        g.SetColor(Color(shade, shade, std::min(255, shade + 14)));
        g.FillRect(0, y, kWidth, 1);
    }
    g.SetColor(Color(60, 90, 140));
    g.FillRect(0, 0, kWidth, 4);

    // A 9-point bold label font, used for the dark captions above each group.
    SysFont label("DejaVu Sans", 9, true);
    const Color ink(30, 30, 40);
    int y = 28;
    // The first caption's baseline is 28; 4 more pixels separate it from the samples.
    y = Line(g, &label, u"Image font \"title\" (fonts/demo.txt): two layers, fill over outline", 16, y, ink) + 4;

    // At its layers' point size (18), twice that, and at other scales: drawing moves the pen by
    // whole multiples of the layer size, so these are the sizes the font is made for.
    auto* title = dynamic_cast<ImageFont*>(Fonts::GetFont(u"title"));
    // The whole group is skipped when "title" is missing or is not an image font.
    if (title) {
        struct Size {
            int points;
            double scale;
            Color color;
            const char16_t* text;
        };
        const Size sizes[] = {{18, 1.0, Color(255, 255, 255), u"Palmoria AVATAR To Yo 0123"},
                              {18, 1.0, Color(120, 200, 255), u"Pool bar, spa & beach!"},
                              {18, 0.75, Color(180, 255, 160), u"Palmoria AVATAR To Yo 0123"},
                              {36, 1.0, Color(255, 110, 90), u"Palmoria"}};
        for (const Size& size : sizes) {
            // Each size works on a duplicate, so the registered "title" font keeps its own size
            // and scale; the unique_ptr frees every copy after its line. The static_cast assumes
            // Duplicate keeps the ImageFont type.
            std::unique_ptr<Font> copy(title->Duplicate());
            auto* sized = static_cast<ImageFont*>(copy.get());
            sized->SetPointSize(size.points);
            sized->SetScale(size.scale);
            // Metrics are read only after Prepare, once both the size and the scale are set.
            sized->Prepare();
            // The ascent moves down to this line's baseline, and the part below the baseline is
            // added afterwards. Line's return value is ignored, so lines stack by font height
            // rather than by line spacing.
            y += sized->GetAscent() + 2;
            Line(g, sized, StrFormat(u"%d pt x %.2f: %s", size.points, size.scale, size.text), 16, y, size.color);
            y += sized->GetHeight() - sized->GetAscent();
        }
    }
    y += 8;
    // Line returns the next baseline, and 4 more pixels are added before the fonts below.
    y = Line(g, &label, u"\"title-small\" (scale 0.5), and \"large\" (an alias of \"title\")", 16, y, ink) + 4;
    // Each font is drawn only when it is found; before drawing, its ascent lowers y to its
    // baseline.
    if (Font* small = Fonts::GetFont(u"title-small")) {
        y += small->GetAscent();
        y = Line(g, small, u"The quick brown fox jumps over the lazy dog.", 16, y, Color(255, 255, 255));
    }
    if (Font* large = Fonts::GetFont(u"large")) {
        y += large->GetAscent();
        y = Line(g, large, u"Sunny days at the resort!", 16, y, Color(180, 255, 160));
    }

    y += 10;
    y = Line(g, &label, u"System fonts \"body\" (Arial 12) and \"button\" (Tahoma 10 bold, shadow)", 16, y, ink) + 4;
    // A fixed 14-pixel drop to the first system-font baseline, because these fonts' ascents are
    // not read here.
    y += 14;
    y = Line(g, Fonts::GetFont(u"body"), u"Customers wait at the pool bar; serve them before their hearts run out.", 16,
             y, Color(255, 255, 255));
    // 4 pixels of extra space between the body line and the button line.
    y = Line(g, Fonts::GetFont(u"button"), u"PLAY  OPTIONS  QUIT", 16, y + 4, Color(255, 255, 255));

    y += 12;
    y = Line(g, &label, u"DejaVu Sans from 8 to 24 points", 16, y, ink) + 4;
    const Color tints[] = {Color(20, 20, 20), Color(150, 30, 30), Color(30, 110, 40), Color(40, 60, 160),
                           Color(120, 40, 140)};
    const int points[] = {8, 10, 12, 16, 24};
    for (int i = 0; i < 5; ++i) {
        // The flags follow the label chosen below: index 2 italic, 3 bold, 4 underline. Index 1
        // gets a shadow through mShadow instead, and index 0 is plain.
        SysFont font("DejaVu Sans", points[i], i == 3, i == 2, i == 4);
        font.mShadow = i == 1;
        y += font.GetAscent();
        g.SetFont(&font);
        g.SetColor(tints[i]);
        WString text = StrFormat(u"%d pt%s: Holiday resort 0123456789", points[i],
                                 i == 1   ? u" shadow"
                                 : i == 2 ? u" italic"
                                 : i == 3 ? u" bold"
                                 : i == 4 ? u" underline"
                                          : u"");
        g.DrawString(text, 16, y);
        // The part below the baseline plus a 4-pixel gap, so the next size's ascent starts below
        // this line.
        y += font.GetHeight() - font.GetAscent() + 4;
    }
}

}  // namespace

// Needs --out and exactly one of --pak or --data. Any other argument, or a flag without its value,
// prints the usage and returns 2.
int main(int argc, char** argv) {
    std::string pak, data, out;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--pak") && i + 1 < argc) pak = argv[++i];
        else if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else return Usage();
    }
    // The equality rejects both giving --pak and --data together and giving neither.
    if (out.empty() || pak.empty() == data.empty()) return Usage();

    PakInterface archive;
    if (!pak.empty() && !archive.MountPak(pak)) {
        std::fprintf(stderr, "fontsample: cannot mount %s: %s\n", pak.c_str(), archive.GetMountError().c_str());
        return 1;
    }
    // After chdir, relative file paths resolve inside the data folder.
    if (!data.empty() && chdir(data.c_str()) != 0) {
        std::fprintf(stderr, "fontsample: no folder %s\n", data.c_str());
        return 1;
    }
    PageHost host;
    D3DInterface d3d(&host);
    if (d3d.CreateDevice(nullptr, true, false) != RESULT_OK) {
        std::fprintf(stderr, "fontsample: no device\n");
        return 1;
    }
    // Message boxes are recorded rather than shown. After teardown, each recorded box is printed
    // and makes the run fail.
    platform::RecordingMessageBoxSink boxes;
    platform::SetMessageBoxSink(&boxes);
    DeviceImageAssetHost assets(&d3d);
    Assets::SetHost(&assets);
    // Fonts are loaded only after the device, the message-box sink and the asset host are in
    // place.
    Fonts::Load(false);

    bool ok = true;
    {
        // The inner scope destroys the page before the fonts, assets and scratch images are
        // released below.
        Image page(&d3d, true);
        page.Create(kWidth, kHeight);
        {
            // Graphics is closed before the page's pixels are read.
            Graphics g(&page);
            Draw(g);
        }
        const uint32_t* bits = page.GetBits();
        // Missing pixels count as a failure, just as a failed write does.
        ok = bits && WritePNGImage(out, kWidth, kHeight, bits);
        if (!ok) std::fprintf(stderr, "fontsample: cannot write %s\n", out.c_str());
    }
    // Teardown runs in roughly the reverse order of setup, and the sink is detached before its
    // recorded boxes are read.
    Fonts::ClearFontTable();
    Assets::ReleaseAll();
    Assets::SetHost(nullptr);
    Graphics::ReleaseScratchImages();
    platform::SetMessageBoxSink(nullptr);
    for (const auto& box : boxes.boxes) {
        std::fprintf(stderr, "fontsample: %s: %s\n", box.title.c_str(), box.text.c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}
