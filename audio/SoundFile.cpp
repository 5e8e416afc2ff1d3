/*
 * Turns sound files into a DecodedSound, a PCM format plus its sample bytes. RIFF WAVE data is
 * taken as stored, AU samples are expanded or re-centred, and Ogg Vorbis streams are decoded
 * whole. Each reader returns false with a reason in error, and checks its result against
 * CheckFormat and the mixer's buffer limit before filling out. MakeWaveFile writes decoded sounds
 * back as plain WAV files for the cache, and GetDiskFileTime supplies the file times that a "dep"
 * chunk is checked against.
 */
#include "audio/SoundFile.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/AudioMixer.h"
#include "platform/OggDecoder.h"

namespace {

// Little- and big-endian readers over raw bytes; every caller checks first that the bytes exist.
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]); }

void PutLe16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void PutLe32(uint8_t* p, uint32_t v) {
    PutLe16(p, v & 0xFFFF);
    PutLe16(p + 2, v >> 16);
}

// Bit depth and channel count get their own messages; anything else the mixer refuses is reported
// as a sample-rate fault.
bool CheckFormat(const platform::PcmFormat& f, std::string& error) {
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) {
        error = "unsupported bit depth " + std::to_string(f.bitsPerSample);
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = "unsupported channel count " + std::to_string(f.channels);
        return false;
    }
    if (!platform::AudioMixer::IsValidFormat(f)) {
        error = "unsupported sample rate " + std::to_string(f.samplesPerSec);
        return false;
    }
    return true;
}

}  // namespace

bool ReadWaveSound(std::span<const uint8_t> file, DecodedSound& out, std::string& error) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    platform::PcmFormat format;  // 1 channel, 22050 Hz, 16 bits until a "fmt " says otherwise
    uint8_t key = 0;
    size_t pos = 12;
    // Chunks are walked while a full 8-byte header is left. The first "data" chunk ends the walk,
    // so a "fmt ", "dep " or "xor " chunk after it is never seen.
    while (file.size() - pos >= 8) {
        const uint8_t* chunk = file.data() + pos;
        uint32_t size = Le32(chunk + 4);
        size_t payload = pos + 8;
        size_t left = file.size() - payload;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Only the tag, channels, rate and bits are read; the byte rate and block align stored
            // in the file are ignored, and the block align is derived from the format.
            if (size < 16 || left < 16) {
                error = "short fmt chunk";
                return false;
            }
            const uint8_t* p = file.data() + payload;
            if (Le16(p) != 1) {
                error = "format tag " + std::to_string(Le16(p)) + " is not PCM";
                return false;
            }
            format.channels = Le16(p + 2);
            format.samplesPerSec = Le32(p + 4);
            format.bitsPerSample = Le16(p + 14);
        } else if (std::memcmp(chunk, "dep ", 4) == 0) {
            const uint8_t* p = file.data() + payload;
            if (left < 2) {
                error = "short dep chunk";
                return false;
            }
            // Layout: a 16-bit name length capped at 255, the name, then a 64-bit file time as two
            // little-endian halves. The sound is refused unless the named disk file has exactly
            // that time, and a missing file gives 0.
            size_t n = Le16(p);
            if (n > 255) n = 255;
            if (left < 2 + n + 8) {
                error = "short dep chunk";
                return false;
            }
            std::string source(reinterpret_cast<const char*>(p + 2), n);
            uint64_t time = uint64_t(Le32(p + 2 + n)) | uint64_t(Le32(p + 2 + n + 4)) << 32;
            if (GetDiskFileTime(source) != time) {
                error = "out of date with " + source;
                return false;
            }
        } else if (std::memcmp(chunk, "xor ", 4) == 0) {
            if (left < 1) {
                error = "short xor chunk";
                return false;
            }
            // One key byte is XORed into every sample byte of the data chunk; a key of 0 would
            // leave the data unchanged.
            key = file[payload];
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!CheckFormat(format, error)) return false;
            // A size beyond the end of the file is cut to what the file holds.
            size_t bytes = size < left ? size : left;
            // At least one whole frame is needed: 4 bytes for 16-bit stereo, 1 byte for 8-bit
            // mono.
            if (bytes < format.BlockAlign()) {
                error = "no samples";
                return false;
            }
            if (bytes > platform::AudioMixer::kMaxBufferBytes) {
                error = "too large";
                return false;
            }
            out.format = format;
            out.data.assign(file.begin() + payload, file.begin() + payload + bytes);
            if (key)
                for (auto& b : out.data) b ^= key;
            return true;
        }
        // A chunk that reaches the end leaves no room for another header, and this check keeps pos
        // + size within the file.
        if (size >= left) break;
        pos = payload + size;  // no pad byte after odd sizes
    }
    error = "no data chunk";
    return false;
}

bool ReadAuSound(std::span<const uint8_t> file, DecodedSound& out, std::string& error) {
    if (file.size() < 24 || std::memcmp(file.data(), ".snd", 4) != 0) {
        error = "not an AU file";
        return false;
    }
    // Header fields are big-endian. Encoding 1 is mu-law, expanded to 16 bits, and encoding 2 is
    // 8-bit linear.
    uint32_t offset = Be32(file.data() + 4);
    uint32_t size = Be32(file.data() + 8);
    uint32_t encoding = Be32(file.data() + 12);
    uint32_t rate = Be32(file.data() + 16);
    uint32_t channels = Be32(file.data() + 20);
    if (encoding != 1 && encoding != 2) {
        error = "unsupported encoding " + std::to_string(encoding);
        return false;
    }
    if (offset > file.size()) {
        error = "data offset beyond the file";
        return false;
    }
    platform::PcmFormat format;
    // A channel count beyond 16 bits becomes 0, so CheckFormat rejects it instead of it being
    // truncated.
    format.channels = channels > 0xFFFF ? 0 : uint16_t(channels);
    format.samplesPerSec = rate;
    format.bitsPerSample = encoding == 1 ? 16 : 8;
    if (!CheckFormat(format, error)) return false;
    // A size beyond the end of the file (or the "unknown" size ~0) is cut to what it holds.
    size_t bytes = file.size() - offset;
    if (size < bytes) bytes = size;
    // Mu-law doubles the size on expansion, so the limit is checked on the expanded bytes.
    if (bytes * (encoding == 1 ? 2 : 1) > platform::AudioMixer::kMaxBufferBytes) {
        error = "too large";
        return false;
    }
    if (bytes < channels) {
        error = "no samples";
        return false;
    }
    const uint8_t* src = file.data() + offset;
    out.format = format;
    if (encoding == 1) {
        out.data.resize(bytes * 2);
        for (size_t i = 0; i < bytes; ++i) {
            // Each sample is stored little-endian, low byte first, as 16-bit PCM.
            int16_t s = ExpandMuLaw(src[i]);
            out.data[i * 2] = uint8_t(uint16_t(s));
            out.data[i * 2 + 1] = uint8_t(uint16_t(s) >> 8);
        }
    } else {
        // AU's linear 8-bit samples are signed; ours are unsigned around 128.
        out.data.resize(bytes);
        for (size_t i = 0; i < bytes; ++i) out.data[i] = src[i] ^ 0x80;
    }
    return true;
}

int16_t ExpandMuLaw(uint8_t code) {
    // The complemented code holds a 3-bit exponent and a 4-bit mantissa; the loudest code
    // follows the same rule as the others.
    unsigned c = ~code & 0x7F;
    // Worked: code 0xFF gives c 0, e 0, m 0 and (32-32)*4 = 0. Code 0x80 gives c 0x7F, e 7, m 15
    // and ((31<<8)-32)*4 = 31616. Code 0x00 is the same with the sign bit clear, so -31616.
    unsigned e = c >> 4, m = c & 0x0F;
    int v = int(((m + 16) << (e + 1)) - 32) * 4;
    return int16_t(code & 0x80 ? v : -v);
}

bool DecodeOggSound(std::unique_ptr<platform::ByteSource> source, DecodedSound& out, std::string& error) {
    auto decoder = platform::OggDecoder::Open(std::move(source));
    if (!decoder) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    platform::PcmFormat format;
    format.channels = uint16_t(decoder->Channels());
    format.samplesPerSec = uint32_t(decoder->SampleRate());
    format.bitsPerSample = 16;
    if (!CheckFormat(format, error)) return false;
    int64_t frames = decoder->TotalFrames();
    if (frames <= 0) {
        error = "no length";
        return false;
    }
    // Checked by division, so frames * BlockAlign cannot overflow.
    if (uint64_t(frames) > platform::AudioMixer::kMaxBufferBytes / format.BlockAlign()) {
        error = "too large";
        return false;
    }
    // Grown as the decoding goes, so that a length the data does not back costs nothing.
    size_t total = size_t(frames) * format.BlockAlign();
    std::vector<uint8_t> data;
    // Example: 10000 stereo 16-bit frames make a total of 40000 bytes, read as 4096, 4096 and 1808
    // frames. The reserve is capped at 16 MiB however long the stream claims to be.
    data.reserve(total < (size_t(16) << 20) ? total : size_t(16) << 20);
    std::vector<int16_t> block(4096 * format.channels);
    while (data.size() < total) {
        size_t want = (total - data.size()) / format.BlockAlign();
        if (want > 4096) want = 4096;
        // got is taken as frames read; zero or a negative value ends the loop, and the length
        // check below then refuses the sound.
        long got = decoder->Read(block.data(), want);
        if (got <= 0) break;
        auto* bytes = reinterpret_cast<const uint8_t*>(block.data());
        data.insert(data.end(), bytes, bytes + size_t(got) * format.BlockAlign());
    }
    if (data.size() != total) {
        error = "shorter than its stated length";
        return false;
    }
    out.format = format;
    out.data = std::move(data);
    return true;
}

std::vector<uint8_t> MakeWaveFile(const platform::PcmFormat& format, std::span<const uint8_t> data) {
    std::vector<uint8_t> out(44 + data.size());
    uint8_t* p = out.data();
    uint32_t blockAlign = format.BlockAlign();
    std::memcpy(p, "RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data.
    PutLe32(p + 4, uint32_t(data.size() + 36));
    std::memcpy(p + 8, "WAVEfmt ", 8);
    PutLe32(p + 16, 16);
    PutLe16(p + 20, 1);
    PutLe16(p + 22, format.channels);
    PutLe32(p + 24, format.samplesPerSec);
    // Byte rate: 16-bit mono at 22050 Hz gives a block align of 2 and 44100 bytes a second.
    PutLe32(p + 28, blockAlign * format.samplesPerSec);
    PutLe16(p + 32, blockAlign);
    PutLe16(p + 34, format.bitsPerSample);
    std::memcpy(p + 36, "data", 4);
    PutLe32(p + 40, uint32_t(data.size()));
    if (!data.empty()) std::memcpy(p + 44, data.data(), data.size());
    return out;
}

uint64_t GetDiskFileTime(const std::string& path) {
    std::string p = path;
    for (auto& c : p)
        if (c == '\\') c = '/';
    struct stat st {};
    if (p.empty() || ::stat(p.c_str(), &st) != 0) return 0;
    // The result counts 100-nanosecond units from 1601; a time before that, or a path stat cannot
    // read, gives 0.
    constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
    int64_t seconds = int64_t(st.st_mtim.tv_sec) + kSecondsFrom1601To1970;
    if (seconds < 0) return 0;
    return uint64_t(seconds) * 10000000ULL + uint64_t(st.st_mtim.tv_nsec) / 100;
}
