// Listening check: plays a short run of notes, panned from left to right, through the sound
// manager, the mixer and the SDL output. With SDL_AUDIODRIVER=disk the sound goes to the file
// SDL_DISKAUDIOFILE (default "sdlaudio.raw", 16-bit stereo at 44.1 kHz); the tool then reads
// it back and fails when it is silent.
// Usage: palmoria_audiocheck [SECONDS]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "audio/DSoundManager.h"
#include "audio/SoundFile.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/SdlAudioOutput.h"
#include "platform/TemporaryFolder.h"
#include "platform/WholeFile.h"

namespace {

constexpr uint32_t kFramesPerTick = platform::AudioMixer::kOutputRate / 100;

bool WriteTone(const std::string& path) {
    platform::PcmFormat format;  // 22050 Hz mono 16-bit
    std::vector<uint8_t> data;
    const int frames = 22050 / 4;
    for (int i = 0; i < frames; ++i) {
        double fade = 1.0 - double(i) / frames;
        int16_t s = int16_t(20000 * fade * std::sin(2 * M_PI * 440.0 * i / 22050.0));
        data.push_back(uint8_t(s));
        data.push_back(uint8_t(uint16_t(s) >> 8));
    }
    auto file = MakeWaveFile(format, data);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return bool(out);
}

// Peak of a raw 16-bit file; -1 when it cannot be read. A minute of the disk driver's output
// is about 10 MiB.
int PeakOf(const std::string& path, size_t& frames) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, size_t(64) << 20, bytes)) return -1;
    frames = bytes.size() / 4;
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t s = int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
        peak = std::max(peak, std::abs(int(s)));
    }
    return peak;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    if (!(seconds > 0 && seconds <= 60)) {
        std::fprintf(stderr, "usage: %s [SECONDS (0..60)]\n", argv[0]);
        return 2;
    }
    const platform::TemporaryFolder temporary("audiocheck");
    const std::string& folder = temporary.Path();
    if (!temporary.Ok() || !WriteTone(folder + "/tone.wav")) {
        std::fprintf(stderr, "cannot write the tone\n");
        return 1;
    }

    platform::AudioMixer mixer;
    int peak = 0;
    size_t frames = 0;
    {
        DSoundManager manager(&mixer);
        if (!manager.LoadSound(0, folder + "/tone")) {
            std::fprintf(stderr, "cannot load the tone\n");
            return 1;
        }
        // One tick per 10 ms of mixed sound; a note every 25 ticks.
        const double steps[] = {0, 4, 7, 12, 7, 4};
        const uint64_t total = uint64_t(seconds * platform::AudioMixer::kOutputRate);
        int note = 0;
        auto playNote = [&](uint64_t tick) {
            if (DSoundInstance* instance = manager.GetSoundInstance(0)) {
                instance->AdjustPitch(steps[note % 6]);
                instance->SetPan(int(-8000 + 16000 * double(tick * kFramesPerTick) / double(total)));
                instance->Play(false, true);
            }
            ++note;
        };
        // The first note plays before the output starts: the disk driver mixes as fast as it
        // can and may be done before this thread looks again.
        playNote(0);
        std::string error;
        auto output = platform::SdlAudioOutput::Open(mixer, &error);
        if (!output) {
            std::fprintf(stderr, "no audio output: %s\n", error.c_str());
            return 1;
        }
        uint64_t tick = 1;
        while (mixer.FramesMixed() < total) {
            uint64_t due = mixer.FramesMixed() / kFramesPerTick;
            for (; tick < due; ++tick)
                if (tick % 25 == 0) playNote(tick);
            platform::SleepMs(2);
        }
    }

    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!driver || std::string(driver) != "disk") return 0;
    const char* file = std::getenv("SDL_DISKAUDIOFILE");
    std::string path = file && *file ? file : "sdlaudio.raw";
    peak = PeakOf(path, frames);
    std::printf("%s: %zu frames, peak %d\n", path.c_str(), frames, peak);
    return peak > 1000 ? 0 : 1;
}
