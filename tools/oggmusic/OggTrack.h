#pragma once
// Music for the asset catalogue, which plays Ogg Vorbis and MP3: a tracker module rendered to
// PCM with libopenmpt and encoded with the reference Vorbis encoder. (The game's audio library
// is not linked: its integer decoder, Tremor, uses the same names as the reference codec.)
#include <string>

namespace oggmusic {

// The module played once from start to end (at most maxSeconds), as an Ogg Vorbis file at
// 44.1 kHz stereo; empty when the module cannot be read.
std::string ModuleToOgg(const std::string& module, double maxSeconds);

}  // namespace oggmusic
