/*
 * Registers the script commands that change a scripted widget's numeric properties, each as a
 * plain function of the animator and the widget. AddProperty wraps every function in one handler
 * that casts the target, snapshots the property values, runs the function and hands the snapshot
 * to KeepPropertiesFinite. The list-driven commands ("set", "change", "propel", "oscillate",
 * "clamp") first resolve "property" into slots with ReadProperties and pair each slot with a value
 * list by index through Item. Then they write the slots at once or give them to a tween or track
 * owned by the widget. The other commands pass their attributes straight to a widget method.
 */
#include "anim/PropertyCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "anim/Animator.h"
#include "anim/ClampTrack.h"
#include "anim/CurveFactory.h"
#include "anim/DynamicWidget.h"
#include "anim/KeyframeTween.h"
#include "anim/OscillationTrack.h"
#include "anim/PropertyTween.h"
#include "anim/ScriptCommandTable.h"
#include "core/IntRange.h"
#include "core/MersenneTwister.h"

namespace {

// Marker for a coordinate the command left out; AlignPoint compares against it, and Move and
// SetCenter pass it on for an absent "x", "y" or "z".
constexpr float kPropertyNotGiven = DynamicWidget::kNotGiven;
constexpr float kDefaultCurveSpeed = 0.01f;
constexpr float kDefaultPeriod = 200.0f;
// The bounds Clamp gives a side whose "min" or "max" list is absent.
constexpr float kNoLowerLimit = -1e20f, kNoUpperLimit = 1e20f;

using PropertyRun = void (*)(Animator& animator, DynamicWidget& widget);

// Commands of this group act on scripted widgets only; any other target goes on to the widget
// commands. What a command leaves in the widget is finite.
void AddProperty(const char16_t* keyword, PropertyRun run) {
    ScriptCommandTable::Get().Add(ScriptCommandTable::kTarget, keyword,
                                  [run](Animator& animator, const ScriptCommand&, Widget* target) {
                                      // A null result means the target is not a DynamicWidget, and
                                      // kNotHandled lets the table try its other handlers.
                                      auto* widget = dynamic_cast<DynamicWidget*>(target);
                                      if (!widget) return ScriptStep::kNotHandled;
                                      // Taken before run, so KeepPropertiesFinite receives the
                                      // values the command started from.
                                      const DynamicWidget::PropertyValues before = widget->GetPropertyValues();
                                      run(animator, *widget);
                                      widget->KeepPropertiesFinite(before);
                                      return ScriptStep::kNext;
                                  });
}

// The properties of "property", in order; an unknown name keeps its place with no slot.
struct Properties {
    // names, slots and the value lists stay index-aligned: slots[i] is null when the widget does
    // not know names[i].
    std::vector<WString> names;
    std::vector<float*> slots;
    // True when at least one known property is a transform property; it decides SetTransformDirty
    // or the notify flag of a tween or track.
    bool transform = false;

    size_t Count() const { return slots.size(); }
};

Properties ReadProperties(Animator& animator, DynamicWidget& widget) {
    Properties properties;
    // Read raw, so a property name is never replaced by a variable's text.
    properties.names = ReadValue(animator, u"property", true);
    for (const WString& name : properties.names) {
        bool transform = false;
        float* slot = widget.GetPropertySlot(name, transform);
        // A null slot is still pushed, so later list items keep lining up with their properties.
        properties.slots.push_back(slot);
        if (slot && transform) properties.transform = true;
    }
    return properties;
}

std::vector<float> ReadNumbers(Animator& animator, WStringView attribute) {
    std::vector<float> numbers;
    // Non-raw, so a variable name becomes the variable's text before parsing; a text that is not a
    // number parses to 0.
    for (const WString& item : ReadValue(animator, attribute, false)) numbers.push_back(ParseScriptFloat(item));
    return numbers;
}

// Item i of a list under the fill rule; the fallback for an empty list.
float Item(const std::vector<float>& list, size_t i, float fallback) {
    if (list.empty()) return fallback;
    // Past the end, the last item is used: for {5, 7}, i = 3 gives 7.
    return list[std::min(i, list.size() - 1)];
}

// "align" on values meant for the properties: "x" by "center" or "right", "y" by "center" or
// "bottom".
void AlignValues(Animator& animator, const DynamicWidget& widget, const Properties& properties,
                 std::vector<float>& values) {
    const std::vector<WString> aligns = ReadValue(animator, u"align", false);
    // Only as many aligns as there are properties are read; values must hold at least Count()
    // entries, as every caller's does.
    for (size_t i = 0; i < aligns.size() && i < properties.Count(); ++i) {
        const WString& name = properties.names[i];
        const WString& align = aligns[i];
        if (name == u"x") {
            // Example: width 100 and value 300 give 250 with "center" and 200 with "right".
            if (align == u"center") values[i] -= float(widget.mWidth / 2);
            else if (align == u"right") values[i] -= float(widget.mWidth);
        } else if (name == u"y") {
            if (align == u"center") values[i] -= float(widget.mHeight / 2);
            else if (align == u"bottom") values[i] -= float(widget.mHeight);
        }
    }
}

// The "align" and "valign" of "move" and "arc". A coordinate left out is the current one, so
// that aligning moves relative to where the widget stands.
void AlignPoint(Animator& animator, const DynamicWidget& widget, float& x, float& y) {
    const WString align = animator.GetAttribute(u"align");
    if (align == u"right" || align == u"center") {
        // Example: with x absent, "right", mX 40 and width 100, x becomes -60.
        if (x == kPropertyNotGiven) x = widget.mX;
        x -= align == u"right" ? float(widget.mWidth) : float(widget.mWidth / 2);
    }
    const WString valign = animator.GetAttribute(u"valign");
    if (valign == u"bottom" || valign == u"center") {
        if (y == kPropertyNotGiven) y = widget.mY;
        y -= valign == u"bottom" ? float(widget.mHeight) : float(widget.mHeight / 2);
    }
}

// The two components along "angle" (degrees; y grows downwards) of "amplitude".
std::vector<float> AlongAngle(Animator& animator) {
    // Degrees to radians: angle 90 and amplitude 10 give about (0, 10), which points down. A third
    // property gets the second component by the fill rule.
    const double angle = double(animator.GetAttributeFloat(u"angle")) * std::numbers::pi / 180.0;
    const double amplitude = animator.GetAttributeFloat(u"amplitude");
    return {float(std::cos(angle) * amplitude), float(std::sin(angle) * amplitude)};
}

// Every velocity divided by the curve speed stays a finite number.
bool CarriesVelocities(float rate, const std::vector<float>& velocities) {
    // Written as !(rate > 0) so that NaN is refused as well as zero and negative rates.
    if (!(rate > 0) || !std::isfinite(rate)) return false;
    for (float velocity : velocities)
        if (!std::isfinite(velocity / rate)) return false;
    return true;
}

void RotationAxisIfGiven(Animator& animator, DynamicWidget& widget) {
    // Any one axis attribute is enough; the axes not given read as 0.
    if (animator.HasAttribute(u"x") || animator.HasAttribute(u"y") || animator.HasAttribute(u"z"))
        widget.SetRotationAxis(animator.GetAttributeFloat(u"x"), animator.GetAttributeFloat(u"y"),
                               animator.GetAttributeFloat(u"z"));
}

// ---- The commands ---------------------------------------------------------------------------

void Set(Animator& animator, DynamicWidget& widget) {
    const Properties properties = ReadProperties(animator, widget);
    const std::vector<float> values = ReadNumbers(animator, u"value");
    // All writes happen between RemoveTrackOffsets and ApplyTrackOffsets(0); a new write or an
    // early return belongs inside that bracket.
    widget.RemoveTrackOffsets();
    // "value" wins: "offset" is read only when "value" gives no items.
    if (!values.empty()) {
        std::vector<float> targets(properties.Count());
        // Example: property "x,y,alpha" with value "10,20" gives 10, 20, 20.
        for (size_t i = 0; i < targets.size(); ++i) targets[i] = Item(values, i, 0);
        // Alignment shifts only absolute values, never offsets.
        AlignValues(animator, widget, properties, targets);
        for (size_t i = 0; i < targets.size(); ++i)
            if (float* slot = properties.slots[i]) *slot = targets[i];
    } else {
        const std::vector<float> offsets = ReadNumbers(animator, u"offset");
        if (!offsets.empty())
            for (size_t i = 0; i < properties.Count(); ++i)
                if (float* slot = properties.slots[i]) *slot += Item(offsets, i, 0);
    }
    widget.ApplyTrackOffsets(0);
    if (properties.transform) widget.SetTransformDirty();
}

void Change(Animator& animator, DynamicWidget& widget) {
    const Properties properties = ReadProperties(animator, widget);
    const std::vector<float> starts = ReadNumbers(animator, u"start");
    widget.RemoveTrackOffsets();
    // The start values are written before the tween is built, so its "from" values are the starts.
    if (!starts.empty())
        for (size_t i = 0; i < properties.Count(); ++i)
            if (float* slot = properties.slots[i]) *slot = Item(starts, i, 0);
    widget.ApplyTrackOffsets(0);
    if (properties.transform) widget.SetTransformDirty();

    // Entries for unknown properties stay 0 and are never used.
    std::vector<float> targets(properties.Count());
    const std::vector<float> ends = ReadNumbers(animator, u"end");
    if (!ends.empty()) {
        for (size_t i = 0; i < targets.size(); ++i) targets[i] = Item(ends, i, 0);
        AlignValues(animator, widget, properties, targets);
    } else {
        // With neither "end" nor "offset", Item yields 0, so each target equals the current value
        // and the tween only lasts its time.
        const std::vector<float> offsets = ReadNumbers(animator, u"offset");
        for (size_t i = 0; i < targets.size(); ++i)
            if (const float* slot = properties.slots[i]) targets[i] = *slot + Item(offsets, i, 0);
    }
    // Each entry pairs a slot with its current value (after "start") as from and its target as to.
    // The tween's "time" defaults to 50.
    std::vector<PropertyTween::Target> entries;
    for (size_t i = 0; i < properties.Count(); ++i)
        if (float* slot = properties.slots[i]) entries.push_back({slot, *slot, targets[i]});
    // Built even without entries: a script may wait on it as on a timer.
    widget.AddPropertyTween(std::make_unique<PropertyTween>(MakeEasingCurve(animator.GetAttribute(u"curve"), &animator),
                                                            &widget, std::move(entries),
                                                            animator.GetAttributeFloatOr(u"time", 50),
                                                            properties.transform));
}

void Propel(Animator& animator, DynamicWidget& widget) {
    const Properties properties = ReadProperties(animator, widget);
    // "angle" overrides "velocity" and yields two components from "amplitude".
    const std::vector<float> listed =
        animator.HasAttribute(u"angle") ? AlongAngle(animator) : ReadNumbers(animator, u"velocity");
    std::vector<KeyframeTween::Target> entries;
    std::vector<float> velocities;
    for (size_t i = 0; i < properties.Count(); ++i) {
        if (float* slot = properties.slots[i]) {
            // Velocities are collected only for known slots, so CarriesVelocities checks exactly
            // the amounts the tween gets.
            entries.push_back({slot, Item(listed, i, 0)});
            velocities.push_back(entries.back().amount);
        }
    }
    // Example: "curve-speed" 0 is replaced by 0.01. If a velocity of 3.4e38 still overflows at
    // 0.01, no tween is added. "timer" reads 0 when absent.
    float rate = animator.GetAttributeFloatOr(u"curve-speed", kDefaultCurveSpeed);
    if (!CarriesVelocities(rate, velocities)) rate = kDefaultCurveSpeed;
    if (!CarriesVelocities(rate, velocities)) return;
    widget.AddKeyframeTween(std::make_unique<KeyframeTween>(&widget, rate, animator.GetAttributeFloat(u"timer"),
                                                            MakeEasingCurve(animator.GetAttribute(u"curve"), &animator),
                                                            std::move(entries), properties.transform));
}

void Oscillate(Animator& animator, DynamicWidget& widget) {
    const Properties properties = ReadProperties(animator, widget);
    const std::vector<float> amplitudes =
        animator.HasAttribute(u"angle") ? AlongAngle(animator) : ReadNumbers(animator, u"amplitude");
    // An explicit "timer" sets the phase and overrides both "start" and the random phase of
    // "noise".
    const bool timed = animator.HasAttribute(u"timer");
    double phase = 0;
    if (timed) {
        phase = animator.GetAttributeFloat(u"timer");
    } else {
        const WString start = animator.GetAttribute(u"start");
        if (start == u"top") phase = 0.25;
        else if (start == u"bottom") phase = 0.75;
        else if (start == u"random") phase = RandFloat(100.0);
    }
    std::unique_ptr<OscillatingCurve> wave;
    const WString curve = animator.GetAttribute(u"curve");
    if (curve == u"zig-zag") {
        wave = std::make_unique<ZigZagWave>();
    } else if (curve == u"noise") {
        wave = std::make_unique<NoiseWave>();
        // Unless timed, "noise" takes a random phase that replaces any "start" choice.
        if (!timed) phase = RandInt(100);
    } else {
        wave = std::make_unique<SineWave>();
    }
    float period = animator.GetAttributeFloatOr(u"rate", kDefaultPeriod);
    // Catches zero, negative and NaN periods alike.
    if (!(period > 0)) period = kDefaultPeriod;
    std::vector<OscillationTrack::Target> entries;
    for (size_t i = 0; i < properties.Count(); ++i)
        if (float* slot = properties.slots[i]) entries.push_back({slot, Item(amplitudes, i, 0)});
    // The track is named by "oscillation", the same attribute "stop-oscillation" passes.
    widget.AddOscillation(std::make_unique<OscillationTrack>(&widget, animator.GetAttribute(u"oscillation"), period,
                                                             phase, std::move(wave), std::move(entries),
                                                             properties.transform));
}

void StopOscillation(Animator& animator, DynamicWidget& widget) {
    // "undo" defaults to true when absent.
    widget.StopOscillation(animator.GetAttribute(u"oscillation"), animator.GetAttributeBoolOr(u"undo", true));
}

void StopOscillations(Animator& animator, DynamicWidget& widget) {
    widget.StopOscillations(animator.GetAttributeBoolOr(u"undo", true));
}

void Clamp(Animator& animator, DynamicWidget& widget) {
    const Properties properties = ReadProperties(animator, widget);
    const std::vector<float> minimums = ReadNumbers(animator, u"min");
    const std::vector<float> maximums = ReadNumbers(animator, u"max");
    std::vector<ClampTrack::Limit> limits;
    for (size_t i = 0; i < properties.Count(); ++i)
        if (float* slot = properties.slots[i])
            limits.push_back({slot, Item(minimums, i, kNoLowerLimit), Item(maximums, i, kNoUpperLimit)});
    widget.AddClamp(std::make_unique<ClampTrack>(&widget, animator.GetAttribute(u"clamp"), std::move(limits),
                                                 properties.transform));
}

void StopClamp(Animator& animator, DynamicWidget& widget) {
    widget.StopClamp(animator.GetAttribute(u"clamp"), animator.GetAttributeBoolOr(u"undo", true));
}

void StopClamps(Animator& animator, DynamicWidget& widget) { widget.StopClamps(animator.GetAttributeBoolOr(u"undo", true)); }

// Reads no attributes.
void Stop(Animator&, DynamicWidget& widget) { widget.ClearAttachments(); }

void Move(Animator& animator, DynamicWidget& widget) {
    // Absent offsets and "speed" read as 0 and -1.
    float x = animator.GetAttributeFloatOr(u"x", kPropertyNotGiven);
    float y = animator.GetAttributeFloatOr(u"y", kPropertyNotGiven);
    AlignPoint(animator, widget, x, y);
    widget.StartTween(x, y, animator.GetAttributeFloatOr(u"z", kPropertyNotGiven), animator.GetAttributeFloat(u"dx"),
                      animator.GetAttributeFloat(u"dy"), animator.GetAttributeFloat(u"dz"), false,
                      animator.GetAttributeFloatOr(u"speed", -1));
}

void Arc(Animator& animator, DynamicWidget& widget) {
    // Unlike Move, absent coordinates default to the current position before alignment.
    float x = animator.GetAttributeFloatOr(u"x", widget.mX);
    float y = animator.GetAttributeFloatOr(u"y", widget.mY);
    AlignPoint(animator, widget, x, y);
    // Coordinates are truncated to integers after adding the offsets; "time", "max-dy" and
    // "min-dy" read 0 when absent.
    widget.StartArc(TruncateToInt(x + animator.GetAttributeFloat(u"dx")),
                    TruncateToInt(y + animator.GetAttributeFloat(u"dy")), animator.GetAttributeInt(u"time"),
                    animator.GetAttributeInt(u"max-dy"), animator.GetAttributeInt(u"min-dy"));
}

void Rotate(Animator& animator, DynamicWidget& widget) {
    RotationAxisIfGiven(animator, widget);
    // "speed" is -1 when absent; "angle" reads 0.
    widget.Rotate(animator.GetAttributeFloat(u"angle"), animator.GetAttributeFloatOr(u"speed", -1));
}

void Spin(Animator& animator, DynamicWidget& widget) {
    RotationAxisIfGiven(animator, widget);
    widget.Spin(animator.GetAttributeFloat(u"velocity"));
}

void RotationAxis(Animator& animator, DynamicWidget& widget) {
    // Unlike RotationAxisIfGiven, this always sets the axis, with absent components as 0.
    widget.SetRotationAxis(animator.GetAttributeFloat(u"x"), animator.GetAttributeFloat(u"y"),
                           animator.GetAttributeFloat(u"z"));
}

void SetCenter(Animator& animator, DynamicWidget& widget) {
    widget.SetCenter(animator.GetAttributeFloatOr(u"x", kPropertyNotGiven), animator.GetAttributeFloatOr(u"y", kPropertyNotGiven),
                     animator.GetAttributeFloatOr(u"z", kPropertyNotGiven));
}

// Any "dir" other than exactly "vertical", including none, passes false.
void Flip(Animator& animator, DynamicWidget& widget) { widget.Flip(animator.GetAttribute(u"dir") == u"vertical"); }

}  // namespace

// Every keyword goes through AddProperty, so each one gets the type check and the finiteness
// snapshot.
void RegisterPropertyCommands() {
    AddProperty(u"set", Set);
    AddProperty(u"change", Change);
    AddProperty(u"propel", Propel);
    AddProperty(u"oscillate", Oscillate);
    AddProperty(u"stop-oscillation", StopOscillation);
    AddProperty(u"stop-oscillations", StopOscillations);
    AddProperty(u"clamp", Clamp);
    AddProperty(u"stop-clamp", StopClamp);
    AddProperty(u"stop-clamps", StopClamps);
    AddProperty(u"stop", Stop);
    AddProperty(u"move", Move);
    AddProperty(u"arc", Arc);
    AddProperty(u"rotate", Rotate);
    AddProperty(u"spin", Spin);
    AddProperty(u"rotation-axis", RotationAxis);
    AddProperty(u"set-center", SetCenter);
    AddProperty(u"flip", Flip);
}
