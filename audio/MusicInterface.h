#pragma once
// Music and voice clips kept under integer ids. This base plays nothing: it is the silent
// player used when sound is off. Per-song operations return false for unknown ids.
#include <string>

class MusicInterface {
public:
    virtual ~MusicInterface() = default;
    virtual bool LoadMusic(int /*id*/, const std::string& /*file*/) { return false; }
    // offset: bytes into a stream; -1 goes on from where the song stopped.
    virtual bool PlayMusic(int /*id*/, int /*offset*/ = 0, bool /*noLoop*/ = false) { return false; }
    virtual bool StopMusic(int /*id*/) { return false; }
    virtual bool PauseMusic(int /*id*/) { return false; }
    virtual bool ResumeMusic(int /*id*/) { return false; }
    virtual void StopAllMusic() {}
    virtual bool UnloadMusic(int /*id*/) { return false; }
    virtual void UnloadAllMusic() {}
    virtual void PauseAllMusic() {}
    virtual void ResumeAllMusic() {}
    // speed: volume added per Update (0..1 scale).
    virtual bool FadeIn(int /*id*/, int /*offset*/ = -1, double /*speed*/ = 0.002, bool /*noLoop*/ = false) {
        return false;
    }
    virtual bool FadeOut(int /*id*/, bool /*stopWhenFaded*/ = true, double /*speed*/ = 0.004) { return false; }
    virtual void FadeOutAll(bool /*stopWhenFaded*/ = true, double /*speed*/ = 0.004) {}
    virtual bool SetSongVolume(int /*id*/, double /*volume*/) { return false; }
    virtual bool SetSongMaxVolume(int /*id*/, double /*cap*/) { return false; }
    virtual bool IsPlaying(int /*id*/) { return false; }
    virtual void SetVolume(double /*volume*/) {}
    virtual bool SetMusicAmplify(int /*id*/, double /*value*/) { return false; }
    // Once per tick: advances the fades.
    virtual void Update() {}
};
