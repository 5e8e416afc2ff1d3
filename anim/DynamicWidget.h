#pragma once
// The widget that animation scripts drive: an image with frames, an optional mask image with
// frames of its own, colour and opacity, a transform (depth, rotation about an axis and a
// centre, scale, flips, shear), clip rectangles, and the running animations: property tweens,
// pushes, oscillations and clamps (anim/AnimationTracks.h), frame cycles, blinking, circling,
// zooming, bobbing and swaying, shear motion, opacity waves and the widget's clock.
//
// Every time value is in update ticks: UpdateF receives the elapsed ticks of the sub-frame pass,
// and every speed, rate and period given to an operation is per tick. Script values that may be
// left out are passed as kNotGiven, which keeps the current value.
//
// Oscillations and clamps sit on top of the plain property values: every operation that writes
// a property directly withdraws them first (RemoveTrackOffsets) and applies them again after
// (ApplyTrackOffsets (0)), so the writes land on the underlying values.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/AnimationTracks.h"
#include "anim/EasingCurve.h"
#include "anim/TrackHost.h"
#include "core/Matrix4.h"
#include "core/Text.h"
#include "core/Transform.h"
#include "render/Color.h"
#include "render/Rect.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RemovalWidget.h"

class ButtonListener;
class Graphics;
class Image;
class ShaderProgram;

class DynamicWidget : public PassiveWidget, public RemovalWidget, public TrackHost {
public:
    // Stands for a value a script left out.
    static constexpr float kNotGiven = 268435456.0f;
    // Draws before a render cache is filled again after a change.
    static constexpr int kCacheDelay = 30;

    enum BlendMode { kBlendNormal = 0, kBlendAdditive = 1, kBlendMultiply = 2, kBlendOverlay = 3,
                     kBlendSoftLight = 4, kBlendSubtractive = 5, kBlendNone = 7 };
    // Frame-cycle modes.
    enum CycleMode { kCycleBackward = -1, kCycleBackAndForth = 0, kCycleForward = 1, kCycleRandom = 2 };

    struct BobRecord {
        float mAmplitudeX = 0, mAmplitudeY = 0;
        float mPhase = 0;
        float mHalfPeriod = 0;  // the script's speed / pi
    };
    struct OpacityWave {
        float mAmplitude = 0;
        float mPhase = 0;      // radians
        float mPhaseRate = 0;  // radians per tick
    };
    struct Offset {
        float x = 0, y = 0;
    };
    // One frame cycle, of the image or of the mask.
    struct FrameCycle {
        int mCyclesLeft = 0;  // 0: endless
        int mStep = 1;
        int mMode = kCycleForward;
        int mMinimum = 0, mMaximum = 0;
        float mTimer = 0;
        float mPeriod = 0;  // ticks per frame; 0: not cycling
    };
    // The clip box in the widget's own coordinates: x1 <= x < x2, y1 <= y < y2.
    struct ClipBox {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool IsEmpty() const { return !(x2 > x1 && y2 > y1); }
    };

    // Sized to one cel of the image (0 x 0 without one); the opacity is made non-negative.
    DynamicWidget(int x, int y, Image* image, float opacity);
    // Frees the tweens and tracks, an owned image, the shader and the render cache.
    ~DynamicWidget() override;

    // ---- Widget slots ------------------------------------------------------------------------
    void ToParentCoords(float& x, float& y) const override;
    void FromParentCoords(float& x, float& y) const override;
    void RequestRedraw() override;
    void Update() override;
    void UpdateF(float elapsed) override;
    void Draw(Graphics& g) override;
    void DrawAll(FlagsRecord& flags, Graphics& g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCode) override;
    void MouseReleasedAt(int x, int y) override;
    bool HitTest(float x, float y) override;
    // The cel colours the pixel there at all (an opacity above 0, a texel it is drawn from that
    // is not wholly transparent).
    bool PaintsAt(float x, float y) const override;
    void AddedToParent(WidgetContainer* parent) override;
    void RemovedFromParent(WidgetContainer* parent) override;
    // In the widget's own coordinates (as every widget's): inside (0, 0, width, height) scaled
    // by the two scales about its middle.
    bool ContainsPoint(int x, int y) override;

    void SetTransformDirty() override { mTransformDirty = true; }

    // ---- Properties and the transform ----------------------------------------------------------
    // The float member a script names ("x", "y", "z", "angle", "scale-x", "scale-y", "opacity",
    // "alpha", "red", "green", "blue", "frame-rate", "mask-frame-rate", "abs-clip-x1" ..
    // "abs-clip-y2", "rel-clip-x1" .. "rel-clip-y2", "clock"), null for any other name;
    // dirtiesTransform tells whether a write must be followed by SetTransformDirty.
    float* GetPropertySlot(WStringView name, bool& dirtiesTransform);
    // The values of the table's properties, in its order.
    static constexpr size_t kPropertyCount = 22;
    // The numbers the finite guard keeps: the table's properties, then the shear's.
    static constexpr size_t kGuardedCount = kPropertyCount + 13;
    using PropertyValues = std::array<float, kGuardedCount>;
    PropertyValues GetPropertyValues() const;
    // Every number a script writes into the widget stays finite: a property of the table or a
    // number of the shear that is no longer a finite number takes back its value from before (0
    // if that was none either); a shear whose motion had to be taken back stops where it is.
    // Each script command on the widget ends with it, and each sub-frame update that moves more
    // than the clock (whose own step is kept finite).
    void KeepPropertiesFinite(const PropertyValues& before);
    // Every clamp gives back its saved value, then every oscillation takes its offset off.
    void RemoveTrackOffsets();
    // Every oscillation moves on by elapsed and adds its offset, then every clamp limits; then
    // RequestRedraw.
    void ApplyTrackOffsets(float elapsed);
    // Rebuilt when dirty. With the recursive transform on, the rotation centre is left out: the
    // subtree turns about the cel's middle.
    Transform& GetTransform() const;
    const Matrix4& GetMatrix() const;
    // Sway plus every bob.
    Offset GetWobbleOffset() const;
    int GetFrameCount() const;
    int GetMaskFrameCount() const;
    // The clip intersection (absolute clip less the position, and the relative clip).
    ClipBox GetClipBox() const;

    // ---- Tweens and tracks ---------------------------------------------------------------------
    void AddPropertyTween(std::unique_ptr<PropertyTween> tween);
    void AddKeyframeTween(std::unique_ptr<KeyframeTween> tween);
    // Withdraws, stores the track under its name (replacing one of that name), applies again.
    void AddOscillation(std::unique_ptr<OscillationTrack> track);
    void AddClamp(std::unique_ptr<ClampTrack> track);
    // With undo the property returns to its underlying value; without it keeps what it shows.
    void StopOscillation(WStringView name, bool undo);
    void StopOscillations(bool undo);
    void StopClamp(WStringView name, bool undo);
    void StopClamps(bool undo);
    // Ends every property tween and push, and any frame cross-fade ("stop").
    void ClearAttachments();
    // Null when no oscillation has that name.
    const OscillationTrack* FindOscillation(WStringView name) const;
    const AnimationTracks& GetTracks() const { return mTracks; }

    // ---- Motion --------------------------------------------------------------------------------
    // Moves to (x, y, z) + (dx, dy, dz), a kNotGiven coordinate keeping the current one. Speed 0
    // jumps; otherwise a straight tween of the coordinates that change at speed pixels per tick,
    // a negative speed taken as 1.8 ln(distance) - 0.1. removeWhenDone is kept once set, and a
    // widget that is idle then leaves its parent at once.
    void StartTween(float x, float y, float z, float dx, float dy, float dz, bool removeWhenDone, float speed);
    // Places the widget at once (the script's direct placement).
    void MoveTo(float x, float y);
    // A parabolic flight to (targetX, targetY) over time ticks whose turning height follows
    // maxDy and minDy; nothing when minDy is 0 or time is below 1.
    void StartArc(int targetX, int targetY, int time, int maxDy, int minDy);
    // Around (x, y) by angle degrees at speed degrees per tick, from the present position.
    void StartCircle(float x, float y, float angle, float speed);
    // Turns by angle degrees: speed 0 at once, a negative speed is 1 degree per tick.
    void Rotate(float angle, float speed);
    // Turns by velocity degrees per tick until ClearAttachments.
    void Spin(float velocity);
    // Normalised to length 1; a zero vector is kept as given.
    void SetRotationAxis(float x, float y, float z);
    // The centre of rotation and scaling in the widget's pixels from its top-left corner; a
    // kNotGiven coordinate keeps the stored one.
    void SetCenter(float x, float y, float z);
    void Flip(bool vertical);
    // Adds a bob: amplitudes, half a period of speed ticks; phaseMode 1 a random phase, 2 the
    // given phase, else from the record; samePos moves the widget so that what is drawn stays;
    // a negative index appends (with both amplitudes 0: removes every bob).
    void Bob(float amplitudeX, float amplitudeY, float speed, int phaseMode, float phase, bool samePos, int index);
    void Sway(float amplitudeX, float amplitudeY, float speed, bool randomPhase, bool samePos);

    // ---- Scale ---------------------------------------------------------------------------------
    // Multiplies the two scales.
    void SetScale(float horizontal, float vertical);
    // Both scales to scale: at speed per tick, or at once with a speed of 0 or less.
    void Expand(float scale, float speed);
    // Both scales towards scale as start / (rate x time + 1).
    void Zoom(float scale, float speed);
    // Both scales set to center, then swung by amplitude with a period of speed ticks; start 1
    // begins at the top of the swing, -1 at the bottom.
    void StartScalePulse(float center, float amplitude, float speed, int start);

    // ---- Opacity and colour --------------------------------------------------------------------
    // The fade: speed 0 sets the opacity and the base opacity at once; a negative speed is 0.02
    // per tick. removeWhenDone is kept once set.
    void StartPropertyTween(float opacity, float speed, bool removeWhenDone);
    // The same on the alpha multiplier: speed 0 at once, a negative speed arrives at the next
    // tick.
    void StartAlphaFade(float alpha, float speed);
    // One opacity wave: index < 0 appends (amplitude 0: removes every wave); startMode 1 begins
    // at the top, -1 at the bottom, -2 at a random phase; a timer other than kNotGiven is the
    // phase; half a period of speed ticks (100 for 0 or less).
    void StartOpacityPulse(float amplitude, float speed, int index, int startMode, float timer);
    // The waves' centre (the base opacity), floor and ceiling.
    void StartOpacityPulseAround(float center, float minimum, float maximum);
    // A noise wobble of the opacity with a period of speed ticks.
    void Flicker(float amplitude, float period);
    void SetBlendMode(int mode);
    void SetCull(bool cull);

    // ---- Frames, mask, blinking ----------------------------------------------------------------
    void SetFrame(int frame);
    void SetMaskFrame(int frame);
    // direction: CycleMode; a negative maximum counts from the frame count; cycles 0 is endless;
    // rate is ticks per frame.
    void StartFrameCycle(int direction, int minimum, int maximum, int cycles, float rate, float timer);
    void StartMaskFrameCycle(int direction, int minimum, int maximum, int cycles, float rate, float timer = 0);
    // Cross-fades to frame over time ticks along the curve (null: straight).
    void StartFrameSequence(int frame, float time, EasingCurvePtr curve);
    // Blinks with interval ticks shown and interval hidden, cycles times (0: endless); a
    // negative counter keeps the widget hidden that many ticks first.
    void Flash(int cycles, int interval, int timerInit);
    // Null removes the mask; not owned.
    void SetMaskImage(Image* mask);
    void SetMaskRect(bool enable, int x, int y, int width, int height);
    // The widget's size becomes one cel; an image the widget owned is deleted.
    void SetImage(Image* image);
    // The widget deletes its image when it is replaced or the widget goes.
    void SetOwnsImage(bool owns) { mOwnsImage = owns; }

    // ---- Clip, shear, clock, drawing options ---------------------------------------------------
    // absolute: the corners in the parent's coordinates; otherwise relative to the position.
    // A kNotGiven corner keeps its value.
    void SetClipRect(bool absolute, float x1, float y1, float x2, float y2);
    // Towards shear (x, y) about the pivot (from the cel's middle): speed 0 at once, a negative
    // speed 0.01 per tick; with accel the motion speeds up to that speed; decay slows a drift.
    void SetShear(float x, float y, float pivotX, float pivotY, float speed, float accel, float decay);
    // The widget's time runs at rate (1 normal); speed is how fast it gets there per tick (0 at
    // once, negative 0.01).
    void SetClockRate(float rate, float speed);
    // Drawn as a mesh of rows x columns when either is 2 or more.
    void SetTesselation(int rows, int columns);
    // The program of that name, made on the device of the widget's image; its "Clock" follows
    // the widget's clock.
    void SetShaderByName(const std::string& name);
    // Every draw sets the constant from the source; a fixed value, or a live one.
    void SetShaderConstant(const std::string& name, float value);
    void SetShaderConstantSource(const std::string& name, std::function<float()> source);
    // A screen-sized image that holds the drawn subtree while nothing in it changes.
    void SetCache(bool enable);
    void SetRecursiveTransform(bool on);
    void SetRecursiveColor(bool on);
    void SetRecursiveClipping(bool on);
    void SetHitTestable(bool on) { mHitTestable = on; }

    // ---- When done -----------------------------------------------------------------------------
    // When the widget is idle the effect runs at once; otherwise it runs when the widget stops
    // being busy.
    void SetRemoveWhenDone(bool on);
    void SetHideWhenDone(bool on);
    void SetStopCrossfadeWhenDone(bool on);
    void SetStopRecursionWhenDone(bool on);

    // ---- State ---------------------------------------------------------------------------------
    float mZ = 0;
    float mAngle = 0;  // degrees
    float mAxisX = 0, mAxisY = 0, mAxisZ = 1;
    int mFlipX = 1, mFlipY = 1;
    std::vector<BobRecord> mBobs;
    float mSwayAmplitudeX = 0, mSwayAmplitudeY = 0, mSwayPhase = 0, mSwayHalfPeriod = 0;
    ButtonListener* mButtonDelegate = nullptr;
    Image* mMaskImage = nullptr;  // not owned
    FRect mMaskRect;
    bool mMaskRectEnabled = false;
    int mBlendMode = kBlendNormal;
    bool mCull = false;
    std::map<std::string, std::function<float()>> mShaderConstants;
    float mBaseOpacity;
    float mOpacityFloor = 0, mOpacityCeiling = 100;
    float mCenterX = 0, mCenterY = 0, mCenterZ = 0;
    float mAbsClipX1 = -1000000, mAbsClipY1 = -1000000, mAbsClipX2 = 1000000, mAbsClipY2 = 1000000;
    float mRelClipX1 = -1000000, mRelClipY1 = -1000000, mRelClipX2 = 1000000, mRelClipY2 = 1000000;
    bool mHitTestable = true;
    float mCircleCenterX = 0, mCircleCenterY = 0, mCircleAngle = 0, mCircleSpeed = 0, mCircleEndAngle = 0,
          mCircleRadius = 0;
    float mScaleX = 1, mScaleY = 1;
    float mZoomStart = 0, mZoomTarget = 0, mZoomRate = 0, mZoomTime = 0;
    int mBlinkCounter = 0, mBlinkPeriod = 0, mBlinkCyclesLeft = 0;
    int mFrame = 0, mPreviousFrame = 0;
    FrameCycle mFrameCycle;
    float mFrameBlend = 0;  // weight of the previous frame during a cross-fade
    int mMaskFrame = 0;
    FrameCycle mMaskCycle;
    float mOpacity, mAlpha = 1, mRed = 1, mGreen = 1, mBlue = 1;
    std::vector<OpacityWave> mOpacityWaves;
    float mShearX = 0, mShearXEnd = 0, mShearXSpeed = 0, mShearPivotX = 0;
    float mShearY = 0, mShearYEnd = 0, mShearYSpeed = 0, mShearPivotY = 0;
    float mShearXAccel = 0, mShearXTopSpeed = 0, mShearYAccel = 0, mShearYTopSpeed = 0;
    float mShearDecay = 1;
    float mTimeSpeed = 1, mTimeSpeedTarget = 1, mTimeSpeedRate = 0, mClock = 0;
    bool mRemoveWhenDone = false, mHideWhenDone = false, mStopCrossfadeWhenDone = false,
         mStopRecursionWhenDone = false;
    bool mOwnsImage = false;
    // Rebuilt on demand, also from the const coordinate conversions.
    mutable bool mTransformDirty = true, mMatrixDirty = true, mTransformInUse = false;
    bool mTessellated = false;
    int mTessellationRows = 1, mTessellationColumns = 1;
    std::unique_ptr<ShaderProgram> mShader;
    bool mRecursiveTransform = false, mRecursiveColor = false, mRecursiveClipping = false;
    mutable Transform mTransform;
    mutable Matrix4 mMatrix;
    int mCacheCountdown = 0;
    std::unique_ptr<Image> mCacheImage;
    bool mCacheFilled = false;
    float mCachedX = 0, mCachedY = 0;

private:
    void RebuildTransform() const;
    // The frame cycle's step when its timer has run out; the random mode draws from frames.
    void StepCycle(FrameCycle& cycle, int& frame);
    void RecomputeOpacity();
    void RunWhenDone();
    void StepCircleAndShear(float elapsed);
    // A tween of the targets along the straight line, appended to the tween list.
    void AddLinearTween(std::vector<PropertyTween::Target> targets, float duration, bool transform);
    // The cel of an image (0 columns or rows count as 1).
    static FRect CelRect(const Image* image, int frame);
    // The colour a cel is drawn with at opacity o and alpha a: premultiplied, each script colour
    // limited to 0..1.
    Color PackColor(float opacity, float alpha) const;
    bool IsColorBelowFull() const;
    void DrawCel(Graphics& g, int frame, float opacity);
    void DrawCelOnce(Graphics& g, const FRect& src);
    // The widget and its children into an image the size of the destination, at the context's
    // translation; false without a device to draw with.
    bool DrawTreeInto(Image* target, FlagsRecord& flags, const Graphics& g);
    // The widget's (screen-plane) mapping about the cel's middle, and back; false when it is
    // degenerate.
    bool MapFromCel(float& x, float& y) const;
    bool MapToCel(float& x, float& y) const;
    // The alpha (0-255) of the current cel's pixel (x, y); -1 past the image; 256 for an image
    // without pixels to read (all of the cel counts).
    int CelAlphaAt(int x, int y) const;

    AnimationTracks mTracks;
};

// Busy while a property tween runs (moves, fades, turns, cross-fades), the circle, zoom or
// shear is in motion, or a frame cycle or blinking with a counted number of cycles has cycles
// left. Pushes, oscillations, clamps, bobs, sway, opacity waves and endless cycles never make a
// widget busy, so a script never waits for them. A null widget is idle.
bool IsWidgetBusy(const DynamicWidget* widget);
