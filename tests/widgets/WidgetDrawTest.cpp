// Frames drawn through the software device: image widgets, button states, check boxes,
// sliders, the text entry widget, the pause veil and deferred overlays.
#include "data/Constants.h"
#include "data/Localization.h"
#include "platform/VirtualKeys.h"
#include "tests/render/RenderFixture.h"
#include "tests/widgets/WidgetTestUtil.h"
#include "widgets/Board.h"
#include "widgets/ButtonWidget.h"
#include "widgets/Checkbox.h"
#include "widgets/EditWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/Slider.h"

namespace {

// Every colour has full alpha, so premultiplied and straight storage hold the same bits, and a
// pixel read back from the screen can be compared for exact equality.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

// Stubs the three overrides Board requires so that the pause test can use Board's pausing and veil
// without menus, a map or a profile.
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
    // Draw only queues the overlay with the manager, and the white fill happens later in
    // DrawOverlayAtLayer. This lets the pause test check that the veil also covers what was
    // deferred to the end of the frame.
    void Draw(Graphics&) override { mManager->DeferOverlay(this, mLayer); }
    void DrawOverlayAtLayer(Graphics& g, int) override {
        g.SetColor(gColorWhite);
        g.FillRect(0, 0, mWidth, mHeight);
    }
    int mLayer;
};

// Measures as TestFont (10 pixels a character, ascent 8, height 12) and draws each character
// but a space as an 8 x 8 block from x + 1 to x + 8, up to the baseline, through the clip.
class BlockTestFont : public TestFont {
public:
    // Blocks advance by CharWidth. For "ab" at x 0 with baseline 12, 'a' fills x 1..8 and 'b'
    // fills x 11..18, both on rows 4..11. A space only advances x.
    void DrawString(Graphics& g, int x, int y, const WString& text, const Color& color, const FRect&) override {
        Graphics block(g);
        block.SetColor(color);
        for (WChar c : text) {
            if (c != u' ') block.FillRect(x + 1, y - 8, 8, 8);
            x += CharWidth(c);
        }
    }
    // Returns the subclass, so a duplicated font still draws blocks instead of falling back to
    // TestFont's drawing.
    Font* Duplicate() const override { return new BlockTestFont(*this); }
};

}  // namespace

class WidgetDrawTest : public RenderTest {
protected:
    // The game and window rectangles are the same, so mouse coordinates are screen pixels.
    // DrawScreen renders into screen, which is the same image Pixel reads from.
    void SetUp() override {
        Open();
        app.width = host.width;
        app.height = host.height;
        screen = MakeTarget(host.width, host.height, 0);
        manager = std::make_unique<WidgetManager>();
        manager->SetCoordinateMapping(Rect{0, 0, host.width, host.height}, Rect{0, 0, host.width, host.height});
        manager->mScreenImage = screen;
    }
    // The manager and its widgets are destroyed before pending deletions are flushed. The constant
    // and text tables are cleared so that a value set by one test does not reach the next.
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
    // An off-screen coordinate, or a missing pixel buffer, records a nonfatal failure and returns
    // a value that no expectation uses. The test therefore fails instead of reading out of bounds.
    uint32_t Pixel(int x, int y) {
        uint32_t* bits = screen->GetBits();
        if (x < 0 || y < 0 || x >= screen->mWidth || y >= screen->mHeight) {
            ADD_FAILURE() << x << "," << y << " lies off the screen";
            return 0xDEADBEEFu;
        }
        // Pixels are row-major. For example, (11, 11) on a 128-wide screen is index 11 * 128 + 11
        // = 1419, computed in size_t.
        return bits ? bits[size_t(y) * size_t(screen->mWidth) + size_t(x)] : 0xDEADBEEFu;
    }
    // Asserts that a frame was actually drawn. A fatal assertion in a helper only leaves the
    // helper, so the test continues but is marked failed.
    void Frame() { ASSERT_TRUE(manager->DrawScreen()); }

    std::vector<std::string> log_;
    FakeAppHost app;
    Image* screen = nullptr;
    std::unique_ptr<WidgetManager> manager;
};

// DrawScreen returns false when nothing has changed. Adding the widget or moving it is what makes
// the next call draw.
TEST_F(WidgetDrawTest, FrameIsDrawnOnlyWhenSomethingChanged) {
    EXPECT_FALSE(manager->DrawScreen());
    auto* passive = new PassiveWidget(0, 0, Solid(4, 4, kRed), true);
    manager->AddChild(passive);
    EXPECT_TRUE(manager->DrawScreen());
    EXPECT_FALSE(manager->DrawScreen());
    passive->SetPosition(10, 10);
    Frame();
    // Before the move the red 4 x 4 covered 0..3. Afterwards it covers 10..13, so (1, 1) must read
    // as cleared.
    EXPECT_EQ(Pixel(1, 1), 0u);  // the screen is cleared each frame
    EXPECT_EQ(Pixel(11, 11), kRed);
}

TEST_F(WidgetDrawTest, PassiveWidgetDrawsItsFirstCel) {
    std::vector<uint32_t> pixels(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) pixels[size_t(y) * 16 + size_t(x)] = x < 8 ? kRed : kGreen;
    // Left half red, right half green. With mNumCols at 2 each cel is 8 pixels wide.
    Image* strip = MakeImage(16, 8, pixels, true);
    strip->mNumCols = 2;
    RecordingWidget* holder = new RecordingWidget("H", log_, 20, 10, 30, 30);
    manager->AddChild(holder);
    // Holder at (20, 10) plus offset (4, 2) puts the cel at screen x 24..31, y 12..19. A green
    // pixel at x 32 would mean the whole strip had been drawn.
    holder->AddChild(new PassiveWidget(4, 2, strip, true));
    Frame();
    EXPECT_EQ(Pixel(24, 12), kRed);
    EXPECT_EQ(Pixel(31, 19), kRed);
    EXPECT_EQ(Pixel(32, 12), 0u);
}

TEST_F(WidgetDrawTest, ButtonShowsTheImageOfItsState) {
    // With no fade, the over image replaces the normal one in the very next frame.
    gConstantReals.Set(u"button_fade_in", 0);
    // The images are used for normal, down, over and disabled, in the order the expectations below
    // show: blue, white, green, red.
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
    // With 0.5, one UpdateFrame brings the highlight halfway and a second brings it fully in.
    gConstantReals.Set(u"button_fade_in", 0.5);
    auto* button = new ButtonWidget(u"", 5, 0, Solid(10, 10, kBlue), nullptr, Solid(10, 10, kGreen), nullptr);
    manager->AddChild(button);
    manager->MouseMove(5, 5);
    manager->UpdateFrame();
    Frame();
    // Halfway between blue and green, channel 2 stays zero because neither image has it, while
    // channels 1 and 0 each keep part of their colour.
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

    // A pause veil at about half alpha darkens white to about 127 per channel, the deferred
    // overlay included. Empty screen at (40, 40) takes the veil's own alpha, about 128. The word
    // "Paused" is drawn in the "large" font with its y at half the screen height.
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

// Layers here: L is at the default layer, S at 3 and H at 5. The overlay deferred at layer 1 is
// drawn before S. The one at layer 3 waits until after S, since S shares its layer, and is drawn
// before H.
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
    // The caller owns the returned image. Holder (10, 10) plus child (2, 3) puts the red square at
    // x 12..15, y 13..16, so pixel (13, 14) is inside it.
    std::unique_ptr<Image> image(manager->RenderWidgetToImage(holder));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mWidth, host.width);
    EXPECT_EQ(image->mHeight, host.height);
    const uint32_t* bits = image->GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[size_t(14) * size_t(host.width) + 13], kRed);
    EXPECT_EQ(bits[0], 0u);
}

TEST_F(WidgetDrawTest, CheckboxShowsTheImageOfItsStateAndHover) {
    Image* unchecked = Solid(10, 10, kRed);
    Image* checked = Solid(10, 10, kGreen);
    // Hovering gives blue. Pressing gives white, and after the mouse leaves green stays, so the
    // click left the box checked.
    auto* box = new Checkbox(unchecked, Solid(10, 10, kBlue), checked, Solid(10, 10, kWhite), nullptr);
    box->SetBounds(20, 20, 10, 10);
    manager->AddChild(box);
    Frame();
    EXPECT_EQ(Pixel(25, 25), kRed);
    manager->MouseMove(25, 25);
    Frame();
    EXPECT_EQ(Pixel(25, 25), kBlue);
    manager->MouseDown(25, 25, 1);
    Frame();
    EXPECT_EQ(Pixel(25, 25), kWhite);
    manager->MouseUp(25, 25, 1);
    manager->MouseMove(100, 100);
    Frame();
    EXPECT_EQ(Pixel(25, 25), kGreen);
    // Disabled without disabled images: the plain image of the state.
    box->SetDisabled(true);
    Frame();
    EXPECT_EQ(Pixel(25, 25), kGreen);
    box->mCheckedDisabledImage = Solid(10, 10, 0xFF808080u);
    // Assigning the image field alone marks nothing changed, and Frame would then fail because no
    // frame is drawn.
    box->RequestRedraw();
    Frame();
    EXPECT_EQ(Pixel(25, 25), 0xFF808080u);
}

TEST_F(WidgetDrawTest, SliderDrawsTheTrackCentredAndTheThumbAtTheValue) {
    auto* slider = new Slider(Solid(40, 4, kBlue), Solid(10, 10, kRed), nullptr);
    // Track x = 10 + (50 - 40) / 2 = 15 and y = 10 + (20 - 4) / 2 = 18. Thumb x = 10 + 0.5 * (50 -
    // 10) = 30 and y = 10 + (20 - 10) / 2 = 15.
    slider->SetBounds(10, 10, 50, 20);
    slider->SetValue(0.5);
    manager->AddChild(slider);
    Frame();
    // Track: x 15..54, y 18..21. Thumb: x 30..39, y 15..24.
    EXPECT_EQ(Pixel(15, 18), kBlue);
    EXPECT_EQ(Pixel(54, 21), kBlue);
    EXPECT_EQ(Pixel(14, 18), 0u);
    EXPECT_EQ(Pixel(15, 17), 0u);
    EXPECT_EQ(Pixel(29, 19), kBlue);
    EXPECT_EQ(Pixel(30, 15), kRed);
    EXPECT_EQ(Pixel(39, 24), kRed);
    EXPECT_EQ(Pixel(40, 15), 0u);
    EXPECT_EQ(Pixel(30, 25), 0u);
}

// A 100 x 20 box at (0, 0): text top 4, baseline 12; character i is a block at
// x 5 + 10i .. 12 + 10i, y 4 .. 11.
class EditDrawTest : public WidgetDrawTest {
protected:
    static constexpr uint32_t kBack = 0xFF0000FFu, kOutline = 0xFFFF0000u, kText = 0xFF00FF00u,
                              kSelection = 0xFFFFFF00u, kSelected = 0xFFFF00FFu;
    void SetUp() override {
        // The host size must be set before the base SetUp, which sizes the screen and the mapping
        // from it.
        host.width = 128;
        host.height = 64;
        WidgetDrawTest::SetUp();
        edit = new EditWidget();
        edit->SetFont(&font, true);
        int index = 0;
        // Colour indices 0 to 4 are set in this order: background, outline, text, selection,
        // selected text.
        for (uint32_t color : {kBack, kOutline, kText, kSelection, kSelected}) edit->SetColor(index++, Color(color));
        edit->SetBounds(0, 0, 100, 20);
        manager->AddChild(edit);
    }
    BlockTestFont font;
    EditWidget* edit = nullptr;
};

TEST_F(EditDrawTest, TextOnTheBackgroundInsideTheOutline) {
    edit->SetText(u"abc", true);
    edit->mAnchor = -1;  // nothing selected, no focus: no cursor either
    Frame();
    // The outline is a one-pixel frame, checked at the four corners and two edge midpoints.
    for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 19}, {99, 19}, {50, 0}, {0, 10}})
        EXPECT_EQ(Pixel(x, y), kOutline) << x << "," << y;
    EXPECT_EQ(Pixel(1, 1), kBack);
    EXPECT_EQ(Pixel(4, 6), kBack);   // the inset and the block's gap
    EXPECT_EQ(Pixel(5, 4), kText);   // first block's corner
    // Block i = 2 spans x 25..32, so (32, 11) is its bottom right.
    EXPECT_EQ(Pixel(32, 11), kText);  // third block's corner
    EXPECT_EQ(Pixel(33, 6), kBack);
    EXPECT_EQ(Pixel(6, 12), kBack);  // below the baseline
}

TEST_F(EditDrawTest, TheSelectionIsFilledAndItsTextRecoloredWhileFocused) {
    // The selection runs from x 4 to 4 + 3 * 10 - 1 = 33 and covers the 12-pixel font height from
    // the text top at 4.
    edit->SetText(u"abc", true);  // everything selected: x 4..33, y 4..15
    manager->SetFocusWidget(edit);
    Frame();
    EXPECT_EQ(Pixel(4, 6), kSelection);
    EXPECT_EQ(Pixel(4, 15), kSelection);
    EXPECT_EQ(Pixel(33, 15), kSelection);
    EXPECT_EQ(Pixel(4, 16), kBack);
    EXPECT_EQ(Pixel(34, 6), kBack);
    EXPECT_EQ(Pixel(4, 3), kBack);
    EXPECT_EQ(Pixel(6, 6), kSelected);
    EXPECT_EQ(Pixel(32, 11), kSelected);
    // Without the focus the selection is not shown.
    manager->SetFocusWidget(nullptr);
    Frame();
    EXPECT_EQ(Pixel(4, 6), kBack);
    EXPECT_EQ(Pixel(6, 6), kText);
    // Unless asked to.
    edit->mShowSelectionWithoutFocus = true;
    edit->RequestRedraw();
    Frame();
    EXPECT_EQ(Pixel(4, 6), kSelection);
}

TEST_F(EditDrawTest, TheCursorIsTwoPixelsWideAndBlinks) {
    edit->SetText(u"abc", true);
    manager->SetFocusWidget(edit);
    manager->KeyDown(platform::VK_HOME);
    // The cursor sits at x 4 + 10 = 14, one character in, and overlaps the first column of 'b' at
    // x 15. There the text is drawn in the selected colour.
    manager->KeyDown(platform::VK_RIGHT);  // cursor after "a": x 14..15
    Frame();
    EXPECT_EQ(Pixel(14, 14), kSelection);
    EXPECT_EQ(Pixel(15, 14), kSelection);
    EXPECT_EQ(Pixel(13, 14), kBack);
    EXPECT_EQ(Pixel(16, 14), kBack);
    EXPECT_EQ(Pixel(15, 6), kSelected);  // the second block's first column
    EXPECT_EQ(Pixel(16, 6), kText);
    // One tick past the blink period hides the cursor, and the 'b' column returns to the plain
    // text colour.
    for (int tick = 0; tick < EditWidget::kDefaultBlinkPeriod + 1; ++tick) manager->UpdateFrame();
    Frame();
    EXPECT_EQ(Pixel(14, 14), kBack);
    EXPECT_EQ(Pixel(15, 6), kText);
}

TEST_F(EditDrawTest, DefaultColoursAreBlackOnWhite) {
    auto* plain = new EditWidget();
    plain->SetFont(&font, true);
    plain->SetBounds(0, 30, 100, 20);
    plain->SetText(u"a", true);
    plain->mAnchor = -1;
    manager->AddChild(plain);
    Frame();
    // Pixel (0, 30) is the outline, (2, 32) is inside the inset, and (6, 36) is in the first block
    // at 30 + 4 .. 30 + 11.
    EXPECT_EQ(Pixel(0, 30), 0xFF000000u);
    EXPECT_EQ(Pixel(2, 32), kWhite);
    EXPECT_EQ(Pixel(6, 36), 0xFF000000u);
}
