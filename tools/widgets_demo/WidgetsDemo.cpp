// A small widget tree drawn headless through the software device: a board with a menu of push
// buttons, a picture, a status line, a check box, a slider and a name field. A press is
// injected on "Play" (its listener reports the click), "Options" is left fading out, "Credits"
// is held down and "Quit" is disabled; the check box is clicked, the slider's thumb dragged,
// and "Mirel Bay" typed into the name field with "Bay" then selected by Shift+Left. The frame
// is written as a PNG (--out FILE); --paused draws the board's pause veil on top.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/Localization.h"
#include "data/PlayTime.h"
#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/ImageFiles.h"
#include "core/StringUtil.h"
#include "widgets/Board.h"
#include "platform/VirtualKeys.h"
#include "widgets/ButtonWidget.h"
#include "widgets/Checkbox.h"
#include "widgets/CheckboxListener.h"
#include "widgets/EditWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/Slider.h"
#include "widgets/SliderListener.h"
#include "widgets/PlainWidgetAppHost.h"
#include "widgets/WidgetManager.h"
#include "tools/common/BlockFont.h"

namespace {

// The one screen size used by the device host, the app host, the backdrop, the centred text lines
// and the manager's coordinate mapping.
constexpr int kWidth = 640, kHeight = 480;

// Reports the fixed 640x480 size to the device so that the draw buffer matches the widget screen.
class DemoDeviceHost : public DeviceHost {
public:
    int GetWidth() const override { return kWidth; }
    int GetHeight() const override { return kHeight; }
};

// The demo's "button" and "large" fonts and its system fonts are block fonts.
class DemoAppHost : public PlainWidgetAppHost {
public:
    DemoAppHost() : PlainWidgetAppHost(kWidth, kHeight) {}
    // Any other name returns null. ButtonWidget asks for "button" and Board's pause veil asks for
    // "large".
    Font* GetFont(const WString& name) override {
        if (name == u"button") return &mButtonFont;
        if (name == u"large") return &mLargeFont;
        return nullptr;
    }
    // Each call makes a new font. ButtonWidget keeps the one it gets in its own mSystemFont.
    Font* CreateSystemFont(const WString&, int) override { return new BlockFont(2); }

private:
    BlockFont mButtonFont{2};
    BlockFont mLargeFont{5};
};

// Straight ARGB; the images premultiply when they store the pixels, as the game's do.
uint32_t Pack(double a, double r, double g, double b) {
    // Each channel is clamped to 0..1, then scaled and rounded: Pack(1, 1, 0.5, 0) gives 0xFF,
    // 0xFF, lround(127.5) = 0x80 and 0, so 0xFFFF8000.
    auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// A rounded button face with a vertical gradient from top to bottom colour and a dark rim.
std::unique_ptr<Image> ButtonFace(D3DInterface& d3d, uint32_t top, uint32_t bottom) {
    // The face is 180x44 with 12-pixel corners, and ShowMainMenu builds four of them.
    const int w = 180, h = 44, radius = 12;
    auto channel = [](uint32_t c, int shift) { return double((c >> shift) & 255) / 255; };
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        // t runs from 0 on the top row to 1 on the bottom row (row 43), blending the top colour
        // into the bottom one.
        const double t = double(y) / (h - 1);
        for (int x = 0; x < w; ++x) {
            // Distance outside the rounded rectangle's inner box, for the corners' edge.
            const double dx = std::max({double(radius - x), double(x - (w - 1 - radius)), 0.0});
            const double dy = std::max({double(radius - y), double(y - (h - 1 - radius)), 0.0});
            const double d = std::sqrt(dx * dx + dy * dy);
            // The edge is a one-pixel ramp: opaque while d <= 11.5, transparent from d >= 12.5.
            // The corner pixel (0, 0) has d ≈ 16.97, so it is clear.
            const double alpha = std::clamp(radius + 0.5 - d, 0.0, 1.0);
            // The rim is the last 2.5 pixels inside the rounded edge plus the outer two rows and
            // columns, and it is darkened to 55 % of the gradient.
            const bool rim = d > radius - 2.5 || x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            double shade = rim ? 0.55 : 1.0;
            double r = (channel(top, 16) * (1 - t) + channel(bottom, 16) * t) * shade;
            double g = (channel(top, 8) * (1 - t) + channel(bottom, 8) * t) * shade;
            double b = (channel(top, 0) * (1 - t) + channel(bottom, 0) * t) * shade;
            pixels[size_t(y) * w + x] = Pack(alpha, r, g, b);
        }
    }
    auto image = std::make_unique<Image>(&d3d, false);
    image->SetBits(w, h, true, pixels.data());
    return image;
}

std::unique_ptr<Image> Sun(D3DInterface& d3d) {
    const int size = 96;
    std::vector<uint32_t> pixels(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // d is the distance of the pixel's centre from the image centre, in units of the
            // 48-pixel radius: 0 at the middle and 1 at the circle's edge.
            const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
            // The ×6 keeps the disc opaque out to d ≈ 0.83, then fades it to nothing at d = 1.
            // Green drops from 0.85 at the centre to 0.5 at the edge.
            const double alpha = std::clamp((1 - d) * 6, 0.0, 1.0);
            pixels[size_t(y) * size + x] = Pack(alpha, 1.0, 0.85 - 0.35 * d, 0.2);
        }
    auto image = std::make_unique<Image>(&d3d, false);
    image->SetBits(size, size, true, pixels.data());
    return image;
}

// A check box face: a rounded white box with a dark rim, lit when hovered, with a green tick
// when checked.
std::unique_ptr<Image> CheckboxFace(D3DInterface& d3d, bool checked, bool hover) {
    const int size = 24;
    std::vector<uint32_t> pixels(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The box has 4-pixel corners around an inner square from 4 to 19, and its alpha ramp
            // and rim work as in ButtonFace.
            const double dx = std::max({4.0 - x, x - (size - 5.0), 0.0});
            const double dy = std::max({4.0 - y, y - (size - 5.0), 0.0});
            const double d = std::sqrt(dx * dx + dy * dy);
            const double alpha = std::clamp(4.5 - d, 0.0, 1.0);
            const bool rim = d > 2.5 || x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
            double r = hover ? 1.0 : 0.93, g = hover ? 0.97 : 0.93, b = hover ? 0.8 : 0.93;
            if (rim) r = 0.09, g = 0.38, b = 0.36;
            // The tick: two strokes, from (6, 12) down to (10, 17), then up to (18, 6).
            const double t1 = std::abs((x - 6) * 5.0 - (y - 12) * 4.0) / std::hypot(5.0, 4.0);
            const double t2 = std::abs((x - 10) * -11.0 - (y - 17) * 8.0) / std::hypot(11.0, 8.0);
            const bool onTick = (t1 < 1.6 && x >= 5 && x <= 11) || (t2 < 1.6 && x >= 9 && x <= 19);
            // The tick is painted only inside the rim, so the rim stays unbroken.
            if (checked && onTick && !rim) r = 0.1, g = 0.6, b = 0.2;
            pixels[size_t(y) * size + x] = Pack(alpha, r, g, b);
        }
    auto image = std::make_unique<Image>(&d3d, false);
    image->SetBits(size, size, true, pixels.data());
    return image;
}

// A rounded bar (the slider's track) or a rounded block (its thumb) of one colour.
std::unique_ptr<Image> Bar(D3DInterface& d3d, int w, int h, double r, double g, double b) {
    // The radius is half the shorter side, so the ends are fully round: 4 for the 150x8 track and
    // 7 for the 14x26 thumb.
    const double radius = std::min(w, h) / 2.0;
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distances are measured from pixel centres (x + 0.5), so the shape is symmetric about
            // the bar's middle.
            const double dx = std::max({radius - (x + 0.5), (x + 0.5) - (w - radius), 0.0});
            const double dy = std::max({radius - (y + 0.5), (y + 0.5) - (h - radius), 0.0});
            const double alpha = std::clamp(radius + 0.5 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            pixels[size_t(y) * w + x] = Pack(alpha, r, g, b);
        }
    auto image = std::make_unique<Image>(&d3d, false);
    image->SetBits(w, h, true, pixels.data());
    return image;
}

// One line of text from the widget's left edge.
class Label : public Widget {
public:
    Label(Font* font, int x, int y, WString text) : mFont(font), mText(std::move(text)) {
        mMouseVisible = false;
        // The bounds are exactly the text's width and the font's height.
        SetBounds(float(x), float(y), font->StringWidth(mText), font->GetHeight());
    }
    void Draw(Graphics& g) override {
        g.SetFont(mFont);
        g.SetColor(gColorWhite);
        g.DrawString(mText, 0, mFont->GetAscent());
    }

private:
    Font* mFont;
    WString mText;
};

// One line of text centred on the widget.
class TextWidget : public Widget {
public:
    TextWidget(Font* font, int y, WString text) : mFont(font), mText(std::move(text)) {
        mMouseVisible = false;
        // The widget spans the whole screen width, so WriteString at mWidth / 2 centres the text
        // on the screen.
        SetBounds(0, float(y), kWidth, font->GetHeight());
    }
    void Draw(Graphics& g) override {
        g.SetFont(mFont);
        g.SetColor(gColorWhite);
        g.WriteString(mText, mWidth / 2, mFont->GetAscent());
    }
    // The status line changes after layout, so it asks for a redraw to show the new text.
    void SetText(WString text) {
        mText = std::move(text);
        RequestRedraw();
    }

private:
    Font* mFont;
    WString mText;
};

// The menu: an image-less passive widget holding the buttons, which adopt it as their listener,
// and the listener of the check box and the slider.
class DemoMenu : public PassiveWidget, public CheckboxListener, public SliderListener {
public:
    // The status line is not owned here: it is added as a child in ShowMainMenu, and the menu only
    // keeps the pointer.
    explicit DemoMenu(TextWidget* status) : PassiveWidget(0, 0, nullptr, false), mStatus(status) {}
    // Every entry with the clicked id reports and counts, so two buttons sharing an id would add
    // two clicks. An id with no entry does nothing.
    void OnButtonClicked(int id) override {
        for (const auto& [buttonId, name] : mNames)
            if (buttonId == id) {
                std::printf("widgets_demo: listener told: \"%s\" clicked\n", WStringToString(name).c_str());
                mStatus->SetText(u"CLICKED: " + name);
                ++mClicks;
            }
    }
    // Records the id the button has at the moment of the call. ShowMainMenu calls this after
    // AddChild.
    void Name(ButtonWidget* button) { mNames.emplace_back(button->mId, button->mLabel); }
    void CheckboxChecked(int, bool checked) override {
        std::printf("widgets_demo: check box %s\n", checked ? "checked" : "unchecked");
        // A net count of checks: +1 for each check and -1 for each uncheck. main expects exactly 1
        // after its single click.
        mChecks += checked ? 1 : -1;
    }
    // Holds the last reported value. It stays at -1 until the slider reports at all.
    void SliderValueChanged(int, double value) override { mSliderValue = value; }
    void SliderReleased(int, double value) override {
        std::printf("widgets_demo: slider released at %.2f\n", value);
        ++mSliderReleases;
    }

    int mClicks = 0;
    int mChecks = 0;
    double mSliderValue = -1;
    int mSliderReleases = 0;

private:
    TextWidget* mStatus;
    std::vector<std::pair<int, WString>> mNames;
};

// Sky into sea, then sand; below everything, the board included.
class Backdrop : public Widget {
public:
    Backdrop() {
        // Priority -1 is below the board's 0, so the board and its menu stay above the backdrop.
        mPriority = -1;
        mMouseVisible = false;
        SetBounds(0, 0, kWidth, kHeight);
    }
    void Draw(Graphics& g) override {
        // The screen is painted in 4-pixel bands. The top three quarters (y < 360) blend sky into
        // sea, from (40, 120, 200) at y = 0 to (84, 186, 229) at y = 356. The rest is sand.
        for (int y = 0; y < mHeight; y += 4) {
            const double t = double(y) / mHeight;
            if (y < mHeight * 3 / 4) g.SetColor(Color(int(40 + 60 * t), int(120 + 90 * t), int(200 + 40 * t)));
            else g.SetColor(Color(230, 200, 140));
            g.FillRect(0, y, mWidth, 4);
        }
    }
};

class DemoBoard : public Board {
public:
    // The art vector and the fonts belong to main and outlive the widget tree, so every Image and
    // Font handed to widgets here stays valid until the tree is gone.
    DemoBoard(std::vector<std::unique_ptr<Image>>& art, D3DInterface& d3d, BlockFont& titleFont,
              BlockFont& statusFont)
        : mArt(art), mD3d(d3d), mTitleFont(titleFont), mStatusFont(statusFont) {}

    // Reached from Board::AttachedToManager through ShowMainMenuAlt, so mManager is already set
    // when this runs.
    void ShowMainMenu() override {
        auto* status = new TextWidget(&mStatusFont, 420, u"PRESS A BUTTON");
        mMenu = new DemoMenu(status);
        mManager->AddChild(mMenu);
        // Registers the menu as a modal layer with the manager's default masks.
        mManager->AddModalLayer(mMenu, mManager->mDefaultModalMasks);
        mMenu->AddChild(new TextWidget(&mTitleFont, 40, u"PALMORIA"));
        mMenu->AddChild(status);
        mArt.push_back(Sun(mD3d));
        mMenu->AddChild(new PassiveWidget(510, 24, mArt.back().get(), false));

        // The four faces are shared by all four buttons and owned by mArt.
        Image* normal = Face(0xFF2AA198, 0xFF17615B);
        Image* over = Face(0xFFF7C948, 0xFFD18B0D);
        Image* down = Face(0xFF0E4A45, 0xFF1B6F69);
        Image* disabled = Face(0xFF9AA5B1, 0xFF616E7C);
        int y = 150;
        // The buttons are centred on x = 320 (the constructor subtracts half the width) at y =
        // 150, 210, 270 and 330.
        for (const char16_t* label : {u"PLAY", u"OPTIONS", u"CREDITS", u"QUIT"}) {
            // The images are passed in the constructor's order: normal, down, over, disabled. With
            // no listener given, each button adopts the menu in AddedToParent.
            auto* button = new ButtonWidget(label, kWidth / 2, y, normal, down, over, disabled);
            mMenu->AddChild(button);
            mMenu->Name(button);
            mButtons.push_back(button);
            y += 60;
        }
        // Only QUIT is disabled, and it draws its grey face.
        mButtons.back()->SetDisabled(true);

        // The settings on the left: a check box, a slider and a name field.
        const int left = 36;
        // The four faces go in the order (unchecked, plain), (unchecked, hover), (checked, plain),
        // (checked, hover), and the menu is the listener.
        mCheckbox = new Checkbox(Art(CheckboxFace(mD3d, false, false)), Art(CheckboxFace(mD3d, false, true)),
                                 Art(CheckboxFace(mD3d, true, false)), Art(CheckboxFace(mD3d, true, true)), mMenu);
        mCheckbox->SetBounds(left, 150, 24, 24);
        mMenu->AddChild(mCheckbox);
        mMenu->AddChild(new Label(&mStatusFont, left + 34, 153, u"MUSIC ON"));
        mMenu->AddChild(new Label(&mStatusFont, left, 200, u"VOLUME"));
        // A 150x8 track and a 14x26 thumb. The slider's 26-pixel height matches the thumb.
        mSlider = new Slider(Art(Bar(mD3d, 150, 8, 0.09, 0.38, 0.36)), Art(Bar(mD3d, 14, 26, 0.97, 0.79, 0.28)), mMenu);
        mSlider->SetBounds(left, 224, 160, 26);
        // The starting value is 0.2, which main drags to 0.7.
        mSlider->SetValue(0.2);
        mMenu->AddChild(mSlider);
        mMenu->AddChild(new Label(&mStatusFont, left, 272, u"NAME"));
        mEdit = new EditWidget();
        mEdit->SetFont(&mStatusFont, true);
        // A 12-character cap, which "Mirel Bay" (9 characters) fits.
        mEdit->mMaxLength = 12;
        mEdit->SetColor(EditWidget::COLOR_BACKGROUND, Color(255, 255, 255, 230));
        mEdit->SetColor(EditWidget::COLOR_OUTLINE, Color(23, 97, 91));
        mEdit->SetColor(EditWidget::COLOR_TEXT, Color(20, 40, 60));
        mEdit->SetColor(EditWidget::COLOR_SELECTION, Color(250, 203, 25));
        mEdit->SetColor(EditWidget::COLOR_SELECTED_TEXT, Color(20, 40, 60));
        mEdit->SetBounds(left, 296, 170, 30);
        mMenu->AddChild(mEdit);
    }
    void ShowMap() override {}
    PlayTime* GetCurrentProfile() override { return &mPlayTime; }

    DemoMenu* mMenu = nullptr;
    std::vector<ButtonWidget*> mButtons;
    Checkbox* mCheckbox = nullptr;
    Slider* mSlider = nullptr;
    EditWidget* mEdit = nullptr;
    PlayTime mPlayTime;

private:
    Image* Face(uint32_t top, uint32_t bottom) { return Art(ButtonFace(mD3d, top, bottom)); }
    // Takes ownership into mArt and returns the raw pointer. That pointer stays valid when the
    // vector grows, because only the unique_ptrs move, not the Images.
    Image* Art(std::unique_ptr<Image> image) {
        mArt.push_back(std::move(image));
        return mArt.back().get();
    }

    std::vector<std::unique_ptr<Image>>& mArt;
    D3DInterface& mD3d;
    BlockFont& mTitleFont;
    BlockFont& mStatusFont;
};

// Gives the widget's centre in screen coordinates, truncated to ints, for the injected mouse
// events.
void Centre(const Widget* w, int& x, int& y) {
    float fx = w->mWidth / 2.0f, fy = w->mHeight / 2.0f;
    w->ToScreenCoords(fx, fy);
    x = int(fx);
    y = int(fy);
}

int Usage() {
    std::fprintf(stderr, "usage: widgets_demo --out FILE.png [--paused]\n");
    // Exit code 2 marks a usage error.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    bool paused = false;
    for (int i = 1; i < argc; ++i) {
        // A trailing "--out" with no file falls through to the else branch and ends in the usage
        // message.
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else if (!std::strcmp(argv[i], "--paused")) paused = true;
        else return Usage();
    }
    if (out.empty()) return Usage();

    // These must be set before any ButtonWidget is built, because its constructor reads the fade
    // steps. At 0.1 per update a highlight fills in 10 updates; at 0.05 it empties in 20.
    gConstantReals.Set(u"button_fade_in", 0.1);
    gConstantReals.Set(u"button_fade_out", 0.05);
    // The text that Board::Draw writes on the pause veil.
    gLocalizedTexts.Set(u"paused", u"PAUSED");

    DemoDeviceHost deviceHost;
    D3DInterface d3d(&deviceHost);
    const int result = d3d.CreateDevice(nullptr, true, false);
    if (result != RESULT_OK) {
        std::fprintf(stderr, "widgets_demo: device start-up failed: %s\n", DisplayResultName(result));
        return 1;
    }

    // Declared outside the block, so the images and fonts are destroyed only after the manager and
    // every widget that points at them.
    std::vector<std::unique_ptr<Image>> art;
    BlockFont titleFont(6), statusFont(2);
    int clicks = 0, checks = 0, sliderReleases = 0;
    double sliderValue = -1;
    WString name, selected;
    bool written = false;
    {
        DemoAppHost app;
        // Must precede the widgets: Board's constructor sizes itself from the host, and
        // ButtonWidget looks up its font and sounds there.
        SetWidgetAppHost(&app);
        WidgetManager manager;
        manager.SetCoordinateMapping(Rect{0, 0, kWidth, kHeight}, Rect{0, 0, kWidth, kHeight});
        // The manager draws straight into the device's draw buffer, which is later written as the
        // PNG.
        manager.mScreenImage = d3d.mDrawBuffer;

        manager.AddChild(new Backdrop());
        auto* board = new DemoBoard(art, d3d, titleFont, statusFont);
        // Attaching calls ShowMainMenu, so mCheckbox, mSlider, mEdit and mButtons are filled from
        // here on.
        manager.AddChild(board);  // shows the menu
        // Each frame is followed by DeletePending, which frees the widgets queued for deletion
        // during that frame.
        auto tick = [&](int n) {
            for (int i = 0; i < n; ++i) {
                manager.UpdateFrame();
                app.DeletePending();
            }
        };
        int x = 0, y = 0;
        // The check box, clicked; the slider's thumb, dragged from 0.2 to 0.7; a name typed
        // and its last word selected.
        Centre(board->mCheckbox, x, y);
        // The move comes first so the pointer is over the check box when the press arrives.
        manager.MouseMove(x, y);
        manager.MouseDown(x, y, 1);
        manager.MouseUp(x, y, 1);
        Slider* slider = board->mSlider;
        // Seven pixels is half the 14-pixel thumb, so the point grabbed is the thumb's middle.
        float thumbX = float(slider->GetThumbX() + 7), thumbY = float(slider->mHeight / 2);
        slider->ToScreenCoords(thumbX, thumbY);
        manager.MouseMove(int(thumbX), int(thumbY));
        manager.MouseDown(int(thumbX), int(thumbY), 1);
        // 73 pixels is half of the 146-pixel travel (the 160-pixel slider less the 14-pixel
        // thumb). The end of main checks that the value reached 0.7 ± 0.01.
        manager.MouseMove(int(thumbX) + 73, int(thumbY) + 6);
        manager.MouseUp(int(thumbX) + 73, int(thumbY) + 6, 1);
        // Typed characters go to the focus widget, so the name field gets focus first.
        manager.SetFocusWidget(board->mEdit);
        for (WChar c : WString(u"Mirel Bay")) manager.CharTyped(c);
        // After typing, the cursor is at the end. Three Shift+Left presses select the last three
        // characters, "Bay".
        manager.KeyDown(platform::VK_SHIFT);
        for (int i = 0; i < 3; ++i) {
            manager.KeyDown(platform::VK_LEFT);
            manager.KeyUp(platform::VK_LEFT);
        }
        manager.KeyUp(platform::VK_SHIFT);

        // PLAY is pressed, held for 5 updates, then released while still over it. ButtonWidget
        // reports a click only on such a release, and only with app focus.
        Centre(board->mButtons[0], x, y);
        manager.MouseMove(x, y);
        manager.MouseDown(x, y, 1);
        tick(5);
        manager.MouseUp(x, y, 1);
        // OPTIONS is only hovered. At 0.1 per update, 20 updates fill its highlight, which then
        // drains at 0.05 per update once the pointer moves on: 8 updates leave it at 0.6.
        Centre(board->mButtons[1], x, y);
        manager.MouseMove(x, y);
        tick(20);
        // CREDITS stays pressed through the last 8 updates, so the frame shows its down face.
        Centre(board->mButtons[2], x, y);
        manager.MouseMove(x, y);
        manager.MouseDown(x, y, 1);
        tick(8);
        // Pausing last raises the board above its siblings, so the veil covers the menu in the
        // frame.
        if (paused) board->Pause(true);
        // The results are copied out now, because the widgets die with the manager at the end of
        // the block.
        clicks = board->mMenu->mClicks;
        checks = board->mMenu->mChecks;
        sliderValue = board->mMenu->mSliderValue;
        sliderReleases = board->mMenu->mSliderReleases;
        name = board->mEdit->GetText();
        selected = board->mEdit->GetSelectedText();

        manager.DrawScreen();
        d3d.Redraw();
        const uint32_t* bits = d3d.mDrawBuffer->GetBits();
        // A null buffer counts as a failed write.
        written = bits && WritePNGImage(out, d3d.mDrawBuffer->mWidth, d3d.mDrawBuffer->mHeight, bits);
        // Board::Update adds one centisecond per update to this profile.
        std::printf("widgets_demo: %zu sounds played, play time %d centiseconds\n", app.PlayedSounds().size(),
                    board->mPlayTime.mCentiseconds);
        manager.RemoveAllChildren(false, false);
        app.DeletePending();
        // The host is cleared before `app` is destroyed at the end of the block.
        SetWidgetAppHost(nullptr);
    }
    // Checks run in order: the write first, then the PLAY click, then the check box, slider and
    // name field. Each failure exits with 1.
    if (!written) {
        std::fprintf(stderr, "widgets_demo: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("widgets_demo: wrote %s\n", out.c_str());
    if (clicks != 1) {
        std::fprintf(stderr, "widgets_demo: the press on \"PLAY\" reached no listener\n");
        return 1;
    }
    std::printf("widgets_demo: name field \"%s\" with \"%s\" selected\n", WStringToString(name).c_str(),
                WStringToString(selected).c_str());
    // The expected values are one net check, one slider release, a value within 0.01 of 0.7, and
    // the full name with "Bay" selected.
    if (checks != 1 || sliderReleases != 1 || std::abs(sliderValue - 0.7) > 0.01 || name != u"Mirel Bay" ||
        selected != u"Bay") {
        std::fprintf(stderr, "widgets_demo: the check box, slider or name field did not take the input\n");
        return 1;
    }
    return 0;
}
