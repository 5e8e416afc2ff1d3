/*
 * Decodes Ogg Vorbis with the Tremor integer decoder into interleaved 16-bit frames, reading the
 * ByteSource through vorbisfile callbacks. The library state lives in a File struct, so the header
 * needs no Tremor types. Open keeps it only when the stream opens and has one or two channels at a
 * positive rate. Read calls ov_read repeatedly until no whole frame fits, and it stops early at
 * the stream's end, on an error, or when a chained stream changes its channel count.
 */
#include "platform/OggDecoder.h"

#include <tremor/ivorbisfile.h>

#include <cstdio>

namespace platform {

struct OggDecoder::File {
    OggVorbis_File vf;
};

namespace {

size_t OggRead(void* ptr, size_t size, size_t nmemb, void* source) {
    if (!source || size == 0) return 0;
    // The library asks for nmemb items of size bytes and counts whole items, so a 10-byte read
    // with size 4 reports 2.
    return static_cast<ByteSource*>(source)->Read(ptr, size * nmemb) / size;
}

int OggSeek(void* source, ogg_int64_t offset, int whence) {
    if (!source) return -1;
    return static_cast<ByteSource*>(source)->Seek(offset, whence);
}

// The decoder owns nothing it could close: the source belongs to the OggDecoder.
int OggClose(void*) { return 0; }

long OggTell(void* source) {
    if (!source) return -1;
    return long(static_cast<ByteSource*>(source)->Tell());
}

}  // namespace

std::unique_ptr<OggDecoder> OggDecoder::Open(std::unique_ptr<ByteSource> source) {
    if (!source) return nullptr;
    std::unique_ptr<OggDecoder> decoder(new OggDecoder);
    decoder->mSource = std::move(source);
    decoder->mFile = std::make_unique<File>();
    ov_callbacks callbacks{OggRead, OggSeek, OggClose, OggTell};
    if (ov_open_callbacks(decoder->mSource.get(), &decoder->mFile->vf, nullptr, 0, callbacks) != 0) {
        // The reset keeps the destructor from calling ov_clear on a file that never opened.
        decoder->mFile.reset();
        return nullptr;
    }
    vorbis_info* info = ov_info(&decoder->mFile->vf, -1);
    // A return here leaves the file open, and the destructor clears it with the decoder.
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) return nullptr;
    decoder->mChannels = info->channels;
    decoder->mRate = int(info->rate);
    return decoder;
}

OggDecoder::~OggDecoder() {
    if (mFile) ov_clear(&mFile->vf);
}

// -1 asks for the whole stream across all chained links; a negative result means the length is
// unknown.
int64_t OggDecoder::TotalFrames() { return ov_pcm_total(&mFile->vf, -1); }

long OggDecoder::Read(int16_t* out, size_t maxFrames) {
    size_t frameBytes = size_t(mChannels) * 2;
    size_t want = maxFrames * frameBytes;
    char* dst = reinterpret_cast<char*>(out);
    size_t done = 0;
    // The loop stops once less than one frame of room is left.
    while (done + frameBytes <= want) {
        int bitstream = 0;
        size_t ask = want - done;
        // Each call is capped at 1 MiB so the size fits ov_read's int argument.
        if (ask > 1 << 20) ask = 1 << 20;
        long got = ov_read(&mFile->vf, dst + done, int(ask), &bitstream);
        if (got == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
        if (got < 0) return done ? long(done / frameBytes) : -1;
        if (got == 0) break;
        // A chained stream may change its layout; what follows such a change is not ours.
        vorbis_info* info = ov_info(&mFile->vf, -1);
        // done is not yet advanced, so bytes just written from a link with other channels are not
        // counted.
        if (!info || info->channels != mChannels) return done ? long(done / frameBytes) : -1;
        done += size_t(got);
    }
    return long(done / frameBytes);
}

// ov_pcm_seek returns zero on success; the frame counts samples per channel.
bool OggDecoder::SeekFrame(int64_t frame) { return ov_pcm_seek(&mFile->vf, frame) == 0; }

}  // namespace platform
