/*
 * Shows a popup dialog that, when it has an owner screen, cross-fades between rendered pictures
 * instead of showing the live widgets. On attachment it renders the owner and itself into snapshot
 * widgets, takes the draw flag away from both real widgets, and tweens the owner picture's opacity
 * down while the dialog picture's goes up. Update waits for the owner snapshot's tween to end.
 * After fading in, it gives the dialog back its drawing and mouse; after Close's reverse fade, it
 * shows the owner again and leaves the tree.
 */
#include "anim/DialogMenu.h"

#include "anim/DynamicWidget.h"
#include "data/Assets.h"
#include "data/Constants.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetFlags.h"
#include "widgets/WidgetManager.h"

DialogMenu::DialogMenu(Menu* owner) : DialogMenu(owner, Assets::GetImageId(u"Dialog")) {}

// Only an ownerless dialog plays the intro. An owned one registers with its owner, which then
// reports through OwnerRemoved when it goes.
DialogMenu::DialogMenu(Menu* owner, Image* background)
    : PopupMenu(background), mFadeState(owner ? kShown : kNoFade), mOwner(owner) {
    mIntro = !owner;
    if (owner) owner->AddDependentDialog(this);
}

DialogMenu::~DialogMenu() {
    if (mOwner) mOwner->RemoveDependentDialog(this);
}

float DialogMenu::FadeSpeed() { return float(gConstantReals.Get(u"dialog_fade_speed")); }

// The owner gets its drawing back before it is forgotten: kept and shown again, it is seen.
void DialogMenu::OwnerRemoved(Menu* owner) {
    if (owner != mOwner) return;
    ShowOwner();
    mOwner = nullptr;
}

void DialogMenu::ShowOwner() {
    // Only a draw flag that this dialog removed is put back, and the flag is cleared, so a second
    // call does nothing.
    if (mOwner && mOwnerHidden) {
        mOwner->mWidgetFlagsMod.mRemoveFlags &= ~WIDGETFLAGS_DRAW;
        mOwner->RequestRedraw();
    }
    mOwnerHidden = false;
}

// The picture covers the manager's area with the widget where it is on screen, so the
// snapshot widget sits at the screen origin.
DynamicWidget* DialogMenu::MakeSnapshot(Widget* widget, float x, float y) {
    Image* image = mManager ? mManager->RenderWidgetToImage(widget) : nullptr;
    auto* snapshot = new DynamicWidget(0, 0, image, 1.0f);
    snapshot->SetOwnsImage(true);
    snapshot->SetPosition(x, y);
    snapshot->mWidgetFlagsMod.mAddFlags |= WIDGETFLAGS_DRAW;
    widget->mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_DRAW;
    return snapshot;
}

void DialogMenu::AttachedToManager(WidgetManager* manager) {
    PopupMenu::AttachedToManager(manager);
    // An ownerless dialog, a departed owner or a missing manager means no cross-fade: the dialog
    // shows as a plain popup.
    if (mFadeState == kNoFade || !mOwner || !mManager) return;
    mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_MOUSE;
    manager->RecheckMouseOver();
    // Highlights are cleared before the owner is pictured, so the snapshot shows no button lit.
    for (Widget* child : mOwner->GetChildren())
        if (auto* button = dynamic_cast<ButtonWidget*>(child)) button->mHighlightLevel = 0;

    // Placed inside the dialog at minus the dialog's screen position, the owner picture lands at
    // the screen origin: a dialog at (200, 150) puts it at (-200, -150).
    float screenX = 0, screenY = 0;
    ToScreenCoords(screenX, screenY);
    mOwnerSnapshot = MakeSnapshot(mOwner, -screenX, -screenY);
    mOwnerHidden = true;
    mDialogSnapshot = MakeSnapshot(this, 0, 0);
    mOwnerSnapshot->AddChild(mDialogSnapshot);
    // Drawn together off screen, the two pictures add up to the cross-fade.
    mOwnerSnapshot->mWidgetFlagsMod.mAddFlags |= WIDGETFLAGS_OFFSCREEN;
    AddChild(mOwnerSnapshot);

    // Both tweens cover an opacity distance of one at the same speed, so they end together and
    // Update only has to watch the owner snapshot.
    const float speed = FadeSpeed();
    mOwnerSnapshot->StartPropertyTween(0, speed, false);
    mDialogSnapshot->StartPropertyTween(0, 0, false);
    mDialogSnapshot->StartPropertyTween(1, speed, false);
    mFadeState = kFadingIn;
}

void DialogMenu::DetachedFromManager(WidgetManager* manager) {
    PopupMenu::DetachedFromManager(manager);
    ShowOwner();
}

void DialogMenu::Update() {
    PopupMenu::Update();
    if ((mFadeState != kFadingIn && mFadeState != kFadingOut) || !mOwnerSnapshot) return;
    if (::IsWidgetBusy(mOwnerSnapshot)) return;
    if (mFadeState == kFadingIn) {
        mOwnerSnapshot->SetVisible(false);
        mWidgetFlagsMod.mRemoveFlags &= ~(WIDGETFLAGS_DRAW | WIDGETFLAGS_MOUSE);
        mFadeState = kShown;
        RequestRedraw();
        if (mManager) mManager->RecheckMouseOver();
        return;
    }
    ShowOwner();
    RemoveFromParent();
}

void DialogMenu::Close() {
    if (mFadeState == kNoFade || !mOwnerSnapshot) {
        RemoveFromParent();
        return;
    }
    const float speed = FadeSpeed();
    mOwnerSnapshot->SetVisible(true);
    mOwnerSnapshot->StartPropertyTween(1, speed, false);
    mDialogSnapshot->StartPropertyTween(0, speed, false);
    // A closing dialog takes no more clicks: its fading picture cannot be confirmed.
    mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_DRAW | WIDGETFLAGS_MOUSE;
    RequestRedraw();
    if (mManager) mManager->RecheckMouseOver();
    mFadeState = kFadingOut;
}

void DialogMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"close") Close();
    else PopupMenu::OnScriptEvent(action, parameter, object);
}
