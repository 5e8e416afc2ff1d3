#pragma once
// The sound-effect manager as the rest of the game sees it: 1024 sound ids (0..1023) that
// hold loaded sounds, and instances that play them.
#include <string>

#include "audio/SoundInstance.h"

class SoundManager {
public:
    static constexpr int kMaxSounds = 1024;
    static bool IsValidId(int id) { return id >= 0 && id < kMaxSounds; }

    virtual ~SoundManager() = default;
    virtual bool Initialized() = 0;
    // The id that holds the named sound, loading it into the highest free id when needed;
    // -1 when it cannot be loaded or no id is free.
    virtual int LoadSoundFile(const std::string& name) = 0;
    // Loads name (without extension) into id.
    virtual bool LoadSound(int id, const std::string& name) = 0;
    virtual void ReleaseSound(int id) = 0;
    // The effects volume, 0..1, applied to every instance.
    virtual void SetVolume(double volume) = 0;
    virtual bool SetBaseVolume(int id, double volume) = 0;
    virtual bool SetBasePan(int id, int pan) = 0;
    // A new instance of the sound, or none when no channel is free or the id holds nothing.
    virtual SoundInstance* GetSoundInstance(int id) = 0;
    virtual SoundInstance* FindPlayingInstance(int id) = 0;
    virtual void ReleaseSounds() = 0;
    virtual void ReleaseChannels() = 0;
    // The output's master volume, 0..1 (our mixer's own; the desktop's is never touched).
    virtual double GetMasterVolume() = 0;
    virtual void SetMasterVolume(double volume) = 0;
    virtual void Flush() = 0;
    // The window layer reports a new main window; nothing in our mixer depends on it.
    virtual void SetCooperativeWindow(void* window) = 0;
    virtual void StopAllSounds() = 0;
    virtual void StopSound(int id) = 0;
    virtual int GetFreeSoundId() = 0;
    virtual int GetNumSounds() = 0;
};
