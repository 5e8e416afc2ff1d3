#pragma once
// A widget that runs its own animation script: the widget (Base) joined with an Animator.
// Base is the scripted widget (DynamicWidget) or any widget with the same parts: a Widget that
// reports its removal (RemovalWidget) and listens to animations (AnimationListener).
//
// The script is prepared at construction and starts when the widget is attached to the widget
// manager. Detaching tells the parent's listener that this animation is complete, stops the
// click watch and the script's sound loops. Removal ends the script, unless the widget was
// removed with its state kept (RemoveFromParentKeep), in which case the next attach resumes
// nothing and the script goes on where it stood. A script the table lacks ends at once (once
// attached), with a line in the log.
#include <utility>

#include "anim/Animator.h"
#include "anim/HostMenu.h"
#include "anim/Script.h"
#include "widgets/AnimationListener.h"
#include "widgets/WidgetManager.h"

template <class Base>
class Animation : public Base, public Animator {
public:
    // The Base is made from the remaining arguments.
    template <class... BaseArgs>
    explicit Animation(WStringView scriptName, BaseArgs&&... baseArgs) : Base(std::forward<BaseArgs>(baseArgs)...) {
        SetOwnerWidget(this);
        PlayScriptByName(scriptName);
    }

    // Removes what the script made; buttons that outlive it call nobody.
    ~Animation() override {
        ReleaseButtonListeners();
        StopChildren(true);
        if (this->mManager) this->mManager->RemoveClickListener(&GetDispatch());
    }

    bool IsAttached() const override { return this->mManager != nullptr; }
    WidgetContainer* GetParentWidget() const override { return this->mParent; }
    int GetWidgetId() const override { return this->GetId(); }

    void SetClickWatch(bool on) override {
        mWantsClickWatch = on;
        WidgetManager* manager = this->mManager;
        if (!manager) return;
        GetDispatch().Disarm();
        if (on) manager->AddClickListener(&GetDispatch());
        else manager->RemoveClickListener(&GetDispatch());
    }

    // The nearest screen among the widget and its ancestors.
    HostMenu* GetHostMenu() const override {
        for (WidgetContainer* node = const_cast<Animation*>(this); node; node = node->mParent)
            if (auto* menu = dynamic_cast<HostMenu*>(node)) return menu;
        return nullptr;
    }

    void UpdateF(float elapsed) override {
        Base::UpdateF(elapsed);
        UpdateWait(elapsed);
    }

    void AttachedToManager(WidgetManager* manager) override {
        Base::AttachedToManager(manager);
        if (mWantsClickWatch) {
            GetDispatch().Disarm();
            manager->AddClickListener(&GetDispatch());
        }
        const bool missing = !GetKeepState() && PlaysMissingScript();
        OnAttached();
        if (missing) EndMissingScript();
    }

    // A script the table lacks has nothing to run or wait for: it ends as it starts.
    void OnEmptyScript() override {
        if (IsAttached() && PlaysMissingScript()) EndMissingScript();
    }

    void DetachedFromManager(WidgetManager* manager) override {
        OnDetached();
        Base::DetachedFromManager(manager);
    }

    // A scripted parent listens to this animation (unless someone already does).
    void AddedToParent(WidgetContainer* parent) override {
        Base::AddedToParent(parent);
        if (GetListener() || !dynamic_cast<Animator*>(parent)) return;
        if (auto* listener = dynamic_cast<AnimationListener*>(parent)) listener->Listen(this);
    }

    void RemovedFromParent(WidgetContainer* parent) override {
        if (!GetKeepState()) SkipToEnd();
        Base::RemovedFromParent(parent);
    }

    void RemoveFromParentKeep() override {
        SetKeepState(true);
        Base::RemoveFromParentKeep();
    }

    void OnAnimationEvent(int widgetId) override { HandleAnimationCompleted(widgetId); }

protected:
    void StartedListening(int sourceId) override { WatchAnimation(sourceId); }

private:
    bool PlaysMissingScript() const { return IsScriptFinished() && IsMissingScript(GetScript().get()); }
    void EndMissingScript() {
        ReportMissingScript(GetScript()->mName);
        OnScriptFinished();
    }

    bool mWantsClickWatch = false;
};
