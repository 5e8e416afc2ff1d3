// The push button: listener calls, sounds, states, the highlight fade, the per-pixel hit test,
// removal notification and pending children.
#include <cmath>

#include "data/Constants.h"
#include "data/Localization.h"
#include "tests/widgets/WidgetTestUtil.h"
#include "widgets/ButtonListener.h"
#include "widgets/ButtonWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RemovalListener.h"

using Log = std::vector<std::string>;

namespace {

// Turns each ButtonListener callback into one text entry in the shared log, so a test can compare
// a whole sequence of events with a single EXPECT_EQ.
class RecordingButtonListener : public ButtonListener {
public:
    // Only a reference to the log is kept, so the log must outlive this listener.
    explicit RecordingButtonListener(Log& log) : mLog(log) {}
    void OnButtonPress(int id, int clicks) override { Add("press", id, clicks); }
    void OnButtonClicked(int id) override { Add("clicked", id); }
    void OnButtonHeld(int id) override { Add("held", id); }
    void OnButtonEnter(int id) override { Add("enter", id); }
    void OnButtonLeave(int id) override { Add("leave", id); }
    void OnButtonMouseMove(int id, int x, int y) override { Add("move", id, x, y); }

private:
    // Builds entries such as "press #3 1" or "move #3 10,5". A negative argument is left out,
    // which is how the -1 defaults mean "no argument"; a negative coordinate passed to
    // OnButtonMouseMove would be dropped from the entry as well.
    void Add(const char* what, int id, int a = -1, int b = -1) {
        std::string entry = std::string(what) + " #" + std::to_string(id);
        if (a >= 0) entry += " " + std::to_string(a);
        if (b >= 0) entry += "," + std::to_string(b);
        mLog.push_back(entry);
    }
    Log& mLog;
};

// A 4 x 4 image whose alpha rises with the pixel index: alpha = 17 * index.
std::unique_ptr<Image> AlphaRamp() {
    std::vector<uint32_t> pixels(16);
    // Pixels are stored row by row, so index = 4 y + x. For example index 5 has alpha 85 and index
    // 6 has alpha 102, which fall on either side of the threshold of 100 that the fixture sets.
    for (int i = 0; i < 16; ++i) pixels[size_t(i)] = uint32_t(17 * i) << 24 | 0x00FFFFFFu;
    auto image = std::make_unique<Image>(nullptr, false);
    image->SetBits(4, 4, false, pixels.data());
    return image;
}

// A uniform image with the top (alpha) byte at FF, used where a test cares only about the image's
// size.
std::unique_ptr<Image> Plain(int w, int h) {
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFF808080u);
    auto image = std::make_unique<Image>(nullptr, false);
    image->SetBits(w, h, false, pixels.data());
    return image;
}

}  // namespace

// Gives every button test the same setup: the host maps "Highlight" to 7 and "Button" to 9, the
// fades step by 0.25 in and 0.5 out, and the opacity threshold is 100. The destructor clears these
// global tables so that values set in one case cannot leak into the next.
class ButtonTest : public WidgetTest {
protected:
    ButtonTest() {
        host.soundIds = {{u"Highlight", 7}, {u"Button", 9}};
        gConstantReals.Set(u"button_fade_in", 0.25);
        gConstantReals.Set(u"button_fade_out", 0.5);
        gConstants.Set(u"opacity_threshold", 100);
    }
    ~ButtonTest() override {
        // `listener` is a member of this class, so it is destroyed before the members of the
        // WidgetTest base. Resetting the manager here destroys the buttons while the listener is
        // still alive.
        manager.reset();  // the buttons still talk to the listener on their way out
        gConstantReals.Clear();
        gConstants.Clear();
        gLocalizedTexts.Clear();
    }
    // The button is given to the manager's tree and is never deleted by the test itself. It
    // reports to the fixture's recording listener.
    ButtonWidget* AddButton(float x, float y, int w, int h) {
        auto* button = new ButtonWidget(&listener);
        button->SetBounds(x, y, w, h);
        manager->AddChild(button);
        return button;
    }
    // Matches the "#id" part that RecordingButtonListener::Add writes.
    std::string Id(const Widget* w) { return "#" + std::to_string(w->mId); }

    RecordingButtonListener listener{log};
};

// Expected order: hovering gives enter, then a move in local coordinates (110 - 100, 105 - 100 =
// 10,5). The press has click count 1. The UpdateFrame while the button is down gives held, the
// release gives clicked, and moving away gives leave. The hover plays sound 7 and the press plays
// 9. The cursor goes to 1 on entry and back to 0 on leaving.
TEST_F(ButtonTest, PressAndReleaseTellTheListener) {
    ButtonWidget* button = AddButton(100, 100, 50, 20);
    EXPECT_TRUE(button->mHasHandCursor);
    manager->MouseMove(110, 105);
    manager->MouseDown(110, 105, 1);
    EXPECT_TRUE(button->IsPressed());
    manager->UpdateFrame();
    manager->MouseUp(110, 105, 1);
    EXPECT_FALSE(button->IsPressed());
    manager->MouseMove(300, 300);
    const std::string id = Id(button);
    EXPECT_EQ(Take(), (Log{"enter " + id, "move " + id + " 10,5", "press " + id + " 1", "held " + id,
                           "clicked " + id, "leave " + id}));
    EXPECT_EQ(host.sounds, (std::vector<int>{7, 9}));
    EXPECT_EQ(host.cursors, (std::vector<int>{1, 0}));
}

// First half: releasing at (400, 400), off the button but inside the window, still ends with
// clicked followed by leave. Second half: a MouseExit between the press and the release means no
// clicked appears at all.
TEST_F(ButtonTest, ReleaseAfterDraggingOffStillClicksUnlessTheMouseLeftTheWindow) {
    ButtonWidget* button = AddButton(100, 100, 50, 20);
    const std::string id = Id(button);
    manager->MouseDown(110, 105, 1);
    manager->MouseMove(400, 400);
    manager->MouseUp(400, 400, 1);
    Log events = Take();
    // `at` throws if the log holds fewer than two entries, so a short log fails the test instead
    // of reading out of range.
    EXPECT_EQ(events.at(events.size() - 2), "clicked " + id);
    EXPECT_EQ(events.back(), "leave " + id);

    manager->MouseDown(110, 105, 1);
    manager->MouseExit();
    manager->MouseUp(400, 400, 1);
    for (const std::string& event : Take()) EXPECT_NE(event, "clicked " + id);
}

// Click code -1 is the right button. Take() throws away the hover's enter and move entries, so any
// press or click would be the only thing left in the log. The one sound expected is the hover's 7.
TEST_F(ButtonTest, RightClickIsNeitherDownNorClick) {
    ButtonWidget* button = AddButton(0, 0, 50, 20);
    manager->MouseMove(5, 5);
    Take();
    manager->MouseDown(5, 5, -1);
    EXPECT_FALSE(button->mIsDown);
    manager->MouseUp(5, 5, -1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(host.sounds, (std::vector<int>{7}));
}

// With mPlaySounds off, even the hover sound is missing. The second half checks a disabled button:
// sounds are switched back on, yet it makes no sound and reports nothing.
TEST_F(ButtonTest, NoSoundsWhenSwitchedOffOrDisabled) {
    ButtonWidget* button = AddButton(0, 0, 50, 20);
    button->mPlaySounds = false;
    manager->MouseMove(5, 5);
    manager->MouseDown(5, 5, 1);
    EXPECT_TRUE(host.sounds.empty());
    // A disabled button gets no presses at all.
    manager->MouseUp(5, 5, 1);
    button->mPlaySounds = true;
    button->SetDisabled(true);
    Take();
    manager->MouseMove(6, 6);
    manager->MouseDown(6, 6, 1);
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_TRUE(Take().empty());
}

// Here the host knows only "Dummy", so looking up "Highlight" or "Button" finds nothing. The test
// expects silence, not sound 0.
TEST_F(ButtonTest, SoundsTheCatalogueLacksPlayNothing) {
    // Id 0 is a real sound; a missing name must not play it.
    host.soundIds = {{u"Dummy", 0}};
    AddButton(0, 0, 50, 20);
    manager->MouseMove(5, 5);
    manager->MouseDown(5, 5, 1);
    manager->MouseUp(5, 5, 1);
    EXPECT_TRUE(host.sounds.empty());
}

// One row per fade setting. Each list gives the expected level after each UpdateFrame: the first
// while the mouse is over the button, the second after it has left.
struct FadeCase {
    const char* name;
    double fadeIn, fadeOut;
    std::vector<double> levelsWhileOver;  // after each update
    std::vector<double> levelsAfterLeaving;
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class ButtonFadeTest : public ButtonTest, public ::testing::WithParamInterface<FadeCase> {};

// While the mouse is over the button, the level rises by fadeIn each tick and stops at 1. After
// leaving, it falls by fadeOut each tick and stops at 0. For "ThirdNeedsFourTicks" the rise is
// 0.3, 0.6, 0.9, then 1.2 capped to 1, and the fall is 0.6, 0.2, then -0.2 floored to 0.
TEST_P(ButtonFadeTest, HighlightFollowsTheTicks) {
    const FadeCase& c = GetParam();
    gConstantReals.Set(u"button_fade_in", c.fadeIn);
    gConstantReals.Set(u"button_fade_out", c.fadeOut);
    ButtonWidget* button = AddButton(0, 0, 50, 20);
    manager->MouseMove(5, 5);
    for (double level : c.levelsWhileOver) {
        manager->UpdateFrame();
        EXPECT_NEAR(button->mHighlightLevel, level, 1e-9);
    }
    manager->MouseMove(100, 100);
    for (double level : c.levelsAfterLeaving) {
        manager->UpdateFrame();
        EXPECT_NEAR(button->mHighlightLevel, level, 1e-9);
    }
}

// By these rows, a zero fade-in keeps the level at 0, and a zero or negative fade-out drops it to
// 0 in one tick. The lambda turns each row's name into the test name.
INSTANTIATE_TEST_SUITE_P(Widgets, ButtonFadeTest,
                         ::testing::Values(FadeCase{"Quarter", 0.25, 0.5, {0.25, 0.5, 0.75, 1, 1}, {0.5, 0, 0}},
                                           FadeCase{"ThirdNeedsFourTicks", 0.3, 0.4, {0.3, 0.6, 0.9, 1}, {0.6, 0.2, 0}},
                                           FadeCase{"NoFadeIn", 0, 0.5, {0, 0}, {0}},
                                           FadeCase{"InstantFadeOut", 0.5, 0, {0.5, 1}, {0}},
                                           FadeCase{"NegativeFadeOut", 0.5, -1, {0.5, 1}, {0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Even with the host's suspend count at 1, one UpdateFrame still moves the fade by the 0.25 step.
TEST_F(ButtonTest, FadeRunsWhileUpdatesAreSuspended) {
    ButtonWidget* button = AddButton(0, 0, 50, 20);
    manager->MouseMove(5, 5);
    host.suspendCount = 1;
    manager->UpdateFrame();
    EXPECT_DOUBLE_EQ(button->mHighlightLevel, 0.25);
}

struct PixelCase {
    const char* name;
    float x, y;
    bool hit;
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class ButtonPixelTest : public ButtonTest, public ::testing::WithParamInterface<PixelCase> {};

// Alpha 17 * (4 y + x) against the threshold 100: index 6 (102) is the first opaque pixel.
TEST_P(ButtonPixelTest, PerPixelHitReadsTheImageAlpha) {
    auto image = AlphaRamp();
    ButtonWidget* button = AddButton(0, 0, 8, 8);  // larger than its image
    button->mNormalImage = image.get();
    button->mPerPixelHit = true;
    const PixelCase& c = GetParam();
    EXPECT_EQ(button->HitTest(c.x, c.y), c.hit);
    EXPECT_EQ(manager->GetWidgetAt(int(c.x), int(c.y)) == button, c.hit);
    button->mPerPixelHit = false;
    EXPECT_TRUE(button->HitTest(c.x, c.y));
    button->RemoveFromParent();
}

// Coordinates are cut down to whole pixels before the index is taken. (1.5, 1.5) reads index 5
// (alpha 85, a miss), and (1, 1.5) reads row 1, index 5, rather than 4 * 1.5 + 1 = 7. Points
// inside the button but outside the image, such as (5, 3) and (3, 6), miss.
INSTANTIATE_TEST_SUITE_P(Widgets, ButtonPixelTest,
                         ::testing::Values(PixelCase{"Transparent", 0, 0, false},
                                           PixelCase{"AtThreshold", 1.5f, 1.5f, false},  // index 5: 85
                                           PixelCase{"AboveThreshold", 2, 1, true},      // index 6: 102
                                           PixelCase{"FractionalRow", 1, 1.5f, false},   // row 1, not index 7
                                           PixelCase{"LastPixel", 3, 3, true},
                                           PixelCase{"RightOfTheImage", 5, 3, false},
                                           PixelCase{"BelowTheImage", 3, 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mouse can reach a per-pixel button (the logo's) before "constants.xml" is read.
TEST_F(ButtonTest, PerPixelThresholdIsTakenOnceTheConstantsAreThere) {
    // With no opacity_threshold, the pixel with alpha 85 hits. Once the constant is set to 100,
    // the same point misses. So the button does not hold on to a threshold from before the
    // constant existed.
    gConstants.Clear();
    auto image = AlphaRamp();
    ButtonWidget* button = AddButton(0, 0, 4, 4);
    button->mNormalImage = image.get();
    button->mPerPixelHit = true;
    EXPECT_TRUE(button->HitTest(1, 1));  // index 5: 85, above no threshold at all
    gConstants.Set(u"opacity_threshold", 100);
    EXPECT_FALSE(button->HitTest(1, 1));
    EXPECT_TRUE(button->HitTest(2, 1));  // index 6: 102
    button->RemoveFromParent();
}

// Without an image, a per-pixel button falls back to its rectangle. Local x 7 is inside the 8-wide
// button and x 8 is outside it.
TEST_F(ButtonTest, PerPixelButtonWithoutImageUsesItsRectangle) {
    ButtonWidget* button = AddButton(0, 0, 8, 8);
    button->mPerPixelHit = true;
    EXPECT_TRUE(button->HitTest(7, 7));
    EXPECT_FALSE(button->HitTest(8, 7));
}

// SetStateFont stores its own font rather than the pointer it is given, and mFont follows the
// current state's font. Hovering does not change the state while STATE_OVER has no font. Setting
// the over font while hovering switches the state at once. A press with no down font stays over,
// and the disabled state appears only once a disabled font exists.
TEST_F(ButtonTest, StateChangesOnlyToStatesWithAFont) {
    TestFont normal, over;
    ButtonWidget* button = AddButton(0, 0, 50, 20);
    button->SetStateFont(&normal, ButtonWidget::STATE_NORMAL);
    EXPECT_NE(button->mFont, &normal);  // a copy
    EXPECT_EQ(button->mFont, button->GetStateFont(ButtonWidget::STATE_NORMAL));
    manager->MouseMove(5, 5);
    EXPECT_EQ(button->GetState(), ButtonWidget::STATE_NORMAL);

    button->SetStateFont(&over, ButtonWidget::STATE_OVER);
    EXPECT_EQ(button->GetState(), ButtonWidget::STATE_OVER);
    EXPECT_EQ(button->mFont, button->GetStateFont(ButtonWidget::STATE_OVER));
    manager->MouseDown(5, 5, 1);  // no down font: stays over
    EXPECT_EQ(button->GetState(), ButtonWidget::STATE_OVER);
    manager->MouseUp(5, 5, 1);
    manager->MouseMove(100, 100);
    EXPECT_EQ(button->GetState(), ButtonWidget::STATE_NORMAL);
    button->SetStateFont(&over, ButtonWidget::STATE_DISABLED);
    button->SetDisabled(true);
    EXPECT_EQ(button->GetState(), ButtonWidget::STATE_DISABLED);
}

// `mine` keeps the listener it was given. `adopted` takes its PassiveWidget parent as its
// listener, and `orphan` has none because its parent, the manager, is not a listener. Removing
// `adopted` from its parent clears the listener it had adopted.
TEST_F(ButtonTest, ListenerComesFromTheParentWhenNoneIsSet) {
    auto image = Plain(10, 10);
    PassiveWidget* panel = new PassiveWidget(0, 0, image.get(), true);
    manager->AddChild(panel);
    auto* mine = new ButtonWidget(&listener);
    auto* adopted = new ButtonWidget();
    auto* orphan = new ButtonWidget();
    panel->AddChild(mine);
    panel->AddChild(adopted);
    manager->AddChild(orphan);  // the manager is no button listener
    EXPECT_EQ(mine->mListener, &listener);
    EXPECT_EQ(adopted->mListener, static_cast<ButtonListener*>(panel));
    EXPECT_EQ(orphan->mListener, nullptr);
    adopted->RemoveFromParent();
    EXPECT_EQ(adopted->mListener, nullptr);
}

class RecordingRemovalListener : public RemovalListener {
public:
    // Records the id of each removal it is told about, in order.
    void OnWidgetRemoved(int id) override { removed.push_back(id); }
    std::vector<int> removed;
};

// Watching the same button twice adds no second link, and the watchers keep the order of their
// first Watch. After two removals, the first with RemoveFromParentKeep and the second after adding
// the button again, each watcher has recorded the id exactly once, and both sides of each link are
// gone.
TEST_F(ButtonTest, EachWatcherHearsOfTheRemovalOnce) {
    ButtonWidget* button = AddButton(0, 0, 10, 10);
    RecordingRemovalListener first, second;
    first.Watch(button);
    second.Watch(button);  // beside the first: a second watcher takes nothing from it
    first.Watch(button);
    EXPECT_TRUE(first.IsWatching(button));
    EXPECT_EQ(button->GetWatchers(), (std::vector<RemovalListener*>{&first, &second}));
    button->RemoveFromParentKeep();
    manager->AddChild(button);
    button->RemoveFromParent();
    EXPECT_EQ(first.removed, (std::vector<int>{button->mId}));
    EXPECT_EQ(second.removed, (std::vector<int>{button->mId}));
    EXPECT_TRUE(button->GetWatchers().empty());
    EXPECT_FALSE(second.IsWatching(button));
}

// A watcher whose callback destroys a later watcher: the destroyed one is not called.
TEST_F(ButtonTest, AWatcherDestroyedByAnEarlierOnesCallbackIsNotTold) {
    // Its callback resets `victim`, destroying a watcher that is still queued for the same
    // removal. The test checks that the victim is gone and that the button has no watchers left. A
    // call into the destroyed victim would touch freed memory.
    class Destroyer : public RemovalListener {
    public:
        void OnWidgetRemoved(int) override { victim.reset(); }
        std::unique_ptr<RecordingRemovalListener> victim = std::make_unique<RecordingRemovalListener>();
    } destroyer;
    ButtonWidget* button = AddButton(0, 0, 10, 10);
    destroyer.Watch(button);
    destroyer.victim->Watch(button);
    button->RemoveFromParent();
    EXPECT_EQ(destroyer.victim, nullptr);
    EXPECT_TRUE(button->GetWatchers().empty());
}

// The button is never added to the manager, so the test deletes it itself. A watcher that goes out
// of scope removes itself from the button, and deleting the button ends the watching of the
// remaining watcher.
TEST_F(ButtonTest, DestroyedWatcherOrWidgetLeavesNoDanglingLink) {
    auto* button = new ButtonWidget();
    {
        RecordingRemovalListener watcher;
        watcher.Watch(button);
    }
    EXPECT_TRUE(button->GetWatchers().empty());
    RecordingRemovalListener watcher;
    watcher.Watch(button);
    delete button;
    EXPECT_FALSE(watcher.IsWatching(button));
}

// When the button is added to a parent, its pending children A and B follow it into that parent in
// the order they were queued. That gives a count of 3: the button, A and B. A button that is
// deleted without ever being added takes its pending children with it, which the test sees through
// the `destroyed` flag.
TEST_F(ButtonTest, PendingChildrenJoinTheParentInOrder) {
    RecordingWidget* parent = Add(manager.get(), "P");
    auto* button = new ButtonWidget();
    button->AddPendingChild(Make("A"));
    button->AddPendingChild(Make("B"));
    parent->AddChild(button);
    ASSERT_EQ(parent->GetChildCount(), 3);
    EXPECT_EQ(static_cast<RecordingWidget*>(*std::next(parent->GetChildren().begin()))->mName, "A");
    EXPECT_EQ(static_cast<RecordingWidget*>(parent->GetChildren().back())->mName, "B");

    // Never added: deleted with the button.
    bool deleted = false;
    auto* lonely = new ButtonWidget();
    RecordingWidget* child = Make("C");
    child->destroyed = &deleted;
    lonely->AddPendingChild(child);
    delete lonely;
    EXPECT_TRUE(deleted);
}

// The x given is the centre. The size comes from the first non-null image, here `over` at 30 x 12,
// so x = 100 - 30 / 2 = 85, and the 40 x 16 disabled image is ignored. With no images, the size
// comes from the host's "button" font: "Play" is 4 x 10 = 40 wide, so x = 100 - 40 / 2 = 80. The
// button keeps a font of its own rather than the host's pointer.
TEST_F(ButtonTest, ImageConstructorCentresOnXAndSizesFromTheFirstImage) {
    auto over = Plain(30, 12);
    auto disabled = Plain(40, 16);
    ButtonWidget withImages(u"Go", 100, 50, nullptr, nullptr, over.get(), disabled.get());
    EXPECT_EQ(withImages.mX, 85);
    EXPECT_EQ(withImages.mY, 50);
    EXPECT_EQ(withImages.mWidth, 30);
    EXPECT_EQ(withImages.mHeight, 12);

    TestFont font;
    host.fonts[u"button"] = &font;
    ButtonWidget labelOnly(u"Play", 100, 50, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(labelOnly.mWidth, 40);
    EXPECT_EQ(labelOnly.mHeight, 12);
    EXPECT_EQ(labelOnly.mX, 80);
    ASSERT_NE(labelOnly.mFont, nullptr);
    EXPECT_NE(labelOnly.mFont, &font);
}

// The image names are the id with "Up", "Down" and "Over" appended. The host has no
// "playDisabled", so that image stays null. The x is again the centre: 50 - 20 / 2 = 40. When the
// last argument is true, the label is the localized text; when it is false, the label is the id as
// given.
TEST_F(ButtonTest, StatesConstructorLooksUpImagesAndLocalizesTheLabel) {
    auto up = Plain(20, 10), down = Plain(20, 10), over = Plain(20, 10);
    host.images[u"playUp"] = up.get();
    host.images[u"playDown"] = down.get();
    host.images[u"playOver"] = over.get();
    gLocalizedTexts.Set(u"play", u"Play now");
    ButtonWidget localized(50, 5, u"play", u"play", true);
    EXPECT_EQ(localized.mNormalImage, up.get());
    EXPECT_EQ(localized.mDownImage, down.get());
    EXPECT_EQ(localized.mOverImage, over.get());
    EXPECT_EQ(localized.mDisabledImage, nullptr);
    EXPECT_EQ(localized.mLabel, u"Play now");
    EXPECT_EQ(localized.mX, 40);
    ButtonWidget plain(50, 5, u"play", u"play", false);
    EXPECT_EQ(plain.mLabel, u"play");
}

// The font also sees the layout's measuring pass (drawn into no image); the label is the last
// text drawn.
TEST_F(ButtonTest, LabelIsCentredAndShiftsWhilePressed) {
    ButtonWidget* button = AddButton(0, 0, 100, 30);
    button->mLabel = u"OK";
    TestFont font;
    button->SetStateFont(&font, ButtonWidget::STATE_NORMAL);
    // The button draws with its own font, not `font`, so the recorded draws are read from mFont.
    auto* drawn = static_cast<TestFont*>(button->mFont);
    Graphics g(nullptr);
    button->Draw(g);
    ASSERT_FALSE(drawn->drawn.empty());
    const TestFont::Drawn label = drawn->drawn.back();
    EXPECT_EQ(label.text, u"OK");
    EXPECT_EQ(label.x, 40);  // (100 - 20) / 2
    EXPECT_EQ(label.color, gColorWhite);

    // While pressed, the label moves one pixel right and one pixel down.
    button->mIsDown = button->mIsOver = true;
    button->Draw(g);
    EXPECT_EQ(drawn->drawn.back().x, 41);
    EXPECT_EQ(drawn->drawn.back().y, label.y + 1);
}

// Two draws lead to only one system-font request. The font received is kept in mFont and used for
// the label.
TEST_F(ButtonTest, LabelWithoutAFontGetsTheSystemFont) {
    ButtonWidget* button = AddButton(0, 0, 100, 30);
    button->mLabel = u"OK";
    Graphics g(nullptr);
    button->Draw(g);
    button->Draw(g);
    EXPECT_EQ(host.systemFonts, (std::vector<WString>{u"Arial Unicode MS:0"}));
    ASSERT_NE(button->mFont, nullptr);
    EXPECT_EQ(static_cast<TestFont*>(button->mFont)->drawn.back().text, u"OK");
}
