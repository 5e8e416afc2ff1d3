#pragma once
// What the script runtime needs of the game application: its named values, the current
// player's name, whether a sound or voice still plays, stopping the sound loops a script
// started, and the notice screen. The application installs itself; without a host the named
// values and the player name are empty, nothing plays, no loop is stopped, no notice screen
// is made and script buttons of the type "menu" are the standard button.
#include "core/Text.h"

class ButtonWidget;
class MusicInterface;
class SoundManager;
class Widget;

class ScriptAppHost {
public:
    virtual ~ScriptAppHost() = default;

    // "mouse-x", "mouse-y", "support-shader", ...; empty for a name the application lacks.
    virtual WString GetScriptValue(const WString& name) = 0;
    virtual WString GetPlayerName() = 0;
    virtual bool IsSoundPlaying(int soundId) = 0;
    virtual bool IsVoicePlaying(int voiceId) = 0;
    // Stops one start of a sound loop.
    virtual void StopSoundLoop(int soundId) = 0;
    // The sound commands of the scripts: a sound effect after delayTicks ticks (at once for 0
    // or less), one more start of a looping sound, a voice played once, pausing and resuming
    // all music, and the players the commands drive. Without them nothing plays.
    virtual void PlayScriptSound(int /*soundId*/, int /*delayTicks*/) {}
    virtual void StartSoundLoop(int /*soundId*/) {}
    virtual void PlayVoice(int /*voiceId*/) {}
    virtual void PauseAllMusic() {}
    virtual void ResumeAllMusic() {}
    virtual SoundManager* GetSoundManager() { return nullptr; }
    virtual MusicInterface* GetMusic() { return nullptr; }
    virtual MusicInterface* GetVoiceMusic() { return nullptr; }
    // A new notice screen showing the text, not yet shown; null when none can be made. The
    // screen reports its removal (it is a RemovalWidget) and is removed when the player closes it.
    virtual Widget* CreateNoticeMenu(const WString& text) = 0;
    // Shows a screen made by CreateNoticeMenu as a dialog.
    virtual void ShowMenu(Widget* menu) = 0;
    // A new button of the game's own look, centred on x with its top at y, for a script button
    // of the type "menu"; null when none can be made. By default the standard button.
    virtual ButtonWidget* MakeButton(int x, int y, const WString& label) { return MakeStandardButton(x, y, label); }

    // The images "ButtonUp", "ButtonOver", "ButtonDown" and "ButtonDisabled", and the label
    // looked up in the localization texts.
    static ButtonWidget* MakeStandardButton(int x, int y, const WString& label);
};

ScriptAppHost* GetScriptAppHost();
void SetScriptAppHost(ScriptAppHost* host);  // nullptr detaches
