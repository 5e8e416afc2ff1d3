// Runs the scripts of a fuzzed "animations.xml" on a headless widget manager: the first scripts
// of the table each play on a scripted widget (some nested in others) for a bounded number of
// ticks, with mouse presses, a restart, a removal that keeps the state and notice screens
// closing in between. Nothing may crash, trip a sanitizer or hang.
//
// The script commands are the game's (RegisterScriptCommands), except that the commands that
// make widgets ("add" with a widget attribute, "add-rect", "play", "pick") stop making them once
// a run has made kMaxMade, so that an endless loop of them stays small.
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
#include "anim/WidgetCommands.h"
#include "data/Parser.h"
#include "fuzz/gamedata/FuzzFolder.h"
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

bool MakesAWidget(const Animator& a) {
    for (const char16_t* attribute : {u"button", u"image", u"textends", u"text", u"textbox", u"template"})
        if (a.HasAttribute(attribute)) return true;
    return false;
}

void RegisterCommands() {
    RegisterScriptCommands();
    ScriptCommandTable& table = ScriptCommandTable::Get();
    for (const char16_t* keyword : {u"add", u"add-rect", u"play"}) {
        const ScriptCommandTable::Handler* found = table.Find(ScriptCommandTable::kCreate, keyword);
        if (!found) continue;
        table.Add(ScriptCommandTable::kCreate, keyword,
                  [real = *found, add = WStringView(keyword) == u"add"](Animator& a, const ScriptCommand& command,
                                                                         Widget* target) {
                      if (add && !MakesAWidget(a)) return real(a, command, target);
                      if (gMade >= kMaxMade) return ScriptStep::kNext;
                      ++gMade;
                      return real(a, command, target);
                  });
    }
    table.SetWidgetCommandHandler([](Animator& a, const ScriptCommand& command, Widget* target) {
        if (command.mName == u"pick") {
            const int points = std::clamp(a.GetAttributeIntOr(u"points", 1), 0, WidgetCommands::kMaxPoints);
            if (gMade + points > kMaxMade) return ScriptStep::kNext;
            gMade += points;
        }
        return WidgetCommands::Execute(a, command, target);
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
    RegisterCommands();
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
