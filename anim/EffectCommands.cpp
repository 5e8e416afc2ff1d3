/*
 * Registers the script commands that act on scripted widgets, each under its own keyword.
 * AddEffect wraps every handler in one lambda. That lambda checks that the target is a
 * DynamicWidget and copies its property values. It then runs the handler and passes the copy to
 * KeepPropertiesFinite. Each handler only reads attributes from the Animator, converts names or
 * modes to the widget's codes and calls one or a few DynamicWidget methods. Attributes that are
 * absent get a default at the call site: -1 for most speeds, true for most enable flags, or the
 * not-given sentinels defined below.
 */
#include "anim/EffectCommands.h"

#include <cmath>
#include <numbers>
#include <string>

#include "anim/Animator.h"
#include "anim/CurveFactory.h"
#include "anim/DynamicWidget.h"
#include "anim/LiveValueRegistry.h"
#include "anim/ScriptCommandTable.h"
#include "core/StringUtil.h"
#include "render/ShaderProgram.h"

namespace {

// Passed for a float attribute the script left out, so the widget can tell it apart from any value
// a script could give.
constexpr float kEffectNotGiven = DynamicWidget::kNotGiven;
// Integer default for the clip corners; Clip converts it to float before it reaches SetClipRect.
constexpr int kEffectNotGivenInt = 268435456;

using EffectRun = void (*)(Animator& animator, const ScriptCommand& command, DynamicWidget& widget);

// Commands of this group act on scripted widgets only; any other target goes on to the widget
// commands. What a command leaves in the widget is finite.
void AddEffect(const char16_t* keyword, EffectRun run) {
    // The lambda captures the handler's function pointer by value, so one lambda shape serves
    // every keyword.
    ScriptCommandTable::Get().Add(ScriptCommandTable::kTarget, keyword,
                                  [run](Animator& animator, const ScriptCommand& command, Widget* target) {
                                      // A null target or any widget that is not a DynamicWidget
                                      // fails the cast and yields kNotHandled.
                                      auto* widget = dynamic_cast<DynamicWidget*>(target);
                                      if (!widget) return ScriptStep::kNotHandled;
                                      // The copy must be taken before run changes anything,
                                      // because KeepPropertiesFinite receives it afterwards.
                                      const DynamicWidget::PropertyValues before = widget->GetPropertyValues();
                                      run(animator, command, *widget);
                                      widget->KeepPropertiesFinite(before);
                                      // "attach" stops the script when the tree refuses the widget.
                                      return StepAfterAdd(animator);
                                  });
}

// "top" 1, "bottom" -1, and, where a random start exists, "random" -2; anything else 0.
int StartMode(const WString& start, bool random) {
    if (start == u"top") return 1;
    if (start == u"bottom") return -1;
    if (random && start == u"random") return -2;
    return 0;
}

int CycleDirection(const WString& dir) {
    // Any other string, including an unexpected spelling, falls through to forward cycling.
    if (dir == u"back") return DynamicWidget::kCycleBackward;
    if (dir == u"both") return DynamicWidget::kCycleBackAndForth;
    if (dir == u"random") return DynamicWidget::kCycleRandom;
    return DynamicWidget::kCycleForward;
}

int BlendMode(const WString& mode) {
    // Unmatched or absent modes fall back to kBlendNormal rather than failing.
    if (mode == u"additive") return DynamicWidget::kBlendAdditive;
    if (mode == u"multiply") return DynamicWidget::kBlendMultiply;
    if (mode == u"overlay") return DynamicWidget::kBlendOverlay;
    if (mode == u"softlight") return DynamicWidget::kBlendSoftLight;
    if (mode == u"subtractive") return DynamicWidget::kBlendSubtractive;
    if (mode == u"none") return DynamicWidget::kBlendNone;
    return DynamicWidget::kBlendNormal;
}

// ---- Opacity --------------------------------------------------------------------------------

void Fade(Animator& animator, const ScriptCommand& command, DynamicWidget& widget) {
    // "fade" and "fade-out" share this handler; the third argument is true only for the "fade-out"
    // keyword.
    widget.StartPropertyTween(animator.GetAttributeFloat(u"opacity"), animator.GetAttributeFloatOr(u"speed", -1),
                              command.mName == u"fade-out");
}

void FadeInOut(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    // With "center" given, the pulse is built around it and amplitude, speed, index and start are
    // ignored; min and max default to the widget's current floor and ceiling.
    if (animator.HasAttribute(u"center")) {
        widget.StartOpacityPulseAround(animator.GetAttributeFloat(u"center"),
                                       animator.GetAttributeFloatOr(u"min", widget.mOpacityFloor),
                                       animator.GetAttributeFloatOr(u"max", widget.mOpacityCeiling));
        return;
    }
    // Start mode is read with random allowed, so "random" gives -2 here.
    widget.StartOpacityPulse(animator.GetAttributeFloat(u"amplitude"), animator.GetAttributeFloat(u"speed"),
                             animator.GetAttributeInt(u"index"), StartMode(animator.GetAttribute(u"start"), true),
                             animator.GetAttributeFloatOr(u"timer", kEffectNotGiven));
}

void Flicker(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    const float period = animator.GetAttributeFloat(u"speed");
    // Written as a negated comparison so that zero, negative and NaN periods all leave the widget
    // untouched.
    if (!(period > 0)) return;
    widget.Flicker(animator.GetAttributeFloat(u"amplitude"), period);
}

void FadeAlpha(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.StartAlphaFade(animator.GetAttributeFloat(u"alpha"), animator.GetAttributeFloatOr(u"speed", -1));
}

// ---- Drawing options ------------------------------------------------------------------------

void Blend(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.SetBlendMode(BlendMode(animator.GetAttribute(u"mode")));
}

void Cull(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.SetCull(animator.GetAttributeBoolOr(u"enable", true));
}

void Tesselate(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.SetTesselation(animator.GetAttributeIntOr(u"rows", 1), animator.GetAttributeIntOr(u"cols", 1));
}

void Shader(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    // The shader is looked up by a narrow string, so the wide attribute is converted first.
    widget.SetShaderByName(WStringToString(animator.GetAttribute(u"name")));
}

void SetShaderConstant(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    const std::string name = WStringToString(animator.GetAttribute(u"name"));
    // "float-ptr" wins over "float" when both are present.
    if (animator.HasAttribute(u"float-ptr")) {
        const int handle = animator.GetAttributeInt(u"float-ptr");
        // The source reads the registry on each call; when the read yields nothing it returns the
        // last value seen, which starts at 0.
        widget.SetShaderConstantSource(name, [handle, last = 0.0f]() mutable {
            if (const auto value = LiveValueRegistry::Get().ReadFloat(handle)) last = *value;
            return last;
        });
    } else if (animator.HasAttribute(u"float") && widget.mShader) {
        widget.SetShaderConstant(name, animator.GetAttributeFloat(u"float"));
    }
}

void Recursive(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    // Each of the three flags defaults to true when its attribute is missing.
    widget.SetRecursiveTransform(animator.GetAttributeBoolOr(u"transform", true));
    widget.SetRecursiveColor(animator.GetAttributeBoolOr(u"color", true));
    widget.SetRecursiveClipping(animator.GetAttributeBoolOr(u"clipping", true));
}

void Clip(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    auto corner = [&animator](const char16_t* name) { return float(animator.GetAttributeIntOr(name, kEffectNotGivenInt)); };
    // Only a position of exactly "absolute" selects absolute coordinates; any other value or none
    // selects the other mode.
    widget.SetClipRect(animator.GetAttribute(u"position") == u"absolute", corner(u"x1"), corner(u"y1"), corner(u"x2"),
                       corner(u"y2"));
}

void Cache(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.SetCache(animator.GetAttributeBoolOr(u"enable", true));
}

// ---- Motion ---------------------------------------------------------------------------------

void Circle(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    // The centre is read as integers and converted, while angle and speed are read as floats.
    widget.StartCircle(float(animator.GetAttributeInt(u"x")), float(animator.GetAttributeInt(u"y")),
                       animator.GetAttributeFloat(u"angle"), animator.GetAttributeFloat(u"speed"));
}

void Bob(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    float horizontal = 0, vertical = 0;
    // With "amplitude", the motion is split by "angle" in degrees into components, computed in
    // double and then rounded. For example angle 60 and amplitude 10 give about 5 horizontal and
    // 8.66 vertical. Without it, width and height are used directly.
    if (animator.HasAttribute(u"amplitude")) {
        const double angle = double(animator.GetAttributeFloat(u"angle")) * std::numbers::pi / 180.0;
        const double amplitude = animator.GetAttributeFloat(u"amplitude");
        horizontal = float(std::cos(angle) * amplitude);
        vertical = float(std::sin(angle) * amplitude);
    } else {
        horizontal = animator.GetAttributeFloat(u"width");
        vertical = animator.GetAttributeFloat(u"height");
    }
    // A "timer" attribute takes precedence over "rand": timer gives mode 2, rand alone 1, neither
    // 0.
    const int phaseMode = animator.HasAttribute(u"timer") ? 2 : animator.GetAttributeBool(u"rand") ? 1 : 0;
    widget.Bob(horizontal, vertical, animator.GetAttributeFloat(u"speed"), phaseMode,
               animator.GetAttributeFloat(u"timer"), animator.GetAttributeBool(u"same-pos"),
               animator.GetAttributeInt(u"index"));
}

void Sway(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.Sway(animator.GetAttributeFloat(u"width"), animator.GetAttributeFloat(u"height"),
                animator.GetAttributeFloat(u"speed"), animator.GetAttributeBool(u"rand"),
                animator.GetAttributeBool(u"same-pos"));
}

void Shear(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    // Pivots are measured from the widget's centre; for a width of 100 the half-width is 50.
    const float halfWidth = float(widget.mWidth) * 0.5f, halfHeight = float(widget.mHeight) * 0.5f;
    float pivotX = 0, pivotY = 0;
    if (animator.HasAttribute(u"x-offset")) {
        // An x-offset is given from the left edge, so with width 100 an offset of 30 becomes a
        // pivot of -20.
        pivotX = animator.GetAttributeFloat(u"x-offset") - halfWidth;
    } else {
        const WString align = animator.GetAttribute(u"align");
        // Without an offset, left maps to -50 and right to +50 for width 100; any other or missing
        // alignment gives the centre.
        pivotX = align == u"left" ? -halfWidth : align == u"right" ? halfWidth : 0.0f;
    }
    if (animator.HasAttribute(u"y-offset")) {
        pivotY = animator.GetAttributeFloat(u"y-offset") - halfHeight;
    } else {
        const WString valign = animator.GetAttribute(u"valign");
        pivotY = valign == u"top" ? -halfHeight : valign == u"bottom" ? halfHeight : 0.0f;
    }
    // Missing shear amounts pass the not-given sentinel, a missing speed -1 and a missing decay 1.
    widget.SetShear(animator.GetAttributeFloatOr(u"x", kEffectNotGiven), animator.GetAttributeFloatOr(u"y", kEffectNotGiven), pivotX,
                    pivotY, animator.GetAttributeFloatOr(u"speed", -1), animator.GetAttributeFloat(u"accel"),
                    animator.GetAttributeFloatOr(u"decay", 1));
}

void Time(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.SetClockRate(animator.GetAttributeFloat(u"rate"), animator.GetAttributeFloatOr(u"speed", -1));
}

// ---- Frames and masks -----------------------------------------------------------------------

void Flash(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    // When "timer-init" is absent, -20 is passed as the starting timer.
    widget.Flash(animator.GetAttributeInt(u"cycles"), animator.GetAttributeInt(u"interval"),
                 animator.GetAttributeIntOr(u"timer-init", -20));
}

void Cycle(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    // The frame is set before the cycle starts, so the cycle begins from it; max defaults to -1.
    if (animator.HasAttribute(u"frame")) widget.SetFrame(animator.GetAttributeInt(u"frame"));
    widget.StartFrameCycle(CycleDirection(animator.GetAttribute(u"dir")), animator.GetAttributeInt(u"min"),
                           animator.GetAttributeIntOr(u"max", -1), animator.GetAttributeInt(u"cycles"),
                           animator.GetAttributeFloat(u"rate"), animator.GetAttributeFloat(u"timer"));
}

void CycleMask(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    if (animator.HasAttribute(u"frame")) widget.SetMaskFrame(animator.GetAttributeInt(u"frame"));
    widget.StartMaskFrameCycle(CycleDirection(animator.GetAttribute(u"dir")), animator.GetAttributeInt(u"min"),
                               animator.GetAttributeIntOr(u"max", -1), animator.GetAttributeInt(u"cycles"),
                               animator.GetAttributeFloat(u"rate"));
}

void SetFrame(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.SetFrame(animator.GetAttributeInt(u"frame"));
}

void FadeToFrame(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    // Duration defaults to 20. The curve is built from the "curve" name, with the animator passed
    // along to MakeEasingCurve.
    widget.StartFrameSequence(animator.GetAttributeInt(u"frame"), animator.GetAttributeFloatOr(u"time", 20),
                              MakeEasingCurve(animator.GetAttribute(u"curve"), &animator));
}

void SetMaskFrame(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.SetMaskFrame(animator.GetAttributeInt(u"frame"));
}

void MaskRect(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.SetMaskRect(animator.GetAttributeBoolOr(u"enable", true), animator.GetAttributeInt(u"x"),
                       animator.GetAttributeInt(u"y"), animator.GetAttributeInt(u"width"),
                       animator.GetAttributeInt(u"height"));
}

void SetMask(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.SetMaskImage(animator.GetAttributeImageId(u"image"));
}

void Replace(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.SetImage(animator.GetAttributeImageId(u"image"));
}

// ---- Scale ----------------------------------------------------------------------------------

void Scale(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    // A single "factor" scales both axes and overrides "horiz" and "vert"; otherwise each axis
    // defaults to 1 on its own.
    if (animator.HasAttribute(u"factor")) {
        const float factor = animator.GetAttributeFloat(u"factor");
        widget.SetScale(factor, factor);
    } else {
        widget.SetScale(animator.GetAttributeFloatOr(u"horiz", 1), animator.GetAttributeFloatOr(u"vert", 1));
    }
}

void Expand(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    // The speed defaults to 0.01 when absent, unlike Zoom, which passes whatever "speed" reads as.
    widget.Expand(animator.GetAttributeFloat(u"scale"), animator.GetAttributeFloatOr(u"speed", 0.01f));
}

void Zoom(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    widget.Zoom(animator.GetAttributeFloat(u"scale"), animator.GetAttributeFloat(u"speed"));
}

void ScaleInOut(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    // Random is not allowed here, so a start of "random" gives 0.
    widget.StartScalePulse(animator.GetAttributeFloat(u"center"), animator.GetAttributeFloat(u"amplitude"),
                           animator.GetAttributeFloat(u"speed"), StartMode(animator.GetAttribute(u"start"), false));
}

// ---- The widget tree ------------------------------------------------------------------------

void Attach(Animator& animator, const ScriptCommand&, DynamicWidget& widget) {
    Widget* parent = animator.GetAttributeWidget(u"to");
    // "to-button" is consulted only when "to" gives no widget.
    if (!parent && animator.HasAttribute(u"to-button")) parent = animator.GetAttributeEntry(u"to-button");
    if (!parent) return;

    float fromX = 0, fromY = 0, toX = 0, toY = 0;
    // Each origin is converted to screen coordinates; a widget without a parent keeps 0, 0 as its
    // old origin.
    if (widget.mParent) widget.mParent->ToScreenCoords(fromX, fromY);
    parent->ToScreenCoords(toX, toY);
    // Kept, not deleted, and a script of its own keeps its place; refused (too deep, or into
    // itself) it stays where it was.
    Widget* layer = animator.GetLayerWidget();
    // AddNamedWidget adds under the current layer widget, so the parent is swapped in for the call
    // and the old layer is restored even when the add is refused.
    animator.SetLayerWidget(parent);
    const bool added = animator.AddNamedWidget(animator.GetAttribute(u"id"), &widget, false);
    animator.SetLayerWidget(layer);
    if (!added) return;
    // The tween starts from the difference between the old and new origins. For example, an old
    // parent at screen (100, 50) and a new one at (40, 20) pass (60, 30).
    widget.StartTween(kEffectNotGiven, kEffectNotGiven, kEffectNotGiven, fromX - toX, fromY - toY, 0, false, 0);
}

}  // namespace

void RegisterEffectCommands() {
    // "fade" and "fade-out" both map to Fade, which tells them apart by the command name.
    AddEffect(u"fade", Fade);
    AddEffect(u"fade-out", Fade);
    AddEffect(u"fade-in-out", FadeInOut);
    AddEffect(u"flicker", Flicker);
    AddEffect(u"fade-alpha", FadeAlpha);
    AddEffect(u"blend", Blend);
    AddEffect(u"cull", Cull);
    AddEffect(u"tesselate", Tesselate);
    AddEffect(u"shader", Shader);
    AddEffect(u"set-shader-constant", SetShaderConstant);
    AddEffect(u"circle", Circle);
    AddEffect(u"flash", Flash);
    AddEffect(u"cycle", Cycle);
    AddEffect(u"cycle-mask", CycleMask);
    AddEffect(u"set-frame", SetFrame);
    AddEffect(u"fade-to-frame", FadeToFrame);
    AddEffect(u"set-mask-frame", SetMaskFrame);
    AddEffect(u"mask-rect", MaskRect);
    AddEffect(u"bob", Bob);
    AddEffect(u"sway", Sway);
    AddEffect(u"scale", Scale);
    AddEffect(u"expand", Expand);
    AddEffect(u"zoom", Zoom);
    AddEffect(u"scale-in-out", ScaleInOut);
    AddEffect(u"recursive", Recursive);
    AddEffect(u"clip", Clip);
    AddEffect(u"shear", Shear);
    AddEffect(u"time", Time);
    AddEffect(u"set-mask", SetMask);
    AddEffect(u"attach", Attach);
    AddEffect(u"replace", Replace);
    AddEffect(u"cache", Cache);
}
