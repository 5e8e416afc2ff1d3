/*
 * Draws one cel of a grid-divided image and animates it from script commands. Direct changes take
 * effect at once, bracketed by RemoveTrackOffsets and ApplyTrackOffsets. Timed changes become
 * tweens and oscillations held in mTracks, or the widget's own motion fields (zoom, circle, shear,
 * bobs, sway, opacity waves, frame cycles, blinking), which Update and UpdateF advance each tick
 * in the widget's scaled time. The transform is rebuilt lazily: setters mark mTransformDirty,
 * GetMatrix rebuilds and caches it, and drawing and hit testing call GetMatrix before reading
 * mMatrix or mTransformInUse. When-done actions wait until IsWidgetBusy reports nothing counted
 * still running, and DrawAll can route the subtree through an offscreen picture.
 */
#include "anim/DynamicWidget.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "anim/OscillatingCurve.h"
#include "anim/ParabolicCurve.h"
#include "core/IntRange.h"
#include "core/MersenneTwister.h"
#include "render/D3DInterface.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RectOps.h"
#include "render/ShaderProgram.h"
#include "widgets/ButtonListener.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {

// Opacity above 1 draws the cel again additively once per further unit; after this many extra
// passes every channel that any pass adds to has reached 255, so more passes change nothing.
constexpr int kMaxExtraPasses = 255;
// Bob and opacity-wave indices a script may name: the tables grow to hold the index.
constexpr int kMaxEffectIndex = 1024;
// The device's meshes use 16-bit indices; anything larger draws nothing anyway.
constexpr int kMaxTessellation = 65535;
// Blink intervals beyond this (about 62 days of ticks) are taken as this.
constexpr int kMaxBlinkInterval = 1 << 29;

// At least one column and one row, so a cel size never divides by zero; an image with no grid is a
// single cel.
int Columns(const Image* image) { return std::max(image->mNumCols, 1); }
int Rows(const Image* image) { return std::max(image->mNumRows, 1); }

// 0..1; NaN reads as 0.
float Unit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// Whether value has moved past end going in the direction of step.
bool Reached(float value, float end, float step) { return (step > 0 && value >= end) || (step < 0 && value <= end); }

// A frame of [lo, hi] other than current; current itself when there is no other.
int RandomOtherFrame(int minimum, int maximum, int current) {
    // The range may be given in either order. When current lies inside it, current is excluded
    // from the count, and a pick at or past current moves up one so current itself is skipped: for
    // lo 3, hi 7 and current 5 there are four choices.
    const int lo = std::min(minimum, maximum), hi = std::max(minimum, maximum);
    const bool inside = current >= lo && current <= hi;
    // Counted in 64 bits, because the whole int range holds more frames than an int can count.
    const int64_t count = int64_t(hi) - lo + 1 - (inside ? 1 : 0);
    if (count <= 0) return current;
    int64_t pick = lo + int64_t(RandInt(int(std::min<int64_t>(count, std::numeric_limits<int>::max()))));
    if (inside && pick >= current) ++pick;
    return int(pick);
}

}  // namespace

// Opacity is held at 0 or above, and the bounds are one cel: a 256 by 128 image in 4 columns and 2
// rows gives a 64 by 64 widget.
DynamicWidget::DynamicWidget(int x, int y, Image* image, float opacity)
    : PassiveWidget(x, y, image, true), mBaseOpacity(std::max(opacity, 0.0f)), mOpacity(mBaseOpacity) {
    if (image) SetBounds(float(x), float(y), image->mWidth / Columns(image), image->mHeight / Rows(image));
}

// Only an image handed over with SetOwnsImage(true) is deleted here.
DynamicWidget::~DynamicWidget() {
    if (mOwnsImage) delete mImage;
}

// ---- Coordinates ----------------------------------------------------------------------------

bool DynamicWidget::MapFromCel(float& x, float& y) const {
    // GetMatrix comes before the flag test because a dirty transform is rebuilt inside it, and
    // only that rebuild sets mTransformInUse.
    const Matrix4& m = GetMatrix();
    if (!mTransformInUse) return true;
    // The matrix acts about the cel's middle: the point is taken relative to it, put through the
    // 2x2 block and the translation, then moved back. With scale 2 on a 100-wide cel, x 75 becomes
    // 25 from the middle, then 50, then 100.
    const float hx = float(mWidth) * 0.5f, hy = float(mHeight) * 0.5f;
    const float px = x - hx, py = y - hy;
    x = m.m[0] * px + m.m[1] * py + m.m[3] + hx;
    y = m.m[4] * px + m.m[5] * py + m.m[7] + hy;
    return true;
}

// The drawn mapping is the matrix's action on the screen plane (z = 0, depth dropped), so the
// way back is the inverse of that plane mapping; an edge-on or zero-scale widget has none.
bool DynamicWidget::MapToCel(float& x, float& y) const {
    const Matrix4& m = GetMatrix();
    if (!mTransformInUse) return true;
    // This is the determinant of the matrix's 2x2 screen-plane block; the negated test also
    // rejects NaN.
    const float det = m.m[0] * m.m[5] - m.m[1] * m.m[4];
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float hx = float(mWidth) * 0.5f, hy = float(mHeight) * 0.5f;
    const float dx = x - hx - m.m[3], dy = y - hy - m.m[7];
    // The 2x2 inverse by the adjugate over the determinant, undoing MapFromCel step for step.
    x = (m.m[5] * dx - m.m[1] * dy) / det + hx;
    y = (m.m[0] * dy - m.m[4] * dx) / det + hy;
    return true;
}

void DynamicWidget::ToParentCoords(float& x, float& y) const {
    // Going up, the cel mapping comes before position and wobble; FromParentCoords undoes them in
    // the opposite order.
    if (mRecursiveTransform) MapFromCel(x, y);
    const Offset wobble = GetWobbleOffset();
    x += mX + wobble.x;
    y += mY + wobble.y;
}

void DynamicWidget::FromParentCoords(float& x, float& y) const {
    const Offset wobble = GetWobbleOffset();
    x -= mX + wobble.x;
    y -= mY + wobble.y;
    if (mRecursiveTransform && !MapToCel(x, y)) {
        // Nothing of a degenerate subtree is under any point.
        x = y = -std::numeric_limits<float>::infinity();
    }
}

bool DynamicWidget::ContainsPoint(int x, int y) {
    const float hx = float(mWidth) * 0.5f, hy = float(mHeight) * 0.5f;
    // The hit box is the cel scaled about its middle by the absolute scales, with rotation and
    // shear not taken into account: a 100-wide cel at scale-x 0.5 takes x from 25 up to 75.
    const float rx = hx * std::fabs(mScaleX), ry = hy * std::fabs(mScaleY);
    return float(x) >= hx - rx && float(x) < hx + rx && float(y) >= hy - ry && float(y) < hy + ry;
}

DynamicWidget::Offset DynamicWidget::GetWobbleOffset() const {
    // In double: a finite phase over a half period however small (a tiny script speed) is a
    // finite angle there. A phase that has run out of range adds nothing.
    double x = 0, y = 0;
    // Phase over half period is the sine's angle in radians. Bob and Sway set the half period to
    // speed over pi, so a full swing takes twice the speed in time: 200 for a speed of 100.
    auto swing = [](float phase, float halfPeriod) { return std::sin(double(phase) / double(halfPeriod)); };
    if ((mSwayAmplitudeX != 0 || mSwayAmplitudeY != 0) && mSwayHalfPeriod != 0) {
        const double s = swing(mSwayPhase, mSwayHalfPeriod);
        if (std::isfinite(s)) {
            x += s * mSwayAmplitudeX;
            // With the absolute sine, vertical sway only ever moves one way from rest, twice per
            // horizontal swing.
            y += std::fabs(s) * mSwayAmplitudeY;
        }
    }
    for (const BobRecord& bob : mBobs) {
        if (bob.mHalfPeriod == 0) continue;
        const double b = swing(bob.mPhase, bob.mHalfPeriod);
        if (!std::isfinite(b)) continue;
        x += b * bob.mAmplitudeX;
        y += b * bob.mAmplitudeY;
    }
    // Clamped in double so that a sum of many offsets converts to a finite float.
    constexpr double kLargest = std::numeric_limits<float>::max();
    return Offset{float(std::clamp(x, -kLargest, kLargest)), float(std::clamp(y, -kLargest, kLargest))};
}

DynamicWidget::ClipBox DynamicWidget::GetClipBox() const {
    // The absolute clip is kept in the parent's frame and the relative one in the widget's.
    // Subtracting the position puts both in the widget's frame, and their intersection is the
    // clip.
    return ClipBox{std::max(mAbsClipX1 - mX, mRelClipX1), std::max(mAbsClipY1 - mY, mRelClipY1),
                   std::min(mAbsClipX2 - mX, mRelClipX2), std::min(mAbsClipY2 - mY, mRelClipY2)};
}

int DynamicWidget::GetFrameCount() const {
    // The grid's cel count, computed in 64 bits and saturated to int; no image means no frames.
    return mImage ? SaturateToInt(int64_t(Columns(mImage)) * Rows(mImage)) : 0;
}

int DynamicWidget::GetMaskFrameCount() const {
    return mMaskImage ? SaturateToInt(int64_t(Columns(mMaskImage)) * Rows(mMaskImage)) : 0;
}

FRect DynamicWidget::CelRect(const Image* image, int frame) {
    const int columns = Columns(image), rows = Rows(image);
    // Cels run left to right, then top to bottom: with 4 columns of 64 by 64 cels, frame 6 is
    // column 2, row 1, the rectangle at (128, 64).
    const int w = image->mWidth / columns, h = image->mHeight / rows;
    // A negative frame is taken from the front rather than dividing into negative cels. A frame
    // far beyond the image lies far below it: its row is counted in 64 bits.
    const int64_t cel = std::max(frame, 0);
    return FRect{float(cel % columns * w), float(cel / columns * h), float(w), float(h)};
}

// ---- Transform --------------------------------------------------------------------------------

void DynamicWidget::RebuildTransform() const {
    // Rebuilt from identity each time. mTransformInUse is set only by a step that changes
    // something, so an untransformed widget draws and hits through the plain paths.
    mTransform.Reset();
    mTransformInUse = false;
    if (mShearX != 0 || mShearY != 0) {
        mTransform.UseMatrix();
        Matrix4& m = mTransform.mMatrix;
        // The shear moves x by shearX times the distance from the pivot row, and y by shearY times
        // the distance from the pivot column: with shear-x 0.5 and pivot y 10, a point at y 30
        // moves 10 to the right.
        m.m[1] = mShearX;
        m.m[4] = mShearY;
        m.m[3] = -mShearX * mShearPivotY;
        m.m[7] = -mShearY * mShearPivotX;
        mTransformInUse = true;
    }
    // The recursive transform turns the subtree about the cel's middle.
    const bool centred = !mRecursiveTransform && (mCenterX != 0 || mCenterY != 0 || mCenterZ != 0);
    if (centred) {
        mTransform.Translate(mCenterX, mCenterY, mCenterZ);
        mTransformInUse = true;
    }
    if (mFlipX != 1 || mFlipY != 1 || mScaleX != 1 || mScaleY != 1) {
        // Flips are signs folded into the scale.
        mTransform.Scale(mScaleX * float(mFlipX), mScaleY * float(mFlipY));
        mTransformInUse = true;
    }
    if (mAngle != 0) {
        mTransform.RotateDegrees(mAngle, mAxisX, mAxisY, mAxisZ);
        mTransformInUse = true;
    }
    if (centred) mTransform.Translate(-mCenterX, -mCenterY, -mCenterZ);
    if (mZ != 0) {
        mTransform.Translate(0, 0, mZ);
        mTransformInUse = true;
    }
    // The transform is now current but the cached matrix is not; GetMatrix fills it on its next
    // call.
    mTransformDirty = false;
    mMatrixDirty = true;
}

Transform& DynamicWidget::GetTransform() const {
    if (mTransformDirty) RebuildTransform();
    return mTransform;
}

const Matrix4& DynamicWidget::GetMatrix() const {
    if (mTransformDirty) RebuildTransform();
    if (mMatrixDirty) {
        mMatrix = mTransform.GetMatrix();
        mMatrixDirty = false;
    }
    return mMatrix;
}

// ---- Properties and tracks ------------------------------------------------------------------

namespace {
struct PropertyName {
    // Whether a change to this property needs the transform rebuilt.
    WStringView name;
    bool transform;
};
// Must list the properties in the order WithPropertyMembers passes them; the assertion below
// checks only the count.
constexpr PropertyName kPropertyNames[] = {
    {u"x", false},           {u"y", false},           {u"z", true},           {u"angle", true},
    {u"scale-x", true},      {u"scale-y", true},      {u"opacity", false},    {u"alpha", false},
    {u"red", false},         {u"green", false},       {u"blue", false},       {u"frame-rate", false},
    {u"mask-frame-rate", false},                      {u"abs-clip-x1", false}, {u"abs-clip-y1", false},
    {u"abs-clip-x2", false}, {u"abs-clip-y2", false}, {u"rel-clip-x1", false}, {u"rel-clip-y1", false},
    {u"rel-clip-x2", false}, {u"rel-clip-y2", false}, {u"clock", false},
};
static_assert(std::size(kPropertyNames) == DynamicWidget::kPropertyCount);

// Calls visit with the members the names above stand for, in their order; W is DynamicWidget or
// const DynamicWidget. Named one by one, so that a pass over them all (two in each update of a
// moving widget) reads the members straight from the widget.
template <class W, class Visit>
decltype(auto) WithPropertyMembers(W& w, Visit&& visit) {
    return visit(w.mX,         w.mY,         w.mZ,         w.mAngle,     w.mScaleX,
                 w.mScaleY,    w.mOpacity,   w.mAlpha,     w.mRed,       w.mGreen,
                 w.mBlue,      w.mFrameCycle.mPeriod,      w.mMaskCycle.mPeriod,
                 w.mAbsClipX1, w.mAbsClipY1, w.mAbsClipX2, w.mAbsClipY2, w.mRelClipX1,
                 w.mRelClipY1, w.mRelClipX2, w.mRelClipY2, w.mClock);
}

template <class W>
auto PropertyMembers(W& w) {
    // Pointers to the same members in the same order, so an index into kPropertyNames finds its
    // member.
    return WithPropertyMembers(w, [](auto&... member) { return std::array{&member...}; });
}

// What the finite guard keeps besides the properties: the shear, its motion first.
constexpr size_t kShearMotionCount = 6;
template <class W, class Visit>
decltype(auto) WithShearMembers(W& w, Visit&& visit) {
    // The first six, speeds, accelerations and top speeds, are the shear's motion, as counted by
    // kShearMotionCount.
    return visit(w.mShearXSpeed,    w.mShearYSpeed, w.mShearXAccel,   w.mShearYAccel, w.mShearXTopSpeed,
                 w.mShearYTopSpeed, w.mShearX,      w.mShearY,        w.mShearXEnd,   w.mShearYEnd,
                 w.mShearPivotX,    w.mShearPivotY, w.mShearDecay);
}

template <class W>
auto ShearMembers(W& w) {
    return WithShearMembers(w, [](auto&... member) { return std::array{&member...}; });
}

// Without a branch per member: an exponent of all ones (infinity, NaN) carries into the top bit.
template <class... Float>
uint32_t NonFiniteCarry(const Float&... member) {
    // Adding one exponent step to the exponent field carries into bit 31 only when the field is
    // all ones: 1.0f gives 0x3f800000 + 0x00800000 = 0x40000000, while infinity gives 0x80000000.
    // The sign is masked out first, so negative values do not trip it.
    return (0u | ... | ((std::bit_cast<uint32_t>(member) & 0x7f800000u) + 0x00800000u));
}
}  // namespace

float* DynamicWidget::GetPropertySlot(WStringView name, bool& dirtiesTransform) {
    // Cleared first, so an unknown name returns null with the flag false. The search is linear
    // over the names.
    dirtiesTransform = false;
    const auto members = PropertyMembers(*this);
    static_assert(members.size() == kPropertyCount);
    for (size_t i = 0; i < kPropertyCount; ++i) {
        if (kPropertyNames[i].name == name) {
            dirtiesTransform = kPropertyNames[i].transform;
            return members[i];
        }
    }
    return nullptr;
}

DynamicWidget::PropertyValues DynamicWidget::GetPropertyValues() const {
    // Properties first, then the shear: the same order KeepPropertiesFinite uses to index the
    // snapshot.
    return WithPropertyMembers(*this, [this](const auto&... property) {
        return WithShearMembers(*this, [&](const auto&... shear) { return PropertyValues{property..., shear...}; });
    });
}

void DynamicWidget::KeepPropertiesFinite(const PropertyValues& before) {
    const auto carry = [](const auto&... member) { return NonFiniteCarry(member...); };
    // One OR over every guarded member, so the slow pass runs only when some member has become
    // infinite or NaN.
    if (((WithPropertyMembers(*this, carry) | WithShearMembers(*this, carry)) & 0x80000000u) == 0) return;
    const auto properties = PropertyMembers(*this);
    const auto shear = ShearMembers(*this);
    static_assert(properties.size() + shear.size() == kGuardedCount);
    bool restored = false, shearStops = false;
    // A non-finite member goes back to its value from before the tick, or to 0 if that was not
    // finite either; an x whose tween overflowed returns to its previous value.
    auto keep = [&](float* member, float old) {
        if (std::isfinite(*member)) return false;
        *member = std::isfinite(old) ? old : 0.0f;
        restored = true;
        return true;
    };
    for (size_t i = 0; i < properties.size(); ++i) keep(properties[i], before[i]);
    for (size_t i = 0; i < shear.size(); ++i)
        if (keep(shear[i], before[properties.size() + i]) && i < kShearMotionCount) shearStops = true;
    // A shear whose speed came to be no number (a target beyond the float range) gets nowhere:
    // it stops where it is rather than taking up an old speed toward the new target.
    if (shearStops) mShearXSpeed = mShearYSpeed = mShearXAccel = mShearYAccel = 0;
    // Restored values may be transform inputs, so the transform is rebuilt and the widget redrawn.
    if (!restored) return;
    mTransformDirty = true;
    RequestRedraw();
}

// Every direct set of a tracked member in this file is wrapped between RemoveTrackOffsets and
// ApplyTrackOffsets(0).
void DynamicWidget::RemoveTrackOffsets() { mTracks.RemoveModifiers(); }

void DynamicWidget::ApplyTrackOffsets(float elapsed) {
    mTracks.ApplyModifiers(elapsed);
    RequestRedraw();
}

void DynamicWidget::AddPropertyTween(std::unique_ptr<PropertyTween> tween) { mTracks.AddPropertyTween(std::move(tween)); }

void DynamicWidget::AddKeyframeTween(std::unique_ptr<KeyframeTween> tween) { mTracks.AddKeyframeTween(std::move(tween)); }

// A null track is ignored.
void DynamicWidget::AddOscillation(std::unique_ptr<OscillationTrack> track) {
    if (!track) return;
    mTracks.AddOscillation(std::move(track));
    RequestRedraw();
}

void DynamicWidget::AddClamp(std::unique_ptr<ClampTrack> track) {
    if (!track) return;
    mTracks.AddClamp(std::move(track));
    RequestRedraw();
}

void DynamicWidget::StopOscillation(WStringView name, bool undo) {
    // Redraws only when mTracks reports that something was stopped.
    if (mTracks.StopOscillation(name, undo)) RequestRedraw();
}

void DynamicWidget::StopOscillations(bool undo) {
    mTracks.StopOscillations(undo);
    RequestRedraw();
}

void DynamicWidget::StopClamp(WStringView name, bool undo) {
    if (mTracks.StopClamp(name, undo)) RequestRedraw();
}

void DynamicWidget::StopClamps(bool undo) {
    mTracks.StopClamps(undo);
    RequestRedraw();
}

void DynamicWidget::ClearAttachments() {
    // With the frame blend at 0, Draw shows mFrame alone.
    mFrameBlend = 0;
    mTracks.ClearAttachments();
    RequestRedraw();
}

const OscillationTrack* DynamicWidget::FindOscillation(WStringView name) const {
    // Looked up by name; null when there is none.
    const auto& oscillations = mTracks.GetOscillations();
    auto it = oscillations.find(name);
    return it == oscillations.end() ? nullptr : it->second.get();
}

void DynamicWidget::AddLinearTween(std::vector<PropertyTween::Target> targets, float duration, bool transform) {
    // All targets share one duration and one linear curve, so they arrive together.
    mTracks.AddPropertyTween(std::make_unique<PropertyTween>(std::make_unique<Linear>(), this, std::move(targets),
                                                             duration, transform));
}

// ---- Per tick -----------------------------------------------------------------------------------

void DynamicWidget::Update() {
    // Blinking counts whole ticks and toggles visibility at each multiple of half the period: with
    // a period of 20 the widget hides at count 10 and shows again at 20, where the count restarts.
    // A negative count hides at negative multiples and shows at 0. With cycles left at 0 or below
    // the blink never ends; the last counted cycle leaves the widget visible.
    if (mBlinkPeriod > 0) {
        ++mBlinkCounter;
        // At least 1, so a period of 1 still toggles without dividing by zero.
        const int half = std::max(mBlinkPeriod / 2, 1);
        if (mBlinkCounter % half == 0) {
            if (mBlinkCounter >= mBlinkPeriod) {
                mBlinkCounter = 0;
                if (mBlinkCyclesLeft > 0 && --mBlinkCyclesLeft == 0) mBlinkPeriod = 0;
            }
            SetVisible(mBlinkPeriod == 0 || (mBlinkCounter >= 0 && mBlinkCounter < half));
        }
    }
    // A shear left drifting (no acceleration) slows by the decay until it stops.
    if (mShearXSpeed != 0 && mShearXAccel == 0) {
        // Applied once per tick: with a decay of 0.9, a speed of 1 drops under 0.0001, and stops,
        // after about 88 ticks.
        mShearXSpeed *= mShearDecay;
        if (std::fabs(mShearXSpeed) < 0.0001f) mShearXSpeed = 0;
    }
    if (mShearYSpeed != 0 && mShearYAccel == 0) {
        mShearYSpeed *= mShearDecay;
        if (std::fabs(mShearYSpeed) < 0.0001f) mShearYSpeed = 0;
    }
}

void DynamicWidget::UpdateF(float elapsed) {
    // Most widgets stand still: their update moves only the clock, kept finite where it moves,
    // and they are spared the copy and the check of the whole table. What moves more: tracks,
    // opacity waves, a zoom, a circle, a shear in motion.
    const bool tracks = !mTracks.IsEmpty();
    const bool shearing = mShearXSpeed != 0 || mShearYSpeed != 0 || mShearXAccel != 0 || mShearYAccel != 0;
    const bool moves = tracks || !mOpacityWaves.empty() || mZoomRate != 0 || mCircleSpeed != 0 || shearing;
    PropertyValues before;
    if (moves) before = GetPropertyValues();
    // The clock-rate ramp runs on real time, before the scaling: from 1 toward 2 at 0.01 per unit
    // it arrives after 100 units.
    if (mTimeSpeedRate != 0) {
        mTimeSpeed += elapsed * mTimeSpeedRate;
        if (Reached(mTimeSpeed, mTimeSpeedTarget, mTimeSpeedRate)) {
            mTimeSpeed = mTimeSpeedTarget;
            mTimeSpeedRate = 0;
        }
    }
    // Everything below runs on the widget's own time: at a time speed of 0.5, a tick of 16 units
    // advances tracks and cycles by 8.
    elapsed *= mTimeSpeed;
    const float clock = mClock + elapsed;
    // A clock that would become infinite or NaN keeps its old value, or 0.
    mClock = std::isfinite(clock) ? clock : std::isfinite(mClock) ? mClock : 0.0f;

    if (tracks) {
        // Modifiers are checked before Advance, and the tick redraws when Advance reports a change
        // or when modifiers were present as the tick began.
        const bool modifiers = mTracks.HasModifiers();
        if (mTracks.Advance(elapsed) || modifiers) RequestRedraw();
    }

    if (!mOpacityWaves.empty()) {
        // Each wave's phase is an angle in radians, advanced by its rate.
        for (OpacityWave& wave : mOpacityWaves) wave.mPhase += wave.mPhaseRate * elapsed;
        RecomputeOpacity();
    }

    if (!mBobs.empty()) {
        for (BobRecord& bob : mBobs) bob.mPhase += elapsed;
        RequestRedraw();
    }
    if (mSwayAmplitudeX != 0 || mSwayAmplitudeY != 0) {
        mSwayPhase += elapsed;
        RequestRedraw();
    }

    // At most one frame step per tick, with the remainder kept on the timer: with a period of 5
    // and a tick of 12, the timer drops to 7 and one step is taken, and the next tick steps again.
    if (mFrameCycle.mPeriod > 0) {
        mFrameCycle.mTimer += elapsed;
        if (mFrameCycle.mTimer >= mFrameCycle.mPeriod) {
            RequestRedraw();
            mFrameCycle.mTimer -= mFrameCycle.mPeriod;
            StepCycle(mFrameCycle, mFrame);
        }
    }
    if (mMaskCycle.mPeriod > 0) {
        mMaskCycle.mTimer += elapsed;
        if (mMaskCycle.mTimer >= mMaskCycle.mPeriod) {
            RequestRedraw();
            mMaskCycle.mTimer -= mMaskCycle.mPeriod;
            StepCycle(mMaskCycle, mMaskFrame);
        }
    }

    // Scale follows start / (rate t + 1), and Zoom gives a growing zoom a negative rate. From 1
    // toward 2 at speed 0.01 (rate -0.01), t 25 gives 1 / 0.75, about 1.33, and t 50 gives 2, the
    // target. A denominator at or below 0 jumps straight there.
    if (mZoomRate != 0) {
        mZoomTime += elapsed;
        mTransformDirty = true;
        const float old = mScaleX;
        const float denominator = mZoomRate * mZoomTime + 1;
        float scale = denominator > 0 ? mZoomStart / denominator : mZoomTarget;
        // Shrinking, the curve only approaches 0: once the cel draws below half a pixel it has
        // gone as far as anyone can see, and a target at or beyond 0 counts as reached.
        const float side = std::max({float(mWidth), float(mHeight), 1.0f});
        // A growing zoom ends at or past the target. A shrinking one ends at or below it, or once
        // the cel is under half a pixel across.
        if ((mZoomRate < 0 && scale >= mZoomTarget) ||
            (mZoomRate > 0 && (scale <= mZoomTarget || std::fabs(scale) * side < 0.5f)))
            scale = mZoomTarget;
        mScaleX = mScaleY = scale;
        RequestRedraw();
        // A widget zooming about its centre keeps that point where it is.
        if ((mCenterX != 0 || mCenterY != 0) && mZoomTarget != mZoomStart) {
            // The share of the whole scale change made this tick moves the widget by that share of
            // its centre offset: with centre x 20 and a zoom from 1 to 2, a step from 1 to 1.5
            // adds 10 to x.
            const float share = (scale - old) / (mZoomTarget - mZoomStart);
            mX += share * mCenterX;
            mY += share * mCenterY;
        }
        // Reaching the target ends the zoom, which frees the widget for its when-done actions.
        if (scale == mZoomTarget) mZoomRate = 0;
    }

    // Idle ticks run the when-done actions and redraw a shaded widget, whose Clock constant moves.
    // Circle and shear motion both count as busy, so stepping them only while busy skips neither.
    if (!IsWidgetBusy(this)) {
        RunWhenDone();
        if (mShader) RequestRedraw();
    } else {
        StepCircleAndShear(elapsed);
    }
    // Only a tick that could move a guarded member pays for the check.
    if (moves) KeepPropertiesFinite(before);
}

// Forward over 0..3, frame 3 steps to 4, which ends a cycle and wraps to 0. Back and forth over
// 0..3, frame 2 steps to 3, turns the step round and ends a cycle, and the next step goes to 2. A
// random cycle never ends a cycle.
void DynamicWidget::StepCycle(FrameCycle& cycle, int& frame) {
    const int shown = frame;
    // In 64 bits: a step from either end of the int range goes past it before it wraps.
    int64_t next = frame;
    bool cycleEnded = false;
    if (cycle.mMode == kCycleRandom) {
        next = RandomOtherFrame(cycle.mMinimum, cycle.mMaximum, frame);
    } else {
        // Standing on the end it is heading for (started there), the pass turns back before
        // stepping: nothing was travelled, so no cycle ends.
        if (cycle.mMode == kCycleBackAndForth &&
            ((cycle.mStep > 0 && next >= cycle.mMaximum) || (cycle.mStep < 0 && next <= cycle.mMinimum)))
            cycle.mStep = -cycle.mStep;
        next += cycle.mStep;
        if (cycle.mMode == kCycleBackAndForth) {
            if ((cycle.mStep > 0 && next >= cycle.mMaximum) || (cycle.mStep < 0 && next <= cycle.mMinimum)) {
                cycle.mStep = -cycle.mStep;
                cycleEnded = true;
            }
        } else if (cycle.mMode == kCycleForward) {
            cycleEnded = next > cycle.mMaximum;
        } else if (cycle.mMode == kCycleBackward) {
            cycleEnded = next < cycle.mMinimum;
        }
    }
    // Cycles left at 0 or below run without end; the last counted cycle stops the cycle by zeroing
    // its period.
    if (cycleEnded && cycle.mCyclesLeft > 0 && --cycle.mCyclesLeft == 0) {
        cycle.mPeriod = 0;
        // A one-way cycle stops on the last frame it showed, not on the wrapped one.
        if (cycle.mMode != kCycleBackAndForth) next = shown;
    }
    // Leaving the range wraps to the other end.
    if (next < cycle.mMinimum) next = cycle.mMaximum;
    else if (next > cycle.mMaximum) next = cycle.mMinimum;
    // Saturated, so a 64-bit step past the int range lands on its edge.
    frame = SaturateToInt(next);
}

// Base opacity plus each wave's sine, clamped to the ceiling and then to the floor, so the floor
// wins when the two cross: base 0.5 with a 0.3 wave at phase pi/2 gives 0.8.
void DynamicWidget::RecomputeOpacity() {
    float opacity = mBaseOpacity;
    for (const OpacityWave& wave : mOpacityWaves)
        if (wave.mAmplitude != 0) opacity += wave.mAmplitude * std::sin(wave.mPhase);
    mOpacity = std::max(std::min(opacity, mOpacityCeiling), mOpacityFloor);
    RequestRedraw();
}

void DynamicWidget::RunWhenDone() {
    // Each flag is cleared before its action, so the action runs once. Removal returns at once and
    // leaves any other flags set.
    if (mRemoveWhenDone) {
        mRemoveWhenDone = false;
        RemoveFromParent();
        return;
    }
    if (mHideWhenDone) {
        mHideWhenDone = false;
        SetVisible(false);
    }
    if (mStopCrossfadeWhenDone) {
        mStopCrossfadeWhenDone = false;
        mWidgetFlagsMod.mAddFlags &= ~WIDGETFLAGS_OFFSCREEN;
        RequestRedraw();
    }
    if (mStopRecursionWhenDone) {
        mStopRecursionWhenDone = false;
        SetRecursiveTransform(false);
        SetRecursiveColor(false);
        SetRecursiveClipping(false);
    }
}

void DynamicWidget::StepCircleAndShear(float elapsed) {
    if (mCircleSpeed != 0) {
        mCircleAngle += mCircleSpeed * elapsed;
        if (Reached(mCircleAngle, mCircleEndAngle, mCircleSpeed)) {
            mCircleAngle = mCircleEndAngle;
            mCircleSpeed = 0;
        }
        // Angles are in degrees and negated before the sine and cosine. Centre (100, 100), radius
        // 50 and angle 90 give t = -pi/2 and the point (100, 50), which is above the centre when y
        // grows downward.
        const double t = -double(mCircleAngle) * std::numbers::pi / 180.0;
        // Placed through StartTween at speed 0, the same direct set that MoveTo makes.
        StartTween(mCircleCenterX + mCircleRadius * float(std::cos(t)),
                   mCircleCenterY + mCircleRadius * float(std::sin(t)), kNotGiven, 0, 0, 0, false, 0);
    }
    if (mShearXAccel != 0) {
        // Acceleration raises the speed until it reaches the top speed, then stops.
        mShearXSpeed += elapsed * mShearXAccel;
        if (Reached(mShearXSpeed, mShearXTopSpeed, mShearXAccel)) {
            mShearXSpeed = mShearXTopSpeed;
            mShearXAccel = 0;
        }
    }
    if (mShearYAccel != 0) {
        mShearYSpeed += elapsed * mShearYAccel;
        if (Reached(mShearYSpeed, mShearYTopSpeed, mShearYAccel)) {
            mShearYSpeed = mShearYTopSpeed;
            mShearYAccel = 0;
        }
    }
    bool sheared = false;
    // The shear moves at its speed until it reaches its end, where speed and acceleration both
    // stop.
    if (mShearXSpeed != 0) {
        mShearX += mShearXSpeed * elapsed;
        if (Reached(mShearX, mShearXEnd, mShearXSpeed)) {
            mShearX = mShearXEnd;
            mShearXSpeed = mShearXAccel = 0;
        }
        sheared = true;
    }
    if (mShearYSpeed != 0) {
        mShearY += mShearYSpeed * elapsed;
        if (Reached(mShearY, mShearYEnd, mShearYSpeed)) {
            mShearY = mShearYEnd;
            mShearYSpeed = mShearYAccel = 0;
        }
        sheared = true;
    }
    if (sheared) {
        mTransformDirty = true;
        RequestRedraw();
    }
}

bool IsWidgetBusy(const DynamicWidget* widget) {
    // Busy means something counted will still finish: property tweens, a circle, a zoom, any shear
    // speed or acceleration, and frame cycles or blinking with cycles left. Endless and random
    // cycles do not count, so a widget with only endless effects is done. A decaying shear speed
    // counts until it drops to 0.
    if (!widget) return false;
    auto counted = [](const DynamicWidget::FrameCycle& cycle) {
        return cycle.mPeriod > 0 && cycle.mCyclesLeft > 0 && cycle.mMode != DynamicWidget::kCycleRandom;
    };
    return !widget->GetTracks().GetPropertyTweens().empty() || widget->mCircleSpeed != 0 || widget->mZoomRate != 0 ||
           widget->mShearXSpeed != 0 || widget->mShearYSpeed != 0 || widget->mShearXAccel != 0 ||
           widget->mShearYAccel != 0 || counted(widget->mFrameCycle) || counted(widget->mMaskCycle) ||
           (widget->mBlinkPeriod > 0 && widget->mBlinkCyclesLeft > 0);
}

// ---- Motion -------------------------------------------------------------------------------------

void DynamicWidget::StartTween(float x, float y, float z, float dx, float dy, float dz, bool removeWhenDone,
                               float speed) {
    // kNotGiven keeps the current coordinate, and the deltas are then added either way.
    if (x == kNotGiven) x = mX;
    if (y == kNotGiven) y = mY;
    if (z == kNotGiven) z = mZ;
    x += dx;
    y += dy;
    z += dz;
    // Speed 0 places the widget at once. Only a changed z marks the transform dirty, since x and y
    // are not inputs to the transform.
    if (speed == 0) {
        RemoveTrackOffsets();
        mX = x;
        mY = y;
        if (z != mZ) {
            mZ = z;
            mTransformDirty = true;
        }
        ApplyTrackOffsets(0);
    } else {
        std::vector<PropertyTween::Target> targets;
        // Only coordinates that change are tweened, all over one duration of distance / speed.
        if (x != mX) targets.push_back({&mX, mX, x});
        if (y != mY) targets.push_back({&mY, mY, y});
        const bool depth = z != mZ;
        if (depth) targets.push_back({&mZ, mZ, z});
        if (!targets.empty()) {
            const float ex = x - mX, ey = y - mY, ez = z - mZ;
            const float distance = std::sqrt(ex * ex + ey * ey + ez * ez);
            // A negative speed is derived from the distance: for 100 pixels, 1.8 ln 100 - 0.1 is
            // about 8.19, a duration of about 12.2.
            if (speed < 0) speed = 1.8f * std::log(distance) - 0.1f;
            // A derived speed of 0 or less (a move of about a pixel) arrives at the next tick.
            AddLinearTween(std::move(targets), speed > 0 ? distance / speed : 0.0f, depth);
        }
    }
    if (removeWhenDone) {
        // A move that leaves nothing busy (speed 0, or no change) removes the widget at once;
        // otherwise RunWhenDone removes it when it comes to rest.
        mRemoveWhenDone = true;
        if (!IsWidgetBusy(this)) {
            mRemoveWhenDone = false;
            RemoveFromParent();
        }
    }
}

void DynamicWidget::MoveTo(float x, float y) { StartTween(x, y, kNotGiven, 0, 0, 0, false, 0); }

void DynamicWidget::StartArc(int targetX, int targetY, int time, int maxDy, int minDy) {
    // A zero minDy or a time under 1 starts nothing.
    if (minDy == 0 || time < 1) return;
    if (std::trunc(double(mY)) == double(targetY)) {
        // The two ends must differ for the turning height to be normalised.
        RemoveTrackOffsets();
        // A negative maxDy nudges the start down a pixel; any other value nudges it up.
        mY += maxDy < 0 ? 1.0f : -1.0f;
        ApplyTrackOffsets(0);
    }
    const float y0 = mY, y1 = float(targetY);
    // So far out that a pixel is below the float's step: there is no height to normalise by.
    if (y0 == y1) return;
    const float lo = std::min(y0, y1), hi = std::max(y0, y1);
    // With minDy below 1, the apex lies at least -minDy below the smaller y; otherwise it lies at
    // least minDy beyond the larger y. maxDy, measured from the far end, can push it further out.
    const float apex = minDy < 1 ? std::min(hi + float(maxDy), lo + float(minDy))
                                 : std::max(lo + float(maxDy), hi + float(minDy));
    // f(t) = a t^2 + b t with f(1) = 1 and its turning value k reached inside 0..1: from
    // -b^2 / 4a = k and a = 1 - b, b = 2k +- 2 sqrt(k^2 - k), the root whose turning point
    // -b / 2a lies between 0 and 1. The rule above puts the apex beyond both ends (k < 0 or
    // k > 1), where the root is real.
    const double k = double(apex - y0) / double(y1 - y0);
    // From y 100 to 200 with minDy -30 and maxDy -50, the apex is min(150, 70) = 70 and k = -0.3.
    // The root is about 0.62, b about -1.85 and a about 2.85, so the curve turns at t about 0.32
    // with value -0.3, which puts y at 70.
    const double root = std::sqrt(std::max(k * k - k, 0.0));
    const double b = k > 0.5 ? 2 * k + 2 * root : 2 * k - 2 * root;
    const double a = 1 - b;
    // x moves linearly over the same time while y follows the parabola from y0 to y1.
    AddLinearTween({{&mX, mX, float(targetX)}}, float(time), false);
    mTracks.AddPropertyTween(std::make_unique<PropertyTween>(std::make_unique<ParabolicCurve>(float(a), float(b), 0.0f),
                                                             this, std::vector<PropertyTween::Target>{{&mY, y0, y1}},
                                                             float(time), false));
}

void DynamicWidget::StartCircle(float x, float y, float angle, float speed) {
    // The radius and start angle come from where the widget stands; the angle is in degrees with y
    // negated, matching StepCircleAndShear.
    mCircleCenterX = x;
    mCircleCenterY = y;
    mCircleRadius = std::hypot(mX - x, mY - y);
    mCircleAngle = -float(std::atan2(double(mY - y), double(mX - x)) * 180.0 / std::numbers::pi);
    mCircleEndAngle = mCircleAngle + angle;
    // A negative speed becomes 1, and the sign follows the turn. An angle of 0 or less runs
    // backward, so a zero turn ends on its first step.
    if (speed < 0) speed = 1;
    mCircleSpeed = angle <= 0 ? -speed : speed;
}

void DynamicWidget::Rotate(float angle, float speed) {
    // Speed 0 turns at once. Otherwise a linear tween lasts |angle| / speed, with a negative speed
    // taken as 1: 90 degrees at speed 3 takes 30.
    if (speed == 0) {
        RemoveTrackOffsets();
        mAngle += angle;
        ApplyTrackOffsets(0);
        mTransformDirty = true;
        RequestRedraw();
        return;
    }
    if (speed < 0) speed = 1;
    AddLinearTween({{&mAngle, mAngle, mAngle + angle}}, std::fabs(angle) / speed, true);
}

void DynamicWidget::Spin(float velocity) {
    mTracks.AddKeyframeTween(std::make_unique<KeyframeTween>(
        this, 1.0f, 0.0f, std::make_unique<Linear>(), std::vector<KeyframeTween::Target>{{&mAngle, velocity}}, true));
}

void DynamicWidget::SetRotationAxis(float x, float y, float z) {
    // A zero axis stays zero rather than dividing by zero.
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length > 0) {
        x /= length;
        y /= length;
        z /= length;
    }
    mAxisX = x;
    mAxisY = y;
    mAxisZ = z;
    mTransformDirty = true;
    RequestRedraw();
}

void DynamicWidget::SetCenter(float x, float y, float z) {
    // Stored as the offset from the cel's middle to the given point, so a point at the middle
    // means no centring: on a 100-wide cel, x 0 gives 50 and x 50 gives 0.
    if (x != kNotGiven) mCenterX = float(mWidth) * 0.5f - x;
    if (y != kNotGiven) mCenterY = float(mHeight) * 0.5f - y;
    if (z != kNotGiven) mCenterZ = -z;
    mTransformDirty = true;
    RequestRedraw();
}

void DynamicWidget::Flip(bool vertical) {
    // Flips toggle, so a second call undoes the first.
    if (vertical) mFlipY = -mFlipY;
    else mFlipX = -mFlipX;
    mTransformDirty = true;
    RequestRedraw();
}

void DynamicWidget::Bob(float amplitudeX, float amplitudeY, float speed, int phaseMode, float phase, bool samePos,
                        int index) {
    // A negative index with no amplitude clears every bob; any other negative index appends a new
    // one. Indices are capped at kMaxEffectIndex.
    if (index >= kMaxEffectIndex) return;
    const Offset before = GetWobbleOffset();
    // A speed of 0 or less becomes 100; a full swing takes twice the speed in time.
    if (speed <= 0) speed = 100;
    const float halfPeriod = float(speed / std::numbers::pi);
    const bool still = amplitudeX == 0 && amplitudeY == 0;
    if (index < 0 && still) {
        mBobs.clear();
    } else {
        bool isNew = false;
        if (index < 0) index = int(mBobs.size());
        if (index >= int(mBobs.size())) {
            if (index >= kMaxEffectIndex) return;
            mBobs.resize(size_t(index) + 1);
            isNew = true;
        }
        BobRecord& bob = mBobs[size_t(index)];
        const float oldHalfPeriod = bob.mHalfPeriod;
        bob.mAmplitudeX = amplitudeX;
        bob.mAmplitudeY = amplitudeY;
        bob.mHalfPeriod = halfPeriod;
        // Mode 1 starts at a random point of the cycle and mode 2 from the given phase. Otherwise
        // a stopped or new bob starts at 0, and with samePos a speed change rescales the phase so
        // that the angle, phase over half period, stays the same.
        if (phaseMode == 1) bob.mPhase = RandFloat(2 * std::numbers::pi * halfPeriod);
        else if (phaseMode == 2) bob.mPhase = float(phase / std::numbers::pi);
        else if (still || isNew) bob.mPhase = 0;
        else if (samePos && oldHalfPeriod != 0) bob.mPhase *= halfPeriod / oldHalfPeriod;
    }
    // With samePos the widget is moved by the change in wobble, so what is drawn does not jump: a
    // wobble going from (5, 0) to (0, 0) adds 5 to x.
    if (samePos) {
        const Offset after = GetWobbleOffset();
        StartTween(mX + before.x - after.x, mY + before.y - after.y, kNotGiven, 0, 0, 0, false, 0);
    }
    RequestRedraw();
}

void DynamicWidget::Sway(float amplitudeX, float amplitudeY, float speed, bool randomPhase, bool samePos) {
    const Offset before = GetWobbleOffset();
    const float oldHalfPeriod = mSwayHalfPeriod;
    // The half-period rule is the same as for Bob. A random phase with samePos moves the widget to
    // hide the jump, and samePos with no amplitude also draws a random phase. Otherwise samePos
    // rescales the phase to the new half period, and anything else restarts it at 0.
    mSwayHalfPeriod = float((speed > 0 ? speed : 100.0f) / std::numbers::pi);
    mSwayAmplitudeX = amplitudeX;
    mSwayAmplitudeY = amplitudeY;
    if (randomPhase) {
        mSwayPhase = RandFloat(2 * std::numbers::pi * mSwayHalfPeriod);
        if (samePos) {
            const Offset after = GetWobbleOffset();
            StartTween(mX + before.x - after.x, mY + before.y - after.y, kNotGiven, 0, 0, 0, false, 0);
        }
    } else if (samePos && amplitudeX == 0 && amplitudeY == 0) {
        mSwayPhase = RandFloat(2 * std::numbers::pi * mSwayHalfPeriod);
    } else if (samePos && oldHalfPeriod != 0) {
        mSwayPhase *= mSwayHalfPeriod / oldHalfPeriod;
    } else {
        mSwayPhase = 0;
    }
    RequestRedraw();
}

// ---- Scale --------------------------------------------------------------------------------------

void DynamicWidget::SetScale(float horizontal, float vertical) {
    RemoveTrackOffsets();
    // Multiplies rather than sets, so two calls with 2 give a scale of 4.
    mScaleX *= horizontal;
    mScaleY *= vertical;
    ApplyTrackOffsets(0);
    mTransformDirty = true;
}

void DynamicWidget::Expand(float scale, float speed) {
    if (speed > 0) {
        // With a speed, both scales tween to the target over a time set by the horizontal
        // distance; otherwise both are set at once.
        AddLinearTween({{&mScaleX, mScaleX, scale}, {&mScaleY, mScaleY, scale}}, std::fabs(mScaleX - scale) / speed,
                       true);
        return;
    }
    RemoveTrackOffsets();
    mScaleX = mScaleY = scale;
    ApplyTrackOffsets(0);
    mTransformDirty = true;
}

void DynamicWidget::Zoom(float scale, float speed) {
    mZoomStart = mScaleX;
    mZoomTarget = scale;
    // Only sets up the curve that UpdateF follows, with a negative rate for a growing zoom. A
    // speed of 0 leaves the rate at 0, so nothing zooms.
    mZoomRate = mScaleX <= scale ? -speed : speed;
    mZoomTime = 0;
}

void DynamicWidget::StartScalePulse(float center, float amplitude, float speed, int start) {
    RemoveTrackOffsets();
    mScaleX = mScaleY = center;
    ApplyTrackOffsets(0);
    mTransformDirty = true;
    // Phase 1/4 is the sine's top, 3/4 its bottom.
    const double phase = start == 1 ? 0.25 : start == -1 ? 0.75 : 0.0;
    AddOscillation(std::make_unique<OscillationTrack>(
        this, u"", speed, phase, std::make_unique<SineWave>(),
        std::vector<OscillationTrack::Target>{{&mScaleX, amplitude}, {&mScaleY, amplitude}}, true));
}

// ---- Opacity and colour -----------------------------------------------------------------------

void DynamicWidget::StartPropertyTween(float opacity, float speed, bool removeWhenDone) {
    // Speed 0 also sets the base opacity, so opacity waves centre on the new value; a tween moves
    // only mOpacity.
    if (speed == 0) {
        RemoveTrackOffsets();
        mOpacity = opacity;
        mBaseOpacity = opacity;
        ApplyTrackOffsets(0);
    } else {
        // A negative speed becomes 0.02, so a full fade from 1 to 0 takes 50 units.
        if (speed < 0) speed = 0.02f;
        AddLinearTween({{&mOpacity, mOpacity, opacity}}, std::fabs(mOpacity - opacity) / speed, false);
    }
    // Unlike StartTween, this only sets the flag; an idle widget is removed by RunWhenDone on its
    // next UpdateF.
    if (removeWhenDone) mRemoveWhenDone = true;
}

void DynamicWidget::StartAlphaFade(float alpha, float speed) {
    if (speed == 0) {
        RemoveTrackOffsets();
        mAlpha = alpha;
        ApplyTrackOffsets(0);
        return;
    }
    // A negative speed gives a negative duration: the tween arrives at its first step.
    AddLinearTween({{&mAlpha, mAlpha, alpha}}, std::fabs(mAlpha - alpha) / speed, false);
}

void DynamicWidget::StartOpacityPulse(float amplitude, float speed, int index, int startMode, float timer) {
    // A negative index with no amplitude clears every wave; any other negative index appends one.
    if (index < 0) {
        if (amplitude == 0) {
            mOpacityWaves.clear();
            return;
        }
        index = int(mOpacityWaves.size());
    }
    if (index >= kMaxEffectIndex) return;
    if (index >= int(mOpacityWaves.size())) mOpacityWaves.resize(size_t(index) + 1);
    OpacityWave& wave = mOpacityWaves[size_t(index)];
    wave.mAmplitude = amplitude;
    // An explicit timer sets the phase, and a start mode below -1 draws a random one. Otherwise
    // the mode counts quarter turns, with 1 starting at the sine's top.
    if (timer != kNotGiven) wave.mPhase = timer;
    else if (startMode < -1) wave.mPhase = RandFloat(2 * std::numbers::pi);
    else wave.mPhase = float(startMode * std::numbers::pi / 2);
    // A speed so small that pi / speed is beyond the float range is no speed either.
    if (!(speed > 0) || std::numbers::pi / speed > std::numeric_limits<float>::max()) speed = 100;
    // The rate pi / speed makes a full wave last twice the speed: speed 50 gives a wave of 100
    // units.
    wave.mPhaseRate = float(std::numbers::pi / speed);
    RecomputeOpacity();
}

void DynamicWidget::StartOpacityPulseAround(float center, float minimum, float maximum) {
    // Only stores the centre and the limits; they take effect when a wave next recomputes the
    // opacity.
    mBaseOpacity = center;
    mOpacityFloor = minimum;
    mOpacityCeiling = maximum;
}

void DynamicWidget::Flicker(float amplitude, float period) {
    // A noise oscillation of the opacity, from a random starting phase.
    AddOscillation(std::make_unique<OscillationTrack>(this, u"", period, double(RandInt(100)),
                                                      std::make_unique<NoiseWave>(),
                                                      std::vector<OscillationTrack::Target>{{&mOpacity, amplitude}},
                                                      true));
}

void DynamicWidget::SetBlendMode(int mode) {
    mBlendMode = mode;
    RequestRedraw();
}

void DynamicWidget::SetCull(bool cull) {
    mCull = cull;
    RequestRedraw();
}

// ---- Frames, mask, blinking -------------------------------------------------------------------

void DynamicWidget::SetFrame(int frame) {
    // The cycle timer restarts even when the frame is unchanged, so a running cycle waits a full
    // period before its next step.
    mFrameCycle.mTimer = 0;
    if (frame == mFrame) return;
    mFrame = frame;
    RequestRedraw();
}

void DynamicWidget::SetMaskFrame(int frame) {
    mMaskCycle.mTimer = 0;
    if (frame == mMaskFrame) return;
    mMaskFrame = frame;
    RequestRedraw();
}

namespace {
void SetCycle(DynamicWidget::FrameCycle& cycle, int direction, int minimum, int maximum, int cycles, float rate,
              float timer, int frameCount) {
    // A negative maximum counts from the end: with 8 frames, -1 means 7. Backward cycles step by
    // -1, all others by 1.
    cycle.mPeriod = rate;
    cycle.mCyclesLeft = cycles;
    cycle.mMinimum = minimum;
    cycle.mMaximum = maximum < 0 ? frameCount + maximum : maximum;
    cycle.mTimer = timer;
    cycle.mMode = direction;
    cycle.mStep = direction == DynamicWidget::kCycleBackward ? -1 : 1;
}
}  // namespace

void DynamicWidget::StartFrameCycle(int direction, int minimum, int maximum, int cycles, float rate, float timer) {
    SetCycle(mFrameCycle, direction, minimum, maximum, cycles, rate, timer, GetFrameCount());
}

void DynamicWidget::StartMaskFrameCycle(int direction, int minimum, int maximum, int cycles, float rate, float timer) {
    SetCycle(mMaskCycle, direction, minimum, maximum, cycles, rate, timer, GetMaskFrameCount());
}

void DynamicWidget::StartFrameSequence(int frame, float time, EasingCurvePtr curve) {
    mFrameCycle.mTimer = 0;
    if (frame == mFrame) return;
    // Cross-fades from the frame shown to the new one: the blend tweens from 1 to 0, Draw shows
    // the old frame alone at 1 and mixes the two in between.
    mPreviousFrame = mFrame;
    mFrame = frame;
    mFrameBlend = 1;
    mTracks.AddPropertyTween(std::make_unique<PropertyTween>(
        curve ? std::move(curve) : std::make_unique<Linear>(), this,
        std::vector<PropertyTween::Target>{{&mFrameBlend, 1.0f, 0.0f}}, time, false));
    RequestRedraw();
}

void DynamicWidget::Flash(int cycles, int interval, int timerInit) {
    // Held well inside the int range: the counter counts up to the period (or from a start
    // beyond it to the next half period) and must not overflow on the way.
    mBlinkPeriod = 2 * std::clamp(interval, -kMaxBlinkInterval, kMaxBlinkInterval);
    mBlinkCyclesLeft = cycles;
    mBlinkCounter = std::clamp(timerInit, -2 * kMaxBlinkInterval, 2 * kMaxBlinkInterval);
    // With a period set, the start count decides visibility: the widget shows for counts from 0 up
    // to half the period and hides otherwise. Interval 10 and a start of 0 show it for its first
    // 10 ticks.
    if (mBlinkPeriod != 0) SetVisible(!(mBlinkCounter < 0 || mBlinkCounter >= mBlinkPeriod / 2));
}

void DynamicWidget::SetMaskImage(Image* mask) {
    mMaskImage = mask;
    RequestRedraw();
}

void DynamicWidget::SetMaskRect(bool enable, int x, int y, int width, int height) {
    mMaskRectEnabled = enable;
    mMaskRect = FRect{float(x), float(y), float(width), float(height)};
    RequestRedraw();
}

void DynamicWidget::SetImage(Image* image) {
    // Replacing an owned image deletes it, and the new image is not owned.
    if (mOwnsImage && mImage != image) {
        delete mImage;
        mOwnsImage = false;
    }
    mImage = image;
    if (image) SetBounds(mX, mY, image->mWidth / Columns(image), image->mHeight / Rows(image));
    // A frame the new image lacks falls back to 0.
    if (mFrame >= GetFrameCount()) mFrame = 0;
    RequestRedraw();
}

// ---- Clip, shear, clock, drawing options ----------------------------------------------------

void DynamicWidget::SetClipRect(bool absolute, float x1, float y1, float x2, float y2) {
    RemoveTrackOffsets();
    // kNotGiven leaves an edge as it is. Absolute edges are stored as given, relative ones as an
    // offset from the current position so they travel with the widget: at x 40, a relative x1 of
    // 50 is stored as 10.
    auto store = [](float& slot, float value, float origin) {
        if (value != kNotGiven) slot = value - origin;
    };
    if (absolute) {
        store(mAbsClipX1, x1, 0);
        store(mAbsClipY1, y1, 0);
        store(mAbsClipX2, x2, 0);
        store(mAbsClipY2, y2, 0);
    } else {
        store(mRelClipX1, x1, mX);
        store(mRelClipY1, y1, mY);
        store(mRelClipX2, x2, mX);
        store(mRelClipY2, y2, mY);
    }
    ApplyTrackOffsets(0);
}

void DynamicWidget::SetShear(float x, float y, float pivotX, float pivotY, float speed, float accel, float decay) {
    if (x == kNotGiven) x = mShearX;
    if (y == kNotGiven) y = mShearY;
    mShearDecay = decay;
    mShearPivotX = pivotX;
    mShearPivotY = pivotY;
    // Speed 0 shears at once and stops any shear motion.
    if (speed == 0) {
        mShearX = x;
        mShearY = y;
        mShearXSpeed = mShearYSpeed = mShearXAccel = mShearYAccel = 0;
        mTransformDirty = true;
        RequestRedraw();
        return;
    }
    const float dx = x - mShearX, dy = y - mShearY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // No distance means no motion, though decay and pivot have already been updated.
    if (distance == 0) return;
    if (speed < 0) speed = 0.01f;
    mShearXEnd = x;
    mShearYEnd = y;
    // The speed is split along the direction of travel: from (0, 0) to (3, 4) at speed 0.5, the
    // top speeds are 0.3 and 0.4.
    mShearXTopSpeed = dx * speed / distance;
    mShearYTopSpeed = dy * speed / distance;
    if (accel == 0) {
        mShearXSpeed = mShearXTopSpeed;
        mShearYSpeed = mShearYTopSpeed;
        mShearXAccel = mShearYAccel = 0;
    } else {
        // With acceleration, each axis starts at rest and accelerates at the same magnitude toward
        // its own top speed, signed by its direction.
        const float a = std::fabs(accel);
        mShearXSpeed = mShearYSpeed = 0;
        mShearXAccel = dx > 0 ? a : dx < 0 ? -a : 0.0f;
        mShearYAccel = dy > 0 ? a : dy < 0 ? -a : 0.0f;
    }
}

void DynamicWidget::SetClockRate(float rate, float speed) {
    // A rate equal to the current time speed changes nothing and leaves any ramp in progress
    // running.
    if (rate == mTimeSpeed) return;
    if (speed == 0) {
        mTimeSpeed = mTimeSpeedTarget = rate;
        mTimeSpeedRate = 0;
        return;
    }
    if (speed < 0) speed = 0.01f;
    mTimeSpeedTarget = rate;
    // Ramps up or down toward the target at speed per unit of real time; a negative speed becomes
    // 0.01.
    mTimeSpeedRate = rate > mTimeSpeed ? speed : -speed;
}

void DynamicWidget::SetTesselation(int rows, int columns) {
    mTessellationRows = std::clamp(rows, 0, kMaxTessellation);
    mTessellationColumns = std::clamp(columns, 0, kMaxTessellation);
    // Whether to tessellate is decided from the values as given, before clamping.
    mTessellated = rows >= 2 || columns >= 2;
    RequestRedraw();
}

void DynamicWidget::SetShaderByName(const std::string& name) {
    // The previous shader and its Clock constant go first, so a failed load leaves no shader,
    // while other constants stay. The device comes from the image, so a widget without an image
    // gets no shader.
    mShader.reset();
    mShaderConstants.erase("Clock");
    D3DInterface* d3d = mImage ? mImage->mDevice : nullptr;
    if (!d3d) return;
    mShader.reset(LoadShaderProgram(d3d, name));
    // Clock is read from mClock at each draw.
    if (mShader) mShaderConstants["Clock"] = [this] { return mClock; };
    RequestRedraw();
}

void DynamicWidget::SetShaderConstant(const std::string& name, float value) {
    mShaderConstants[name] = [value] { return value; };
    RequestRedraw();
}

void DynamicWidget::SetShaderConstantSource(const std::string& name, std::function<float()> source) {
    // A null source removes the constant.
    if (source) mShaderConstants[name] = std::move(source);
    else mShaderConstants.erase(name);
    RequestRedraw();
}

void DynamicWidget::SetCache(bool enable) {
    if (!enable) {
        mCacheImage.reset();
        mCacheFilled = false;
        RequestRedraw();
        return;
    }
    // The cache matches the application's size when a host is present, and the screen's otherwise.
    // It is remade only when that size changes, and it is filled after kCacheDelay draws without a
    // change.
    Image* screen = mManager ? mManager->mScreenImage : nullptr;
    D3DInterface* d3d = screen ? screen->mDevice : mImage ? mImage->mDevice : nullptr;
    if (!d3d) return;
    const WidgetAppHost* host = GetWidgetAppHost();
    const int width = host ? host->GetWidth() : screen ? screen->mWidth : 0;
    const int height = host ? host->GetHeight() : screen ? screen->mHeight : 0;
    if (width <= 0 || height <= 0) return;
    if (!mCacheImage || mCacheImage->mWidth != width || mCacheImage->mHeight != height) {
        mCacheImage = std::make_unique<Image>(d3d, true);
        mCacheImage->Create(width, height);
    }
    mCacheFilled = false;
    mCacheCountdown = kCacheDelay;
    RequestRedraw();
}

void DynamicWidget::SetRecursiveTransform(bool on) {
    // The transform is rebuilt because centring depends on whether the transform is recursive.
    if (on == mRecursiveTransform) return;
    mRecursiveTransform = on;
    mTransformDirty = true;
    RequestRedraw();
}

void DynamicWidget::SetRecursiveColor(bool on) {
    mRecursiveColor = on;
    RequestRedraw();
}

void DynamicWidget::SetRecursiveClipping(bool on) {
    mRecursiveClipping = on;
    RequestRedraw();
}

// ---- When done ------------------------------------------------------------------------------

void DynamicWidget::SetRemoveWhenDone(bool on) {
    // If the widget is idle, the action happens now and the flag stays clear; otherwise
    // RunWhenDone acts when the widget comes to rest. Passing false only cancels.
    if (on && !IsWidgetBusy(this)) {
        mRemoveWhenDone = false;
        RemoveFromParent();
        return;
    }
    mRemoveWhenDone = on;
}

void DynamicWidget::SetHideWhenDone(bool on) {
    if (on && !IsWidgetBusy(this)) {
        mHideWhenDone = false;
        SetVisible(false);
        return;
    }
    mHideWhenDone = on;
}

void DynamicWidget::SetStopCrossfadeWhenDone(bool on) {
    if (on && !IsWidgetBusy(this)) {
        mStopCrossfadeWhenDone = false;
        mWidgetFlagsMod.mAddFlags &= ~WIDGETFLAGS_OFFSCREEN;
        RequestRedraw();
        return;
    }
    mStopCrossfadeWhenDone = on;
}

void DynamicWidget::SetStopRecursionWhenDone(bool on) {
    if (on && !IsWidgetBusy(this)) {
        mStopRecursionWhenDone = false;
        SetRecursiveTransform(false);
        SetRecursiveColor(false);
        SetRecursiveClipping(false);
        return;
    }
    mStopRecursionWhenDone = on;
}

// ---- Mouse and the tree -----------------------------------------------------------------------

void DynamicWidget::RequestRedraw() {
    // Any redraw empties the cache and restarts its delay, so a widget that changes every tick
    // never draws from its cache.
    if (mCacheImage) {
        mCacheCountdown = kCacheDelay;
        mCacheFilled = false;
    }
    PassiveWidget::RequestRedraw();
}

void DynamicWidget::MouseEnter() {
    if (mButtonDelegate) mButtonDelegate->OnButtonEnter(mId);
}

void DynamicWidget::MouseLeave() {
    if (mButtonDelegate) mButtonDelegate->OnButtonLeave(mId);
}

void DynamicWidget::MouseMove(int x, int y) {
    if (mButtonDelegate) mButtonDelegate->OnButtonMouseMove(mId, x, y);
}

void DynamicWidget::MouseDown(int /*x*/, int /*y*/, int clickCode) {
    if (mButtonDelegate) mButtonDelegate->OnButtonDown(mId, clickCode);
}

void DynamicWidget::MouseReleasedAt(int /*x*/, int /*y*/) {
    // A click counts only when released over the widget while the application has focus.
    if (mIsOver && mManager && mManager->HasAppFocus() && mButtonDelegate) mButtonDelegate->OnButtonClicked(mId);
}

void DynamicWidget::AddedToParent(WidgetContainer* parent) {
    // A parent that listens for buttons becomes the delegate unless one is already set; removal
    // clears it.
    if (!mButtonDelegate) mButtonDelegate = dynamic_cast<ButtonListener*>(parent);
}

void DynamicWidget::RemovedFromParent(WidgetContainer* parent) {
    NotifyRemoved(mId);
    mButtonDelegate = nullptr;
    PassiveWidget::RemovedFromParent(parent);
}

bool DynamicWidget::HitTest(float x, float y) {
    if (!mImage) return Widget::HitTest(x, y);
    // The clip is tested first, in the widget's own coordinates, then the cel. Only a transform
    // that is not recursive is undone here.
    const ClipBox clip = GetClipBox();
    if (!(x >= clip.x1 && x < clip.x2 && y >= clip.y1 && y < clip.y2)) return false;
    GetMatrix();
    float cx = x, cy = y;
    if (mTransformInUse && !mRecursiveTransform) {
        // The pixel at (x, y) shows the cel where its centre lands: that is what is hit.
        cx += 0.5f;
        cy += 0.5f;
        if (!MapToCel(cx, cy)) return false;
    }
    if (!(cx >= 0 && cy >= 0 && cx < float(mWidth) && cy < float(mHeight))) return false;
    // A widget that is not hit-testable misses even after all the geometry passes.
    if (!mHitTestable) return false;
    // An image without alpha reads as 256 and so passes any threshold, while a point off the image
    // reads -1.
    return CelAlphaAt(int(cx), int(cy)) > ButtonWidget::GetOpacityThreshold();
}

bool DynamicWidget::PaintsAt(float x, float y) const {
    if (!mImage) return Widget::PaintsAt(x, y);
    // Nothing is painted at zero, negative or NaN opacity.
    if (!(mOpacity > 0)) return false;
    // The pixel's middle is drawn when it lies on the cel, from the texels around it (sampling
    // is bilinear: at a position between whole pixels an edge texel colours its neighbour).
    float cx = x + 0.5f, cy = y + 0.5f;
    const ClipBox clip = GetClipBox();
    if (!(cx >= clip.x1 && cx < clip.x2 && cy >= clip.y1 && cy < clip.y2)) return false;
    GetMatrix();
    if (mTransformInUse && !mRecursiveTransform && !MapToCel(cx, cy)) return false;
    if (!(cx >= 0 && cy >= 0 && cx < float(mWidth) && cy < float(mHeight))) return false;
    // The 2x2 texels around the centre: a centre at 10.5 looks at texels 10 and 11, one at 10.2 at
    // texels 9 and 10.
    const int u = int(std::floor(cx - 0.5f)), v = int(std::floor(cy - 0.5f));
    for (int j = std::max(v, 0); j <= std::min(v + 1, mHeight - 1); ++j)
        for (int i = std::max(u, 0); i <= std::min(u + 1, mWidth - 1); ++i)
            if (CelAlphaAt(i, j) > 0) return true;
    return false;
}

int DynamicWidget::CelAlphaAt(int x, int y) const {
    // A frame beyond the image has no pixels.
    if (mFrame >= GetFrameCount()) return -1;
    const FRect cel = CelRect(mImage, mFrame);
    int px = int(cel.x) + x;
    const int py = int(cel.y) + y;
    // A widget sized larger than its cel has no pixels past the image either, nor before it.
    if (px < 0 || py < 0 || px >= mImage->mWidth || py >= mImage->mHeight) return -1;
    // For a mirrored image, the column is counted from the right edge.
    if (mImage->mMirrored) px = mImage->mWidth - 1 - px;
    const int alpha = mImage->AlphaAt(px, py);
    return alpha < 0 ? 256 : alpha;
}

// ---- Drawing ------------------------------------------------------------------------------------

Color DynamicWidget::PackColor(float opacity, float alpha) const {
    // Premultiplied: the colour channels are scaled by the opacity byte, and the alpha channel by
    // alpha times opacity. Opacity 0.5, alpha 1 and full red give 128 for both red and alpha.
    const float m = Unit(opacity);
    const int a = int(255.0f * m + 0.5f);
    return Color::ColorRGBAP(int(Unit(mRed) * float(a)), int(Unit(mGreen) * float(a)), int(Unit(mBlue) * float(a)),
                             int(Unit(alpha) * 255.0f * m + 0.5f), true);
}

bool DynamicWidget::IsColorBelowFull() const {
    // Any channel short of full, after the same rounding as PackColor, means the subtree needs
    // tinting.
    return int(255.0f * Unit(mOpacity) + 0.5f) < 255 || int(255.0f * Unit(mAlpha) + 0.5f) < 255 || mRed < 1 ||
           mGreen < 1 || mBlue < 1;
}

void DynamicWidget::Draw(Graphics& g) {
    if (!mImage || !(mOpacity > 0)) return;
    // Without recursive clipping the clip applies to this cel only; with it, DrawAll clips the
    // whole subtree.
    if (!mRecursiveClipping) {
        const ClipBox clip = GetClipBox();
        if (clip.IsEmpty()) return;
        g.ClipRect(clip.x1, clip.y1, clip.x2 - clip.x1, clip.y2 - clip.y1);
    }
    g.SetDrawMode(mBlendMode);
    g.SetCull(mCull);
    if (mShader) {
        // Shader constants are evaluated on every draw.
        for (const auto& [name, source] : mShaderConstants) mShader->SetFloatConstant(name, source());
        g.SetShaderProgram(mShader.get());
    }
    // Refreshes mMatrix and mTransformInUse, which DrawCelOnce reads directly.
    GetMatrix();
    // A blend of 1 means a frame sequence has just begun, so only the old frame shows. At 0.25 the
    // old frame draws at a quarter of the opacity and the new one at three quarters.
    if (mFrameBlend == 1) {
        DrawCel(g, mPreviousFrame, mOpacity);
    } else if (mFrameBlend > 0 && mFrameBlend < 1) {
        DrawCel(g, mPreviousFrame, mOpacity * mFrameBlend);
        DrawCel(g, mFrame, mOpacity * (1 - mFrameBlend));
    } else {
        DrawCel(g, mFrame, mOpacity);
    }
}

void DynamicWidget::DrawCel(Graphics& g, int frame, float opacity) {
    const FRect src = CelRect(mImage, frame);
    float remaining = opacity, alpha = mAlpha;
    // Opacity above 1 adds passes: 2.5 gives one full pass, then, with alpha 0, a full pass and a
    // half pass. With recursive colour no colour is set here; DrawAll tints the subtree instead.
    for (int pass = 0;; ++pass) {
        if (!mRecursiveColor) {
            // Alpha 0 keeps the colour but lets the destination through: the pass adds.
            const bool colored = remaining < 1 || alpha < 1 || mRed < 1 || mGreen < 1 || mBlue < 1;
            if (colored) g.SetColor(PackColor(remaining, alpha));
            g.SetColorizeImages(colored);
        }
        DrawCelOnce(g, src);
        if (!(remaining > 1) || pass >= kMaxExtraPasses) break;
        remaining -= 1;
        alpha = 0;
    }
}

void DynamicWidget::DrawCelOnce(Graphics& g, const FRect& src) {
    const float hx = src.w * 0.5f, hy = src.h * 0.5f;
    const bool throughMatrix = mTransformInUse && !mRecursiveTransform;
    // A mask takes precedence and is drawn without the matrix. The three special blends come next,
    // then tessellation, then the plain or transformed draw.
    if (mMaskImage) {
        const FRect maskRect = mMaskRectEnabled ? mMaskRect : CelRect(mMaskImage, mMaskFrame);
        g.DrawImageFEx(mImage, 0, 0, src, mMaskImage, maskRect);
    } else if (mBlendMode == kBlendMultiply || mBlendMode == kBlendOverlay || mBlendMode == kBlendSoftLight) {
        if (throughMatrix) g.DrawImageBlendedTransform(mImage, mMatrix, src, hx, hy, mBlendMode);
        else g.DrawImageBlended(mImage, 0, 0, src, mBlendMode);
    } else if (mTessellated) {
        g.DrawImageMatrix(mImage, throughMatrix ? mMatrix : Matrix4(), src, hx, hy, mTessellationColumns,
                          mTessellationRows);
    } else if (!throughMatrix) {
        g.DrawImageF(mImage, 0, 0, src);
    } else {
        g.DrawImageTransformed(mImage, mMatrix, src, hx, hy);
    }
}

bool DynamicWidget::DrawTreeInto(Image* target, FlagsRecord& flags, const Graphics& g) {
    // Draws the subtree into target with a copy of the caller's state, with offscreen drawing and
    // batching turned off and the clip limited to the target.
    if (!target) return false;
    Graphics sub(target);
    GraphicsState state = g;
    state.mOffscreen = false;
    state.mBatching = false;
    state.mClipRect = FRectIntersection(state.mClipRect, FRect{0, 0, float(target->mWidth), float(target->mHeight)});
    sub.CopyState(state);
    PassiveWidget::DrawAll(flags, sub);
    return true;
}

void DynamicWidget::DrawAll(FlagsRecord& flags, Graphics& g) {
    const Offset wobble = GetWobbleOffset();
    // The wobble moves the whole subtree.
    g.Translate(wobble.x, wobble.y);
    if (mRecursiveClipping) {
        const ClipBox clip = GetClipBox();
        // An empty clip becomes a zero rectangle, so the children still run but draw nothing.
        if (clip.IsEmpty()) g.ClipRect(0, 0, 0, 0);
        else g.ClipRect(clip.x1, clip.y1, clip.x2 - clip.x1, clip.y2 - clip.y1);
    }
    const Matrix4& matrix = GetMatrix();
    if (mRecursiveTransform && mTransformInUse) {
        // The subtree's draws reach the device as vertex positions, which put pixel centres on
        // integers: the cel's middle is half a pixel up and left of its pixel coordinate.
        const float cx = g.mTransX + float(mWidth) * 0.5f - 0.5f, cy = g.mTransY + float(mHeight) * 0.5f - 0.5f;
        // With a recursive transform, the matrix is applied about the cel's middle in destination
        // coordinates, so the whole subtree turns about that point.
        Matrix4 about;
        about.Translate(-cx, -cy, 0);
        about = Matrix4::Multiply(matrix, about);
        about.Translate(cx, cy, 0);
        g.SetTransform(about);
    }

    // Draws a finished picture of the subtree back over the whole destination.
    auto drawBack = [&g](Image* picture, bool colored, const Color& color) {
        // Undoes the translation and the transform so that the picture, which covers the
        // destination, lands at its origin; the saved state is restored afterwards.
        const GraphicsState saved = g;
        g.mTransformSet = false;
        g.mTransform = Matrix4();
        g.SetShaderProgram(nullptr);
        g.SetDrawMode(kBlendNormal);
        g.SetColorizeImages(colored);
        if (colored) g.SetColor(color);
        g.DrawImageF(picture, -g.mTransX, -g.mTransY);
        g.CopyState(saved);
    };

    if (mCacheImage) {
        // A move on screen invalidates the picture, and the cache restarts its delay at the new
        // position.
        if (g.mTransX != mCachedX || g.mTransY != mCachedY) {
            mCacheCountdown = kCacheDelay;
            mCacheFilled = false;
            mCachedX = g.mTransX;
            mCachedY = g.mTransY;
        }
        // Counts down one per draw. At 0 the subtree is drawn into the cache once, and from then
        // on the cache is drawn instead of the subtree.
        if (mCacheCountdown > 0) --mCacheCountdown;
        if (mCacheCountdown == 0) {
            if (!mCacheFilled) {
                mCacheImage->Clear();
                mCacheFilled = DrawTreeInto(mCacheImage.get(), flags, g);
            }
            if (mCacheFilled) {
                drawBack(mCacheImage.get(), false, gColorWhite);
                return;
            }
        }
    }

    // Recursive colour draws the subtree into a scratch picture the size of the destination, then
    // draws it back tinted. Unless the destination is an image whose device has a display device,
    // it falls through and draws untinted.
    if (mRecursiveColor && IsColorBelowFull()) {
        auto* destination = dynamic_cast<Image*>(g.GetDestination());
        D3DInterface* d3d = destination ? destination->mDevice : nullptr;
        if (d3d && d3d->GetDisplayDevice()) {
            Image* scratch = Graphics::AcquireScratchImage(d3d, destination->mWidth, destination->mHeight);
            if (DrawTreeInto(scratch, flags, g)) drawBack(scratch, true, PackColor(mOpacity, mAlpha));
            Graphics::ReleaseScratchImage(scratch);
            return;
        }
    }
    PassiveWidget::DrawAll(flags, g);
}
