#include "flow/ResortAppHost.h"

#include "render/Graphics.h"
#include "render/Image.h"
#include "shell/GameApp.h"
#include "widgets/Widget.h"
#include "widgets/WidgetFlags.h"

void ResortAppHost::Install() { SetResortHost(this); }

ResortAppHost::~ResortAppHost() {
    if (GetResortHost() != this) return;
    SetSoftwareCursor(nullptr);
    SetResortHost(nullptr);
}

void ResortAppHost::PlaySoundByName(const WString& name) {
    if (gGameApp) gGameApp->PlaySoundByName(name);
}

void ResortAppHost::SetCursor(int number) {
    if (gGameApp) gGameApp->SetCursor(number);
}

int ResortAppHost::GetCursor() const { return gGameApp ? gGameApp->GetCursor() : 0; }

void ResortAppHost::SetSoftwareCursor(Widget* widget) {
    // A cursor widget deleted meanwhile reads null while the device still holds this cursor.
    if (mCursor.mWidget == widget && !mCursor.mWidget.Expired()) return;
    mCursor.mWidget = widget;
    if (gGameApp) gGameApp->SetSoftwareCursor(widget ? &mCursor : nullptr);
}

bool ResortAppHost::UsesCustomCursors() const { return gGameApp && gGameApp->AreCustomCursorsEnabled(); }

void ResortAppHost::WidgetCursor::SetVisible(bool visible) {
    if (mWidget) mWidget->mVisible = visible;
}

void ResortAppHost::WidgetCursor::DrawCursor(Image& target, int x, int y) {
    if (!mWidget) return;
    Graphics g(&target);
    // The widget's position is its offset from the pointer: the hot spot lands on the pointer.
    g.Translate(float(x) + mWidget->mX, float(y) + mWidget->mY);
    FlagsRecord flags;  // drawn whatever a modal screen masks: it is the pointer
    flags.mAbove = flags.mBelow = WIDGETFLAGS_DRAW;
    mWidget->DrawAll(flags, g);
}
