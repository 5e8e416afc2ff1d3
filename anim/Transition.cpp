/*
 * On construction a Transition plays the named script, draws above priority 0, registers the
 * snapshot as "screenshot" and hands the incoming screen to the host. It removes itself when
 * attached with an empty or missing script, or when its script finishes.
 */
#include "anim/Transition.h"

#include "anim/DynamicWidget.h"
#include "anim/MenuAppHost.h"

Transition::Transition(WStringView scriptName, Menu* screen, bool ownDrawing) : Menu(nullptr, false, false) {
    PlayScriptByName(scriptName);
    // Priority 1 keeps the cover above the screen added below.
    mPriority = 1;
    // The snapshot is taken before the incoming screen is added as a dialog, so it shows the
    // screen that was there before.
    TakeSnapshot(ownDrawing);
    AddNamedWidget(u"screenshot", new DynamicWidget(0, 0, GetSnapshot(), 1.0f));
    if (screen)
        if (MenuAppHost* host = GetMenuAppHost()) host->AddDialog(screen);
}

void Transition::AttachedToManager(WidgetManager* manager) {
    Menu::AttachedToManager(manager);
    // Checked only on attaching, when the script can first run.
    if (!GetScript() || GetScript()->mCommands.empty()) RemoveFromParent();
}

void Transition::OnScriptFinished() {
    Menu::OnScriptFinished();
    RemoveFromParent();
}
