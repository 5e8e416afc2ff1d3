/*
 * Registers twelve script keywords in the general command table, each tied to a plain function
 * that reads the command's attributes from the Animator and calls the application host's sound
 * manager, voice player or music player. The lambda made by AddSound looks the host up each time
 * the command runs, so a command run with no host makes no call. Whatever happens, the script goes
 * on to its next step. Each kind of name has its own lookup: sound ids, locked asset ids, C ids,
 * or, for loops, the sound catalogue searched by text. Loop starts and stops are also reported
 * back to the animator.
 */
#include "anim/SoundCommands.h"

#include "anim/Animator.h"
#include "anim/ScriptAppHost.h"
#include "anim/ScriptCommandTable.h"
#include "audio/MusicInterface.h"
#include "audio/SoundManager.h"
#include "data/Assets.h"

namespace {

// The default fade: the volume step of each music update.
constexpr double kDefaultFade = 0.004;

using SoundRun = void (*)(Animator& animator, ScriptAppHost& host);

void AddSound(const char16_t* keyword, SoundRun run) {
    // Only the function pointer is captured; the command and the target widget are ignored,
    // because every handler reads what it needs from the animator.
    ScriptCommandTable::Get().Add(ScriptCommandTable::kGeneral, keyword,
                                  [run](Animator& animator, const ScriptCommand&, Widget*) {
                                      if (ScriptAppHost* host = GetScriptAppHost()) run(animator, *host);
                                      return ScriptStep::kNext;
                                  });
}

// "fade": 0 or less starts or stops at full volume at once.
double FadeSpeed(const Animator& a) {
    // The default goes through float, so the step read back is the float nearest 0.004 rather than
    // kDefaultFade itself.
    const double fade = a.GetAttributeFloatOr(u"fade", float(kDefaultFade));
    return fade > 0 ? fade : 1.0;
}

void Sound(Animator& a, ScriptAppHost& host) {
    const int id = a.GetAttributeSoundId(u"name");
    // A negative id means the name is not in the catalogue; the delay goes to the host as read.
    if (id >= 0) host.PlayScriptSound(id, a.GetAttributeInt(u"delay"));
}

void StopSound(Animator& a, ScriptAppHost& host) {
    const int id = a.GetAttributeSoundId(u"name");
    SoundManager* sounds = host.GetSoundManager();
    // Nothing stops unless both the id and the sound manager exist.
    if (id >= 0 && sounds) sounds->StopSound(id);
}

void StopSounds(Animator&, ScriptAppHost& host) {
    if (SoundManager* sounds = host.GetSoundManager()) sounds->StopAllSounds();
}

void Voice(Animator& a, ScriptAppHost& host) {
    // Voices are found by locked asset id, not by sound id, so the same name can give a different
    // id here than for "sound".
    const int id = a.GetAttributeAssetIdLocked(u"name");
    if (id >= 0) host.PlayVoice(id);
}

void StopVoice(Animator& a, ScriptAppHost& host) {
    const int id = a.GetAttributeAssetIdLocked(u"name");
    MusicInterface* voices = host.GetVoiceMusic();
    // Stopping a voice goes through the voice player's StopMusic, keyed by the same asset id that
    // "voice" played.
    if (id >= 0 && voices) voices->StopMusic(id);
}

void StopVoices(Animator&, ScriptAppHost& host) {
    if (MusicInterface* voices = host.GetVoiceMusic()) voices->StopAllMusic();
}

void PlayMusic(Animator& a, ScriptAppHost& host) {
    const int id = a.GetAttributeIdC(u"name");
    MusicInterface* music = host.GetMusic();
    if (id < 0 || !music) return;
    // "sole" defaults to true. Every song then starts fading out at the default speed, not at this
    // command's fade. The fade-out is set first so that the FadeIn below, which sets the requested
    // song's own step, overrides it for that song.
    if (a.GetAttributeBoolOr(u"sole", true)) music->FadeOutAll(true, kDefaultFade);
    // Offset -1 starts from the default position; noLoop is the inverse of "loop", which defaults
    // to true.
    music->FadeIn(id, -1, FadeSpeed(a), !a.GetAttributeBoolOr(u"loop", true));
}

void StopMusic(Animator& a, ScriptAppHost& host) {
    MusicInterface* music = host.GetMusic();
    if (!music) return;
    const double speed = FadeSpeed(a);
    // With no name at all, every song fades out at this command's speed.
    if (!a.HasAttribute(u"name")) {
        music->FadeOutAll(true, speed);
        return;
    }
    // An unknown song stops nothing, rather than every song.
    const int id = a.GetAttributeIdC(u"name");
    if (id >= 0) music->FadeOut(id, true, speed);
}

// Pause and resume ignore every attribute and always act on all music through the host.
void PauseMusic(Animator&, ScriptAppHost& host) { host.PauseAllMusic(); }

void ResumeMusic(Animator&, ScriptAppHost& host) { host.ResumeAllMusic(); }

// Loops are looked up by their text, as written after variable substitution.
int LoopId(const Animator& a) { return Assets::GetSoundId(a.GetAttribute(u"name")); }

void StartSoundLoop(Animator& a, ScriptAppHost& host) {
    const int id = LoopId(a);
    if (id < 0) return;
    host.StartSoundLoop(id);
    // The animator is told only after the host has started the loop, and never for an unknown
    // name.
    a.NoteSoundLoopStarted(id);
}

void StopSoundLoop(Animator& a, ScriptAppHost& host) {
    const int id = LoopId(a);
    if (id < 0) return;
    host.StopSoundLoop(id);
    a.NoteSoundLoopStopped(id);
}

}  // namespace

// Each call adds one keyword with its handler to the general table.
void RegisterSoundCommands() {
    AddSound(u"sound", Sound);
    AddSound(u"stop-sound", StopSound);
    AddSound(u"stop-sounds", StopSounds);
    AddSound(u"voice", Voice);
    AddSound(u"stop-voice", StopVoice);
    AddSound(u"stop-voices", StopVoices);
    AddSound(u"play-music", PlayMusic);
    AddSound(u"stop-music", StopMusic);
    AddSound(u"pause-music", PauseMusic);
    AddSound(u"resume-music", ResumeMusic);
    AddSound(u"start-soundloop", StartSoundLoop);
    AddSound(u"stop-soundloop", StopSoundLoop);
}
