/*
 * A function-local table maps command names, two of which share kSetDepth, to an enum that Execute
 * switches on. The cases change the target's tree order, visibility or flag masks, or hand off to
 * Merge, GetPoint and Pick. FindPoint serves both "get-point" and "pick" and spends a budget the
 * caller holds, so one limit covers every point a command looks for. Only "pick" and "set-layer"
 * can return something other than kNext.
 */
#include "anim/WidgetCommands.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "anim/AnimationWidget.h"
#include "anim/Animator.h"
#include "anim/DynamicWidget.h"
#include "anim/LayerCommands.h"
#include "anim/ScriptResources.h"
#include "core/IntRange.h"
#include "core/MersenneTwister.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/Widget.h"
#include "widgets/WidgetFlags.h"

namespace {

enum Command {
    kRemove,
    kShow,
    kHide,
    kEnable,
    kDisable,
    kSetDepth,
    kBringToFront,
    kBringToBack,
    kMerge,
    kGetPoint,
    kPick,
    kSetPriority,
    kBatch,
    kCrossfade,
    kAllowMouse,
    kMouseVisible,
    kSetLayer,
};

// Built once on first use. The keys view string literals, which live as long as the program.
const std::unordered_map<WStringView, Command>& Commands() {
    static const std::unordered_map<WStringView, Command> kCommands = {
        {u"remove", kRemove},
        {u"show", kShow},
        {u"hide", kHide},
        {u"enable", kEnable},
        {u"disable", kDisable},
        {u"set-depth", kSetDepth},
        {u"depth", kSetDepth},
        {u"bring-to-front", kBringToFront},
        {u"bring-to-back", kBringToBack},
        {u"merge", kMerge},
        {u"get-point", kGetPoint},
        {u"pick", kPick},
        {u"set-priority", kSetPriority},
        {u"batch", kBatch},
        {u"crossfade", kCrossfade},
        {u"allow-mouse", kAllowMouse},
        {u"mouse-visible", kMouseVisible},
        {u"set-layer", kSetLayer},
    };
    return kCommands;
}

void SetBit(int32_t& mask, int32_t bit, bool on) {
    if (on) mask |= bit;
    else mask &= ~bit;
}

// Example: "tries" -5 gives 0, and 50000 with the limit kMaxTries gives 10000.
int Count(const Animator& a, const char16_t* name, int fallback, int limit) {
    return std::clamp(a.GetAttributeIntOr(name, fallback), 0, limit);
}

// Up to tries random points inside the widget's bounds; true at the first that the widget's
// hit test takes. The points tried are taken from the budget.
bool FindPoint(Widget& widget, int tries, int& budget, int& x, int& y) {
    const Rect bounds = widget.GetLocalBounds();
    // An empty widget spends no budget.
    if (bounds.w <= 0 || bounds.h <= 0) return false;
    for (int i = 0; i < tries && budget > 0; ++i) {
        // Every point tried costs one unit of budget, whether or not it hits.
        --budget;
        const int px = bounds.x + RandInt(bounds.w), py = bounds.y + RandInt(bounds.h);
        if (!widget.HitTest(float(px), float(py))) continue;
        x = px;
        y = py;
        return true;
    }
    return false;
}

// Its far edges may lie past the int range: they are taken in 64 bits and the size held to it.
Rect Union(const Rect& a, const Rect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    // Example: a.x = INT_MAX - 10 with a.w = 100 puts the right edge past INT_MAX, which int64_t
    // holds.
    const int64_t right = std::max(int64_t(a.x) + a.w, int64_t(b.x) + b.w);
    const int64_t bottom = std::max(int64_t(a.y) + a.h, int64_t(b.y) + b.h);
    return Rect{left, top, SaturateToInt(right - left), SaturateToInt(bottom - top)};
}

void Merge(Animator& a, Widget& target) {
    // Only a DynamicWidget can take the merge, since its image is drawn into.
    auto* with = dynamic_cast<DynamicWidget*>(a.FindNamedWidget(a.GetAttribute(u"with")));
    if (!with || with == &target) return;
    if (a.GetAttributeBool(u"expand")) {
        // The other widget's picture grows to hold both, and moves so that nothing moves on screen.
        const Rect old = ScriptResources::ScreenRect(*with);
        const Rect both = Union(ScriptResources::ScreenRect(target), old);
        // When the target already lies inside the other widget's rectangle, that picture is kept.
        if (both != old) {
            Image* image = ScriptResources::NewImage(a, both.w, both.h);
            {
                Graphics g(image);
                // both.x is never past old.x, so the old picture lands at a non-negative offset:
                // old at (50, 50) and target at x = 30 put it at (20, 0).
                g.Translate(float(int64_t(old.x) - both.x), float(int64_t(old.y) - both.y));
                with->Draw(g);
            }
            with->SetImage(image);
            with->SetOwnsImage(true);
            // The widget moves by the same amount the top-left corner grew, here by (-20, 0), so
            // its old pixels stay where they were on screen.
            with->MoveTo(with->mX + float(int64_t(both.x) - old.x), with->mY + float(int64_t(both.y) - old.y));
        }
    }
    // With no image of its own to draw into, the merge stops and the target stays in the tree.
    if (!ScriptResources::OwnImage(*with)) return;
    with->RequestRedraw();
    float targetX = 0, targetY = 0, withX = 0, withY = 0;
    ScriptResources::ScreenOrigin(target, targetX, targetY);
    ScriptResources::ScreenOrigin(*with, withX, withY);
    {
        Graphics g(with->mImage);
        // The target is drawn at its screen position relative to the other widget's origin.
        g.Translate(targetX - withX, targetY - withY);
        FlagsRecord flags;
        flags.mAbove = flags.mBelow = WIDGETFLAGS_UPDATE | WIDGETFLAGS_DRAW;
        target.DrawAll(flags, g);
    }
    // The target leaves the tree by default; "remove" false keeps it.
    if (a.GetAttributeBoolOr(u"remove", true)) target.RemoveFromParent();
}

void GetPoint(Animator& a, Widget& target) {
    // With one FindPoint call, a budget of kMaxTries never cuts the held "tries" short.
    int x = 0, y = 0, budget = WidgetCommands::kMaxTries;
    const bool found = FindPoint(target, Count(a, u"tries", 100, WidgetCommands::kMaxTries), budget, x, y);
    if (found) {
        // "x", "y" and "found" name variables. x and y are written only on success, while found is
        // always written, as 1 or 0.
        if (const WString* name = a.FindAttribute(u"x")) a.SetVariableInt(*name, x);
        if (const WString* name = a.FindAttribute(u"y")) a.SetVariableInt(*name, y);
    }
    if (const WString* name = a.FindAttribute(u"found")) a.SetVariableInt(*name, found ? 1 : 0);
}

// Each animation lands where its point is on screen, inside the receiving widget.
void Pick(Animator& a, Widget& target) {
    Widget* receiver = &target;
    float offsetX = 0, offsetY = 0;
    // A "target" that names no widget leaves the animations in the widget itself, with no offset.
    if (a.HasAttribute(u"target"))
        if (Widget* named = a.FindNamedWidget(a.GetAttribute(u"target"))) {
            float targetX = 0, targetY = 0, namedX = 0, namedY = 0;
            ScriptResources::ScreenOrigin(target, targetX, targetY);
            ScriptResources::ScreenOrigin(*named, namedX, namedY);
            // The offset turns a point in the widget's own space into the receiver's space.
            offsetX = targetX - namedX;
            offsetY = targetY - namedY;
            receiver = named;
        }
    const WString script = a.GetAttribute(u"animation");
    const int points = Count(a, u"points", 1, WidgetCommands::kMaxPoints);
    const int tries = Count(a, u"tries", 100, WidgetCommands::kMaxTries);
    // One budget for the whole command: 1000 points with 10000 tries each stop after 100000 tries
    // in all.
    int budget = WidgetCommands::kMaxTriesPerCommand;
    for (int i = 0; i < points && budget > 0; ++i) {
        int x = 0, y = 0;
        // A point that is not found is skipped, not tried again.
        if (!FindPoint(target, tries, budget, x, y)) continue;
        auto* animation =
            new AnimationWidget(script, TruncateToInt(double(x) + offsetX), TruncateToInt(double(y) + offsetY), true);
        // Once the tree refuses an animation, the remaining points are not tried.
        if (!a.AddToTree(*receiver, animation, true)) return;
    }
}

}  // namespace

// The order is the unordered map's, which is unspecified.
std::vector<WString> WidgetCommands::Keywords() {
    std::vector<WString> names;
    for (const auto& [name, command] : Commands()) names.emplace_back(name);
    return names;
}

ScriptStep WidgetCommands::Execute(Animator& a, const ScriptCommand& command, Widget* target) {
    // A missing target, like an unknown name, lets the script go on.
    if (!target) return ScriptStep::kNext;
    auto it = Commands().find(command.mName);
    if (it == Commands().end()) return ScriptStep::kNext;
    // Flag changes go into the target's own add and remove masks.
    FlagsMask& masks = target->mWidgetFlagsMod;
    switch (it->second) {
    case kRemove: target->RemoveFromParent(); break;
    case kShow: target->SetVisible(true); break;
    case kHide: target->SetVisible(false); break;
    case kEnable: target->SetDisabled(false); break;
    case kDisable: target->SetDisabled(true); break;
    case kSetDepth:
        target->mPriority = a.GetAttributeInt(u"depth");
        if (target->mParent) target->mParent->RaiseToTop(target);
        break;
    case kBringToFront:
        if (target->mParent) target->mParent->RaiseToTop(target);
        break;
    case kBringToBack:
        if (target->mParent) target->mParent->LowerToBottom(target);
        break;
    case kMerge: Merge(a, *target); break;
    case kGetPoint: GetPoint(a, *target); break;
    // Pick's result goes through StepAfterAdd, like other commands that add to the tree.
    case kPick: Pick(a, *target); return StepAfterAdd(a);
    case kSetPriority: target->mDrawLayer = a.GetAttributeInt(u"priority"); break;
    case kBatch:
        SetBit(masks.mAddFlags, WIDGETFLAGS_BATCH, a.GetAttributeBoolOr(u"enable", true));
        // Without "depth" the widget keeps its batch parameter.
        target->mBatchParam = a.GetAttributeIntOr(u"depth", target->mBatchParam);
        break;
    case kCrossfade:
        // "disable" wins when present, and then only sets or clears the bit in the remove mask;
        // "enable" is read only when "disable" is absent.
        if (a.HasAttribute(u"disable")) SetBit(masks.mRemoveFlags, WIDGETFLAGS_OFFSCREEN, a.GetAttributeBool(u"disable"));
        else SetBit(masks.mAddFlags, WIDGETFLAGS_OFFSCREEN, a.GetAttributeBoolOr(u"enable", true));
        break;
    case kAllowMouse:
        // Both can apply in one command; with neither, the masks are unchanged.
        if (a.HasAttribute(u"disable")) SetBit(masks.mRemoveFlags, WIDGETFLAGS_MOUSE, a.GetAttributeBool(u"disable"));
        if (a.HasAttribute(u"enable")) SetBit(masks.mAddFlags, WIDGETFLAGS_MOUSE, a.GetAttributeBool(u"enable"));
        break;
    case kMouseVisible: target->mMouseVisible = a.GetAttributeBool(u"enable"); break;
    case kSetLayer: return LayerCommands::SetLayer(a, *target);
    }
    return ScriptStep::kNext;
}
