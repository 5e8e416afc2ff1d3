#pragma once
// A source of 16-bit signed PCM, interleaved, at the source's own rate: what a music or voice
// stream plays, and what a compressed sound effect is decoded from.
#include <cstddef>
#include <cstdint>

namespace platform {

class StreamDecoder {
public:
    virtual ~StreamDecoder() = default;
    virtual int Channels() const = 0;
    virtual int SampleRate() const = 0;
    // Frames of the whole stream, or a negative value when the source cannot tell.
    virtual int64_t TotalFrames() = 0;
    // Frames written to out (room for maxFrames x Channels() samples); 0 at the end,
    // negative on a decoding error.
    virtual long Read(int16_t* out, size_t maxFrames) = 0;
    virtual bool SeekFrame(int64_t frame) = 0;

    // Tracker modules only; other sources keep these defaults.
    // Whether the source follows its own loop at its end instead of ending there.
    virtual void SetLooping(bool /*looping*/) {}
    // Goes on from the start of an order (an entry of the module's pattern list); false when
    // the source has no such order.
    virtual bool SeekOrder(int /*order*/) { return false; }
    // A gain in millibels on what the source renders (0: as written).
    virtual bool SetGain(int32_t /*millibel*/) { return false; }
};

}  // namespace platform
