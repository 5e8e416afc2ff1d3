/*
 * Every change to the sets of oscillations and clamps is wrapped in RemoveModifiers and
 * ApplyModifiers, except a stop without undo, so that the underlying property values are never
 * saved with a modifier still on them. Property tweens and pushes are only added, advanced and
 * dropped; they need no such bracket. Advance gives the per-frame order in which all of these run.
 */
#include "anim/AnimationTracks.h"

#include <algorithm>

namespace {
// The name is read before the call because the argument that moves the pointer could otherwise
// empty it first. insert_or_assign destroys an earlier track of the same name, so the new track
// takes its place.
template <class Map, class Track>
void Store(Map& map, std::unique_ptr<Track> track) {
    const WString name = track->GetName();
    map.insert_or_assign(name, std::move(track));
}
}  // namespace

// A null tween is dropped here, so Advance never dereferences an empty entry.
void AnimationTracks::AddPropertyTween(std::unique_ptr<PropertyTween> tween) {
    if (tween) mPropertyTweens.push_back(std::move(tween));
}

void AnimationTracks::AddKeyframeTween(std::unique_ptr<KeyframeTween> tween) {
    if (tween) mKeyframeTweens.push_back(std::move(tween));
}

void AnimationTracks::AddOscillation(std::unique_ptr<OscillationTrack> track) {
    // A null track returns before the withdraw, so nothing is reset or applied twice.
    if (!track) return;
    RemoveModifiers();
    Store(mOscillations, std::move(track));
    ApplyModifiers(0.0f);
}

void AnimationTracks::AddClamp(std::unique_ptr<ClampTrack> track) {
    if (!track) return;
    RemoveModifiers();
    Store(mClamps, std::move(track));
    ApplyModifiers(0.0f);
}

bool AnimationTracks::StopOscillation(WStringView name, bool undo) {
    auto it = mOscillations.find(name);
    if (it == mOscillations.end()) return false;
    if (undo) RemoveModifiers();
    mOscillations.erase(it);
    if (undo) ApplyModifiers(0.0f);
    return true;
}

void AnimationTracks::StopOscillations(bool undo) {
    if (undo) RemoveModifiers();
    mOscillations.clear();
    if (undo) ApplyModifiers(0.0f);
}

bool AnimationTracks::StopClamp(WStringView name, bool undo) {
    auto it = mClamps.find(name);
    if (it == mClamps.end()) return false;
    if (undo) RemoveModifiers();
    mClamps.erase(it);
    if (undo) ApplyModifiers(0.0f);
    return true;
}

void AnimationTracks::StopClamps(bool undo) {
    if (undo) RemoveModifiers();
    mClamps.clear();
    if (undo) ApplyModifiers(0.0f);
}

void AnimationTracks::ClearAttachments() {
    mPropertyTweens.clear();
    mKeyframeTweens.clear();
}

void AnimationTracks::RemoveModifiers() {
    // The reverse of the order of applying: two clamps on one property give back the value
    // that the first one saved.
    for (auto it = mClamps.rbegin(); it != mClamps.rend(); ++it) it->second->Reset();
    for (auto& [name, oscillation] : mOscillations) oscillation->Rebase();
}

void AnimationTracks::ApplyModifiers(float dt) {
    for (auto& [name, oscillation] : mOscillations) oscillation->Advance(dt);
    for (auto& [name, clamp] : mClamps) clamp->Advance();
}

bool AnimationTracks::Advance(float dt) {
    // Read before anything moves: the set that is withdrawn is the set applied again. With no
    // modifiers, a frame skips both passes.
    const bool modifiers = HasModifiers();
    if (modifiers) RemoveModifiers();
    // Taken before erase_if runs, so a frame in which every property tween arrives and is deleted
    // still reports that it moved something.
    const bool moved = !mPropertyTweens.empty() || !mKeyframeTweens.empty();
    std::erase_if(mPropertyTweens, [dt](const std::unique_ptr<PropertyTween>& tween) { return tween->Advance(dt); });
    for (auto& tween : mKeyframeTweens) tween->Advance(dt);
    // The frame's dt goes to the oscillations here, while the Add and Stop methods pass 0 so that
    // no time passes when a track joins or leaves.
    if (modifiers) ApplyModifiers(dt);
    return moved;
}
