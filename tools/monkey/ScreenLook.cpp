/*
 * Finds what a random player can press on the game's screen, and where to press it. CollectTargets
 * walks the widget tree under the manager and passes each visible widget that takes the mouse to
 * TargetOf. TargetOf uses Describe to pick a kind, a log label and a screen box, then clips that
 * box to the game area. For a guest or spot the box is its own hit or click rectangle, and for
 * anything else it is the widget's bounds. FindPressPoint tries points against the manager's own
 * hit test through Reaches, while IsDrawn and PicturePoint judge what is actually drawn from
 * visibility, accumulated opacity and station pixels.
 */
#include "ScreenLook.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "anim/Animator.h"
#include "anim/DynamicWidget.h"
#include "anim/ButtonRecord.h"
#include "anim/Menu.h"
#include "anim/Script.h"
#include "core/MersenneTwister.h"
#include "core/StringUtil.h"
#include "core/TypeName.h"
#include "flow/DistributorScreen.h"
#include "flow/LogoScreen.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/board/PlayResort.h"
#include "resort/shop/ShopItem.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "shell/NuvraAppBase.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace {

// A picture fainter than this is not seen (a note fading in or out).
constexpr float kSeenOpacity = 0.02f;

// The name a script gave the button, from the nearest scripted ancestor that made it.
std::string ButtonName(const Widget& button) {
    // Walks up through every container above the button, not just its direct parent, and skips
    // containers that are not animators. It returns the name from the first animator holding a
    // record for the button's id, so an empty name means none along the way knows it.
    for (const WidgetContainer* at = button.mParent; at; at = at->mParent) {
        const auto* animator = dynamic_cast<const Animator*>(at);
        if (!animator) continue;
        if (const ButtonRecord* record = animator->FindButtonById(button.GetId())) return WStringToString(record->mName);
    }
    return {};
}

// The local rectangle through the container's transforms, as a box in game coordinates.
void ToScreenBox(const WidgetContainer& container, float left, float top, float right, float bottom, Target& target) {
    // Maps all four corners and keeps the extremes, so left stays below right even when the
    // mapping reverses an axis; for example, corners mapped to x 30, 10, 30, 10 give left 10 and
    // right 30.
    float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) container.ToScreenCoords(xs[i], ys[i]);
    target.left = *std::min_element(xs, xs + 4);
    target.right = *std::max_element(xs, xs + 4);
    target.top = *std::min_element(ys, ys + 4);
    target.bottom = *std::max_element(ys, ys + 4);
}

// Fills in kind, label and the unclipped box. Branches that find a usable hit or click rectangle
// return early; every other case falls through to the widget's own box of width by height at the
// end.
void Describe(Widget& widget, Target& target) {
    if (auto* customer = dynamic_cast<Customer*>(&widget)) {
        target.kind = Target::kCustomer;
        target.label = "guest " + WStringToString(customer->GetName()) + "#" + std::to_string(customer->GetId());
        StationSpot* spot = customer->GetSpot();
        const CustomerVisual& v = customer->GetVisual();
        // A guest on her spot is hit in the spot's hit rectangle, moved by the figure's.
        if (spot && customer->mParent && v.mHitWidth > 0 && v.mHitHeight > 0) {
            // The hit offsets are added to the spot's board position, not the customer's, and the
            // result is mapped through the customer's parent. With the spot at (100, 200) and a
            // hit rectangle at (-10, -40) sized 20x50, the local box is 90..110 by 160..210.
            const float x = spot->GetBoardX() + float(v.mHitX), y = spot->GetBoardY() + float(v.mHitY);
            ToScreenBox(*customer->mParent, x, y, x + float(v.mHitWidth), y + float(v.mHitHeight), target);
            return;
        }
    } else if (auto* spot = dynamic_cast<StationSpot*>(&widget)) {
        target.kind = Target::kSpot;
        // A spot whose station pointer is null gets "?" as the station part of its label.
        target.label = "spot " + (spot->mStation ? WStringToString(spot->mStation->GetName()) : std::string("?")) + "/" +
                       WStringToString(spot->GetName());
        const SpotDescription* d = spot->mDescription;
        if (d && spot->mParent && d->mClickWidth > 0 && d->mClickHeight > 0) {
            // A spot's click rectangle is offset from its own mX, mY; a zero or negative click
            // size falls back to the widget box.
            const float x = spot->mX + float(d->mClickX), y = spot->mY + float(d->mClickY);
            ToScreenBox(*spot->mParent, x, y, x + float(d->mClickWidth), y + float(d->mClickHeight), target);
            return;
        }
    } else if (auto* card = dynamic_cast<ShopItem*>(&widget)) {
        target.kind = Target::kCard;
        target.label = "card " + WStringToString(card->GetName());
    } else if (dynamic_cast<ButtonWidget*>(&widget)) {
        target.kind = Target::kButton;
        const std::string name = ButtonName(widget);
        // A button that no animator names is labelled with its demangled class name instead.
        target.label = "button " + (name.empty() ? ClassName(widget) : name);
    } else {
        // Anything else keeps the default kind kOther and is labelled by its class name.
        target.label = ClassName(widget);
    }
    ToScreenBox(widget, 0, 0, float(widget.mWidth), float(widget.mHeight), target);
}

// A picture in the subtree drawn at an opacity one sees; opacity: what the scripted widgets above
// pass on to what they hold.
bool DrawsAPicture(const Widget& widget, float opacity) {
    // A hidden widget hides its whole subtree, so no child is visited.
    if (!widget.mVisible) return false;
    if (const auto* dynamic = dynamic_cast<const DynamicWidget*>(&widget)) {
        // Only a DynamicWidget with an image counts as a picture, and its own opacity multiplies
        // the inherited one. For example, inherited 0.5 times own 0.03 gives 0.015, which is under
        // kSeenOpacity, so it is not seen.
        if (dynamic->mImage && opacity * dynamic->mOpacity > kSeenOpacity) return true;
        // Only widgets with mRecursiveColor pass their opacity down; without it, children keep the
        // inherited value even under a faint parent.
        if (dynamic->mRecursiveColor) opacity *= dynamic->mOpacity;
    }
    for (const Widget* child : widget.GetChildren())
        if (DrawsAPicture(*child, opacity)) return true;
    return false;
}

void Collect(WidgetContainer& container, const Widget* front, int width, int height, std::vector<Target>& out) {
    for (Widget* child : container.GetChildren()) {
        // A widget with no manager, or a hidden one, is skipped together with its subtree. A
        // visible widget that does not take the mouse is still descended into, since its children
        // may take it.
        if (!child->mManager || !child->mVisible) continue;
        if (child->mMouseVisible) {
            Target target = TargetOf(*child, front, width, height);
            // Drops boxes thinner than one pixel after clipping. For example, a box at 900..1000
            // on an 800-wide game clips to left 900 and right 800, a negative width, so it is left
            // out.
            if (target.right - target.left >= 1 && target.bottom - target.top >= 1) out.push_back(target);
        }
        Collect(*child, front, width, height, out);
    }
}

}  // namespace

Target TargetOf(Widget& widget, const Widget* front, int width, int height) {
    Target target;
    target.widget = &widget;
    // inFront is false whenever front is null, because IsInside returns false for a null ancestor.
    target.inFront = IsInside(&widget, front);
    target.disabled = widget.mDisabled;
    Describe(widget, target);
    // Clipping can leave right below left for a widget lying wholly off the game area; Collect
    // drops such boxes, but other callers receive them as they are.
    target.left = std::max(target.left, 0.0f);
    target.top = std::max(target.top, 0.0f);
    target.right = std::min(target.right, float(width));
    target.bottom = std::min(target.bottom, float(height));
    return target;
}

Widget* FrontScreen(NuvraAppBase& app) {
    if (Menu* menu = app.GetActiveMenu()) return menu;
    // The splash screens are no menus of the flow: they are found among the dialogs.
    for (Widget* dialog : app.mDialogList)
        if (dynamic_cast<LogoScreen*>(dialog) || dynamic_cast<DistributorScreen*>(dialog)) return dialog;
    // With no active menu and no splash screen, the last entry of mDialogList is taken as the
    // newest dialog.
    return app.mDialogList.empty() ? nullptr : app.mDialogList.back();
}

std::string ClassName(const Widget& widget) { return TypeName(typeid(widget)); }

bool IsDrawn(const Widget* widget) {
    // A widget with no manager counts as not drawn.
    if (!widget || !widget->mManager) return false;
    float opacity = 1.0f;
    // Gathers only the ancestors' opacity, multiplying it in where mRecursiveColor is set, so
    // DrawsAPicture starts from what reaches this widget. The walk stops at the first container
    // that is not a Widget.
    for (const WidgetContainer* up = widget->mParent; up; up = up->mParent) {
        const auto* above = dynamic_cast<const Widget*>(up);
        if (!above) break;
        if (!above->mVisible) return false;
        if (const auto* dynamic = dynamic_cast<const DynamicWidget*>(above); dynamic && dynamic->mRecursiveColor)
            opacity *= dynamic->mOpacity;
    }
    return DrawsAPicture(*widget, opacity);
}

bool IsLessonNoteDrawn(const PlayResort& board) {
    // Any one named widget being drawn is enough; the names themselves are not looked at.
    for (const auto& [name, widget] : board.GetNamedWidgets())
        if (IsDrawn(widget)) return true;
    return false;
}

bool IsInside(const Widget* widget, const Widget* ancestor) {
    if (!ancestor) return false;
    // The walk starts at the widget itself, so a widget counts as inside itself.
    for (const WidgetContainer* at = widget; at; at = at->mParent)
        if (at == ancestor) return true;
    return false;
}

std::vector<Target> CollectTargets(WidgetManager& manager, const Widget* front, int width, int height) {
    std::vector<Target> out;
    Collect(manager, front, width, height, out);
    return out;
}

bool Reaches(WidgetManager& manager, const Target& target, int x, int y) {
    // Asks the manager's own hit test which widget a press would go to, so a widget lying in front
    // of the target makes the point fail.
    const Widget* hit = manager.GetWidgetAt(x, y);
    if (!hit) return false;
    // A guest is reached on herself or through her spot, never through her bubble or meter
    // (they take the press themselves); a spot also through its guest.
    if (auto* customer = dynamic_cast<const Customer*>(target.widget)) return hit == customer || hit == customer->GetSpot();
    // Every other target is reached by a hit on itself or on any of its descendants.
    if (IsInside(hit, target.widget)) return true;
    auto* spot = dynamic_cast<const StationSpot*>(target.widget);
    // A spot is also reached through its occupant; an empty spot's null occupant never equals the
    // non-null hit.
    return spot && hit == spot->mOccupant;
}

void MiddleOf(const Target& target, int& x, int& y) {
    // Truncates to int; for example, a box spanning 10.0..15.0 gives 12.5, which becomes 12.
    x = int(target.left + (target.right - target.left) / 2);
    y = int(target.top + (target.bottom - target.top) / 2);
}

namespace {

// The screen box of the widget's shown subtree.
void SubtreeBox(const Widget& widget, float& left, float& top, float& right, float& bottom) {
    // A hidden widget adds nothing, and its children are not visited.
    if (!widget.mVisible) return;
    // A zero-sized widget adds no box of its own, but its children still count.
    if (widget.mWidth > 0 && widget.mHeight > 0) {
        Target box;
        ToScreenBox(widget, 0, 0, float(widget.mWidth), float(widget.mHeight), box);
        left = std::min(left, box.left), top = std::min(top, box.top);
        right = std::max(right, box.right), bottom = std::max(bottom, box.bottom);
    }
    for (const Widget* child : widget.mChildren) SubtreeBox(*child, left, top, right, bottom);
}

}  // namespace

bool PicturePoint(const Station& station, MersenneTwister& dice, bool rim, int& x, int& y) {
    // Starts from an inverted box so the first real box replaces it. If nothing contributes, right
    // stays below left and the check below returns false.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    SubtreeBox(station, left, top, right, bottom);
    // Adds the spots' click rectangles to the box, since ShowsAt counts them as part of the
    // station.
    for (const StationSpot* spot : station.mSpots) {
        const SpotDescription& d = *spot->mDescription;
        if (!spot->mVisible || !spot->mParent || d.mClickWidth <= 0 || d.mClickHeight <= 0) continue;
        Target box;
        const float sx = spot->mX + float(d.mClickX), sy = spot->mY + float(d.mClickY);
        ToScreenBox(*spot->mParent, sx, sy, sx + float(d.mClickWidth), sy + float(d.mClickHeight), box);
        left = std::min(left, box.left), top = std::min(top, box.top);
        right = std::max(right, box.right), bottom = std::max(bottom, box.bottom);
    }
    if (!(right > left && bottom > top)) return false;
    // Tries up to twelve random points in the box, and each must pass ShowsAt. A box that is
    // mostly empty can use up every try and return false.
    for (int i = 0; i < 12; ++i) {
        float px = left + dice.NextFloat(right - left), py = top + dice.NextFloat(bottom - top);
        if (!station.ShowsAt(px, py)) continue;
        if (rim) {
            // On in one of eight directions, a pixel at a time, while still on the picture.
            static const int kDirections[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
            // Stepping stops before it would leave the box or the picture, so the result is the
            // last shown pixel. For example, from (50, 40) heading (1, 0) with pixels shown up to
            // x 57, it ends at x 57.
            const int* d = kDirections[dice.NextRange(8)];
            while (px + float(d[0]) >= left && px + float(d[0]) < right && py + float(d[1]) >= top &&
                   py + float(d[1]) < bottom && station.ShowsAt(px + float(d[0]), py + float(d[1]))) {
                px += float(d[0]);
                py += float(d[1]);
            }
        }
        x = int(px);
        y = int(py);
        return true;
    }
    return false;
}

bool FindPressPoint(WidgetManager& manager, const Target& target, MersenneTwister& dice, int& x, int& y) {
    const float w = target.right - target.left, h = target.bottom - target.top;
    int midX = 0, midY = 0;
    MiddleOf(target, midX, midY);
    // Tries the middle first, so when the middle is clear the same point comes back whatever the
    // dice hold.
    if (Reaches(manager, target, midX, midY)) {
        x = midX;
        y = midY;
        return true;
    }
    // Then tries eight random points in the rectangle, each checked against the manager's hit
    // test.
    for (int i = 0; i < 8; ++i) {
        const int px = int(target.left + dice.NextFloat(w)), py = int(target.top + dice.NextFloat(h));
        if (Reaches(manager, target, px, py)) {
            x = px;
            y = py;
            return true;
        }
    }
    // On failure the middle is still handed back, so a caller can press there anyway.
    x = midX;
    y = midY;
    return false;
}
