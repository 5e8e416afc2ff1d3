/*
 * Sets up fake surroundings for widget tests so that tests can see side effects without a real
 * application. FakeAppHost installs itself as the global widget host for its whole lifetime. Its
 * SafeDeleteWidget only queues widgets, so a test can inspect a removed widget before
 * DeletePending frees it. RecordingWidget appends "name:event" entries to a log that the fixture
 * owns, and its hooks let a test run code in the middle of a pass. WidgetTest declares log, host
 * and manager in that order, so the manager is destroyed first and the log last.
 */
#pragma once
// Test doubles for the widget tests: an application host that records what the widgets ask of
// it and deletes removed widgets when told, a widget that logs every call it receives, and a
// fixture with a manager mapped 1:1 onto an 800 x 600 game.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/Image.h"
#include "tests/render/TestFont.h"
#include "widgets/Widget.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetManager.h"

class FakeAppHost : public WidgetAppHost {
public:
    // Because the fixture declares host before manager, the host is already installed when the
    // manager is constructed.
    FakeAppHost() { SetWidgetAppHost(this); }
    ~FakeAppHost() override {
        // Pending widgets are drained while this host is still registered, so deletions that queue
        // further widgets through the host are drained too.
        DeletePending();
        SetWidgetAppHost(nullptr);
    }

    // Queues and counts but never deletes, so the widget stays valid until DeletePending runs.
    // Each call counts, including repeated calls for the same widget.
    void SafeDeleteWidget(Widget* widget) override {
        pending.push_back(widget);
        ++safeDeleted;
    }
    // What the application does after the update pass (deleting may queue grandchildren).
    void DeletePending() {
        // The front is taken and emptiness is checked again on every turn, so widgets queued by a
        // destructor are deleted in the same call, in FIFO order.
        while (!pending.empty()) {
            Widget* widget = pending.front();
            // The entry is erased before the delete, so a reentrant push_back during the
            // destructor sees a list without the dying pointer.
            pending.erase(pending.begin());
            delete widget;
        }
    }
    // Compares addresses only and never dereferences a queued widget.
    bool IsPending(const Widget* widget) const {
        for (const Widget* w : pending)
            if (w == widget) return true;
        return false;
    }
    // The chained assignment stores the latest cursor for GetCursor and also appends it to the
    // history.
    void SetCursor(int number) override { cursors.push_back(cursor = number); }
    int GetCursor() const override { return cursor; }
    void PlaySoundDefault(int soundId) override { sounds.push_back(soundId); }
    // Unknown names give -1. Tests fill soundIds beforehand.
    int GetSoundId(const WString& name) override {
        auto it = soundIds.find(name);
        return it == soundIds.end() ? -1 : it->second;
    }
    // Read on every call, so a test can change suspendCount between frames.
    int GetSuspendCount() const override { return suspendCount; }
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    // The fonts and images maps hold borrowed pointers that the host never deletes. A missing name
    // gives nullptr.
    Font* GetFont(const WString& name) override {
        auto it = fonts.find(name);
        return it == fonts.end() ? nullptr : it->second;
    }
    Image* GetImage(const WString& name) override {
        auto it = images.find(name);
        return it == images.end() ? nullptr : it->second;
    }
    Font* CreateSystemFont(const WString& face, int pointSize) override {
        // Records the face plus only the last decimal digit of the size. For example, face "Sans"
        // at size 12 gives '0' + 12 % 10, which is "Sans:2".
        systemFonts.push_back(face + u":" + WString(1, char16_t(u'0' + pointSize % 10)));
        // A fresh font on every call. The host keeps no pointer to it.
        return new TestFont();
    }
    void CopyToClipboard(const std::string& text) override { clipboard = text; }
    std::string GetClipboardText() override { return clipboard; }

    // Borrowed pointers: widgets stay here, undeleted, until DeletePending.
    std::vector<Widget*> pending;
    int safeDeleted = 0;
    int cursor = 0;
    std::vector<int> cursors;
    std::vector<int> sounds;
    std::map<WString, int> soundIds;  // the catalogue's sounds by name
    int suspendCount = 0;
    // Matches the 800 x 600 mapping that the fixture gives the manager.
    int width = 800, height = 600;
    std::map<WString, Font*> fonts;
    std::map<WString, Image*> images;
    std::vector<WString> systemFonts;
    std::string clipboard;
};

// Logs every input and pass call as "name:event ...".
class RecordingWidget : public Widget {
public:
    // The log is held by reference, so it must outlive the widget. Geometry goes straight into the
    // base fields, without the base setters.
    RecordingWidget(std::string name, std::vector<std::string>& log, float x = 0, float y = 0, int w = 0, int h = 0)
        : mName(std::move(name)), mLog(log) {
        mX = x;
        mY = y;
        mWidth = w;
        mHeight = h;
    }
    ~RecordingWidget() override {
        // Lets a test see the deletion through a flag it owns, without touching freed memory. The
        // flag must be set before the delete.
        if (destroyed) *destroyed = true;
    }

    void Update() override {
        // The entry is logged before the hook runs, so this widget's entry comes before anything
        // the hook causes.
        Log("update");
        if (onUpdate) onUpdate();
    }
    void UpdateF(float) override { Log("updatef"); }
    void Draw(Graphics&) override {
        Log("draw");
        if (onDraw) onDraw();
    }
    void DrawOverlayAtLayer(Graphics&, int layer) override { Log("overlay " + std::to_string(layer)); }
    void FocusGained() override {
        // The base runs first and the event is logged after it.
        Widget::FocusGained();
        Log("focus+");
    }
    void FocusLost() override {
        Widget::FocusLost();
        Log("focus-");
    }
    void KeyChar(WChar ch) override { Log("char " + std::to_string(int(ch))); }
    // Logged first, then the base class handles the key as usual.
    void KeyPressed(int key) override {
        Log("keydown " + std::to_string(key));
        Widget::KeyPressed(key);
    }
    void KeyReleased(int key) override { Log("keyup " + std::to_string(key)); }
    void MouseEnter() override { Log("enter"); }
    void MouseLeave() override {
        Log("leave");
        if (onLeave) onLeave();
    }
    void MouseMove(int x, int y) override { Log("move " + Pt(x, y)); }
    void MousePressed(int x, int y, int button, int clicks) override {
        Log("pressed " + Pt(x, y) + " " + std::to_string(button) + "x" + std::to_string(clicks));
    }
    void MouseReleased(int x, int y, int button, int clicks) override {
        Log("released " + Pt(x, y) + " " + std::to_string(button) + "x" + std::to_string(clicks));
    }
    void MouseDrag(int x, int y) override { Log("drag " + Pt(x, y)); }
    void MouseWheelTurned(int delta) override { Log("wheel " + std::to_string(delta)); }
    void AttachedToManager(WidgetManager* manager) override {
        // Logging and the hook happen before the base class records the new manager.
        Log("attach");
        if (onAttach) onAttach();
        Widget::AttachedToManager(manager);
    }
    void DetachedFromManager(WidgetManager* manager) override {
        Log("detach");
        if (onDetach) onDetach();
        Widget::DetachedFromManager(manager);
    }
    void OrderChanged() override { Log("order"); }

    // All hooks are empty by default. They run inside the pass, which lets tests change the tree
    // in the middle of a walk.
    std::function<void()> onUpdate;
    std::function<void()> onDraw;
    std::function<void()> onLeave;
    std::function<void()> onAttach;
    std::function<void()> onDetach;
    bool* destroyed = nullptr;
    // Public so that Order can read it through a cast.
    const std::string mName;

private:
    static std::string Pt(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    void Log(const std::string& event) { mLog.push_back(mName + ":" + event); }
    // A reference member, so the widget cannot be assigned. The vector belongs to the fixture.
    std::vector<std::string>& mLog;
};

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        manager = std::make_unique<WidgetManager>();
        // An identity mapping, so the points passed to the manager are widget coordinates
        // unchanged.
        manager->SetCoordinateMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
    }
    // Destroys the manager while host and log are still alive. Its destruction queues widgets on
    // the host, and their later calls may still append to log.
    ~WidgetTest() override { manager.reset(); }

    RecordingWidget* Make(const std::string& name, float x = 0, float y = 0, int w = 0, int h = 0) {
        // The caller owns the result until it is added to a tree. Otherwise the caller must delete
        // it.
        return new RecordingWidget(name, log, x, y, w, h);
    }
    RecordingWidget* Add(WidgetContainer* parent, const std::string& name, float x = 0, float y = 0, int w = 0,
                         int h = 0) {
        RecordingWidget* widget = Make(name, x, y, w, h);
        parent->AddChild(widget);
        return widget;
    }
    // The names of the container's children, bottom first.
    static std::string Order(const WidgetContainer& container) {
        std::string out;
        for (const Widget* child : container.GetChildren()) {
            if (!out.empty()) out += ",";
            out += static_cast<const RecordingWidget*>(child)->mName;
        }
        return out;
    }
    // The log since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // The swap leaves log empty, so each Take returns only the events since the previous one.
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    FakeAppHost host;
    std::unique_ptr<WidgetManager> manager;
};
