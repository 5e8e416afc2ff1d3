// Frames drawn through the software device: image widgets, button states, the pause veil and
// deferred overlays.
#include "data/Constants.h"
#include "data/Localization.h"
#include "tests/render/RenderFixture.h"
#include "tests/widgets/WidgetTestUtil.h"
#include "widgets/Board.h"
#include "widgets/ButtonWidget.h"
#include "widgets/PassiveWidget.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

class VeilBoard : public Board {
public:
    void ShowMainMenu() override {}
    void ShowMap() override {}
    PlayTime* GetCurrentProfile() override { return nullptr; }
};

// Defers an overlay during its draw; the overlay fills the widget white.
class OverlayWidget : public Widget {
public:
    explicit OverlayWidget(int layer) : mLayer(layer) {}
    void Draw(Graphics&) override { mManager->DeferOverlay(this, mLayer); }
    void DrawOverlayAtLayer(Graphics& g, int) override {
        g.SetColor(gColorWhite);
        g.FillRect(0, 0, mWidth, mHeight);
    }
    int mLayer;
};

}  // namespace

class WidgetDrawTest : public RenderTest {
protected:
    void SetUp() override {
        Open();
        app.width = host.width;
        app.height = host.height;
        screen = MakeTarget(host.width, host.height, 0);
        manager = std::make_unique<WidgetManager>();
        manager->SetCoordinateMapping(Rect{0, 0, host.width, host.height}, Rect{0, 0, host.width, host.height});
        manager->mScreenImage = screen;
    }
    void TearDown() override {
        manager.reset();
        app.DeletePending();
        gConstantReals.Clear();
        gLocalizedTexts.Clear();
        RenderTest::TearDown();
    }
    // Stored premultiplied, as the game's images are.
    Image* Solid(int w, int h, uint32_t argb) {
        return MakeImage(w, h, std::vector<uint32_t>(size_t(w) * h, argb), true);
    }
    uint32_t Pixel(int x, int y) {
        uint32_t* bits = screen->GetBits();
        return bits ? bits[size_t(y) * size_t(screen->mWidth) + size_t(x)] : 0xDEADBEEFu;
    }
    void Frame() { ASSERT_TRUE(manager->DrawScreen()); }

    std::vector<std::string> log_;
    FakeAppHost app;
    Image* screen = nullptr;
    std::unique_ptr<WidgetManager> manager;
};

TEST_F(WidgetDrawTest, FrameIsDrawnOnlyWhenSomethingChanged) {
    EXPECT_FALSE(manager->DrawScreen());
    auto* passive = new PassiveWidget(0, 0, Solid(4, 4, kRed), true);
    manager->AddChild(passive);
    EXPECT_TRUE(manager->DrawScreen());
    EXPECT_FALSE(manager->DrawScreen());
    passive->SetPosition(10, 10);
    Frame();
    EXPECT_EQ(Pixel(1, 1), 0u);  // the screen is cleared each frame
    EXPECT_EQ(Pixel(11, 11), kRed);
}

TEST_F(WidgetDrawTest, PassiveWidgetDrawsItsFirstCel) {
    std::vector<uint32_t> pixels(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) pixels[size_t(y) * 16 + size_t(x)] = x < 8 ? kRed : kGreen;
    Image* strip = MakeImage(16, 8, pixels, true);
    strip->mNumCols = 2;
    RecordingWidget* holder = new RecordingWidget("H", log_, 20, 10, 30, 30);
    manager->AddChild(holder);
    holder->AddChild(new PassiveWidget(4, 2, strip, true));
    Frame();
    EXPECT_EQ(Pixel(24, 12), kRed);
    EXPECT_EQ(Pixel(31, 19), kRed);
    EXPECT_EQ(Pixel(32, 12), 0u);
}

TEST_F(WidgetDrawTest, ButtonShowsTheImageOfItsState) {
    gConstantReals.Set(u"button_fade_in", 0);
    auto* button = new ButtonWidget(u"", 15, 0, Solid(10, 10, kBlue), Solid(10, 10, kWhite), Solid(10, 10, kGreen),
                                    Solid(10, 10, kRed));
    manager->AddChild(button);
    Frame();
    EXPECT_EQ(Pixel(12, 5), kBlue);
    manager->MouseMove(12, 5);
    Frame();
    EXPECT_EQ(Pixel(12, 5), kGreen);
    manager->MouseDown(12, 5, 1);
    Frame();
    EXPECT_EQ(Pixel(12, 5), kWhite);
    manager->MouseUp(12, 5, 1);
    button->SetDisabled(true);
    Frame();
    EXPECT_EQ(Pixel(12, 5), kRed);
}

TEST_F(WidgetDrawTest, HighlightCrossFadesNormalIntoOver) {
    gConstantReals.Set(u"button_fade_in", 0.5);
    auto* button = new ButtonWidget(u"", 5, 0, Solid(10, 10, kBlue), nullptr, Solid(10, 10, kGreen), nullptr);
    manager->AddChild(button);
    manager->MouseMove(5, 5);
    manager->UpdateFrame();
    Frame();
    const uint32_t mixed = Pixel(5, 5);
    EXPECT_EQ(Channel(mixed, 2), 0u);
    EXPECT_GT(Channel(mixed, 1), 100u);
    EXPECT_GT(Channel(mixed, 0), 40u);
    manager->UpdateFrame();
    Frame();
    EXPECT_EQ(Pixel(5, 5), kGreen);
}

TEST_F(WidgetDrawTest, PauseVeilCoversEverythingIncludingOverlays) {
    TestFont large;
    app.fonts[u"large"] = &large;
    gLocalizedTexts.Set(u"paused", u"Paused");
    auto* board = new VeilBoard();
    manager->AddChild(board);
    manager->AddChild(new PassiveWidget(0, 0, Solid(8, 8, kWhite), true));
    auto* overlay = new OverlayWidget(5);
    overlay->SetBounds(20, 20, 8, 8);
    manager->AddChild(overlay);
    Frame();
    EXPECT_EQ(Pixel(2, 2), kWhite);
    EXPECT_EQ(Pixel(22, 22), kWhite);  // the overlay, drawn at the end of the frame

    board->Pause(true);
    Frame();
    for (uint32_t pixel : {Pixel(2, 2), Pixel(22, 22)}) {
        EXPECT_NEAR(int(Channel(pixel, 2)), 127, 1);
        EXPECT_NEAR(int(Channel(pixel, 0)), 127, 1);
    }
    EXPECT_NEAR(int(Channel(Pixel(40, 40), 3)), 128, 1);
    ASSERT_FALSE(large.drawn.empty());
    EXPECT_EQ(large.drawn.back().text, u"Paused");
    EXPECT_EQ(large.drawn.back().y, host.height / 2);

    board->Pause(false);
    Frame();
    EXPECT_EQ(Pixel(22, 22), kWhite);
}

TEST_F(WidgetDrawTest, OverlaysAreDrawnBeforeTheFirstWidgetOfAHigherLayer) {
    RecordingWidget* low = new RecordingWidget("L", log_);
    RecordingWidget* high = new RecordingWidget("H", log_);
    RecordingWidget* same = new RecordingWidget("S", log_);
    high->mDrawLayer = 5;
    same->mDrawLayer = 3;
    low->onDraw = [&] {
        manager->DeferOverlay(low, 3);
        manager->DeferOverlay(same, 1);
    };
    manager->AddChild(low);
    manager->AddChild(same);
    manager->AddChild(high);
    log_.clear();
    Frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"L:draw", "S:overlay 1", "S:draw", "L:overlay 3", "H:draw"}));
    EXPECT_TRUE(manager->mDeferredOverlays.empty());
    EXPECT_EQ(manager->mCurrentOverlayLayer, WidgetManager::kNoOverlayLayer);
}

TEST_F(WidgetDrawTest, WidgetRendersIntoAnImageOfTheScreenSize) {
    RecordingWidget* holder = new RecordingWidget("H", log_, 10, 10, 20, 20);
    manager->AddChild(holder);
    holder->AddChild(new PassiveWidget(2, 3, Solid(4, 4, kRed), true));
    std::unique_ptr<Image> image(manager->RenderWidgetToImage(holder));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mWidth, host.width);
    EXPECT_EQ(image->mHeight, host.height);
    const uint32_t* bits = image->GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[size_t(14) * size_t(host.width) + 13], kRed);
    EXPECT_EQ(bits[0], 0u);
}
