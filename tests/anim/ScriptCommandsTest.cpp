// Every script command run from a script, in one table: a scripted widget plays a script from a
// small "animations.xml" against a scripted target "w" (a four-frame strip of 40 x 20 cels at
// (100, 50)) on a headless widget manager with a software device, and the state of "w", of the
// widgets and buttons the script names, and of its variables is read after given numbers of
// ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anim/AnimationWidget.h"
#include "anim/ButtonRecord.h"
#include "anim/ScriptCommandTable.h"
#include "anim/ScriptCommands.h"
#include "core/MersenneTwister.h"
#include "data/AssetHost.h"
#include "data/AssetIdSource.h"
#include "data/Assets.h"
#include "data/Localization.h"
#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/ShaderProgram.h"
#include "tests/anim/AnimatorTestUtil.h"
#include "tests/data/DataTestUtil.h"
#include "tests/render/TestFont.h"
#include "widgets/WidgetFlags.h"
#include "tools/common/BuildPaths.h"
#include "tests/support/TempDir.h"

namespace {

// Also the value a row expects when something must be absent, such as a shader constant set
// without a shader.
constexpr float kAbsent = -12345;  // what a reading of something the widget lacks gives

// A fixed 800 x 600 screen for the device; the range tests hover over exactly this area.
class ScreenHost : public DeviceHost {
public:
    int GetWidth() const override { return 800; }
    int GetHeight() const override { return 600; }
};

// Images of the catalogue made on the device, sized by name.
class ImageHost : public AssetHost {
public:
    explicit ImageHost(D3DInterface* d3d) : mD3d(d3d) {}
    // Sizes come from the entry's name: "strip" is 160 x 20, which its four columns cut into 40 x
    // 20 cels. "card" is 60 x 30, and any other image is 32 x 16.
    Image* LoadImage(const ImageEntry& entry) override {
        int w = 32, h = 16;
        if (entry.name == u"strip") w = 160, h = 20;
        if (entry.name == u"card") w = 60, h = 30;
        images.push_back(std::make_unique<Image>(mD3d, false));
        Image* image = images.back().get();
        std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFF808080u);
        image->SetBits(w, h, false, pixels.data());
        // Columns and rows come from the catalogue, so "strip" has four frames and "mask" two; the
        // frame and mask-frame rows count through these.
        image->mNumCols = entry.cols;
        image->mNumRows = entry.rows;
        return image;
    }
    // The images are owned by the images vector and go with the host, so deletion does nothing
    // here. Every sound, voice and music load reports failure.
    void DeleteImage(Image*) override {}
    bool LoadSound(int, const std::string&) override { return false; }
    void ReleaseSound(int) override {}
    bool LoadVoice(int, const std::string&) override { return false; }
    void UnloadVoice(int) override {}
    bool LoadMusic(int, const std::string&) override { return false; }
    void UnloadMusic(int) override {}

    std::vector<std::unique_ptr<Image>> images;

private:
    D3DInterface* mD3d;
};

// Reads a file from the source tree, here the demo shader that the catalogue needs.
std::string ReadSource(const std::string& path) { return TempDir::ReadTestFile(std::string(kSourceDir) + "/" + path); }

std::string MainScript(const std::string& body) { return "<animation name=\"main\">" + body + "</animation>"; }

// Scripts the table's "main" may start: "kid" notes its parameter "speed" and ends after 5 ticks;
// "sub" is a button's action.
const std::string kHelperScripts = R"(<animation name="kid"><define seen="speed"/><pause time="5"/></animation>)"
                                   R"(<animation name="sub"><define called="1"/></animation>)";

// Widens each byte to one code unit, which is enough for the ASCII names the readings use.
WString Wide(const std::string& text) { return WString(text.begin(), text.end()); }

// The script runner, the target "w", a second widget "p" at (300, 200) and a button "b" whose
// widget is "q" at (20, 30).
class CommandTest : public AnimatorTest {
protected:
    // Commands are registered before any script loads, and the fixed seed gives rows that draw
    // random numbers the same numbers each run. The shader and catalogue files are written, and
    // ImageHost becomes the asset host, before the Assets object is built.
    CommandTest() {
        RegisterScriptCommands();
        SeedRandom(5489u);
        EXPECT_EQ(d3d->CreateDevice(nullptr, true, false), RESULT_OK);
        // The manager's screen image is the device's draw buffer, so drawing the screen paints
        // into the device.
        manager->mScreenImage = d3d->mDrawBuffer;
        // The "multiply" shader used by the shader rows comes from the demo's own source file.
        data.Write("properties/multiply.hlsl", ReadSource("demo/properties/multiply.hlsl"));
        data.Write("properties/assets.xml", R"(<assets><persistent>
            <image name="strip" path="images" cols="4"/><image name="card" path="images"/>
            <image name="mask" path="images" cols="2"/></persistent></assets>)");
        Assets::SetHost(&images);
        Assets intro(true);
        // What the building commands find through the application: a button picture, a photo,
        // the three plate pieces, the nine 4 x 4 text-box pieces, and a font of 10 pixels a
        // character (a space 5, a line 11 high, each further line 14 more).
        HostImage(u"plain", 60, 20);
        HostImage(u"photo", 100, 50);
        HostImage(u"plate_left", 8, 40);
        HostImage(u"plate_center", 4, 40);
        HostImage(u"plate_right", 6, 40);
        // The nine text-box pieces are "box_" plus a column letter (l, c or r) and a row letter
        // (t, c or b).
        for (const char16_t column : WStringView(u"lcr"))
            for (const char16_t row : WStringView(u"tcb")) HostImage(WString(u"box_") + column + row, 4, 4);
        // Captions and texts share one font, so buttons and texts measure alike.
        host.fonts[u"button"] = &font;
        host.fonts[u"text"] = &font;
        // A localized text with a "[player]" placeholder, which the text rows fill in.
        gLocalizedTexts.Set(u"greet", u"Hello [player]");
    }
    // w is removed and deleted here because it was set not to delete itself. The manager is reset
    // before the host's pending deletions, scratch images and assets are released. The global
    // asset host, id source and localized texts are cleared for later tests.
    ~CommandTest() override {
        if (w && w->mParent) w->RemoveFromParent();
        delete w;
        manager.reset();
        host.DeletePending();
        Graphics::ReleaseScratchImages();
        Assets::ReleaseAll();
        Assets::SetHost(nullptr);
        SetAssetIdSource(nullptr);
        gLocalizedTexts.Clear();
    }

    // White images the application side hands out by name; hostImages owns them.
    void HostImage(const WString& name, int w, int h) {
        hostImages.push_back(std::make_unique<Image>(d3d.get(), false));
        Image* image = hostImages.back().get();
        std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFFFFFFFFu);
        image->SetBits(w, h, false, pixels.data());
        image->mName = name;
        host.images[name] = image;
    }

    // The runner plays "main" once attached; before that, more may be set up.
    void Run(const std::function<void()>& before = {}) {
        // Builds a fresh tree on each call: w shows the strip at (100, 50), and p and q have no
        // image. q is added as a plain child, reachable only as the widget of button b.
        runner = new AnimationWidget(u"main", 0, 0, false);
        w = new DynamicWidget(100, 50, Assets::GetImageId(u"strip"), 1);
        w->mDeleteWhenRemoved = false;  // read after it has gone; deleted here
        p = new DynamicWidget(300, 200, nullptr, 1);
        q = new DynamicWidget(20, 30, nullptr, 1);
        runner->AddNamedWidget(u"w", w);
        runner->AddNamedWidget(u"p", p);
        runner->AddChild(q);
        auto button = std::make_shared<ButtonRecord>();
        button->mWidget = q;
        button->mName = u"b";
        runner->RegisterButton(button);
        // Runs after the names and the button exist but before the runner is attached, so the
        // script has not started yet.
        if (before) before();
        // Attaching starts "main", so every command before its first pause has run when the tick-0
        // readings are taken.
        manager->AddChild(runner);
    }

    // One reading by name: "<reading>" reads "w"; "<name>.<reading>" reads the widget the script
    // names so (else the widget of its button of that name); "var:<v>" reads a variable of the
    // script, "<name>.var:<v>" one of that scripted widget. "exists" tells whether the name names
    // anything, "finite:<reading>" whether the reading is a finite number.
    float Read(const std::string& what) const {
        // Everything after the first dot is the reading. For "b.x", no widget is named b, so x is
        // read from q, the widget of button b.
        const size_t dot = what.find('.');
        const std::string reading = dot == std::string::npos ? what : what.substr(dot + 1);
        Widget* widget = w;
        const ButtonRecord* record = nullptr;
        if (dot != std::string::npos) {
            const WString name = Wide(what.substr(0, dot));
            widget = runner->FindNamedWidget(name);
            record = runner->FindButton(name);
            if (!widget && record) widget = record->mWidget;
        }
        // Answered before any lookup can fail, so it works for names that name nothing.
        if (reading == "exists") return widget != nullptr;
        const std::string finite = "finite:";
        if (reading.rfind(finite, 0) == 0) {
            // The prefix before the reading is kept and "finite:" is dropped: "p.finite:x" reads
            // "p.x" and "finite:wobble-x" reads "wobble-x". The result is 1 or 0.
            const std::string inner = what.substr(0, what.size() - reading.size()) + reading.substr(finite.size());
            return std::isfinite(Read(inner));
        }
        const std::string variable = "var:";
        if (reading.rfind(variable, 0) == 0) {
            // Without a dot, the runner's variables are read. With one, the named widget must be
            // scripted, as "kid" is in "kid.var:seen".
            const Animator* animator = dot == std::string::npos ? runner : dynamic_cast<Animator*>(widget);
            const WString* value = animator ? animator->FindVariable(Wide(reading.substr(variable.size()))) : nullptr;
            if (!value) ADD_FAILURE() << "no variable " << what;
            return value ? Animator::ParseFloat(*value) : kAbsent;
        }
        if (!widget) {
            ADD_FAILURE() << "no widget for " << what;
            return kAbsent;
        }
        // Only a name that found a button record offers the action readings.
        if (record) {
            if (reading == "action-kind") return float(record->mActionKind);
            if (reading == "act-on-click") return float(record->mActOnClick);
        }
        // Widget readings are tried first, then scripted-widget readings, then property slots; an
        // unknown name is recorded as a failure.
        if (const auto value = ReadWidget(*widget, reading)) return *value;
        auto* dynamic = dynamic_cast<DynamicWidget*>(widget);
        if (const auto value = dynamic ? ReadDynamic(*dynamic, reading) : std::nullopt) return *value;
        ADD_FAILURE() << "no reading named " << what;
        return kAbsent;
    }

    // What every widget has: its place, size, order and flags.
    std::optional<float> ReadWidget(const Widget& t, const std::string& what) const {
        // "index" is the widget's place among its parent's children, or -1 without a parent. The
        // loop visits every child and keeps the last match.
        int index = -1;
        if (t.mParent) {
            int i = 0;
            for (const Widget* child : t.mParent->GetChildren()) {
                if (child == &t) index = i;
                ++i;
            }
        }
        // The flag modifiers keep added and removed flags apart, so "crossfade" followed by
        // disabling it shows the offscreen flag in both.
        const FlagsMask& masks = t.mWidgetFlagsMod;
        // The whole list is built on each call and searched by name. A name not in it gives
        // nullopt, so the caller can try the next source.
        const std::vector<std::pair<std::string, float>> state = {
            {"x", t.mX},
            {"y", t.mY},
            {"width", float(t.mWidth)},
            {"height", float(t.mHeight)},
            {"visible", float(t.mVisible)},
            {"disabled", float(t.mDisabled)},
            {"depth", float(t.mPriority)},
            {"index", float(index)},
            {"children", float(t.GetChildCount())},
            {"attached", float(t.mParent != nullptr)},
            {"in-p", float(t.mParent == p)},
            {"in-runner", float(t.mParent == runner)},
            {"draw-layer", float(t.mDrawLayer)},
            {"batch", float((masks.mAddFlags & WIDGETFLAGS_BATCH) != 0)},
            {"batch-depth", float(t.mBatchParam)},
            {"offscreen-add", float((masks.mAddFlags & WIDGETFLAGS_OFFSCREEN) != 0)},
            {"offscreen-remove", float((masks.mRemoveFlags & WIDGETFLAGS_OFFSCREEN) != 0)},
            {"mouse-add", float((masks.mAddFlags & WIDGETFLAGS_MOUSE) != 0)},
            {"mouse-remove", float((masks.mRemoveFlags & WIDGETFLAGS_MOUSE) != 0)},
            {"mouse-visible", float(t.mMouseVisible)},
        };
        for (const auto& [name, value] : state)
            if (name == what) return value;
        return std::nullopt;
    }

    // A scripted widget's state: a property slot, or one of the names below.
    static std::optional<float> ReadDynamic(DynamicWidget& t, const std::string& what) {
        // The stored constant is a callable, so the reading is its value now. A constant bound to
        // a live value therefore follows later writes.
        const std::string constant = "constant:";
        if (what.rfind(constant, 0) == 0) {
            auto it = t.mShaderConstants.find(what.substr(constant.size()));
            return it == t.mShaderConstants.end() ? kAbsent : it->second();
        }
        const std::vector<std::pair<std::string, float>> state = {
            {"frame", float(t.mFrame)},
            {"mask-frame", float(t.mMaskFrame)},
            {"frame-blend", t.mFrameBlend},
            {"blend", float(t.mBlendMode)},
            {"cull", float(t.mCull)},
            {"tessellated", float(t.mTessellated)},
            {"rows", float(t.mTessellationRows)},
            {"columns", float(t.mTessellationColumns)},
            {"shader", float(t.mShader != nullptr)},
            {"cache", float(t.mCacheImage != nullptr)},
            {"owns-image", float(t.mOwnsImage)},
            {"axis-x", t.mAxisX},
            {"axis-y", t.mAxisY},
            {"axis-z", t.mAxisZ},
            {"center-x", t.mCenterX},
            {"center-y", t.mCenterY},
            {"center-z", t.mCenterZ},
            {"flip-x", float(t.mFlipX)},
            {"flip-y", float(t.mFlipY)},
            {"bobs", float(t.mBobs.size())},
            {"waves", float(t.mOpacityWaves.size())},
            {"oscillations", float(t.GetTracks().GetOscillations().size())},
            {"clamps", float(t.GetTracks().GetClamps().size())},
            {"tweens", float(t.GetTracks().GetPropertyTweens().size())},
            {"pushes", float(t.GetTracks().GetKeyframeTweens().size())},
            {"wobble-x", t.GetWobbleOffset().x},
            {"wobble-y", t.GetWobbleOffset().y},
            {"time-speed", t.mTimeSpeed},
            {"shear-x", t.mShearX},
            {"shear-y", t.mShearY},
            {"pivot-x", t.mShearPivotX},
            {"pivot-y", t.mShearPivotY},
            {"mask", float(t.mMaskImage != nullptr)},
            {"mask-rect", float(t.mMaskRectEnabled)},
            {"mask-rect-x", t.mMaskRect.x},
            {"mask-rect-h", t.mMaskRect.h},
            {"recursive-transform", float(t.mRecursiveTransform)},
            {"recursive-color", float(t.mRecursiveColor)},
            {"recursive-clipping", float(t.mRecursiveClipping)},
        };
        for (const auto& [name, value] : state)
            if (name == what) return value;
        // Names in neither list, such as opacity, angle, alpha, clock, scale-x or the clip edges,
        // are read here as property slots. The transform flag the lookup sets is not used.
        bool transform = false;
        const float* slot = t.GetPropertySlot(Wide(what), transform);
        if (!slot) return std::nullopt;
        return *slot;
    }

    ScreenHost screen;
    // Declared after screen and before images, because members are built in declaration order and
    // images takes d3d's pointer.
    std::unique_ptr<D3DInterface> d3d = std::make_unique<D3DInterface>(&screen);
    ImageHost images{d3d.get()};
    std::vector<std::unique_ptr<Image>> hostImages;
    TestFont font;
    // Makes the test data directory current while the fixture lives.
    ScopedCwd cwd{data.path()};
    // Raw pointers into the tree that Run builds; of these, only w is deleted by the fixture.
    AnimationWidget* runner = nullptr;
    DynamicWidget* w = nullptr;
    DynamicWidget* p = nullptr;
    DynamicWidget* q = nullptr;
};

// ---- Every command: attributes -> state after N ticks ----------------------------------------

struct ReadingCheck {
    int ticks;  // since the runner was attached
    // Each pair is a reading name for Read and the value it should give.
    std::vector<std::pair<std::string, float>> readings;
};

struct CommandCase {
    const char* name;
    std::string body;  // of "main"
    std::vector<ReadingCheck> checks;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class Commands : public CommandTest, public ::testing::WithParamInterface<CommandCase> {};

// Checks are cumulative: each one ticks by the difference from the last, so their tick counts must
// rise. The tolerance is a thousandth of the expected value, and at least 0.001: 0.2 for 200,
// 0.001 for 0.5.
TEST_P(Commands, StateAfterTicks) {
    const CommandCase& c = GetParam();
    Load(MainScript(c.body) + kHelperScripts);
    Run();
    int ticks = 0;
    for (const ReadingCheck& check : c.checks) {
        Tick(check.ticks - ticks);
        ticks = check.ticks;
        for (const auto& [what, expected] : check.readings) {
            const float value = Read(what);
            EXPECT_NEAR(value, expected, 1e-3f * std::max(1.0f, std::fabs(expected)))
                << what << " after " << ticks << " ticks";
        }
    }
}

// Numerals beyond the float range, and speeds too small to divide by.
const std::string kHuge = "1" + std::string(40, '0');
// 43 zeros after the point, then a one: 10^-44, still a float above zero but far below its normal
// range.
const std::string kTiny = "0." + std::string(43, '0') + "1";
// About 3.4 × 10^38; kHuge, at 10^40, lies above it.
constexpr float kLargest = std::numeric_limits<float>::max();

// A 40-tick swing of 10, named "s", that starts at its top: x is 110 at tick 0, 100 at tick 10 and
// 90 at tick 20. Under a "set" to 0 it reads 10, then 0.
const std::string kSwing = R"(<oscillate id="w" property="x" amplitude="10" rate="40" start="top" oscillation="s"/>)";

// Built once and shared by the instantiation and the coverage test below, so a new row counts for
// both.
const std::vector<CommandCase>& AllCases() {
    // Rows build on w at (100, 50) with a 40 x 20 cel. A value of 200 centred gives 180, and 100
    // at the bottom gives 80. A change from 100 to 200 over 10 ticks is at 150 after 5. A fade of
    // 0.02 a tick is at 0.8 after 10 and reaches 0.5 after 25. "attach" to p at (300, 200) leaves
    // w at (-200, -150) inside p.
    static const std::vector<CommandCase> kCases = {
        // ---- Setting and tweening properties ----
        CommandCase{"SetOneValueFillsEveryProperty", R"(<set id="w" property="x,y" value="5"/>)",
                    {{0, {{"x", 5}, {"y", 5}}}}},
        CommandCase{"SetAlignsItsValues", R"(<set id="w" property="x,y" value="200,100" align="center,bottom"/>)",
                    {{0, {{"x", 180}, {"y", 80}}}}},
        CommandCase{"SetWithoutValuesAddsOffsetsAndIgnoresAlign",
                    R"(<set id="w" property="x,opacity" offset="10,-0.5" align="center"/>)",
                    {{0, {{"x", 110}, {"opacity", 0.5f}}}}},
        CommandCase{"SetSkipsAnUnknownPropertyAndItsValue", R"(<set id="w" property="x,bogus,y" value="1,2,3"/>)",
                    {{0, {{"x", 1}, {"y", 3}}}}},
        CommandCase{"SetReadsVariablesInItsValues", R"(<define v="7"/><set id="w" property="z" value="v"/>)",
                    {{0, {{"z", 7}}}}},
        CommandCase{"ChangeTweensToTheEnd", R"(<change id="w" property="x,bogus" end="200" time="10"/>)",
                    {{5, {{"x", 150}}}, {10, {{"x", 200}, {"tweens", 0}}}}},
        CommandCase{"ChangeJumpsToItsStartThenMovesByTheOffset",
                    R"(<change id="w" property="x,y" start="0,0" offset="10" time="0"/>)",
                    {{0, {{"x", 0}, {"y", 0}}}, {1, {{"x", 10}, {"y", 10}}}}},
        CommandCase{"ChangeFollowsItsCurve", R"(<change id="w" property="opacity" end="0" time="10" curve="in-quad"/>)",
                    {{5, {{"opacity", 0.75f}}}}},
        CommandCase{"PropelPushesAlongItsAngle", R"(<propel id="w" property="x,y" angle="90" amplitude="2"/>)",
                    {{10, {{"x", 100}, {"y", 70}, {"tweens", 0}, {"pushes", 1}}}}},
        CommandCase{"PropelByVelocitiesAtItsCurveSpeed",
                    R"(<propel id="w" property="x,nothing,y" velocity="3,0,-1" curve-speed="1"/>)",
                    {{10, {{"x", 130}, {"y", 40}}}}},
        CommandCase{"PropelWithZeroCurveSpeedTakesTheDefault",
                    R"(<propel id="w" property="x,y" angle="90" amplitude="2" curve-speed="0"/>)",
                    {{10, {{"x", 100}, {"y", 70}}}}},
        CommandCase{"PropelWithNegativeCurveSpeedTakesTheDefault",
                    R"(<propel id="w" property="y" velocity="2" curve-speed="-1"/>)", {{10, {{"y", 70}}}}},
        CommandCase{"PropelWithACurveSpeedTooSmallToDivideByTakesTheDefault",
                    "<propel id=\"w\" property=\"y\" velocity=\"2\" curve-speed=\"0." + std::string(43, '0') +
                        "1\"/>",
                    {{10, {{"y", 70}}}}},
        CommandCase{"OscillateStartsAtTheTopOfItsSwing", kSwing,
                    {{0, {{"x", 110}}}, {10, {{"x", 100}}}, {20, {{"x", 90}}}}},
        CommandCase{"OscillateWithZeroRateTakesTheDefaultPeriod",
                    R"(<oscillate id="w" property="x" amplitude="10" rate="0" start="top"/>)",
                    {{0, {{"x", 110}}}, {25, {{"x", 107.0711f}}}}},
        CommandCase{"OscillateWithNegativeRateTakesTheDefaultPeriod",
                    R"(<oscillate id="w" property="x" amplitude="10" rate="-40" start="top"/>)",
                    {{25, {{"x", 107.0711f}}}}},
        CommandCase{"OscillateAlongAnAngleSkippingUnknownProperties",
                    R"(<oscillate id="w" property="bogus,y" angle="0" amplitude="10" rate="40" timer="0.25"/>)",
                    {{0, {{"x", 100}, {"y", 50}, {"oscillations", 1}}}}},
        CommandCase{"OscillateZigZagFromANegativeTimerSwingsWithinItsAmplitude",
                    R"(<oscillate id="w" property="x" amplitude="10" rate="40" timer="-0.75" curve="zig-zag"/>)",
                    {{0, {{"x", 110}}}, {10, {{"x", 100}}}, {20, {{"x", 90}}}}},
        CommandCase{"SetUnderAnOscillationKeepsItsPhase", kSwing + R"(<set id="w" property="x" value="0"/>)",
                    {{0, {{"x", 10}}}, {10, {{"x", 0}}}}},
        CommandCase{"ASecondOscillationOfTheSameNameReplacesTheFirst",
                    kSwing + R"(<oscillate id="w" property="y" amplitude="5" rate="40" start="top" oscillation="s"/>)",
                    {{0, {{"x", 100}, {"y", 55}, {"oscillations", 1}}}}},
        CommandCase{"StopOscillationUndoesByDefault", kSwing + R"(<stop-oscillation id="w" oscillation="s"/>)",
                    {{0, {{"x", 100}, {"oscillations", 0}}}}},
        CommandCase{"StopOscillationsWithoutUndoLeavesTheSwing", kSwing + R"(<stop-oscillations id="w" undo="false"/>)",
                    {{5, {{"x", 110}, {"oscillations", 0}}}}},
        CommandCase{"ClampLimitsLaterWrites",
                    R"(<clamp id="w" property="opacity" max="0.5" clamp="c"/><set id="w" property="opacity" value="1"/>)"
                    R"(<pause time="2"/><stop-clamp id="w" clamp="c"/>)",
                    {{1, {{"opacity", 0.5f}, {"clamps", 1}}}, {2, {{"opacity", 1}, {"clamps", 0}}}}},
        CommandCase{"StopClampsWithoutUndoKeepsTheClampedValue",
                    R"(<clamp id="w" property="x,y" min="150"/><stop-clamps id="w" undo="false"/>)",
                    {{1, {{"x", 150}, {"y", 150}, {"clamps", 0}}}}},
        CommandCase{"StopEndsTweensAndPushes",
                    R"(<move id="w" x="200" speed="10"/><spin id="w" velocity="1"/><pause time="5"/><stop id="w"/>)",
                    {{5, {{"x", 140}, {"angle", 4}, {"tweens", 0}, {"pushes", 0}}}, {8, {{"x", 140}}}}},
        CommandCase{"MoveWithoutSpeedDerivesItFromTheDistance", R"(<move id="w" dx="100"/>)",
                    {{6, {{"x", 100 + 6 * (1.8f * std::log(100.0f) - 0.1f)}, {"y", 50}}}, {13, {{"x", 200}}}}},
        CommandCase{"MoveAlignsItsTarget", R"(<move id="w" x="300" y="300" align="right" valign="center" speed="0"/>)",
                    {{0, {{"x", 260}, {"y", 290}}}}},
        CommandCase{"MoveAlignsFromWhereItStandsWithoutACoordinate", R"(<move id="w" align="center" speed="0"/>)",
                    {{0, {{"x", 80}, {"y", 50}}}}},
        CommandCase{"ArcFliesOverItsApexAndLands",
                    R"(<arc id="w" x="200" time="10" max-dy="-30" min-dy="-30"/>)",
                    {{5, {{"x", 150}, {"y", 20.002f}}}, {10, {{"x", 200}, {"y", 50}}}}},
        CommandCase{"ArcWithoutMinDyDoesNothing", R"(<arc id="w" x="200" time="10" max-dy="-30"/>)",
                    {{5, {{"x", 100}, {"tweens", 0}}}}},
        CommandCase{"ArcSoFarOutThatAPixelIsLostDoesNothing",
                    R"(<set id="w" property="y" value="2147483648"/><arc id="w" y="2147483647" time="5" min-dy="5"/>)",
                    {{0, {{"y", 2147483648.0f}, {"tweens", 0}}}}},
        CommandCase{"RotateTurnsADegreePerTickByDefault", R"(<rotate id="w" angle="90"/>)",
                    {{30, {{"angle", 30}}}, {90, {{"angle", 90}, {"tweens", 0}}}}},
        CommandCase{"RotateAtOnceAboutAGivenAxis", R"(<rotate id="w" y="2" angle="45" speed="0"/>)",
                    {{0, {{"angle", 45}, {"axis-x", 0}, {"axis-y", 1}, {"axis-z", 0}}}}},
        CommandCase{"SpinTurnsEndlessly", R"(<spin id="w" velocity="3"/>)",
                    {{10, {{"angle", 30}, {"tweens", 0}, {"pushes", 1}}}}},
        CommandCase{"RotationAxisIsNormalised", R"(<rotation-axis id="w" x="3" y="4"/>)",
                    {{0, {{"axis-x", 0.6f}, {"axis-y", 0.8f}, {"axis-z", 0}}}}},
        CommandCase{"SetCenterKeepsWhatIsNotGiven", R"(<set-center id="w" x="0" y="5"/>)",
                    {{0, {{"center-x", 20}, {"center-y", 5}, {"center-z", 0}}}}},
        CommandCase{"FlipTwiceRestores",
                    R"(<flip id="w"/><flip id="w" dir="vertical"/><flip id="w" dir="vertical"/>)",
                    {{0, {{"flip-x", -1}, {"flip-y", 1}}}}},

        // ---- Opacity ----
        CommandCase{"FadeMovesByTwoHundredthsPerTick", R"(<fade id="w" opacity="0.5"/>)",
                    {{10, {{"opacity", 0.8f}}}, {25, {{"opacity", 0.5f}, {"tweens", 0}, {"attached", 1}}}}},
        CommandCase{"FadeOutAtOnceRemovesAtTheNextTick", R"(<fade-out id="w" speed="0"/>)",
                    {{0, {{"opacity", 0}, {"attached", 1}}}, {1, {{"attached", 0}}}}},
        CommandCase{"FadeOutRemovesWhenTheFadeEnds", R"(<fade-out id="w"/>)",
                    {{45, {{"attached", 1}}}, {51, {{"opacity", 0}, {"attached", 0}}}}},
        CommandCase{"FadeInOutStartsAWave", R"(<fade-in-out id="w" amplitude="0.25" speed="10" start="top"/>)",
                    {{0, {{"opacity", 1.25f}, {"waves", 1}}}, {10, {{"opacity", 0.75f}}}}},
        CommandCase{"FadeInOutWithACentreBoundsTheWave",
                    R"(<fade-in-out id="w" center="0.5" min="0.4" max="0.55"/>)"
                    R"(<fade-in-out id="w" amplitude="0.25" speed="10" start="top"/>)",
                    {{0, {{"opacity", 0.55f}}}, {10, {{"opacity", 0.4f}}}}},
        CommandCase{"FadeInOutWithNegativeIndexAndNoAmplitudeClears",
                    R"(<fade-in-out id="w" amplitude="0.25" speed="10"/><fade-in-out id="w" index="-1"/>)",
                    {{0, {{"waves", 0}}}}},
        CommandCase{"FadeInOutCannotGrowItsTableWithoutBound",
                    R"(<loop count="3000"><fade-in-out id="w" index="-1" amplitude="0.0001" speed="10"/></loop>)",
                    {{0, {{"waves", 1024}}}}},
        CommandCase{"FlickerAddsANoiseSwing", R"(<flicker id="w" speed="50" amplitude="0.2"/>)",
                    {{0, {{"oscillations", 1}}}}},
        CommandCase{"FlickerWithoutAPositiveSpeedIsSkipped",
                    R"(<flicker id="w" amplitude="0.2"/><flicker id="w" speed="-5" amplitude="0.2"/>)",
                    {{3, {{"oscillations", 0}, {"opacity", 1}}}}},
        CommandCase{"FadeAlphaWithoutSpeedArrivesAtTheNextTick", R"(<fade-alpha id="w" alpha="0.25"/>)",
                    {{0, {{"alpha", 1}}}, {1, {{"alpha", 0.25f}}}}},

        // ---- Drawing options ----
        CommandCase{"BlendNoneIsSeven", R"(<blend id="w" mode="none"/>)", {{0, {{"blend", 7}}}}},
        CommandCase{"BlendSubtractiveIsFive", R"(<blend id="w" mode="subtractive"/>)", {{0, {{"blend", 5}}}}},
        CommandCase{"BlendUnknownIsNormal", R"(<blend id="w" mode="additive"/><blend id="w" mode="glow"/>)",
                    {{0, {{"blend", 0}}}}},
        CommandCase{"CullDefaultsToOn", R"(<cull id="w"/>)", {{0, {{"cull", 1}}}}},
        CommandCase{"CullOff", R"(<cull id="w"/><cull id="w" enable="false"/>)", {{0, {{"cull", 0}}}}},
        CommandCase{"TesselateTwoByOne", R"(<tesselate id="w" rows="2"/>)",
                    {{0, {{"tessellated", 1}, {"rows", 2}, {"columns", 1}}}}},
        CommandCase{"TesselateOneByOneIsPlain", R"(<tesselate id="w"/>)", {{0, {{"tessellated", 0}}}}},
        CommandCase{"ShaderByName", R"(<shader id="w" name="multiply"/>)",
                    {{0, {{"shader", 1}, {"constant:Clock", 0}}}}},
        CommandCase{"ShaderConstantWithAShader",
                    R"(<shader id="w" name="multiply"/><set-shader-constant id="w" name="k" float="2.5"/>)",
                    {{0, {{"constant:k", 2.5f}}}}},
        CommandCase{"ShaderConstantWithoutAShaderDoesNothing", R"(<set-shader-constant id="w" name="k" float="2.5"/>)",
                    {{0, {{"constant:k", kAbsent}}}}},
        CommandCase{"ShaderConstantFollowsALiveValue",
                    R"(<analyze id="w" x-ptr="h"/><set-shader-constant id="w" name="k" float-ptr="h"/>)"
                    R"(<set id="w" property="x" value="42"/>)",
                    {{0, {{"constant:k", 42}}}}},
        CommandCase{"ShaderConstantOfAnUnknownHandleReadsZero",
                    R"(<set-shader-constant id="w" name="k" float-ptr="987654"/>)", {{0, {{"constant:k", 0}}}}},
        CommandCase{"RecursiveOptions", R"(<recursive id="w" color="false"/>)",
                    {{0, {{"recursive-transform", 1}, {"recursive-color", 0}, {"recursive-clipping", 1}}}}},
        CommandCase{"ClipAbsoluteOneCorner", R"(<clip id="w" position="absolute" x1="150"/>)",
                    {{0, {{"abs-clip-x1", 150}, {"abs-clip-y1", -1000000}, {"rel-clip-x1", -1000000}}}}},
        CommandCase{"ClipRelativeToThePosition", R"(<clip id="w" x1="110" y2="80"/>)",
                    {{0, {{"rel-clip-x1", 10}, {"rel-clip-y2", 30}, {"rel-clip-x2", 1000000}}}}},
        CommandCase{"CacheOnAndOff", R"(<cache id="w"/><pause time="1"/><cache id="w" enable="false"/>)",
                    {{0, {{"cache", 1}}}, {1, {{"cache", 0}}}}},

        // ---- Motion effects ----
        CommandCase{"CircleAroundAPoint", R"(<circle id="w" x="100" y="100" angle="90" speed="10"/>)",
                    {{3, {{"x", 75}, {"y", 56.6987f}}}, {9, {{"x", 50}, {"y", 100}}}, {12, {{"x", 50}, {"y", 100}}}}},
        CommandCase{"BobUpAndDown", R"(<bob id="w" height="10" speed="20"/>)",
                    {{10, {{"wobble-y", 10}, {"wobble-x", 0}, {"bobs", 1}}}, {20, {{"wobble-y", 0}}}}},
        CommandCase{"BobAlongAnAngle", R"(<bob id="w" amplitude="10" angle="0" speed="20" index="-1"/>)",
                    {{10, {{"wobble-x", 10}, {"wobble-y", 0}}}}},
        CommandCase{"SwaySideToSide", R"(<sway id="w" width="8" height="4" speed="20"/>)",
                    {{10, {{"wobble-x", 8}, {"wobble-y", 4}}}, {30, {{"wobble-x", -8}, {"wobble-y", 4}}}}},
        CommandCase{"ShearAtOnceAboutTheLeftEdge", R"(<shear id="w" x="0.5" speed="0" align="left"/>)",
                    {{0, {{"shear-x", 0.5f}, {"shear-y", 0}, {"pivot-x", -20}, {"pivot-y", 0}}}}},
        CommandCase{"ShearAtASpeedAboutAnOffset", R"(<shear id="w" x="0.5" speed="0.1" y-offset="0"/>)",
                    {{2, {{"shear-x", 0.2f}, {"pivot-y", -10}}}, {7, {{"shear-x", 0.5f}}}}},
        CommandCase{"TimeRateAtOnce", R"(<time id="w" rate="2" speed="0"/>)",
                    {{5, {{"clock", 10}, {"time-speed", 2}}}}},
        CommandCase{"TimeRateByHundredthsByDefault", R"(<time id="w" rate="2"/>)", {{10, {{"time-speed", 1.1f}}}}},

        // ---- Frames and masks ----
        CommandCase{"FlashBlinksOnce", R"(<flash id="w" cycles="1" interval="5" timer-init="0"/>)",
                    {{0, {{"visible", 1}}}, {4, {{"visible", 1}}}, {5, {{"visible", 0}}}, {10, {{"visible", 1}}}}},
        CommandCase{"FlashStartsHiddenByDefault", R"(<flash id="w" interval="5"/>)", {{0, {{"visible", 0}}}}},
        CommandCase{"FlashWithHugeNumbersStaysHidden",
                    R"(<flash id="w" interval="2000000000" timer-init="2147483647"/>)", {{3, {{"visible", 0}}}}},
        CommandCase{"CycleRunsToTheLastFrameAndWraps", R"(<cycle id="w" rate="2"/>)",
                    {{2, {{"frame", 1}}}, {6, {{"frame", 3}}}, {8, {{"frame", 0}}}}},
        CommandCase{"CycleBackOnceFromAFrame", R"(<cycle id="w" frame="3" dir="back" rate="1" cycles="1"/>)",
                    {{0, {{"frame", 3}}}, {1, {{"frame", 2}}}, {6, {{"frame", 0}, {"frame-rate", 0}}}}},
        CommandCase{"CycleMaskFrames", R"(<set-mask id="w" image="mask"/><cycle-mask id="w" rate="1"/>)",
                    {{0, {{"mask", 1}, {"mask-frame", 0}}}, {1, {{"mask-frame", 1}}}, {2, {{"mask-frame", 0}}}}},
        CommandCase{"SetFrame", R"(<set-frame id="w" frame="2"/>)", {{0, {{"frame", 2}}}}},
        CommandCase{"FadeToFrameCrossFades", R"(<fade-to-frame id="w" frame="2" time="10"/>)",
                    {{0, {{"frame", 2}, {"frame-blend", 1}}}, {5, {{"frame-blend", 0.5f}}}, {10, {{"frame-blend", 0}}}}},
        CommandCase{"FadeToTheShownFrameDoesNothing", R"(<fade-to-frame id="w" frame="0"/>)",
                    {{0, {{"frame-blend", 0}, {"tweens", 0}}}}},
        CommandCase{"SetMaskFrame", R"(<set-mask-frame id="w" frame="1"/>)", {{0, {{"mask-frame", 1}}}}},
        CommandCase{"MaskRect", R"(<mask-rect id="w" x="1" y="2" width="3" height="4"/>)",
                    {{0, {{"mask-rect", 1}, {"mask-rect-x", 1}, {"mask-rect-h", 4}}}}},
        CommandCase{"SetMaskWithoutImageRemovesIt", R"(<set-mask id="w" image="mask"/><set-mask id="w"/>)",
                    {{0, {{"mask", 0}}}}},
        CommandCase{"ReplaceTheImage", R"(<replace id="w" image="card"/>)", {{0, {{"width", 60}, {"height", 30}}}}},

        // ---- Scale ----
        CommandCase{"ScaleMultiplies", R"(<scale id="w" factor="2"/><scale id="w" horiz="1.5"/>)",
                    {{0, {{"scale-x", 3}, {"scale-y", 2}}}}},
        CommandCase{"ExpandAtASpeed", R"(<expand id="w" scale="2" speed="0.1"/>)",
                    {{5, {{"scale-x", 1.5f}, {"scale-y", 1.5f}}}, {10, {{"scale-x", 2}}}}},
        CommandCase{"ZoomTowardsItsScale", R"(<zoom id="w" scale="2" speed="0.1"/>)",
                    {{2, {{"scale-x", 1.25f}}}, {5, {{"scale-x", 2}, {"scale-y", 2}}}}},
        // 1 / (1 + 0.1 t) comes below half a pixel of the 40-pixel cel after 790 ticks.
        CommandCase{"ZoomToZeroEndsOnceItDrawsBelowHalfAPixel",
                    R"(<define done="0"/><zoom id="w" scale="0" speed="0.1"/><wait-for id="w"/><define done="1"/>)",
                    {{780, {{"scale-x", 1 / 79.0f}, {"var:done", 0}}}, {792, {{"scale-x", 0}, {"var:done", 1}}}}},
        CommandCase{"ZoomBeyondZeroEndsOnItsTarget", R"(<zoom id="w" scale="-0.5" speed="0.1"/>)",
                    {{792, {{"scale-x", -0.5f}, {"scale-y", -0.5f}}}}},
        CommandCase{"ScaleInOutSwingsAboutItsCentre",
                    R"(<scale-in-out id="w" center="1" amplitude="0.5" speed="40" start="top"/>)",
                    {{0, {{"scale-x", 1.5f}}}, {20, {{"scale-x", 0.5f}, {"scale-y", 0.5f}}}}},

        // ---- Every number written is finite ----
        CommandCase{"AHugeNumeralIsTheLargestFloat",
                    R"(<set id="w" property="x,y" value=")" + kHuge + ",-" + kHuge + R"("/>)",
                    {{0, {{"x", kLargest}, {"y", -kLargest}}}}},
        CommandCase{"AWriteBeyondTheFloatRangeKeepsTheValue",
                    R"(<move id="w" x=")" + kHuge + R"(" dx=")" + kHuge + R"(" speed="0"/><scale id="w" factor=")" +
                        kHuge + R"("/><scale id="w" factor=")" + kHuge + R"("/>)",
                    {{0, {{"x", 100}, {"scale-x", kLargest}}}}},
        // The widget moves nothing but its clock, which passes the float range at the second tick.
        CommandCase{"AClockRunningBeyondTheFloatRangeStands", R"(<time id="w" rate=")" + kHuge + R"(" speed="0"/>)",
                    {{1, {{"clock", kLargest}}}, {3, {{"clock", kLargest}}}}},
        CommandCase{"AMoveBeyondTheFloatRangeEndsWhereItWas",
                    R"(<move id="w" x=")" + kHuge + R"(" dx=")" + kHuge + R"("/>)", {{1, {{"x", 100}, {"tweens", 0}}}}},
        CommandCase{"AFadeTooSlowToDivideByArrives", R"(<fade id="w" opacity="0" speed=")" + kTiny + R"("/>)",
                    {{1, {{"opacity", 0}, {"tweens", 0}}}}},
        CommandCase{"ChangeAlongAnExpoCurveOfNegativeBaseIsStraight",
                    R"(<change id="w" property="x" end="200" time="10" curve="in-expo" base="-2"/>)",
                    {{5, {{"x", 150}}}, {10, {{"x", 200}}}}},
        CommandCase{"ChangeAlongAnElasticCurveOfNegativeBaseIsStraight",
                    R"(<change id="w" property="x" end="200" time="10" curve="in-elastic" base="-2" fraction="0"/>)",
                    {{5, {{"x", 150}}}}},
        // 10^t passes the float range at t = 39: the push stands where it last was.
        CommandCase{"APushBeyondTheFloatRangeStands",
                    R"(<propel id="w" property="x" velocity="1" curve="in-expo" curve-speed="1"/>)",
                    {{45, {{"finite:x", 1}}}}},
        CommandCase{"FadeInOutTooFastToDivideByTakesTheDefaultSpeed",
                    R"(<fade-in-out id="w" amplitude="0.5" start="top" speed=")" + kTiny + R"("/>)",
                    {{0, {{"opacity", 1.5f}}}, {100, {{"opacity", 0.5f}}}}},
        CommandCase{"BobTooFastToDivideByWobblesFinitely",
                    R"(<bob id="w" width="10" speed=")" + kTiny + R"("/><pause time="3"/>)"
                    R"(<bob id="w" index="0" width="5" speed="10" same-pos="true"/>)",
                    {{2, {{"finite:wobble-x", 1}}}, {3, {{"finite:wobble-x", 1}, {"finite:x", 1}}}}},
        // The speed toward a shear beyond the float range is no number: the shear ends where it is.
        CommandCase{"AShearTowardATargetBeyondReachEnds",
                    R"(<shear id="w" x=")" + kHuge + R"(" speed="1000000000"/><wait-for id="w"/><define done="1"/>)",
                    {{1, {{"var:done", 1}, {"shear-x", 0}}}}},
        CommandCase{"AMovingShearSentBeyondReachStops",
                    R"(<shear id="w" x="0.5" speed="0.01"/><pause time="10"/><shear id="w" x=")" + kHuge +
                        R"(" speed="1000000000"/><wait-for id="w"/><define done="1"/>)",
                    {{12, {{"var:done", 1}, {"shear-x", 0.09f}}}}},
        CommandCase{"SwayTooFastToDivideByWobblesFinitely", R"(<sway id="w" width="10" speed=")" + kTiny + R"("/>)",
                    {{2, {{"finite:wobble-x", 1}}}}},

        // ---- The tree ----
        CommandCase{"AttachKeepsTheScreenPosition", R"(<attach id="w" to="p"/>)",
                    {{0, {{"in-p", 1}, {"x", -200}, {"y", -150}}}}},
        CommandCase{"AttachToAButton", R"(<attach id="w" to-button="b"/>)", {{0, {{"x", 80}, {"y", 20}}}}},
        CommandCase{"AttachToNothingStays", R"(<attach id="w" to="nobody"/>)",
                    {{0, {{"in-p", 0}, {"attached", 1}, {"x", 100}}}}},
        CommandCase{"AttachWithoutATargetStays", R"(<attach id="w"/><attach id="w" to-button="nobody"/>)",
                    {{0, {{"in-runner", 1}, {"x", 100}, {"y", 50}}}}},

        // ---- Building: buttons, pictures, plates, texts, counters, rectangles ----
        CommandCase{"AddButtonFromItsPictureAlignedWithItsCall",
                    R"(<add button="b2" image="plain" x="200" y="100" align="right" valign="bottom" call="sub"/>)",
                    {{0,
                      {{"b2.x", 140},
                       {"b2.y", 80},
                       {"b2.width", 60},
                       {"b2.height", 20},
                       {"b2.in-runner", 1},
                       {"b2.action-kind", ButtonRecord::kCallScript},
                       {"b2.act-on-click", 0}}}}},
        CommandCase{"AddCaptionOnlyButtonSizedByItsCaption",
                    R"(<add button="c" type="none" text="Play" lookup="false" x="200" y="100" align="center"/>)",
                    {{0, {{"c.x", 180}, {"c.y", 100}, {"c.width", 40}, {"c.height", 11}}}}},
        CommandCase{"AddImageAligned",
                    R"(<add image="photo" id="img" x="500" y="400" align="right" valign="bottom" depth="3")"
                    R"( opacity="0.5"/>)",
                    {{0,
                      {{"img.x", 400},
                       {"img.y", 350},
                       {"img.width", 100},
                       {"img.height", 50},
                       {"img.depth", 3},
                       {"img.opacity", 0.5f}}}}},
        CommandCase{"AddTextEndsPlate",
                    R"(<add textends="plate" text="Hi" lookup="false" font="text" id="pl" x="100" y="50")"
                    R"( margin-top="6" margin-bottom="2" align="right"/>)",
                    {{0, {{"pl.x", 66}, {"pl.y", 50}, {"pl.width", 34}, {"pl.height", 40}, {"pl.owns-image", 1}}}}},
        // "Hello Mirel" wraps at 60 into two lines of 50.
        CommandCase{"AddTextLocalizedForThePlayerAndWrapped",
                    R"(<add text="greet" font="text" id="t" x="10" y="20" width="60" depth="2"/>)",
                    {{0, {{"t.x", 10}, {"t.y", 20}, {"t.width", 50}, {"t.height", 25}, {"t.depth", 2}}}}},
        CommandCase{"AddTextAsWrittenStillForThePlayer",
                    R"(<add text="hi [player]" lookup="false" font="text" id="t"/>)",
                    {{0, {{"t.width", 75}, {"t.height", 11}}}}},
        CommandCase{"AddTextJustifiedAndAligned",
                    R"(<add text="ab cdef" lookup="false" font="text" id="t" width="50" justification="center")"
                    R"( align="center" valign="bottom" x="100" y="100"/>)",
                    {{0, {{"t.x", 80}, {"t.y", 75}, {"t.width", 40}, {"t.height", 25}}}}},
        CommandCase{"AddTextBoxAsWideAsItsText",
                    R"(<add textbox="box" text="Hi" lookup="false" font="text" id="tb" x="30" y="40"/>)",
                    {{0, {{"tb.x", 30}, {"tb.y", 40}, {"tb.width", 28}, {"tb.height", 19}}}}},
        CommandCase{"AddTextBoxForcedToItsWidthAndHeight",
                    R"(<add textbox="box" text="Hi" lookup="false" font="text" id="tb" width="100")"
                    R"( force-width="true" height="30"/>)",
                    {{0, {{"tb.width", 100}, {"tb.height", 30}}}}},
        CommandCase{"AddTextToNobodyIsSkipped",
                    R"(<add text="Hi" lookup="false" font="text" id="t" to="nobody"/>)"
                    R"(<add text="Hi" lookup="false" font="text" id="t" to="p"/>)",
                    {{0, {{"t.exists", 0}, {"p.owns-image", 0}}}}},
        CommandCase{"AddTextEndsToNobodyIsSkipped",
                    R"(<add textends="plate" text="Hi" lookup="false" font="text" id="pl" to="nobody"/>)"
                    R"(<add textends="plate" text="Hi" lookup="false" font="text" id="pl" to="p"/>)",
                    {{0, {{"pl.exists", 0}, {"p.owns-image", 0}}}}},
        CommandCase{"AddTextEndsWithoutItsPiecesIsSkipped",
                    R"(<add textends="board" text="Hi" lookup="false" font="text" id="pl"/>)",
                    {{0, {{"pl.exists", 0}}}}},
        CommandCase{"AddCounterAboveItsPoint",
                    R"(<add template="%d" font="text" id="n" x="10" y="20" valign="bottom"/>)",
                    {{0, {{"n.x", 10}, {"n.y", 4}, {"n.height", 12}}}}},
        CommandCase{"AddRectAligned",
                    R"(<add-rect id="r" x="10" y="20" width="30" height="40" align="center" valign="bottom")"
                    R"( opacity="0.25" depth="-2"/>)",
                    {{0,
                      {{"r.x", -5},
                       {"r.y", -20},
                       {"r.width", 30},
                       {"r.height", 40},
                       {"r.opacity", 0.25f},
                       {"r.depth", -2},
                       {"r.owns-image", 1}}}}},

        // ---- Child animations, layers, order, button placement ----
        CommandCase{"PlayStartsAChildWithItsParameters", R"(<play animation="kid" id="kid" x="5" y="6" speed="3"/>)",
                    {{0, {{"kid.x", 5}, {"kid.y", 6}, {"kid.in-runner", 1}, {"kid.var:seen", 3}}},
                     {6, {{"kid.exists", 0}}}}},
        CommandCase{"PushSetAndPopLayer",
                    R"(<push-layer/><set-layer id="p"/><add-rect id="r1" width="2" height="2"/><pop-layer/>)"
                    R"(<add-rect id="r2" width="2" height="2"/>)",
                    {{0, {{"r1.in-p", 1}, {"r2.in-runner", 1}}}}},
        CommandCase{"PutInFront", R"(<put-in-front id1="w" id2="p"/>)", {{0, {{"p.index", 0}, {"w.index", 1}}}}},
        CommandCase{"PutBehindByButton", R"(<put-behind button1="b" id2="w"/>)",
                    {{0, {{"b.index", 0}, {"w.index", 1}, {"p.index", 2}}}}},
        CommandCase{"MoveAButton", R"(<move button="b" dx="10" y="5"/>)", {{0, {{"b.x", 30}, {"b.y", 5}}}}},
        CommandCase{"AttachAButtonKeepsItsPlaceOnScreen", R"(<attach button="b" to="p"/>)",
                    {{0, {{"b.in-p", 1}, {"b.x", -280}, {"b.y", -170}}}}},

        // ---- Widget commands ----
        CommandCase{"RemoveTakesItOut", R"(<remove id="w"/>)", {{0, {{"attached", 0}, {"w.exists", 0}}}}},
        CommandCase{"HideThenShow", R"(<hide id="w"/><pause time="1"/><show id="w"/>)",
                    {{0, {{"visible", 0}}}, {1, {{"visible", 1}}}}},
        CommandCase{"DisableThenEnable", R"(<disable id="w"/><pause time="1"/><enable id="w"/>)",
                    {{0, {{"disabled", 1}}}, {1, {{"disabled", 0}}}}},
        CommandCase{"DepthReordersAmongSiblings", R"(<depth id="w" depth="5"/><set-depth id="p" depth="-1"/>)",
                    {{0, {{"w.depth", 5}, {"w.index", 2}, {"p.depth", -1}, {"p.index", 0}}}}},
        CommandCase{"BringToFrontAndToBack", R"(<bring-to-front id="w"/><bring-to-back button="b"/>)",
                    {{0, {{"b.index", 0}, {"p.index", 1}, {"w.index", 2}}}}},
        CommandCase{"MergeGrowsTheOtherPictureAndRemovesTheWidget",
                    R"(<add-rect id="m" x="300" y="60" width="10" height="10"/><merge id="m" with="w" expand="true"/>)",
                    {{0, {{"m.exists", 0}, {"x", 100}, {"y", 50}, {"width", 210}, {"height", 20}, {"owns-image", 1}}}}},
        CommandCase{"MergeWithNobodyIsSkipped", R"(<merge id="p" with="nobody"/><merge id="w" with="w"/>)",
                    {{0, {{"p.exists", 1}, {"attached", 1}, {"owns-image", 0}}}}},
        CommandCase{"MergeIntoAWidgetWithoutAPictureIsSkipped",
                    R"(<add image="nothing" id="e"/><merge id="p" with="e"/>)",
                    {{0, {{"p.exists", 1}, {"e.owns-image", 0}}}}},
        CommandCase{"GetPointOnAnOpaqueWidget", R"(<get-point id="w" x="gx" y="gy" found="ok"/>)",
                    {{0, {{"var:ok", 1}}}}},
        CommandCase{"GetPointOnNothingLeavesTheVariables",
                    R"(<define gx="-7"/><get-point id="p" x="gx" y="gy" found="ok"/>)",
                    {{0, {{"var:ok", 0}, {"var:gx", -7}}}}},
        CommandCase{"PickAddsAnimationsThatEnd", R"(<pick id="w" animation="kid" points="3"/>)",
                    {{0, {{"children", 3}}}, {6, {{"children", 0}}}}},
        CommandCase{"PickIntoATarget", R"(<pick id="w" target="p" animation="kid" points="2"/>)",
                    {{0, {{"children", 0}, {"p.children", 2}}}}},
        CommandCase{"SetPriorityIsTheDrawLayer", R"(<set-priority id="w" priority="3"/>)",
                    {{0, {{"draw-layer", 3}}}}},
        CommandCase{"BatchOn", R"(<batch id="w" depth="4"/>)", {{0, {{"batch", 1}, {"batch-depth", 4}}}}},
        CommandCase{"CrossfadeOnThenDisabled", R"(<crossfade id="w"/><crossfade id="w" disable="true"/>)",
                    {{0, {{"offscreen-add", 1}, {"offscreen-remove", 1}}}}},
        CommandCase{"AllowMouse", R"(<allow-mouse id="w" disable="true" enable="false"/>)",
                    {{0, {{"mouse-remove", 1}, {"mouse-add", 0}}}}},
        CommandCase{"MouseVisibleOff", R"(<mouse-visible id="w" enable="false"/>)", {{0, {{"mouse-visible", 0}}}}},
        CommandCase{"SetLayerTakesNewWidgets", R"(<set-layer id="p"/><add image="photo" id="img"/>)",
                    {{0, {{"img.in-p", 1}}}}},
    };
    // A move with no speed covers 1.8 ln 100 - 0.1, about 8.19 pixels a tick, so 49 after 6 ticks.
    // The plate holds "Hi" (20) between its 8- and 6-pixel ends, 34 wide, so right-aligned at 100
    // it starts at 66. The text box adds its 4-pixel pieces to 20 x 11, giving 28 x 19. The 30 x
    // 40 rectangle, centred and bottom-aligned on (10, 20), lies at (-5, -20).
    return kCases;
}

// The rows' names become the test names, which GoogleTest needs to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Commands, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// The table runs every command a script has for its widgets at least once: each of these
// openings begins a command in some row.
TEST(CommandTable, HasARowForEveryCommand) {
    // Each opening carries what tells it apart. A trailing space keeps "<set " from matching
    // "<set-frame", and "id=" or "button=" separates the two forms of move and attach. "add" is
    // told apart by its first attribute; push-layer and pop-layer take no attributes, so they have
    // no space.
    const char* const kOpenings[] = {
        "<set ", "<change ", "<propel ", "<oscillate ", "<stop-oscillation ", "<stop-oscillations ", "<clamp ",
        "<stop-clamp ", "<stop-clamps ", "<stop ", "<move id=", "<arc ", "<rotate ", "<spin ", "<rotation-axis ",
        "<set-center ", "<flip ", "<fade ", "<fade-out ", "<fade-in-out ", "<flicker ", "<fade-alpha ", "<blend ",
        "<cull ", "<tesselate ", "<shader ", "<set-shader-constant ", "<circle ", "<flash ", "<cycle ",
        "<cycle-mask ", "<set-frame ", "<fade-to-frame ", "<set-mask-frame ", "<mask-rect ", "<set-mask ", "<bob ",
        "<sway ", "<scale ", "<expand ", "<zoom ", "<scale-in-out ", "<recursive ", "<clip ", "<shear ", "<time ",
        "<attach id=", "<replace ", "<cache ", "<add button=", "<add image=", "<add textends=", "<add text=",
        "<add textbox=", "<add template=", "<add-rect ", "<play ", "<push-layer", "<pop-layer", "<put-in-front ",
        "<put-behind ", "<move button=", "<attach button=", "<remove ", "<show ", "<hide ", "<enable ", "<disable ",
        "<depth ", "<set-depth ", "<bring-to-front ", "<bring-to-back ", "<merge ", "<get-point ", "<pick ",
        "<set-priority ", "<batch ", "<crossfade ", "<allow-mouse ", "<mouse-visible ", "<set-layer "};
    for (const char* opening : kOpenings) {
        bool found = false;
        // A plain substring search over every row's body; once found, the flag stays true.
        for (const CommandCase& c : AllCases()) found = found || c.body.find(opening) != std::string::npos;
        EXPECT_TRUE(found) << "no row runs " << opening;
    }
}

// ---- Numbers at the ends of the int range ---------------------------------------------------
// Whatever number a script holds, nothing converts out of the int range or wraps (the sanitizer
// build reports either): the script runs its ticks, and at each its widgets are drawn, hovered
// all over and clicked.
struct RangeCase {
    const char* name;
    std::string body;  // of "main"
    // Single ticks taken after the first pass, each followed by another draw, sweep and clicks.
    int ticks;
    // Read as the table above reads them, but compared exactly; "frame" is read as an int, and
    // "hit" tells whether the middle of "w" on screen finds "w".
    std::vector<std::pair<std::string, double>> readings;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class EndsOfTheRange : public CommandTest, public ::testing::WithParamInterface<RangeCase> {
protected:
    // Each pass requests a redraw and draws the whole screen. It then moves over the 800 x 600
    // screen every 40 pixels, 20 × 15 = 300 moves, and clicks inside w's first place, near q's
    // corner and at the screen's centre.
    void DrawHoverAndClick() {
        manager->RequestRedraw();
        manager->DrawScreen();
        for (int x = 0; x < 800; x += 40)
            for (int y = 0; y < 600; y += 40) manager->MouseMove(x, y);
        for (const Point& at : {Point{110, 55}, Point{40, 40}, Point{400, 300}}) {
            manager->MouseMove(at.x, at.y);
            manager->MouseDown(at.x, at.y, 1);
            manager->MouseUp(at.x, at.y, 1);
        }
    }
};

// The first pass comes before any tick, so commands that run at attach are drawn and hovered too.
TEST_P(EndsOfTheRange, NothingLeavesTheRange) {
    const RangeCase& c = GetParam();
    Load(MainScript(c.body) + kHelperScripts);
    Run();
    DrawHoverAndClick();
    for (int tick = 0; tick < c.ticks; ++tick) {
        Tick(1);
        DrawHoverAndClick();
    }
    for (const auto& [what, expected] : c.readings) {
        // The frame is compared as a 64-bit integer, so large frame numbers compare exactly. "hit"
        // probes w's place plus (20, 10), the middle of a 40 x 20 cel.
        if (what == "frame") EXPECT_EQ(w->mFrame, int64_t(expected));
        else if (what == "hit") EXPECT_EQ(manager->GetWidgetAt(int(w->mX) + 20, int(w->mY) + 10) == w, expected != 0);
        else EXPECT_EQ(Read(what), float(expected)) << what;
    }
}

// Four cels a row: the row of this frame, 20 pixels high, lies past 2^31.
const std::string kOutOfTheImage = "429496732";

// 429496732 / 4 = 107374183 rows, and 107374183 × 20 = 2147483660, past 2^31 = 2147483648. A
// button 40 wide centred on -2147483648 starts at -2147483668, below the int range. A cycle back
// past -2147483648 wraps to frame 3, the last of four. Six steps at rate 1 through four frames end
// on frame 2.
const RangeCase kRangeCases[] = {
    {"AFrameInTheImageIsHit", R"(<set-frame id="w" frame="3"/>)", 1, {{"frame", 3}, {"hit", 1}}},
    {"AFrameFarBeyondTheImageIsNotHit", R"(<set-frame id="w" frame=")" + kOutOfTheImage + R"("/>)", 1,
     {{"frame", 429496732}, {"hit", 0}}},
    {"ACycleFromAFrameFarBeyondTheImage", R"(<cycle id="w" rate="1000" frame=")" + kOutOfTheImage + R"("/>)", 1,
     {{"frame", 429496732}, {"hit", 0}}},
    {"AFadeToAFrameFarBeyondTheImage", R"(<fade-to-frame id="w" time="1000" frame=")" + kOutOfTheImage + R"("/>)",
     1, {{"frame", 429496732}, {"hit", 0}}},
    {"ACycleUpToTheLargestFrameWraps",
     R"(<set-frame id="w" frame="2147483646"/><cycle id="w" rate="1" min="2147483646" max="2147483647"/>)", 2,
     {{"frame", 2147483646}}},
    // Backwards past the smallest frame to the last of the image.
    {"ACycleBackPastTheSmallestFrameWraps",
     R"(<set-frame id="w" frame="-2147483647"/><cycle id="w" dir="back" rate="1" min="-2147483648"/>)", 2,
     {{"frame", 3}}},
    // A negative count never runs out: the cycle never makes the widget busy.
    {"ACycleOfTheSmallestCountRunsForEver",
     R"(<cycle id="w" rate="1" cycles="-2147483648"/><pause time="5"/><wait-for id="w"/><define done="1"/>)", 6,
     {{"frame", 2}, {"var:done", 1}}},
    {"ButtonsAtTheLeftEndOfTheRange",
     R"(<add button="c" type="none" text="Play" lookup="false" x="-2147483648" align="center"/>)"
     R"(<add button="d" image="plain" x="-2147483648" align="right"/>)",
     1, {{"c.x", -2147483648.0 - 20}, {"d.x", -2147483648.0 - 60}}},
    {"ACaptionOffsetAtTheEndOfTheRange",
     R"(<add button="c" type="none" text="Play" lookup="false" x="40" y="40" text-offset-y="2147483647")"
     R"( down-text-offset-y="2147483647" text-offset-x="-2147483648"/>)",
     1, {{"c.exists", 1}}},
    {"TextsLaidOutAtTheEndsOfTheRange",
     R"(<add text="Hi" lookup="false" font="text" id="t" text-dy="2147483647"/>)"
     R"(<add text="Hi" lookup="false" font="text" id="u" text-dy="-2147483648"/>)"
     R"(<add textbox="box" text="Hi" lookup="false" font="text" id="tb" text-dy="2147483647"/>)",
     1, {{"t.exists", 1}, {"u.exists", 1}, {"tb.exists", 1}}},
    {"ACounterAtTheBottomEnd", R"(<add template="%d" font="text" id="n" y="2147483647" valign="bottom"/>)", 1,
     {{"n.exists", 1}}},
    // Their far edges lie past the range (and their places, as floats, are one).
    {"AMergeOfPicturesAtTheFarEnd",
     R"(<add-rect id="m" x="2147483640" y="2147483640" width="10" height="10"/>)"
     R"(<add-rect id="n" x="2147483630" y="2147483630" width="10" height="10"/><merge id="m" with="n" expand="true"/>)",
     1, {{"m.exists", 0}, {"n.width", 10}}},
    {"PointsPickedIntoATargetFarAway",
     R"(<set id="p" property="x" value=")" + kHuge + R"("/><pick id="w" target="p" animation="kid" points="1"/>)", 1,
     {{"p.children", 1}}},
    // The subtree of a widget scaled to nothing lies nowhere: its points map to minus infinity.
    {"ReEnabledInsideACollapsedTransform",
     R"(<recursive id="w"/><add-rect id="r" x="110" y="55" width="5" height="5"/><attach id="r" to="w"/>)"
     R"(<scale id="w" factor="0"/><disable id="r"/><enable id="r"/>)",
     1, {{"r.disabled", 0}}},
};
// The row names become test names here too, under the same rule.
INSTANTIATE_TEST_SUITE_P(Cases, EndsOfTheRange, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// A widget held by the mouse inside a subtree that then collapses: every later place of the
// mouse maps to minus infinity in it, and is still handed on as a number.
TEST_F(CommandTest, AWidgetHeldInsideACollapsedTransformTakesTheRestOfTheHold) {
    // r sits inside w and shares its transform; two ticks later w is scaled to 0, collapsing r's
    // subtree while the mouse still holds r.
    Load(MainScript(R"(<recursive id="w"/><add-rect id="r" x="110" y="55" width="10" height="10"/><attach id="r" to="w"/>)"
              R"(<pause time="2"/><scale id="w" factor="0"/>)"));
    Run();
    Widget* r = runner->FindNamedWidget(u"r");
    ASSERT_NE(r, nullptr);
    manager->MouseMove(112, 57);
    manager->MouseDown(112, 57, 1);
    // The press at (112, 57) lands on r, placed at (110, 55) with size 10, so r becomes the
    // holder.
    ASSERT_EQ(manager->mHolder.Get(), r);
    // Three ticks pass the two-tick pause, so the scale to 0 has run.
    Tick(3);
    ASSERT_EQ(w->mScaleX, 0);
    manager->MouseMove(300, 300);  // a drag
    manager->MouseDown(300, 300, -1);
    manager->MouseUp(300, 300, -1);
    // The drag and the further press and release leave r as the holder.
    EXPECT_EQ(manager->mHolder.Get(), r);
    manager->ReleaseHeldButtons();  // as when the game loses the focus
    // Releasing held buttons drops the holder and clears r's down state.
    EXPECT_EQ(manager->mHolder.Get(), nullptr);
    EXPECT_FALSE(r->mIsDown);
}

// Commands naming a widget that is not scripted go to the handler instead of the table's own code.
// "set" and "fade" on the plain TestWidget arrive there, while "set" on w does not.
TEST_F(CommandTest, OtherWidgetsGoOnToTheWidgetCommands) {
    std::vector<WString> handed;
    // Returning kNext lets the script go on to its next command after each handed one.
    ScriptCommandTable::Get().SetWidgetCommandHandler([&handed](Animator&, const ScriptCommand& command, Widget*) {
        handed.push_back(command.mName);
        return ScriptStep::kNext;
    });
    Load(MainScript(R"(<set id="plain" property="x" value="5"/><fade id="plain"/><set id="w" property="x" value="5"/>)"));
    auto* plain = new TestWidget();
    Run([&] { runner->AddNamedWidget(u"plain", plain); });
    // The table is reached through Get and keeps its handler after the test. Because this handler
    // holds handed by reference, it is removed before anything else.
    ScriptCommandTable::Get().SetWidgetCommandHandler(nullptr);
    EXPECT_EQ(handed, (std::vector<WString>{u"set", u"fade"}));
    // x of plain stays 0, so the handed "set" was not also applied by the table.
    EXPECT_EQ(plain->mX, 0);
    EXPECT_EQ(w->mX, 5);
}

// ---- The tree: "attach" ----------------------------------------------------------------------

TEST_F(CommandTest, AttachedWidgetStaysNamedAndReportsItsRemoval) {
    // After "attach", w is still found by its name and commands still reach it. Removing it from
    // its new parent unregisters the name.
    Load(MainScript(R"(<attach id="w" to="p"/><pause time="1"/><set id="w" property="y" value="7"/>)"));
    Run();
    EXPECT_EQ(runner->FindNamedWidget(u"w"), w);
    Tick(1);
    EXPECT_EQ(w->mY, 7);
    w->RemoveFromParent();
    EXPECT_EQ(runner->FindNamedWidget(u"w"), nullptr);
}

// p goes into w; then w into p is refused because p is now inside w, and w into itself is refused.
// w stays in the runner with x unchanged.
TEST_F(CommandTest, AttachIntoItsOwnSubtreeIsRefused) {
    Load(MainScript(R"(<attach id="p" to="w"/><attach id="w" to="p"/><attach id="w" to="w"/>)"));
    Run();
    EXPECT_EQ(p->mParent, w);
    EXPECT_EQ(w->mParent, runner);
    EXPECT_EQ(w->mX, 100);
}

// A named widget with no parent: attaching adds it to p, with x 5 - 300 = -295 relative to p.
TEST_F(CommandTest, AttachOfAWidgetWithoutAParentAddsIt) {
    Load(MainScript(R"(<attach id="loose" to="p"/>)"));
    auto* loose = new DynamicWidget(5, 6, nullptr, 1);
    Run([&] {
        // Named but in no tree.
        runner->SetLayerWidget(nullptr);
        runner->AddNamedWidget(u"loose", loose);
        runner->SetLayerWidget(runner);
    });
    ASSERT_EQ(loose->mParent, p);
    Tick(1);
    EXPECT_EQ(loose->mParent, p);  // no removal left pending from before
    EXPECT_EQ(loose->mX, 5 - 300);
}

// The child sets a to 1, pauses three ticks and sets a to 2. Being attached to p at tick 1 must
// neither restart its script nor lose time, so a stays 1 at tick 2 and is 2 at tick 3.
TEST_F(CommandTest, AttachedScriptedWidgetKeepsItsPlaceInItsScript) {
    Load(MainScript(R"(<pause time="1"/><attach id="child" to="p"/>)") +
         R"(<animation name="child"><define a="1"/><pause time="3"/><define a="2"/></animation>)");
    AnimationWidget* child = nullptr;
    Run([&] {
        child = new AnimationWidget(u"child", 10, 10, false);
        runner->AddNamedWidget(u"child", child);
    });
    // The child's script starts with the runner, so a is already 1 at tick 0.
    EXPECT_EQ(Var(*child, u"a"), "1");
    Tick(1);
    ASSERT_EQ(child->mParent, p);
    Tick(1);
    EXPECT_EQ(Var(*child, u"a"), "1");
    Tick(1);
    EXPECT_EQ(Var(*child, u"a"), "2");
}

}  // namespace
