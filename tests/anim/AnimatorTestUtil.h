#pragma once
// The script runtime on a headless widget manager: scripts are written as "animations.xml" and
// read into the script table, scripted widgets are Animation<TestWidget> (a plain widget with
// the scripted widget's parts and a busy switch), and ticks run the manager's update and
// sub-frame passes with the fake clock.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "anim/AnimationStats.h"
#include "anim/ScriptAppHost.h"
#include "data/Parser.h"
#include "platform/Clock.h"
#include "tests/support/TempDir.h"
#include "tests/widgets/WidgetTestUtil.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RemovalWidget.h"

// A script named "main" with the body.
inline std::string Main(const std::string& body) { return "<animation name=\"main\">" + body + "</animation>"; }

// A widget with the parts a scripted widget has: it reports its removal and listens to
// animations. busy stands for running tweens.
class TestWidget : public PassiveWidget, public RemovalWidget {
public:
    TestWidget() : PassiveWidget(0, 0, nullptr, true) {}
    ~TestWidget() override {
        if (destroyed) *destroyed = true;
    }
    void RemovedFromParent(WidgetContainer* parent) override {
        NotifyRemoved(mId);
        PassiveWidget::RemovedFromParent(parent);
    }

    bool busy = false;
    bool* destroyed = nullptr;
};

class TestAnimation : public Animation<TestWidget> {
public:
    explicit TestAnimation(WStringView script) : Animation<TestWidget>(script) {}

    bool IsWidgetBusy(Widget& widget) const override {
        auto* test = dynamic_cast<TestWidget*>(&widget);
        return test && test->busy;
    }
    int HandleScriptCommand(const ScriptCommand& command) override {
        if (command.mName == u"hold") return 1;
        if (command.mName == u"replace") {  // plays "sub" in this script's place
            PlayScriptByName(u"sub");
            return 2;
        }
        if (command.mName == u"handled") {
            ++handled;
            return 2;
        }
        return 0;
    }
    void OnScriptFinished() override { ++finished; }
    void OnEmptyScript() override { ++empty; }
    void OnScriptEvent(const WString& action, const WString& parameter, int object) override {
        events.push_back(action + u"|" + parameter + u"|" + WString(1, char16_t(u'0' + object % 10)));
        if (forwardEvents) Animator::OnScriptEvent(action, parameter, object);
    }
    void OnAnimationMessage(int senderWidgetId, const WString& text) override {
        messages.push_back({senderWidgetId, text});
    }

    int handled = 0;
    int finished = 0;
    int empty = 0;
    bool forwardEvents = false;
    std::vector<WString> events;
    std::vector<std::pair<int, WString>> messages;
};

// Records what scripts ask of the application.
class FakeScriptHost : public ScriptAppHost {
public:
    FakeScriptHost() { SetScriptAppHost(this); }
    ~FakeScriptHost() override { SetScriptAppHost(nullptr); }

    WString GetScriptValue(const WString& name) override { return name == u"mouse-x" ? u"42" : WString(); }
    WString GetPlayerName() override { return u"Mirel"; }
    bool IsSoundPlaying(int id) override { return playing.count(id) != 0; }
    bool IsVoicePlaying(int id) override { return playing.count(id) != 0; }
    void StopSoundLoop(int id) override { stoppedLoops.push_back(id); }
    Widget* CreateNoticeMenu(const WString& text) override {
        noticeTexts.push_back(text);
        if (!makeNotices) return nullptr;
        auto* menu = new TestWidget();
        notices.push_back(menu);
        return menu;
    }
    void ShowMenu(Widget* menu) override {
        if (dialogParent) dialogParent->AddChild(menu);
    }

    std::set<int> playing;
    std::vector<int> stoppedLoops;
    std::vector<WString> noticeTexts;
    std::vector<TestWidget*> notices;
    bool makeNotices = true;
    WidgetContainer* dialogParent = nullptr;
};

// The screen that hosts scripted widgets in tests.
class TestMenu : public TestWidget, public HostMenu {
public:
    bool SetSuspendWhenInactive(bool suspend) override {
        const bool previous = suspendWhenInactive;
        suspendWhenInactive = suspend;
        return previous;
    }
    bool suspendWhenInactive = true;
};

class AnimatorTest : public WidgetTest {
protected:
    AnimatorTest() {
        platform::SetClock(&clock);
        gScriptMap.Clear();
        SetParseErrorReporter([](const WString&) { ADD_FAILURE() << "script file did not parse"; });
        scriptHost.dialogParent = manager.get();
    }
    ~AnimatorTest() override {
        manager.reset();
        host.DeletePending();
        gScriptMap.Clear();
        SetParseErrorReporter(nullptr);
        platform::SetClock(nullptr);
    }

    // The scripts inside one "animations" element.
    void Load(const std::string& scripts) {
        data.Write("animations.xml", "<animations>" + scripts + "</animations>");
        AnimationStats(false, {}, data.path() + "/");
    }
    // A scripted widget playing the script, attached to the manager (its script starts).
    TestAnimation* Start(const char16_t* script, WidgetContainer* parent = nullptr) {
        auto* widget = new TestAnimation(script);
        (parent ? parent : manager.get())->AddChild(widget);
        return widget;
    }
    // One tick: the update pass, then the sub-frame pass that resumes scripts.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(10);
            manager->UpdateFrame();
            manager->SubFrameUpdate(1.0f);
            host.DeletePending();
        }
    }
    static std::string Var(const Animator& a, const char16_t* name) {
        const WString* value = a.FindVariable(name);
        if (!value) return "<undefined>";
        std::string out;
        for (WChar c : *value) out += c < 128 ? char(c) : '?';
        return out;
    }

    platform::FakeClock clock;
    TempDir data;
    FakeScriptHost scriptHost;
};
