/*
 * Makes overlay widgets that cover the application's whole area. The constructor puts each overlay
 * in the top layer with the mouse visible. Attaching places it over the area, and detaching makes
 * the manager recheck what is under the mouse. RunCommand builds an overlay for the script command
 * "overlay" and adds it to the script's host menu.
 */
#include "anim/OverlayAnimation.h"

#include "anim/HostMenu.h"
#include "anim/Script.h"
#include "anim/ScriptCommand.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetManager.h"

OverlayAnimation::OverlayAnimation(WStringView scriptName) : AnimationWidget(scriptName, 0, 0, true) {
    // Priority and draw layer are both kOverlayLayer, so the overlay sorts and draws above
    // ordinary siblings.
    mPriority = kOverlayLayer;
    mDrawLayer = kOverlayLayer;
    mMouseVisible = true;
}

void OverlayAnimation::AttachedToManager(WidgetManager* manager) {
    AnimationWidget::AttachedToManager(manager);
    // The script may have ended (and removed the overlay) while it started.
    if (!mParent) return;
    // The parent's screen position is negated to put the overlay's corner at the screen origin;
    // for example, a parent at (100, 50) gives bounds starting at (-100, -50).
    float x = 0, y = 0;
    mParent->ToScreenCoords(x, y);
    const WidgetAppHost* app = GetWidgetAppHost();
    // Without a widget app host, the manager's own width and height are used.
    SetBounds(-x, -y, app ? app->GetWidth() : manager->mWidth, app ? app->GetHeight() : manager->mHeight);
}

void OverlayAnimation::DetachedFromManager(WidgetManager* manager) {
    AnimationWidget::DetachedFromManager(manager);
    manager->RecheckMouseOver();
}

ScriptStep OverlayAnimation::RunCommand(Animator& animator, const ScriptCommand& command) {
    const WString name = animator.GetAttribute(u"animation");
    if (!HasScript(name)) return ScriptStep::kNext;
    // A script outside any screen has nowhere to put the overlay.
    auto* host = dynamic_cast<WidgetContainer*>(animator.GetHostMenu());
    if (!host) return ScriptStep::kNext;
    auto* overlay = new OverlayAnimation(name);
    // The dispatch and the animator start watching the overlay before it is added to the tree.
    animator.GetDispatch().Watch(overlay);
    animator.WatchAnimation(overlay->GetId());
    if (auto* listener = dynamic_cast<AnimationListener*>(animator.GetOwnerWidget())) listener->Listen(overlay);
    // Each attribute except "id" and "animation" becomes a variable of the overlay, with its value
    // read through the animator's GetAttribute.
    for (const auto& [attribute, value] : command.mAttributes)
        if (attribute != u"id" && attribute != u"animation") overlay->SetVariable(attribute, animator.GetAttribute(attribute));
    if (command.HasAttribute(u"id")) animator.AddNamedOnlyWidget(animator.GetAttribute(u"id"), overlay);
    animator.AddToTree(*host, overlay, true);
    return StepAfterAdd(animator);
}
