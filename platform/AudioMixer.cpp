/*
 * Mixes every playing effect buffer and stream into interleaved 16-bit stereo at the output rate.
 * Mix holds the mixer lock for the whole call and works in chunks. Each chunk is zeroed, then each
 * playing buffer is added through MixBuffer, which picks one of four MixRun instances by channel
 * count and sample width. Each playing stream is then added through MixStream, unless streams are
 * silenced, and the sum is scaled by the master gain and clamped once. Positions are 32.32 fixed
 * point in source frames and move by StepFor of the source rate per output frame; gains are 16.16
 * with 65536 as unity.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Mix sums one chunk at a time into a stack array of 1024 stereo int32 pairs (8 KiB), so any
// number of frames can be rendered without allocating.
constexpr size_t kChunkFrames = 1024;

// Source frames per output frame in 32.32: 44100 Hz gives 1<<32 (one frame per frame), 22050 Hz
// gives 0x80000000 (half a frame), and 100000 Hz gives about 2.27 frames.
uint64_t StepFor(uint32_t sourceRate) { return (uint64_t(sourceRate) << 32) / AudioMixer::kOutputRate; }

template <int Channels, int Bits>
inline int32_t SampleAt(const uint8_t* data, uint64_t frame, int channel) {
    // Samples are interleaved, so channel c of a frame sits at frame*Channels+c.
    uint64_t index = frame * Channels + channel;
    if constexpr (Bits == 16) {
        int16_t v;
        // Read through memcpy since 16-bit samples in the byte vector need not be aligned.
        std::memcpy(&v, data + index * 2, 2);
        return v;
    } else {
        // 8-bit data is unsigned around 128; scaling by 256 brings it to the 16-bit range: 0
        // becomes -32768 and 255 becomes 32512.
        return (int32_t(data[index]) - 128) * 256;
    }
}

inline int32_t Lerp(int32_t s0, int32_t s1, uint32_t frac16) {
    // frac16 is the fraction of the way from s0 to s1 in 1/65536ths: s0=0, s1=1000, frac16=32768
    // gives 500. The 64-bit product keeps the 17-bit difference times 16 bits from overflowing.
    return s0 + int32_t((int64_t(s1 - s0) * frac16) >> 16);
}

// A sample times a 16.16 gain, rounded to nearest; never overflows for |gain| <= 1.
inline int32_t Scale(int32_t sample, int32_t gain) { return (sample * gain + 0x8000) >> 16; }

template <int Channels, int Bits>
inline void MixFrame(const uint8_t* data, uint64_t idx, uint64_t next, uint32_t frac, int32_t gl, int32_t gr,
                     int32_t* out) {
    int32_t left = Lerp(SampleAt<Channels, Bits>(data, idx, 0), SampleAt<Channels, Bits>(data, next, 0), frac);
    // A mono sample feeds both sides, so the left and right gains still pan it.
    int32_t right = left;
    if constexpr (Channels == 2)
        right = Lerp(SampleAt<Channels, Bits>(data, idx, 1), SampleAt<Channels, Bits>(data, next, 1), frac);
    out[0] += Scale(left, gl);
    out[1] += Scale(right, gr);
}

// Mixes up to n output frames of one buffer; returns false when a non-looping buffer ran out.
template <int Channels, int Bits>
bool MixRun(const uint8_t* data, uint64_t frames, uint64_t& pos, uint64_t step, bool looping, int32_t gl,
            int32_t gr, int32_t* acc, size_t n) {
    // end is the buffer length in the same 32.32 units as pos; pos at or past it means the data is
    // used up.
    const uint64_t end = frames << 32;
    size_t i = 0;
    while (i < n) {
        if (pos >= end) {
            if (!looping) return false;
            // The modulo keeps the fractional part, so a loop wraps without a jump in phase.
            pos %= end;
        }
        uint64_t idx = pos >> 32;
        if (idx + 1 < frames) {
            // Every frame of this run has its successor inside the data.
            const uint64_t limit = (frames - 1) << 32;
            // The count of steps that keep pos below the last frame, rounded up. With 10 frames,
            // pos 8.5 and step 1.0, limit is 9.0 and the run is one frame (index 8); the next pos,
            // 9.5, goes to the else branch.
            size_t run = size_t(std::min<uint64_t>(n - i, (limit - pos + step - 1) / step));
            int32_t* out = acc + i * 2;
            for (size_t k = 0; k < run; ++k) {
                // The fraction passed is the top 16 bits of pos's 32-bit fractional part.
                MixFrame<Channels, Bits>(data, pos >> 32, (pos >> 32) + 1, uint32_t(pos >> 16) & 0xFFFF, gl, gr,
                                         out + k * 2);
                pos += step;
            }
            i += run;
        } else {
            // The last frame leans toward the first when looping, else holds.
            MixFrame<Channels, Bits>(data, idx, looping ? 0 : idx, uint32_t(pos >> 16) & 0xFFFF, gl, gr, acc + i * 2);
            pos += step;
            ++i;
        }
    }
    // A non-looping buffer whose last needed frame fell in this call reports done now, not one
    // chunk later.
    return looping || pos < end;
}

// Clamps to 0..65536 so no gain ever amplifies: 0.5 gives 32768.
int32_t GainQ16(double v) {
    if (v <= 0) return 0;
    if (v >= 1) return 65536;
    return int32_t(std::lround(v * 65536.0));
}

}  // namespace

AudioMixer::AudioMixer(size_t maxBuffers) : mMaxBuffers(maxBuffers) {}

AudioMixer::~AudioMixer() = default;

bool AudioMixer::IsValidFormat(const PcmFormat& f) {
    return (f.channels == 1 || f.channels == 2) && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.samplesPerSec >= kMinFrequency && f.samplesPerSec <= kMaxFrequency;
}

int32_t AudioMixer::GainFromHundredthsDb(int32_t hundredthsDb) {
    if (hundredthsDb <= kVolumeSilent) return 0;
    if (hundredthsDb >= 0) return 65536;
    // Amplitude is 10^(dB/20) and dB is hundredths/100, hence the 2000: -600 (-6 dB) gives about
    // 0.501, that is 32846.
    return GainQ16(std::pow(10.0, hundredthsDb / 2000.0));
}

std::unique_ptr<SoundBuffer> AudioMixer::CreateBuffer(const PcmFormat& format, std::vector<uint8_t> data) {
    // These checks need no lock, so they come before it is taken.
    if (!IsValidFormat(format) || data.size() < format.BlockAlign() || data.size() > kMaxBufferBytes) return nullptr;
    std::lock_guard lock(mLock);
    if (mBuffers.size() >= mMaxBuffers) return nullptr;
    // The bytes go into a shared const vector so duplicates can point at the same data without
    // copying it.
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    std::unique_ptr<SoundBuffer> buffer(new SoundBuffer(*this, format, std::move(shared)));
    mBuffers.push_back(buffer.get());
    return buffer;
}

std::unique_ptr<SoundBuffer> AudioMixer::DuplicateBuffer(const SoundBuffer& source) {
    std::lock_guard lock(mLock);
    // A buffer from another mixer is refused, as its data and gains belong to that mixer's lists.
    if (&source.mMixer != this || mBuffers.size() >= mMaxBuffers) return nullptr;
    std::unique_ptr<SoundBuffer> buffer(new SoundBuffer(*this, source.mFormat, source.mData));
    buffer->mVolume = source.mVolume;
    buffer->mPan = source.mPan;
    buffer->mFrequency = source.mFrequency;
    // Called after volume, pan and frequency are copied, so it works from the source's settings.
    buffer->UpdateGains();
    mBuffers.push_back(buffer.get());
    return buffer;
}

std::unique_ptr<AudioStream> AudioMixer::CreateStream(std::unique_ptr<StreamDecoder> decoder) {
    if (!decoder || decoder->Channels() < 1 || decoder->Channels() > 2 || decoder->SampleRate() < int(kMinFrequency) ||
        decoder->SampleRate() > int(kMaxFrequency))
        return nullptr;
    std::unique_ptr<AudioStream> stream(new AudioStream(*this, std::move(decoder)));
    std::lock_guard lock(mLock);
    mStreams.push_back(stream.get());
    return stream;
}

void AudioMixer::SetMasterVolume(double volume) {
    std::lock_guard lock(mLock);
    mMasterVolume = std::clamp(volume, 0.0, 1.0);
    // The double is kept for GetMasterVolume; Mix uses only the 16.16 gain.
    mMasterGain = GainQ16(mMasterVolume);
}

double AudioMixer::GetMasterVolume() const {
    std::lock_guard lock(mLock);
    return mMasterVolume;
}

void AudioMixer::SetStreamGroupVolume(int percent) {
    std::lock_guard lock(mLock);
    mStreamGroupVolume = std::clamp(percent, 0, 100);
}

uint64_t AudioMixer::FramesMixed() const {
    std::lock_guard lock(mLock);
    return mFramesMixed;
}

size_t AudioMixer::LiveBufferCount() const {
    std::lock_guard lock(mLock);
    return mBuffers.size();
}

void AudioMixer::Mix(int16_t* out, size_t frames) {
    int32_t acc[kChunkFrames * 2];
    // The lock is held across every chunk, so setters and buffer or stream creation wait until the
    // whole call is done.
    std::lock_guard lock(mLock);
    while (frames > 0) {
        size_t n = std::min(frames, kChunkFrames);
        std::fill(acc, acc + n * 2, 0);
        for (SoundBuffer* b : mBuffers)
            if (b->mPlaying) MixBuffer(*b, acc, n);
        if (!mStreamsSilenced.load())
            for (AudioStream* s : mStreams)
                if (s->mState == AudioStream::State::Playing) MixStream(*s, acc, n);
        for (size_t i = 0; i < n * 2; ++i) {
            // Master gain with rounding; the 64-bit product and the clamp turn sums past 16 bits
            // into full scale, as 40000 at unity gives 32767.
            int64_t v = (int64_t(acc[i]) * mMasterGain + 0x8000) >> 16;
            out[i] = int16_t(std::clamp<int64_t>(v, -32768, 32767));
        }
        out += n * 2;
        frames -= n;
        mFramesMixed += n;
    }
}

void AudioMixer::MixBuffer(SoundBuffer& b, int32_t* acc, size_t frames) {
    const uint8_t* data = b.mData->data();
    uint64_t step = StepFor(b.mFrequency);
    bool going;
    int32_t gl = b.mGainLeft, gr = b.mGainRight;
    // Format is tested once per chunk so the per-frame loop in MixRun has no branches on it.
    bool stereo = b.mFormat.channels == 2, wide = b.mFormat.bitsPerSample == 16;
    if (stereo && wide)
        going = MixRun<2, 16>(data, b.mFrames, b.mPosition, step, b.mLooping, gl, gr, acc, frames);
    else if (stereo)
        going = MixRun<2, 8>(data, b.mFrames, b.mPosition, step, b.mLooping, gl, gr, acc, frames);
    else if (wide)
        going = MixRun<1, 16>(data, b.mFrames, b.mPosition, step, b.mLooping, gl, gr, acc, frames);
    else
        going = MixRun<1, 8>(data, b.mFrames, b.mPosition, step, b.mLooping, gl, gr, acc, frames);
    if (!going) {
        // A finished buffer rests at its end, as a played-out effect buffer does.
        b.mPlaying = false;
        b.mPosition = b.mFrames << 32;
    }
}

void AudioMixer::MixStream(AudioStream& s, int32_t* acc, size_t frames) {
    uint64_t step = StepFor(uint32_t(s.mRate));
    // Stream volume times group volume: 50 and 80 give 0.4, a gain of 26214.
    int32_t gain = GainQ16(s.mVolume / 100.0 * mStreamGroupVolume / 100.0);
    const int ch = s.mChannels;
    for (size_t i = 0; i < frames; ++i) {
        uint64_t idx = s.mPosition >> 32;
        if (idx + 1 >= s.mBufFrames) {
            // The next frame is not buffered yet; Refill shifts the buffer so frame idx moves to
            // the front, and idx must be read again.
            s.Refill(idx);
            idx = s.mPosition >> 32;
            if (idx >= s.mBufFrames) {
                // Nothing could be decoded, so the stream stops with mEnded set; the next Play
                // rewinds it. The rest of the chunk is left as other sources made it.
                s.mState = AudioStream::State::Stopped;
                s.mEnded = true;
                return;
            }
        }
        // When only frame idx is available the sample holds instead of reaching past the data.
        uint64_t next = idx + 1 < s.mBufFrames ? idx + 1 : idx;
        uint32_t frac = uint32_t(s.mPosition >> 16) & 0xFFFF;
        const int16_t* a = &s.mBuf[idx * ch];
        const int16_t* b = &s.mBuf[next * ch];
        int32_t left = Lerp(a[0], b[0], frac);
        int32_t right = ch == 2 ? Lerp(a[1], b[1], frac) : left;
        acc[i * 2] += Scale(left, gain);
        acc[i * 2 + 1] += Scale(right, gain);
        s.mPosition += step;
    }
}

}  // namespace platform
