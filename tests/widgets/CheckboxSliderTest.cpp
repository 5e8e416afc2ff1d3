// The check box and the slider: what their listeners hear for each input, value clamping, the
// grab cursor and sounds.
#include <cmath>

#include "data/AssetIdSource.h"
#include "tests/widgets/WidgetTestUtil.h"
#include "widgets/Checkbox.h"
#include "widgets/CheckboxListener.h"
#include "widgets/Slider.h"
#include "widgets/SliderListener.h"

using Log = std::vector<std::string>;

namespace {

// One object serves as both listeners and writes each callback into `log`.
class RecordingListener : public CheckboxListener, public SliderListener {
public:
    void CheckboxChecked(int, bool checked) override { log.push_back(checked ? "checked" : "unchecked"); }
    void SliderValueChanged(int, double value) override { log.push_back("changed " + Number(value)); }
    void SliderReleased(int, double value) override { log.push_back("released " + Number(value)); }

    // "%g" writes 0.5 as "0.5" and 1.0 as "1". NaN is written as "nan" explicitly, so an expected
    // log can name it.
    static std::string Number(double value) {
        if (std::isnan(value)) return "nan";
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    Log log;
};

// Installs itself as the global asset id source for as long as it lives. A test that expects
// sounds must therefore keep it alive until its input is done. Any other sound name gives id 0.
class SoundIds : public AssetIdSource {
public:
    SoundIds() { SetAssetIdSource(this); }
    ~SoundIds() override { SetAssetIdSource(nullptr); }
    int GetSoundId(const WString& name) override { return name == u"Highlight" ? 7 : name == u"Button" ? 9 : 0; }
    int GetVoiceId(const WString&) override { return 0; }
    int GetMusicId(const WString&) override { return 0; }
};

// A uniform image with the top (alpha) byte at FF, used only for its size.
std::unique_ptr<Image> PlainImage(int w, int h) {
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFF808080u);
    auto image = std::make_unique<Image>(nullptr, false);
    image->SetBits(w, h, false, pixels.data());
    return image;
}

}  // namespace

// ---- Check box -----------------------------------------------------------------------------

struct CheckboxCase {
    const char* name;
    std::vector<int> presses;  // click codes: 1 left, -1 right, 0 middle, 2 double
    Log expect;
};
void PrintTo(const CheckboxCase& c, std::ostream* os) { *os << c.name; }

// Left, right and middle presses all toggle the box. A double click (code 2) arriving as the
// second press toggles it back.
const CheckboxCase kCheckboxCases[] = {
    {"LeftPressChecks", {1}, {"checked"}},
    {"RightPressChecksToo", {-1}, {"checked"}},
    {"MiddlePressChecksToo", {0}, {"checked"}},
    {"SecondPressUnchecks", {1, 1}, {"checked", "unchecked"}},
    {"DoubleClickIsTwoPresses", {1, 2}, {"checked", "unchecked"}},
};

class CheckboxNotifyTest : public WidgetTest, public ::testing::WithParamInterface<CheckboxCase> {};

// Each press and release is sent at (15, 15), inside the 20 x 20 box at (10, 10).
TEST_P(CheckboxNotifyTest, TellsTheListenerOfEachFlip) {
    SoundIds sounds;
    RecordingListener listener;
    auto* box = new Checkbox(nullptr, nullptr, nullptr, nullptr, &listener);
    box->SetBounds(10, 10, 20, 20);
    manager->AddChild(box);
    for (int code : GetParam().presses) {
        manager->MouseDown(15, 15, code);
        manager->MouseUp(15, 15, code == 0 ? 0 : code);
    }
    EXPECT_EQ(listener.log, GetParam().expect);
    // An odd number of presses leaves the box checked.
    EXPECT_EQ(box->IsChecked(), GetParam().presses.size() % 2 == 1);
    // The hover sound once, then the toggle sound for each press.
    std::vector<int> expectSounds{7};
    // The list is the hover sound 7 followed by one 9 per press. For example, two presses give {7,
    // 9, 9}.
    expectSounds.resize(GetParam().presses.size() + 1, 9);
    EXPECT_EQ(host.sounds, expectSounds);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckboxNotifyTest, ::testing::ValuesIn(kCheckboxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The second argument of SetChecked decides whether the listener hears of the change. The box
// lives on the stack and is never added to the manager.
TEST_F(WidgetTest, SetCheckedTellsTheListenerOnlyWhenAsked) {
    RecordingListener listener;
    Checkbox box(nullptr, nullptr, nullptr, nullptr, &listener);
    box.SetChecked(true, false);
    EXPECT_TRUE(box.IsChecked());
    EXPECT_TRUE(listener.log.empty());
    box.SetChecked(false, true);
    EXPECT_EQ(listener.log, Log{"unchecked"});
}

// Only MouseDown is sent, so the box flips on the press. It needs neither a listener nor sounds to
// do so.
TEST_F(WidgetTest, ACheckboxWithoutListenerOrSoundsStillFlips) {
    auto* box = new Checkbox(nullptr, nullptr, nullptr, nullptr, nullptr);
    box->mPlaySounds = false;
    box->SetBounds(0, 0, 10, 10);
    manager->AddChild(box);
    manager->MouseDown(5, 5, 1);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_TRUE(box->mHasHandCursor);
}

// ---- Slider --------------------------------------------------------------------------------

// A slider at (10, 10), 110 x 20, with a 10 x 10 thumb: the thumb travels 100 pixels.
struct SliderCase {
    const char* name;
    std::vector<std::pair<char, int>> steps;  // 'p' press, 'd' drag, 'r' release at local x
    Log expect;
    double value;
    int thumbWidth = 10;
    bool clickJumps = true;
};
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

// The value is the thumb's left edge divided by the travel, 110 - thumbWidth. "DraggingTheThumb"
// grabs 5 pixels into the thumb, so dragging to 30 puts the edge at 25: 25 / 100 = 0.25. Dragging
// to 500 gives 495 / 100, clamped to 1. By these rows, "released" is expected only where the final
// value differs from the value before the press, and a thumb as wide as the track, or wider, never
// moves.
const SliderCase kSliderCases[] = {
    {"ClickOnTheTrackJumpsAndSendsBoth", {{'p', 55}, {'r', 55}},
     {"changed 0.5", "released 0.5", "changed 0.5"}, 0.5},
    {"PressOnTheThumbWithoutMovingSendsOnlyChanged", {{'p', 5}, {'r', 5}}, {"changed 0"}, 0},
    {"DraggingTheThumb", {{'p', 5}, {'d', 30}, {'d', 55}, {'r', 55}},
     {"changed 0.25", "changed 0.5", "changed 0.5", "released 0.5"}, 0.5},
    {"DragKeepsTheGrabOffset", {{'p', 8}, {'d', 58}, {'r', 58}}, {"changed 0.5", "changed 0.5", "released 0.5"},
     0.5},
    {"DragPastTheEndClamps", {{'p', 5}, {'d', 500}, {'d', 600}, {'r', 600}},
     {"changed 1", "changed 1", "released 1"}, 1},
    {"DragBeforeTheStartChangesNothing", {{'p', 5}, {'d', -40}, {'r', -40}}, {"changed 0"}, 0},
    {"WithoutClickJumpsATrackPressDoesNothing", {{'p', 55}, {'r', 55}}, {"changed 0"}, 0, 10, false},
    {"AThumbAsWideAsTheTrackDoesNotMove", {{'p', 5}, {'d', 60}, {'r', 60}}, {"changed 0"}, 0, 110},
    {"AThumbWiderThanTheTrackDoesNotMove", {{'p', 5}, {'d', 60}, {'r', 60}}, {"changed 0"}, 0, 150},
};

class SliderNotifyTest : public WidgetTest, public ::testing::WithParamInterface<SliderCase> {};

// Each step is sent at local x plus the slider's left edge of 10, with y = 15 inside the slider.
// Every case must end with the drag over.
TEST_P(SliderNotifyTest, TellsTheListener) {
    const SliderCase& c = GetParam();
    RecordingListener listener;
    std::unique_ptr<Image> track = PlainImage(110, 4), thumb = PlainImage(c.thumbWidth, 10);
    auto* slider = new Slider(track.get(), thumb.get(), &listener);
    slider->mClickJumps = c.clickJumps;
    slider->SetBounds(10, 10, 110, 20);
    manager->AddChild(slider);
    for (const auto& [kind, x] : c.steps) {
        if (kind == 'p') manager->MouseDown(10 + x, 15, 1);
        else if (kind == 'd') manager->MouseMove(10 + x, 15);
        else manager->MouseUp(10 + x, 15, 1);
    }
    EXPECT_EQ(listener.log, c.expect);
    EXPECT_EQ(slider->GetValue(), c.value);
    EXPECT_FALSE(slider->mDragging);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderNotifyTest, ::testing::ValuesIn(kSliderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The slider is built without images and never added to the manager. SetValue clamps to the range
// 0 to 1, turns NaN into 0, and never calls the listener.
TEST_F(WidgetTest, SetValueClampsAndDoesNotNotify) {
    RecordingListener listener;
    Slider slider(nullptr, nullptr, &listener);
    slider.SetValue(1.5);
    EXPECT_EQ(slider.GetValue(), 1);
    slider.SetValue(-0.2);
    EXPECT_EQ(slider.GetValue(), 0);
    slider.SetValue(0.3);
    EXPECT_EQ(slider.GetValue(), 0.3);
    slider.SetValue(std::nan(""));
    EXPECT_EQ(slider.GetValue(), 0);
    EXPECT_TRUE(listener.log.empty());
}

// A vertical slider travels along its height: 110 - 10 = 100 pixels. Across the slider, the thumb
// is centred: (20 - 10) / 2 = 5. Dragging from 5 to 55 moves the thumb's top to 50, which is 0.5.
TEST_F(WidgetTest, AVerticalSliderReadsTheHeight) {
    RecordingListener listener;
    std::unique_ptr<Image> thumb = PlainImage(10, 10);
    auto* slider = new Slider(nullptr, thumb.get(), &listener);
    slider->mHorizontal = false;
    slider->SetBounds(10, 10, 20, 110);
    manager->AddChild(slider);
    EXPECT_EQ(slider->GetThumbX(), 5);
    manager->MouseDown(15, 10 + 5, 1);  // on the thumb
    manager->MouseMove(15, 10 + 55);
    manager->MouseUp(15, 10 + 55, 1);
    EXPECT_EQ(slider->GetValue(), 0.5);
    EXPECT_EQ(slider->GetThumbY(), 50);
    EXPECT_EQ(listener.log, (Log{"changed 0.5", "changed 0.5", "released 0.5"}));
}

// Cursor 2 shows over the thumb and while dragging, even with the mouse off the slider; cursor 0
// shows elsewhere. The drag to x 200 is local 190, which clamps the value to 1. Releasing there
// brings back cursor 0.
TEST_F(WidgetTest, TheGrabCursorShowsOverTheThumbAndWhileDragging) {
    std::unique_ptr<Image> thumb = PlainImage(10, 10);
    auto* slider = new Slider(nullptr, thumb.get(), nullptr);
    slider->SetBounds(10, 10, 110, 20);
    slider->SetValue(0.5);  // thumb at 50..59
    manager->AddChild(slider);
    manager->MouseMove(10 + 55, 15);
    EXPECT_EQ(host.cursor, 2);
    manager->MouseMove(10 + 20, 15);
    EXPECT_EQ(host.cursor, 0);
    manager->MouseMove(10 + 55, 15);
    manager->MouseDown(10 + 55, 15, 1);
    manager->MouseMove(200, 100);  // off the slider: still dragging
    EXPECT_EQ(host.cursor, 2);
    manager->MouseUp(200, 100, 1);
    EXPECT_EQ(host.cursor, 0);
    EXPECT_EQ(slider->GetValue(), 1);
}
