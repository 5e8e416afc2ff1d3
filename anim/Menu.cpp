/*
 * Base of the script screens. It sizes itself from its background or the application's area and
 * suspends its updates by removing kSuspendFlag from its widget flags while the application is
 * suspended, it waits for a click, or it is inactive with suspension on. Showing, removal, focus,
 * buttons and screen captures go through the MenuAppHost when there is one. Dialogs that depend on
 * the menu are told when it leaves its parent or is destroyed, and the list is then emptied.
 */
#include "anim/Menu.h"

#include <algorithm>

#include "anim/DialogMenu.h"
#include "anim/MenuAppHost.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {
constexpr int kRaisedLayer = 2;
}

Menu::Menu(Image* background, bool raised, bool centred) : AnimationWidget(u"", 0, 0, false) {
    if (background) SetImage(background);
    // A raised menu is given both priority and draw layer 2.
    if (raised) {
        mPriority = kRaisedLayer;
        mDrawLayer = kRaisedLayer;
    }
    WidgetAppHost* app = GetWidgetAppHost();
    const int appWidth = app ? app->GetWidth() : 0;
    const int appHeight = app ? app->GetHeight() : 0;
    if (!background) {
        SetBounds(0, 0, appWidth, appHeight);
    } else if (centred) {
        // Each half truncated, as the screen layouts expect.
        SetBounds(float(appWidth / 2 - mWidth / 2), float(appHeight / 2 - mHeight / 2), mWidth, mHeight);
    } else {
        SetBounds(0, 0, mWidth, mHeight);
    }
    if (app) app->SetCursor(0);
}

// Does nothing when the dialogs were already released on removal, since that empties the list.
Menu::~Menu() { ReleaseDependentDialogs(); }

// ---- Suspension ------------------------------------------------------------------------------

bool Menu::IsUpdateSuspended() const {
    const WidgetAppHost* app = GetWidgetAppHost();
    // Any one of three conditions suspends: the application's suspend count, a pending click wait,
    // or inactivity. Inactivity counts only with the setting on, inside a manager, and not during
    // a host preview.
    if ((app && app->GetSuspendCount() >= 1) || mWaitingForClick) return true;
    const MenuAppHost* host = GetMenuAppHost();
    return mSuspendWhenInactive && mManager && !mActive && !(host && host->IsPreview());
}

// A menu waiting for a click keeps its mouse input, whatever else suspends it: only a click
// ends that wait.
void Menu::RefreshSuspendFlag() {
    // mSuspendBits holds the flag only if this menu was the one that removed it. A flag someone
    // else had already removed is never given back here.
    int32_t& removed = mWidgetFlagsMod.mRemoveFlags;
    if (IsUpdateSuspended() && !mWaitingForClick) {
        if (mSuspendBits == 0) {
            mSuspendBits = (removed & kSuspendFlag) ? 0 : kSuspendFlag;
            removed |= kSuspendFlag;
        }
    } else {
        // Restores only what this menu removed, then forgets it.
        removed &= ~mSuspendBits;
        mSuspendBits = 0;
    }
}

void Menu::SetActive(bool active) {
    mActive = active;
    RefreshSuspendFlag();
}

bool Menu::SetSuspendWhenInactive(bool suspend) {
    const bool previous = mSuspendWhenInactive;
    // An unchanged setting skips the refresh; the previous value is returned either way.
    if (suspend != previous) {
        mSuspendWhenInactive = suspend;
        RefreshSuspendFlag();
    }
    return previous;
}

void Menu::SetWaitingForClick(bool waiting) {
    mWaitingForClick = waiting;
    RefreshSuspendFlag();
}

// ---- Input -----------------------------------------------------------------------------------

void Menu::FocusGained() {
    AnimationWidget::FocusGained();
    if (MenuAppHost* host = GetMenuAppHost()) host->SetActiveMenu(this);
    RequestRedraw();
}

// Every key once eight are typed hands the last eight on; the application compares them.
void Menu::KeyChar(WChar ch) {
    mTypedText.push_back(ch);
    // Keeps a sliding window of the last kTypedTextLength characters. With 8, the ninth key drops
    // the first, and the host is called on every key from the eighth on.
    if (mTypedText.size() > kTypedTextLength) mTypedText.erase(0, 1);
    if (mTypedText.size() == kTypedTextLength)
        if (MenuAppHost* host = GetMenuAppHost()) host->HandleTypedCode(mTypedText);
}

void Menu::MouseDown(int x, int y, int clickCode) {
    AnimationWidget::MouseDown(x, y, clickCode);
    // The base handles the click first. Only a suspended menu then takes the focus and ends its
    // wait, which gives back any flag it removed.
    if (!IsUpdateSuspended()) return;
    if (mManager) mManager->SetFocusWidget(this);
    mWaitingForClick = false;
    RefreshSuspendFlag();
}

// ---- Life in the tree ------------------------------------------------------------------------

void Menu::AttachedToManager(WidgetManager* manager) {
    if (MenuAppHost* host = GetMenuAppHost()) host->RegisterMenu(this);
    // Before the script starts, so that a menu the script opens at once keeps the focus.
    if (!mRemovalRequested) manager->SetFocusWidget(this);
    AnimationWidget::AttachedToManager(manager);
}

void Menu::DetachedFromManager(WidgetManager* manager) {
    // The base detaches first; the host forgets the menu afterwards.
    AnimationWidget::DetachedFromManager(manager);
    if (MenuAppHost* host = GetMenuAppHost()) host->UnregisterMenu(this);
}

void Menu::RemovedFromParent(WidgetContainer* parent) {
    // Dependents are told before the base removal runs.
    ReleaseDependentDialogs();
    AnimationWidget::RemovedFromParent(parent);
}

void Menu::RemoveFromParent() {
    // Set before anything else, so a later attach will not take the focus. If the host removes the
    // menu as a dialog, the base removal is skipped.
    mRemovalRequested = true;
    MenuAppHost* host = GetMenuAppHost();
    if (host && host->KillDialogWidget(this)) return;
    AnimationWidget::RemoveFromParent();
}

Widget* Menu::CreateTransition() {
    MenuAppHost* host = GetMenuAppHost();
    // Without a host the menu is shown as itself.
    return host ? host->MakeTransition(this) : this;
}

Widget* Menu::AddToWidgetManager() {
    MenuAppHost* host = GetMenuAppHost();
    if (!host) return nullptr;
    // A null transition shows nothing and returns null.
    Widget* shown = mThroughTransition ? CreateTransition() : this;
    return shown ? host->AddDialog(shown) : nullptr;
}

void Menu::Show(Widget* screen) {
    if (!screen) return;
    // Other menus go through their own AddToWidgetManager, so a transition is possible; any other
    // widget goes straight to the host as a dialog.
    if (auto* menu = dynamic_cast<Menu*>(screen)) {
        menu->AddToWidgetManager();
    } else if (MenuAppHost* host = GetMenuAppHost()) {
        host->AddDialog(screen);
    }
}

// ---- Buttons ---------------------------------------------------------------------------------

ButtonWidget* Menu::AddButton(const WString& caption, int x, int y, Image* normal, Image* down, Image* over,
                              Image* disabled) {
    auto* button = new ButtonWidget(caption, x, y, normal, down, over, disabled);
    AddChild(button);
    return button;
}

ButtonWidget* Menu::AddImageButton(int x, int y, const WString& imageBase, const WString& caption, bool lookUp) {
    auto* button = new ButtonWidget(x, y, imageBase, caption, lookUp);
    AddChild(button);
    return button;
}

ButtonWidget* Menu::AddAppButton(int x, int y, const WString& caption) {
    MenuAppHost* host = GetMenuAppHost();
    // With no host, or no button made, nothing is added and null is returned.
    ButtonWidget* button = host ? host->MakeButton(x, y, caption) : nullptr;
    if (button) AddChild(button);
    return button;
}

// ---- Snapshot --------------------------------------------------------------------------------

void Menu::TakeSnapshot(bool ownDrawing) {
    // Dropping the old image first means any early return leaves no snapshot.
    mSnapshot.reset();
    if (!ownDrawing) {
        MenuAppHost* host = GetMenuAppHost();
        mSnapshot.reset(host ? host->CaptureScreenImage() : nullptr);
        return;
    }
    // The application's tree, whether or not this menu is in it yet.
    MenuAppHost* host = GetMenuAppHost();
    WidgetManager* manager = host ? host->GetWidgetManager() : mManager;
    // The screen image supplies the device, so the manager must have one; a menu of zero size also
    // gets no snapshot.
    if (!manager || !manager->mScreenImage || mWidth <= 0 || mHeight <= 0) return;
    auto image = std::make_unique<Image>(manager->mScreenImage->mDevice, true);
    image->Create(mWidth, mHeight);
    image->Clear();
    {
        Graphics g(image.get());
        manager->DrawWidgetTo(g);
    }
    mSnapshot = std::move(image);
}

// ---- Dependent dialogs -----------------------------------------------------------------------

void Menu::AddDependentDialog(DialogMenu* dialog) {
    // Null and already listed dialogs are ignored.
    if (dialog && std::find(mDependentDialogs.begin(), mDependentDialogs.end(), dialog) == mDependentDialogs.end())
        mDependentDialogs.push_back(dialog);
}

void Menu::RemoveDependentDialog(DialogMenu* dialog) { std::erase(mDependentDialogs, dialog); }

void Menu::ReleaseDependentDialogs() {
    std::vector<DialogMenu*> dialogs;
    // Swapping the list out first means a dialog that removes itself in OwnerRemoved cannot change
    // the list being walked.
    dialogs.swap(mDependentDialogs);
    for (DialogMenu* dialog : dialogs) dialog->OwnerRemoved(this);
}
