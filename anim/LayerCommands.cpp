#include "anim/LayerCommands.h"

#include <memory>

#include "anim/AnimationWidget.h"
#include "anim/Animator.h"
#include "anim/ButtonRecord.h"
#include "anim/ScriptResources.h"
#include "widgets/AnimationListener.h"
#include "widgets/ButtonWidget.h"

namespace {

// The widget named by the "id" attribute, else the widget of the button named by the "button"
// attribute; null when neither names one.
Widget* WidgetOrButton(const Animator& a, const char16_t* idName, const char16_t* buttonName) {
    if (a.HasAttribute(idName))
        if (Widget* widget = a.GetAttributeWidget(idName)) return widget;
    return a.HasAttribute(buttonName) ? a.GetAttributeEntry(buttonName) : nullptr;
}

bool IsPlayParameter(WStringView name) {
    return name != u"id" && name != u"animation" && name != u"x" && name != u"y" && name != u"depth" &&
           name != u"same-layer";
}

}  // namespace

ScriptStep LayerCommands::Play(Animator& a) {
    const WString name = a.GetAttribute(u"animation");
    if (!HasScript(name)) return ScriptStep::kNext;
    Widget* layer = a.GetLayerWidget();
    if (!layer) return ScriptStep::kNext;
    auto* child = new AnimationWidget(name, a.GetAttributeInt(u"x"), a.GetAttributeInt(u"y"), true);
    child->mPriority = a.GetAttributeInt(u"depth");
    a.WatchAnimation(child->GetId());
    if (auto* listener = dynamic_cast<AnimationListener*>(a.GetOwnerWidget())) listener->Listen(child);
    if (a.GetAttributeBool(u"same-layer")) {
        child->SetLayerWidget(layer);
        child->SetSharesParentNames(true);
    }
    if (const ScriptCommand* command = a.GetCurrentCommand())
        for (const auto& [attribute, value] : command->mAttributes)
            if (IsPlayParameter(attribute)) child->SetVariable(attribute, a.GetAttribute(attribute));
    // Adding it to an attached layer starts its script at once.
    if (a.HasAttribute(u"id")) a.AddNamedWidget(a.GetAttribute(u"id"), child);
    else a.AddToTree(*layer, child, true);
    return StepAfterAdd(a);
}

ScriptStep LayerCommands::PushLayer(Animator& a) {
    a.PushLayer();
    return ScriptStep::kNext;
}

ScriptStep LayerCommands::PopLayer(Animator& a) {
    a.PopLayer();
    return ScriptStep::kNext;
}

ScriptStep LayerCommands::SetLayer(Animator& a, Widget& layer) {
    a.SetLayerWidget(&layer);
    return ScriptStep::kNext;
}

ScriptStep LayerCommands::Swap(Animator& a, bool front) {
    Widget* first = WidgetOrButton(a, u"id1", u"button1");
    Widget* second = WidgetOrButton(a, u"id2", u"button2");
    Widget* layer = a.GetLayerWidget();
    if (!first || !second || !layer) return ScriptStep::kNext;
    // Within the layer's children whoever the widgets' parents are; the first not among them
    // stays where it is.
    if (front) layer->PlaceInFront(first, second);
    else layer->PlaceRelative(first, second);
    return ScriptStep::kNext;
}

ScriptStep LayerCommands::MoveButton(Animator& a, Widget& button) {
    float x = a.GetAttributeFloatOr(u"x", button.mX);
    float y = a.GetAttributeFloatOr(u"y", button.mY);
    const WString align = a.GetAttribute(u"align");
    if (align == u"right") x -= float(button.mWidth);
    else if (align == u"center") x -= float(button.mWidth / 2);
    const WString valign = a.GetAttribute(u"valign");
    if (valign == u"bottom") y -= float(button.mHeight);
    else if (valign == u"center") y -= float(button.mHeight / 2);
    button.SetPosition(x + float(a.GetAttributeInt(u"dx")), y + float(a.GetAttributeInt(u"dy")));
    return ScriptStep::kNext;
}

ScriptStep LayerCommands::AttachButton(Animator& a, Widget& button) {
    Widget* target = nullptr;
    if (a.HasAttribute(u"to")) target = a.GetAttributeWidget(u"to");
    else if (a.HasAttribute(u"to-button")) target = a.GetAttributeEntry(u"to-button");
    if (!target) return ScriptStep::kNext;

    float parentX = 0, parentY = 0, targetX = 0, targetY = 0;
    if (button.mParent) ScriptResources::ScreenOrigin(*button.mParent, parentX, parentY);
    ScriptResources::ScreenOrigin(*target, targetX, targetY);

    // Leaving its parent takes the button out of the script's tables and clears its listener:
    // both are put back once it is in its new parent.
    std::shared_ptr<ButtonRecord> record;
    if (const ButtonRecord* found = a.FindButtonById(button.GetId())) record = std::make_shared<ButtonRecord>(*found);
    auto* push = dynamic_cast<ButtonWidget*>(&button);
    ButtonListener* listener = push ? push->mListener : nullptr;
    // Kept, not deleted; refused (too deep, or into itself) it stays where it was.
    if (!a.AddToTree(*target, &button, false)) return StepAfterAdd(a);
    if (push) push->mListener = listener;
    if (record) a.RegisterButton(record);
    button.SetPosition(button.mX + parentX - targetX, button.mY + parentY - targetY);
    return ScriptStep::kNext;
}
