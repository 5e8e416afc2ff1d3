#pragma once
// The game's front end for sound effects, ticked once per fixed update: plays sounds by id
// with a minimum repeat interval per id, keeps looping sounds with a start count per id, and
// runs two queues of pending plays: delayed plays (a script's "sound" with "delay") and
// chained plays, which wait until a sound has stopped.
#include <array>
#include <map>
#include <vector>

#include "audio/SoundInstance.h"
#include "audio/SoundManager.h"

class SoundPlayer {
public:
    // The manager must outlive the player.
    explicit SoundPlayer(SoundManager& manager);
    virtual ~SoundPlayer();

    // Once per fixed update, before the rest of the tick.
    void Update();
    // Plays unless the same id started within the last minTicks ticks (with 0, at most once
    // per tick). A cached id plays on its kept instance. Ids outside 0..1023 are ignored.
    void PlaySound(int id, int minTicks);
    // Plays the sound delayTicks updates from now (at once when delayTicks <= 0).
    void PlaySoundDelayed(int id, int delayTicks);
    // Plays firstId now and nextId once firstId has stopped: in the gapTicks-th update that
    // finds it stopped (the first such update for a gap of 0 or 1). When firstId gets no
    // instance, nextId plays after gapTicks updates.
    void PlaySoundChained(int firstId, int nextId, int gapTicks);
    // Keeps one instance of the id for this player: every later play of the id restarts that
    // instance, so the sound never overlaps itself and always finds its channel. False when
    // no instance was available (nothing is kept then).
    bool CacheSound(int id);
    void StartSoundLoop(int id);
    void StopSoundLoop(int id);
    // Lowers the loop's volume by step each update and ends it, whatever its count, once
    // silent. Unknown ids are ignored.
    void FadeOutSoundLoop(int id, float step);
    void StopAllLoops();

    // Starts still owed to a running loop; 0 when the id does not loop.
    int GetLoopCount(int id) const;

private:
    struct DelayedPlay {
        int mSoundId;
        int mTicksLeft;
    };
    // mInstance belongs to the player (auto-release off) until the entry plays, so the
    // manager cannot reclaim it while the entry still asks it whether it plays.
    struct ChainedPlay {
        int mSoundId;
        int mTicksLeft;
        SoundInstance* mInstance;
    };
    struct Loop {
        SoundInstance* mInstance;
        float mFadeStep;
        int mCount;
    };

    SoundManager& mManager;
    std::map<int, int> mLastPlayed;
    std::vector<DelayedPlay> mDelayedPlays;
    std::vector<ChainedPlay> mChainedPlays;
    std::map<int, Loop> mLoops;
    int mTick = 0;
    std::array<SoundInstance*, SoundManager::kMaxSounds> mCachedInstances{};
};
