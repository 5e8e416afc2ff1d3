/*
 * Fills the shared command table. Each entry binds a command name within a stage (creation,
 * general or button) to a lambda that forwards to a command class. The lambdas ignore the command
 * record and read the Animator's current attributes. Any other widget command goes to one handler.
 */
#include "anim/BuildCommands.h"

#include "anim/Animator.h"
#include "anim/ButtonCommand.h"
#include "anim/LayerCommands.h"
#include "anim/PictureCommands.h"
#include "anim/WidgetCommands.h"

namespace {

// "add" takes the first widget attribute it finds, in this order; without one it is the
// variable command of the same name.
ScriptStep Add(Animator& a) {
    // A command carrying both "image" and "text" makes a picture, because "image" is tested first.
    if (a.HasAttribute(u"button")) return ButtonCommand::Add(a);
    if (a.HasAttribute(u"image")) return PictureCommands::AddImage(a);
    if (a.HasAttribute(u"textends")) return PictureCommands::AddTextEnds(a);
    if (a.HasAttribute(u"text") || a.HasAttribute(u"textbox")) {
        // The text form runs the Animator's own text command with the "text-dy" and
        // "padding-bottom" offsets, then takes the same next step as the other forms.
        a.ExecuteTextCommand(a.GetAttributeInt(u"text-dy"), a.GetAttributeInt(u"padding-bottom"));
        return StepAfterAdd(a);
    }
    if (a.HasAttribute(u"template")) return PictureCommands::AddCounter(a);
    return ScriptStep::kNotHandled;
}

}  // namespace

void RegisterBuildCommands() {
    ScriptCommandTable& table = ScriptCommandTable::Get();
    using Stage = ScriptCommandTable;
    table.Add(Stage::kCreate, u"add", [](Animator& a, const ScriptCommand&, Widget*) { return Add(a); });
    table.Add(Stage::kCreate, u"add-rect", [](Animator& a, const ScriptCommand&, Widget*) {
        return PictureCommands::AddRect(a);
    });
    table.Add(Stage::kCreate, u"play", [](Animator& a, const ScriptCommand&, Widget*) { return LayerCommands::Play(a); });
    table.Add(Stage::kGeneral, u"push-layer", [](Animator& a, const ScriptCommand&, Widget*) {
        return LayerCommands::PushLayer(a);
    });
    table.Add(Stage::kGeneral, u"pop-layer", [](Animator& a, const ScriptCommand&, Widget*) {
        return LayerCommands::PopLayer(a);
    });
    table.Add(Stage::kGeneral, u"put-in-front", [](Animator& a, const ScriptCommand&, Widget*) {
        return LayerCommands::Swap(a, true);
    });
    table.Add(Stage::kGeneral, u"put-behind", [](Animator& a, const ScriptCommand&, Widget*) {
        return LayerCommands::Swap(a, false);
    });
    // Button-stage commands receive the script button as a pointer; a null one gives kNotHandled
    // instead of being dereferenced.
    table.Add(Stage::kButton, u"move", [](Animator& a, const ScriptCommand&, Widget* button) {
        return button ? LayerCommands::MoveButton(a, *button) : ScriptStep::kNotHandled;
    });
    table.Add(Stage::kButton, u"attach", [](Animator& a, const ScriptCommand&, Widget* button) {
        return button ? LayerCommands::AttachButton(a, *button) : ScriptStep::kNotHandled;
    });
    // Widget commands not named in the table are left to this one handler.
    table.SetWidgetCommandHandler(WidgetCommands::Execute);
}
