#include "audio/SoundPlayer.h"

SoundPlayer::SoundPlayer(SoundManager& manager) : mManager(manager) {}

SoundPlayer::~SoundPlayer() {
    for (SoundInstance*& instance : mCachedInstances) {
        if (instance) instance->Release();
        instance = nullptr;
    }
    for (ChainedPlay& chained : mChainedPlays)
        if (chained.mInstance) chained.mInstance->Release();
    // A loop must not go on playing once nothing can stop it.
    StopAllLoops();
}

void SoundPlayer::Update() {
    ++mTick;
    for (size_t i = 0; i < mDelayedPlays.size();) {
        if (mDelayedPlays[i].mTicksLeft-- < 1) {
            int id = mDelayedPlays[i].mSoundId;
            mDelayedPlays.erase(mDelayedPlays.begin() + std::ptrdiff_t(i));
            PlaySound(id, 0);
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < mChainedPlays.size();) {
        ChainedPlay& chained = mChainedPlays[i];
        if ((!chained.mInstance || !chained.mInstance->IsPlaying()) && --chained.mTicksLeft < 1) {
            int id = chained.mSoundId;
            // Given back first, so the next sound can take its channel.
            if (chained.mInstance) chained.mInstance->Release();
            mChainedPlays.erase(mChainedPlays.begin() + std::ptrdiff_t(i));
            PlaySound(id, 0);
        } else {
            ++i;
        }
    }
    for (auto it = mLoops.begin(); it != mLoops.end(); ++it) {
        Loop& loop = it->second;
        if (!(loop.mFadeStep > 0)) continue;
        double volume = loop.mInstance->GetVolume() - loop.mFadeStep;
        if (volume <= 0) {
            // One faded loop ends per update; the others go on fading next update.
            loop.mInstance->Release();
            mLoops.erase(it);
            break;
        }
        loop.mInstance->SetVolume(volume);
    }
}

void SoundPlayer::PlaySound(int id, int minTicks) {
    if (!SoundManager::IsValidId(id)) return;
    auto last = mLastPlayed.find(id);
    if (last != mLastPlayed.end() && mTick - last->second <= minTicks) return;
    if (SoundInstance* cached = mCachedInstances[size_t(id)]) {
        cached->Play(false, false);
    } else if (SoundInstance* instance = mManager.GetSoundInstance(id)) {
        instance->Play(false, true);
    }
    // Recorded also when no channel was free, so a retry within minTicks stays silent.
    mLastPlayed[id] = mTick;
}

void SoundPlayer::PlaySoundDelayed(int id, int delayTicks) {
    if (!SoundManager::IsValidId(id)) return;
    if (delayTicks <= 0) {
        PlaySound(id, 0);
        return;
    }
    // An entry plays in the update that finds its count run out: one less than the delay
    // makes it play exactly delayTicks updates from now.
    mDelayedPlays.push_back({id, delayTicks - 1});
}

void SoundPlayer::PlaySoundChained(int firstId, int nextId, int gapTicks) {
    if (!SoundManager::IsValidId(firstId) || !SoundManager::IsValidId(nextId)) return;
    SoundInstance* first = mManager.GetSoundInstance(firstId);
    if (first) first->Play(false, false);
    mLastPlayed[firstId] = mTick;
    mChainedPlays.push_back({nextId, gapTicks, first});
}

bool SoundPlayer::CacheSound(int id) {
    if (!SoundManager::IsValidId(id)) return false;
    SoundInstance*& cached = mCachedInstances[size_t(id)];
    if (!cached) cached = mManager.GetSoundInstance(id);
    return cached != nullptr;
}

void SoundPlayer::StartSoundLoop(int id) {
    if (!SoundManager::IsValidId(id)) return;
    auto it = mLoops.find(id);
    if (it != mLoops.end()) {
        ++it->second.mCount;
        return;
    }
    SoundInstance* instance = mManager.GetSoundInstance(id);
    if (!instance) return;  // not counted, so a later stop does nothing
    instance->Play(true, false);
    mLoops[id] = {instance, 0.0f, 1};
}

void SoundPlayer::StopSoundLoop(int id) {
    auto it = mLoops.find(id);
    if (it == mLoops.end()) return;
    if (--it->second.mCount <= 0) {
        it->second.mInstance->Release();
        mLoops.erase(it);
    }
}

void SoundPlayer::FadeOutSoundLoop(int id, float step) {
    auto it = mLoops.find(id);
    if (it != mLoops.end()) it->second.mFadeStep = step;
}

void SoundPlayer::StopAllLoops() {
    for (auto& [id, loop] : mLoops) loop.mInstance->Release();
    mLoops.clear();
}

int SoundPlayer::GetLoopCount(int id) const {
    auto it = mLoops.find(id);
    return it == mLoops.end() ? 0 : it->second.mCount;
}
