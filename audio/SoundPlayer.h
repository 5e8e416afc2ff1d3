#pragma once
// The game's front end for sound effects, ticked once per fixed update: plays sounds by id
// with a minimum repeat interval per id, keeps looping sounds with a start count per id, and
// plays delayed sounds (a script's "sound" with "delay") after their ticks have passed.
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
    // per tick). Ids outside 0..1023 are ignored.
    void PlaySound(int id, int minTicks);
    // Plays the sound delayTicks updates from now (at once when delayTicks <= 0).
    void PlaySoundDelayed(int id, int delayTicks);
    void StartSoundLoop(int id);
    void StopSoundLoop(int id);
    void StopAllLoops();

    int GetTick() const { return mTick; }
    // Starts still owed to a running loop; 0 when the id does not loop.
    int GetLoopCount(int id) const;

private:
    struct DelayedPlay {
        int mSoundId;
        int mTicksLeft;
    };
    struct Loop {
        SoundInstance* mInstance;
        int mCount;
    };

    SoundManager& mManager;
    std::map<int, int> mLastPlayed;
    std::vector<DelayedPlay> mDelayedPlays;
    std::map<int, Loop> mLoops;
    int mTick = 0;
};
