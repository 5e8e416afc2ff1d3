#pragma once
// The widget-building script commands on the headless runtime: the command table filled as at
// start-up, a button font (10 pixels a character, see TestFont) and catalogue images made by
// the test, and a screen whose script is the one under test. DeviceBuildTest adds the software
// device, so the images the commands draw hold real pixels.
#include <memory>
#include <string>
#include <vector>

#include "anim/AnimationWidget.h"
#include "anim/ButtonRecord.h"
#include "anim/DynamicWidget.h"
#include "anim/ScriptCommands.h"
#include "data/Constants.h"
#include "render/D3DInterface.h"
#include "render/Graphics.h"
#include "tests/anim/AnimatorTestUtil.h"
#include "tests/render/RenderFixture.h"
#include "widgets/ButtonWidget.h"

// The test font that records only what is drawn into an image, not what is measured.
class DrawnFont : public TestFont {
public:
    void DrawString(Graphics& g, int x, int y, const WString& text, const Color& color, const FRect& clip) override {
        if (g.GetDestination() != &GetNullImage()) TestFont::DrawString(g, x, y, text, color, clip);
    }
    Font* Duplicate() const override { return new DrawnFont(*this); }
};

class BuildTest : public AnimatorTest {
protected:
    BuildTest() {
        // The hit tests read the threshold once: the same value as the other anim tests.
        gConstants.Set(u"opacity_threshold", 100);
        RegisterScriptCommands();
        host.fonts[u"button"] = &font;
        host.fonts[u"text"] = &font;
    }
    ~BuildTest() override {
        manager.reset();
        host.DeletePending();
    }

    // A catalogue image of one colour (premultiplied as stored), columns x rows cels.
    Image* AddImage(const WString& name, int w, int h, uint32_t argb = 0xFFFFFFFFu, int columns = 1, int rows = 1) {
        images.push_back(std::make_unique<Image>(Device(), false));
        Image* image = images.back().get();
        std::vector<uint32_t> pixels(size_t(w) * size_t(h), argb);
        image->SetBits(w, h, false, pixels.data());
        image->mNumCols = columns;
        image->mNumRows = rows;
        image->mName = name;
        host.images[name] = image;
        return image;
    }
    // The screen: a scripted widget on the manager playing "main" (which runs at once).
    TestAnimation* Screen(const std::string& scripts) {
        Load(scripts);
        return Start(u"main");
    }
    ButtonWidget* Button(const Animator& a, const char16_t* name) {
        const ButtonRecord* record = a.FindButton(name);
        return record ? dynamic_cast<ButtonWidget*>(record->mWidget.Get()) : nullptr;
    }
    DynamicWidget* Dynamic(const Animator& a, const char16_t* name) {
        return dynamic_cast<DynamicWidget*>(a.FindNamedWidget(name));
    }
    void Click(int x, int y) {
        manager->MouseMove(x, y);
        manager->MouseDown(x, y, 1);
        manager->MouseUp(x, y, 1);
    }
    virtual D3DInterface* Device() { return nullptr; }

    DrawnFont font;
    std::vector<std::unique_ptr<Image>> images;
};

class DeviceBuildTest : public BuildTest {
protected:
    DeviceBuildTest() {
        deviceHost.width = 320;
        deviceHost.height = 240;
        d3d = std::make_unique<D3DInterface>(&deviceHost);
        EXPECT_EQ(d3d->CreateDevice(nullptr, true, false), RESULT_OK);
        screen = std::make_unique<Image>(d3d.get(), true);
        screen->Create(320, 240);
        manager->mScreenImage = screen.get();
    }
    ~DeviceBuildTest() override {
        manager.reset();
        host.DeletePending();
        images.clear();
        screen.reset();
        Graphics::ReleaseScratchImages();
        d3d.reset();
    }
    D3DInterface* Device() override { return d3d.get(); }
    static uint32_t Pixel(Image* image, int x, int y) {
        const uint32_t* bits = image ? image->GetBits() : nullptr;
        if (!bits || x < 0 || y < 0 || x >= image->mWidth || y >= image->mHeight) return 0xDEADBEEFu;
        return bits[size_t(y) * size_t(image->mWidth) + size_t(x)];
    }

    FakeHost deviceHost;
    std::unique_ptr<D3DInterface> d3d;
    std::unique_ptr<Image> screen;
};
