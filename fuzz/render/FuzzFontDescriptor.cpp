// Reads the input as an image-font descriptor and uses the font: every command and its checks,
// the layers chosen at several point sizes and scales (the stretched layer images among them),
// measuring, and drawing into a small target. Every layer image is the same small picture.
#include "data/AssetHost.h"
#include "data/Assets.h"
#include "fuzz/data/FuzzInput.h"
#include "platform/MessageBox.h"
#include "render/AssetImage.h"
#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/ImageFont.h"

#include <vector>

namespace {

class Host : public DeviceHost {
public:
    int GetWidth() const override { return 64; }
    int GetHeight() const override { return 64; }
};

// Every catalogue image is one small made-up picture: the fuzzer feeds descriptors, not files.
class Pictures : public DeviceImageAssetHost {
public:
    using DeviceImageAssetHost::DeviceImageAssetHost;
    Image* LoadImage(const ImageEntry&) override {
        std::vector<uint32_t> pixels(64 * 32);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i & 3) ? 0xFFFFFFFFu : 0x80000000u;
        auto* image = new Image(mD3D, false);
        image->SetBits(64, 32, true, pixels.data());
        return image;
    }
};

struct World {
    Host host;
    D3DInterface d3d{&host};
    Pictures pictures{&d3d};
    platform::RecordingMessageBoxSink boxes;
    World() {
        d3d.CreateDevice(nullptr, true, false);
        Assets::SetHost(&pictures);
        platform::SetMessageBoxSink(&boxes);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    {
        ImageFont font(FuzzWriteInput(data, size), size % 2 == 0, 1.0);
        Image target(&world.d3d, true);
        target.Create(64, 64);
        const WString text = u"AVa b\u0141!";
        for (int points : {font.GetDefaultPointSize(), 1, 24}) {
            for (double scale : {1.0, 0.5}) {
                font.SetPointSize(points);
                font.SetScale(scale);
                font.AddTag(points == 1 ? u"bold" : u"small");
                Graphics g(&target);
                g.SetFont(&font);
                g.SetColor(gColorWhite);
                volatile int width = font.StringWidth(text);
                (void)width;
                std::vector<Rect> rects;
                int drawn = 0;
                font.DrawStringEx(g, 2, 40, text, gColorWhite, g.GetClipRect(), &rects, &drawn);
            }
        }
    }
    world.boxes.boxes.clear();
    Assets::ReleaseAll();
    Graphics::ReleaseScratchImages();
    return 0;
}
