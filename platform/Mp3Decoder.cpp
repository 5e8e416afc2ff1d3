/*
 * Decodes MPEG audio with libmpg123 into interleaved 16-bit frames, and the library pulls bytes
 * from the ByteSource through two callbacks. Open initializes the library once per process and
 * fixes the output to the stream's first rate and channel count, failing on anything but one or
 * two channels. The decoder owns both the source and the library handle. Read calls mpg123_read
 * repeatedly until the buffer is full or the stream ends, and it counts its result in whole
 * frames.
 */
#include "platform/Mp3Decoder.h"

#include <mpg123.h>

#include <cstdio>
#include <mutex>

namespace platform {

namespace {

ssize_t ReadCallback(void* source, void* buffer, size_t bytes) {
    return ssize_t(static_cast<ByteSource*>(source)->Read(buffer, bytes));
}

// The library wants the new position back, so a successful Seek is followed by Tell; any nonzero
// Seek result becomes -1.
off_t SeekCallback(void* source, off_t offset, int whence) {
    auto* s = static_cast<ByteSource*>(source);
    if (s->Seek(offset, whence) != 0) return -1;
    return off_t(s->Tell());
}

bool InitLibrary() {
    static std::once_flag once;
    static bool ok = false;
    // call_once makes concurrent first opens run mpg123_init a single time; a failed init stays
    // failed for the process.
    std::call_once(once, [] { ok = mpg123_init() == MPG123_OK; });
    return ok;
}

}  // namespace

std::unique_ptr<Mp3Decoder> Mp3Decoder::Open(std::unique_ptr<ByteSource> source) {
    if (!source || !InitLibrary()) return nullptr;
    std::unique_ptr<Mp3Decoder> decoder(new Mp3Decoder);
    decoder->mSource = std::move(source);
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    // An early return here or below destroys the decoder, and its destructor closes and deletes
    // any handle already stored in it.
    if (!mh) return nullptr;
    decoder->mHandle = mh;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Always 16-bit signed output at the stream's own rate and channel count.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    // Every rate the library supports is allowed at first, so opening can report the stream's own
    // rate.
    for (size_t i = 0; i < count; ++i) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_replace_reader_handle(mh, ReadCallback, SeekCallback, nullptr) != MPG123_OK) return nullptr;
    if (mpg123_open_handle(mh, decoder->mSource.get()) != MPG123_OK) return nullptr;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK) return nullptr;
    if (channels < 1 || channels > 2 || rate <= 0 || encoding != MPG123_ENC_SIGNED_16) return nullptr;
    // The format is now fixed for the whole stream.
    mpg123_format_none(mh);
    mpg123_format(mh, rate, channels, MPG123_ENC_SIGNED_16);
    decoder->mChannels = channels;
    decoder->mRate = int(rate);
    return decoder;
}

Mp3Decoder::~Mp3Decoder() {
    if (mHandle) {
        mpg123_close(mHandle);
        mpg123_delete(mHandle);
    }
}

// mpg123_length gives the length in frames, or a negative value when it cannot be known.
int64_t Mp3Decoder::TotalFrames() { return mpg123_length(mHandle); }

long Mp3Decoder::Read(int16_t* out, size_t maxFrames) {
    // A frame is 2 bytes per channel, so stereo asks for maxFrames times 4 bytes.
    size_t frameBytes = size_t(mChannels) * 2;
    size_t want = maxFrames * frameBytes;
    auto* dst = reinterpret_cast<unsigned char*>(out);
    size_t done = 0;
    while (done < want) {
        size_t got = 0;
        int r = mpg123_read(mHandle, dst + done, want - done, &got);
        done += got;
        if (r == MPG123_DONE) break;
        // A format change needs no action because only one format is allowed, so reading simply
        // goes on.
        if (r == MPG123_NEW_FORMAT) continue;
        // An error after some data still returns the frames read so far; -1 comes only when
        // nothing was read.
        if (r != MPG123_OK) return done ? long(done / frameBytes) : -1;
        if (got == 0) break;
    }
    return long(done / frameBytes);
}

// The offset counts samples per channel, the same unit as Read's frames.
bool Mp3Decoder::SeekFrame(int64_t frame) { return mpg123_seek(mHandle, off_t(frame), SEEK_SET) >= 0; }

}  // namespace platform
