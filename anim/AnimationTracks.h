#pragma once
// The running tweens and tracks of one scripted widget, stepped in their per-frame order:
// before the frame's motion the modifiers are withdrawn (every clamp's Reset, then every
// oscillation's Rebase), then the property tweens and the pushes advance, then the modifiers
// are applied again (every oscillation's Advance, then every clamp's Advance). An oscillation
// therefore rides on top of the tweened value, the clamp limits the sum, and the underlying
// values move on undisturbed. Between frames the modifiers are applied.
#include <map>
#include <memory>
#include <vector>

#include "anim/ClampTrack.h"
#include "anim/KeyframeTween.h"
#include "anim/OscillationTrack.h"
#include "anim/PropertyTween.h"
#include "core/Text.h"

class AnimationTracks {
public:
    using Oscillations = std::map<WString, std::unique_ptr<OscillationTrack>, std::less<>>;
    using Clamps = std::map<WString, std::unique_ptr<ClampTrack>, std::less<>>;

    void AddPropertyTween(std::unique_ptr<PropertyTween> tween);
    void AddKeyframeTween(std::unique_ptr<KeyframeTween> tween);
    // Withdraws the modifiers, stores the track under its name (replacing one of the same
    // name) and applies them again with no time passing, so that it shows at once.
    void AddOscillation(std::unique_ptr<OscillationTrack> track);
    void AddClamp(std::unique_ptr<ClampTrack> track);

    // With undo the modifiers are withdrawn first and the rest applied again afterwards, so the
    // properties return to their underlying values; without it they keep the values shown.
    // False when no track has that name.
    bool StopOscillation(WStringView name, bool undo);
    void StopOscillations(bool undo);
    bool StopClamp(WStringView name, bool undo);
    void StopClamps(bool undo);
    // Ends every property tween and push; the properties keep their present values.
    void ClearAttachments();

    void RemoveModifiers();
    void ApplyModifiers(float dt);

    // One frame of dt: withdraw (when any modifier runs), advance the property tweens (those
    // that arrive are deleted) and the pushes, apply again. True when any tween or push ran.
    bool Advance(float dt);

    bool HasModifiers() const { return !mOscillations.empty() || !mClamps.empty(); }
    bool IsEmpty() const { return mPropertyTweens.empty() && mKeyframeTweens.empty() && !HasModifiers(); }
    const std::vector<std::unique_ptr<PropertyTween>>& GetPropertyTweens() const { return mPropertyTweens; }
    const std::vector<std::unique_ptr<KeyframeTween>>& GetKeyframeTweens() const { return mKeyframeTweens; }
    const Oscillations& GetOscillations() const { return mOscillations; }
    const Clamps& GetClamps() const { return mClamps; }

private:
    std::vector<std::unique_ptr<PropertyTween>> mPropertyTweens;
    std::vector<std::unique_ptr<KeyframeTween>> mKeyframeTweens;
    Oscillations mOscillations;
    Clamps mClamps;
};
