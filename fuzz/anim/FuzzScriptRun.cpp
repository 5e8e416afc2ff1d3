// Runs the scripts of a fuzzed "animations.xml" on a headless widget manager: the first scripts
// of the table each play on a scripted widget (some nested in others) for a bounded number of
// ticks, with mouse presses, a restart, a removal that keeps the state and notice screens
// closing in between. Nothing may crash, trip a sanitizer or hang.
//
// The real script commands are registered (RegisterScriptCommands). Where a command that makes
// widgets or buttons does not exist yet, a small stand-in gives the scripts something to animate,
// wait for, analyze and press: "add" with an "id" (a scripted child when it names an
// "animation", else a scripted widget, with a strip of frames when it names an "image") and
// "button" (a push button with its actions). A run makes at most kMaxMade of them.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/AnimationStats.h"
#include "anim/AnimationWidget.h"
#include "anim/ScriptAppHost.h"
#include "anim/ScriptCommandTable.h"
#include "anim/ScriptCommands.h"
#include "data/Parser.h"
#include "fuzz/gamedata/FuzzFolder.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/PlainWidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {

constexpr int kScripts = 6;
constexpr int kTicks = 40;
constexpr int kMaxMade = 64;

int gMade = 0;

class FuzzScriptHost : public ScriptAppHost {
public:
    WString GetScriptValue(const WString& name) override { return name; }
    WString GetPlayerName() override { return u"Mirel"; }
    bool IsSoundPlaying(int id) override { return id % 2 == 0 && mTick % 7 != 0; }
    bool IsVoicePlaying(int id) override { return id % 3 == 0 && mTick % 5 != 0; }
    void StopSoundLoop(int) override {}
    Widget* CreateNoticeMenu(const WString&) override {
        if (gMade >= kMaxMade) return nullptr;
        ++gMade;
        return new DynamicWidget(0, 0, nullptr, 1);
    }
    // On the manager; while there is none (between runs), in a holder outside the tree, so every
    // screen still leaves a parent and reports its removal.
    void ShowMenu(Widget* menu) override {
        (mManager ? static_cast<WidgetContainer*>(mManager) : &mHolder)->AddChild(menu);
        mNotices.push_back(menu->GetId());
    }
    // Closes the notice screens still shown.
    void CloseNotices() {
        if (!mManager) return;
        std::vector<Widget*> open;
        for (Widget* child : mManager->GetChildren())
            if (std::find(mNotices.begin(), mNotices.end(), child->GetId()) != mNotices.end()) open.push_back(child);
        for (Widget* menu : open) menu->RemoveFromParent();
        mNotices.clear();
    }

    WidgetManager* mManager = nullptr;
    WidgetContainer mHolder;
    int mTick = 0;
    std::vector<int> mNotices;
};

PlainWidgetAppHost gWidgetHost(1024, 768);
FuzzScriptHost gScriptHost;

void IgnoreParseError(const WString&) {}

// Four by two frames of 8 x 8 pixels in memory, for frame cycles, cross-fades and hit tests.
Image* Strip() {
    static Image* strip = [] {
        auto* image = new Image(nullptr);
        std::vector<uint32_t> pixels(32 * 16, 0xFF808080u);
        image->SetBits(32, 16, false, pixels.data());
        image->mNumCols = 4;
        image->mNumRows = 2;
        return image;
    }();
    return strip;
}

// Only where the real command is missing.
void AddStandIn(ScriptCommandTable::Stage stage, const WString& keyword, ScriptCommandTable::Handler handler) {
    ScriptCommandTable& table = ScriptCommandTable::Get();
    if (!table.Find(stage, keyword)) table.Add(stage, keyword, std::move(handler));
}

void RegisterStandIns() {
    AddStandIn(ScriptCommandTable::kCreate, u"add", [](Animator& a, const ScriptCommand&, Widget*) {
        if (!a.HasAttribute(u"id")) return ScriptStep::kNotHandled;
        if (gMade >= kMaxMade) return ScriptStep::kNext;
        ++gMade;
        Widget* widget = nullptr;
        if (a.HasAttribute(u"animation"))
            widget = new AnimationWidget(a.GetAttribute(u"animation"), a.GetAttributeInt(u"x"), a.GetAttributeInt(u"y"),
                                         a.GetAttributeBool(u"remove"));
        else
            widget = new DynamicWidget(a.GetAttributeInt(u"x"), a.GetAttributeInt(u"y"),
                                       a.HasAttribute(u"image") ? Strip() : nullptr, 1);
        a.AddNamedWidget(a.GetAttribute(u"id"), widget);
        return ScriptStep::kNext;
    });
    AddStandIn(ScriptCommandTable::kCreate, u"button", [](Animator& a, const ScriptCommand&, Widget*) {
        if (gMade >= kMaxMade || !a.GetLayerWidget()) return ScriptStep::kNext;
        ++gMade;
        auto* button = new ButtonWidget(&a.GetDispatch());
        button->SetBounds(float(a.GetAttributeInt(u"x") & 1023), float(a.GetAttributeInt(u"y") & 767), 64, 32);
        auto record = std::make_shared<ButtonRecord>();
        record->mWidget = button;
        record->mName = a.GetAttribute(u"name");
        record->mHoverScript = a.GetAttribute(u"hover");
        record->mLeaveScript = a.GetAttribute(u"leave");
        record->mActionTarget = a.GetAttribute(u"target");
        record->mParameter = a.GetAttribute(u"parameter");
        record->mActOnClick = a.GetAttributeBool(u"on-click");
        record->mObject = a.GetAttributeInt(u"object");
        record->mActionKind = a.GetAttributeInt(u"action");
        a.GetLayerWidget()->AddChild(button);
        a.RegisterButton(record);
        return ScriptStep::kNext;
    });
}

void Press(WidgetManager& manager, int x, int y) {
    manager.MouseMove(x, y);
    manager.MouseDown(x, y, 1);
    manager.MouseUp(x, y, 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetParseErrorReporter(IgnoreParseError);
    SetWidgetAppHost(&gWidgetHost);
    SetScriptAppHost(&gScriptHost);
    // Runaway runs are cut off sooner than in the game: under the sanitizers a full run takes
    // seconds, and the fuzzer finds endless loops in most inputs.
    Animator::SetCommandLimit(5000);
    RegisterScriptCommands();
    RegisterStandIns();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWriteFile("animations.xml", data, size);
    gScriptMap.Clear();
    { AnimationStats load(false, {}, FuzzFolder()); }
    gMade = 0;
    std::vector<WString> names;
    for (const auto& [name, script] : gScriptMap.Snapshot()) {
        if (int(names.size()) >= kScripts) break;
        names.push_back(name);
    }
    auto manager = std::make_unique<WidgetManager>();
    manager->SetCoordinateMapping(Rect{0, 0, 1024, 768}, Rect{0, 0, 1024, 768});
    gScriptHost.mManager = manager.get();

    // The first widget is kept when removed (so it can come back) and deleted here at the end;
    // every other one of the rest goes inside it, so that a parent listens to its children.
    AnimationWidget* first = nullptr;
    for (size_t i = 0; i < names.size(); ++i) {
        auto* widget = new AnimationWidget(names[i], 0, 0, false);
        if (!first) {
            first = widget;
            first->mDeleteWhenRemoved = false;
        }
        if (i % 2 == 1) first->AddChild(widget);
        else manager->AddChild(widget);
    }

    for (int tick = 0; tick < kTicks; ++tick) {
        gScriptHost.mTick = tick;
        manager->UpdateFrame();
        manager->SubFrameUpdate(1.0f);
        if (tick % 8 == 3) Press(*manager, (tick * 97) % 1024, (tick * 53) % 768);
        if (tick % 10 == 5) gScriptHost.CloseNotices();
        if (first && tick == 15) first->RestartScript();
        if (first && tick == 20) first->RemoveFromParentKeep();
        if (first && tick == 24) manager->AddChild(first);
        if (first && tick == 30 && names.size() > 1) first->CallScriptFromStartByName(names[1]);
        gWidgetHost.DeletePending();
    }
    if (first) {
        first->RemoveFromParent();
        delete first;
    }
    manager.reset();  // scripts that run on while the tree goes may still show screens on it
    gScriptHost.mManager = nullptr;
    gScriptHost.mHolder.RemoveAllChildren(false, false);
    gWidgetHost.DeletePending();
    gScriptMap.Clear();
    return 0;
}
