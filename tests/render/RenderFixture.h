#pragma once
// A headless device for the render tests: a fake application host and helpers to make images
// and read their pixels.
#include "platform/SpanBlend.h"
#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/DeviceLimits.h"
#include "render/Image.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class FakeHost : public DeviceHost {
public:
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    bool IsMinimized() const override { return minimized; }
    void SetPacingOff() override { pacingOff = true; }
    void WriteSettingString(const std::string& name, const std::string& value) override { settings[name] = value; }
    void SetCoordinateMapping(const Rect& game, const Rect& window) override {
        mappedGame = game;
        mappedWindow = window;
    }
    bool FindCursorHotSpot(const WString& name, Point* out) const override {
        auto it = hotSpots.find(name);
        if (it == hotSpots.end()) return false;
        *out = it->second;
        return true;
    }
    void SetHardwareCursor(Image* image, Point) override { hardwareCursor = image; }

    int width = 64, height = 48;
    bool minimized = false;
    bool pacingOff = false;
    std::map<std::string, std::string> settings;
    std::map<WString, Point> hotSpots;
    Rect mappedGame, mappedWindow;
    Image* hardwareCursor = nullptr;
};

// A colour that packs to exactly this word (a packed Color treats alpha 0 as opaque).
inline Color Exact(uint32_t argb) {
    return Color::ColorRGBAP(int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255), int(argb >> 24), true);
}

class RenderTest : public ::testing::Test {
protected:
    // Opens a windowed headless device of the host's size.
    void Open(const platform::AdapterConfig& config = {}) {
        d3d = std::make_unique<D3DInterface>(&host);
        d3d->SetAdapterConfig(config);
        ASSERT_EQ(d3d->CreateDevice(nullptr, true, false), RESULT_OK);
    }
    void TearDown() override {
        images.clear();
        d3d.reset();
    }
    platform::SoftwareDevice& Device() { return *d3d->GetDisplayDevice(); }

    Image* MakeImage(int w, int h, const std::vector<uint32_t>& pixels, bool premultiply = false) {
        images.push_back(std::make_unique<Image>(d3d.get(), false));
        images.back()->SetBits(w, h, premultiply, pixels.data());
        return images.back().get();
    }
    // A render target filled with one colour (copied, no blending).
    Image* MakeTarget(int w, int h, uint32_t fill) {
        images.push_back(std::make_unique<Image>(d3d.get(), true));
        Image* target = images.back().get();
        target->Create(w, h);
        EXPECT_TRUE(target->SetAsRenderTarget());
        DrawState copy;
        copy.drawMode = 7;
        d3d->FillRect(Rect{0, 0, w, h}, Exact(fill), copy, nullptr);
        return target;
    }
    // Draws source 1:1 at (x, y) into target with the given mode.
    void Draw(Image* target, Image* source, float x, float y, int mode, const Color& color = gColorWhite) {
        ASSERT_TRUE(source->CheckTextures());
        ASSERT_TRUE(target->SetAsRenderTarget());
        DrawState state;
        state.drawMode = mode;
        d3d->Blt(source, FRect{0, 0, float(source->mWidth), float(source->mHeight)}, x, y, color, state, nullptr);
        target->InvalidateBits();
    }
    std::vector<uint32_t> Pixels(Image* image) {
        uint32_t* bits = image->GetBits();
        if (!bits) return {};
        return std::vector<uint32_t>(bits, bits + size_t(image->mWidth) * image->mHeight);
    }

    FakeHost host;
    std::unique_ptr<D3DInterface> d3d;
    std::vector<std::unique_ptr<Image>> images;
};

// Independent reference arithmetic for expected pixels.
inline uint32_t Channel(uint32_t p, int i) { return (p >> (8 * i)) & 255; }
inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }
