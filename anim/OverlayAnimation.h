#pragma once
// A scripted widget that covers the application's whole area, above its ordinary siblings, and
// leaves when its script ends: the intro and outro of popups and the script command "overlay".
#include "anim/AnimationWidget.h"
#include "anim/ScriptCommandTable.h"

class OverlayAnimation : public AnimationWidget {
public:
    static constexpr int kOverlayLayer = 1073741824;

    explicit OverlayAnimation(WStringView scriptName);

    // Starts the script, then places itself over the application's area wherever its parent is.
    void AttachedToManager(WidgetManager* manager) override;
    // The widget under the mouse may have been this one.
    void DetachedFromManager(WidgetManager* manager) override;

    // The script command "overlay": an overlay playing "animation" in the host menu of the
    // script, the command's other attributes (besides "id") as its variables, named by "id".
    // Skipped when the script table lacks the script or the script has no host menu.
    static ScriptStep RunCommand(Animator& animator, const ScriptCommand& command);
};
