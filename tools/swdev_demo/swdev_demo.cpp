// Shows the software device at work: draws a scene with sprites in every draw mode over a
// gradient and writes it as a PNG (--out FILE), presents it in a window (--window, for a
// number of frames or until closed), or both.
#include "DemoScene.h"

#include "platform/SdlPresenter.h"
#include "render/DeviceHost.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A device host with a fixed 640x480 size; settings the device writes are printed to stderr
// instead of being stored.
class DemoHost : public DeviceHost {
public:
    int GetWidth() const override { return 640; }
    int GetHeight() const override { return 480; }
    void WriteSettingString(const std::string& name, const std::string& value) override {
        std::fprintf(stderr, "%s = %s\n", name.c_str(), value.c_str());
    }
};

// Writes an 8-bit RGB PNG with libpng and drops the top (alpha) byte of each pixel.
bool WritePng(const std::string& path, const uint32_t* pixels, int w, int h) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back here; the write struct, the info and the file are then
    // released and false is returned.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, uint32_t(w), uint32_t(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixels are read as 0xAARRGGBB: red from bits 16 to 23, green from 8 to 15, blue from
            // 0 to 7.
            uint32_t p = pixels[size_t(y) * w + x];
            row[size_t(x) * 3] = uint8_t(p >> 16);
            row[size_t(x) * 3 + 1] = uint8_t(p >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The fclose result counts, so a failure while closing the file is reported too.
    return std::fclose(file) == 0;
}

int Usage() {
    std::fprintf(stderr, "usage: swdev_demo [--out FILE.png] [--window [--frames N]]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    bool window = false;
    // -1 means no frame limit: the window loop then runs until the window is closed.
    int frames = -1;
    for (int i = 1; i < argc; ++i) {
        // Options may come in any order; one missing its value, or an unknown word, prints the
        // usage. --frames without --window is accepted and changes nothing.
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else if (!std::strcmp(argv[i], "--window")) window = true;
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else return Usage();
    }
    // With neither a file nor a window requested there is nothing to do.
    if (out.empty() && !window) return Usage();

    DemoHost host;
    D3DInterface d3d(&host);
    platform::SdlPresenter presenter;
    // The window is opened before the device is created, so the device can be given it as its
    // presenter; without --window the device gets none.
    if (window && !presenter.OpenWindow("swdev_demo", host.GetWidth(), host.GetHeight())) {
        std::fprintf(stderr, "swdev_demo: no window: %s\n", presenter.Error().c_str());
        return 1;
    }
    int result = d3d.CreateDevice(window ? &presenter : nullptr, true, false);
    if (result != RESULT_OK) {
        std::fprintf(stderr, "swdev_demo: device start-up failed: %s\n", DisplayResultName(result));
        return 1;
    }
    DemoScene scene(d3d);
    int frame = 0;
    if (window) {
        // The loop ends when PumpEvents returns false or the frame limit is reached; frame then
        // holds the number of frames drawn.
        for (; frames < 0 || frame < frames; ++frame) {
            if (!presenter.PumpEvents()) break;
            scene.Draw(frame);
            if (!d3d.Redraw()) {
                std::fprintf(stderr, "swdev_demo: present failed\n");
                return 1;
            }
        }
        std::printf("swdev_demo: presented %d frames in a window\n", frame);
    } else {
        // Without a window, only frame 0 is drawn and presented once.
        scene.Draw(0);
        d3d.Redraw();
    }
    if (!out.empty()) {
        // The buffer holds the last frame drawn, so --out together with --window writes that
        // frame.
        const uint32_t* bits = d3d.mDrawBuffer->GetBits();
        if (!bits || !WritePng(out, bits, d3d.mDrawBuffer->mWidth, d3d.mDrawBuffer->mHeight)) {
            std::fprintf(stderr, "swdev_demo: cannot write %s\n", out.c_str());
            return 1;
        }
        std::printf("swdev_demo: wrote %s\n", out.c_str());
    }
    return 0;
}
