#pragma once
// The script commands that play and stop sounds, voices, music and looping sounds: "sound"
// (with "delay", through the sound player's delayed queue), "stop-sound", "stop-sounds",
// "voice", "stop-voice", "stop-voices", "play-music", "stop-music", "pause-music",
// "resume-music", "start-soundloop" and "stop-soundloop". They act through the application
// (ScriptAppHost) and let the script go on. A name the catalogue does not hold makes no audio
// call at all (the waits of "wait-for" on such a name wait their fall-back time instead).
void RegisterSoundCommands();
