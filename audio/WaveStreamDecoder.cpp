/*
 * Decodes the whole RIFF WAVE file up front with ReadWaveSound, then serves it as a stream: Read
 * copies 16-bit samples or widens 8-bit ones from the shared position, which SeekFrame moves.
 */
#include "audio/WaveStreamDecoder.h"

#include <cstring>

std::unique_ptr<WaveStreamDecoder> WaveStreamDecoder::Open(std::span<const uint8_t> file, std::string& error) {
    std::unique_ptr<WaveStreamDecoder> decoder(new WaveStreamDecoder);
    if (!ReadWaveSound(file, decoder->mSound, error)) return nullptr;
    // Only whole blocks count as frames, so a trailing partial block is never read.
    decoder->mFrames = decoder->mSound.data.size() / decoder->mSound.format.BlockAlign();
    return decoder;
}

long WaveStreamDecoder::Read(int16_t* out, size_t maxFrames) {
    size_t n = mFrames - mPos < maxFrames ? mFrames - mPos : maxFrames;
    size_t samples = n * mSound.format.channels;
    size_t first = mPos * mSound.format.channels;
    if (mSound.format.bitsPerSample == 16) {
        std::memcpy(out, mSound.data.data() + first * 2, samples * 2);
    } else {
        // The unsigned 8-bit value is re-centred and scaled: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        for (size_t i = 0; i < samples; ++i) out[i] = int16_t((int(mSound.data[first + i]) - 128) * 256);
    }
    mPos += n;
    return long(n);
}

bool WaveStreamDecoder::SeekFrame(int64_t frame) {
    if (frame < 0 || uint64_t(frame) > mFrames) return false;
    mPos = size_t(frame);
    return true;
}
