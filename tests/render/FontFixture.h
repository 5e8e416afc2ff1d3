#pragma once
// A headless device with the asset catalogue loading images onto it, a temporary data folder
// as the working folder, and recorded message boxes: what the font tests need.
#include "data/AssetHost.h"
#include "data/Assets.h"
#include "platform/MessageBox.h"
#include "render/AssetImage.h"
#include "render/Graphics.h"
#include "render/ImageFiles.h"
#include "tests/data/DataTestUtil.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

class FontTest : public RenderTest {
protected:
    void SetUp() override {
        OpenDevice();
        cwd = std::make_unique<ScopedCwd>(dir.path());
        platform::SetMessageBoxSink(&boxes);
    }
    void OpenDevice(const platform::AdapterConfig& config = {}) {
        Open(config);
        assetHost = std::make_unique<DeviceImageAssetHost>(d3d.get());
        Assets::SetHost(assetHost.get());
    }
    void TearDown() override {
        platform::SetMessageBoxSink(nullptr);
        Assets::ReleaseAll();
        Assets::SetHost(nullptr);
        Graphics::ReleaseScratchImages();
        cwd.reset();
        RenderTest::TearDown();
    }

    struct Block {
        Rect rect;
        uint32_t argb;
    };
    // A transparent w x h PNG with solid blocks (the characters of a test font).
    void WriteSheet(const std::string& name, int w, int h, const std::vector<Block>& blocks) {
        std::vector<uint32_t> px(size_t(w) * h, 0u);
        for (const Block& b : blocks)
            for (int y = b.rect.y; y < b.rect.y + b.rect.h; ++y)
                for (int x = b.rect.x; x < b.rect.x + b.rect.w; ++x) px[size_t(y) * w + x] = b.argb;
        dir.Write(name, "");
        ASSERT_TRUE(WritePNGImage(dir / name, w, h, px.data()));
    }
    // The error texts of the boxes shown so far (the part after the location).
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& box : boxes.boxes) {
            size_t at = box.text.rfind("\r\n");
            out.push_back(at == std::string::npos ? box.text : box.text.substr(at + 2));
        }
        return out;
    }

    TempDir dir;
    std::unique_ptr<ScopedCwd> cwd;
    std::unique_ptr<DeviceImageAssetHost> assetHost;
    platform::RecordingMessageBoxSink boxes;
};
