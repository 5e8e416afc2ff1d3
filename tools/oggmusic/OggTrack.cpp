/*
 * Turns a tracker module into Ogg Vorbis bytes in memory. Render plays the module once through
 * libopenmpt into interleaved 16-bit stereo at 44.1 kHz, capped at maxSeconds. ModuleToOgg feeds
 * that PCM in 1024-frame blocks to a VBR Vorbis encoder: it writes the header pages first, then
 * audio pages as packets come out, until the end-of-stream packet. WritePages appends each
 * finished Ogg page, header then body, to the output string.
 */
#include "tools/oggmusic/OggTrack.h"

#include <libopenmpt/libopenmpt.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace oggmusic {

namespace {

constexpr int kChannels = 2;
constexpr int kRate = 44100;
constexpr long kBlock = 1024;

void WritePages(ogg_stream_state& stream, std::string& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
}

// The module rendered once through, without dithering (as the game's decoder renders it).
std::vector<int16_t> Render(const std::string& module, double maxSeconds) {
    const openmpt_module_initial_ctl ctls[] = {{"dither", "0"}, {nullptr, nullptr}};
    openmpt_module* decoder =
        openmpt_module_create_from_memory2(module.data(), module.size(), openmpt_log_func_silent, nullptr,
                                           openmpt_error_func_ignore, nullptr, nullptr, nullptr, ctls);
    if (!decoder) return {};
    // A repeat count of 0 plays the module once, so reading returns zero frames at its end instead
    // of looping.
    openmpt_module_set_repeat_count(decoder, 0);
    // The limit counts samples, not frames; for example, 120 seconds gives 120 × 44100 × 2 =
    // 10,584,000 samples.
    const size_t limit = size_t(maxSeconds * kRate) * kChannels;
    std::vector<int16_t> pcm;
    std::vector<int16_t> block(size_t(kBlock) * kChannels);
    while (pcm.size() < limit) {
        const size_t frames = openmpt_module_read_interleaved_stereo(decoder, kRate, size_t(kBlock), block.data());
        if (frames == 0) break;
        // Whole blocks are appended, so pcm can overshoot the limit by less than one block, and
        // the resize below trims it.
        pcm.insert(pcm.end(), block.begin(), block.begin() + std::ptrdiff_t(frames * kChannels));
    }
    openmpt_module_destroy(decoder);
    if (pcm.size() > limit) pcm.resize(limit);
    return pcm;
}

}  // namespace

std::string ModuleToOgg(const std::string& module, double maxSeconds) {
    const std::vector<int16_t> pcm = Render(module, maxSeconds);
    // A module that cannot be read, or that renders no frames, gives an empty result.
    if (pcm.empty()) return {};

    vorbis_info info;
    vorbis_info_init(&info);
    // Uses VBR quality 0.3; if the encoder refuses it, the info is cleared and nothing is
    // returned.
    if (vorbis_encode_init_vbr(&info, kChannels, kRate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Palmoria - title");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number, so the file comes out the same at every build.
    ogg_stream_init(&stream, 0x50414C4D);

    std::string out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushes the three header packets at once, so they sit on their own pages before any audio.
    WritePages(stream, out, true);

    const long total = long(pcm.size() / kChannels);
    long done = 0;
    bool ended = false;
    while (!ended) {
        // Feeds at most 1024 frames per pass; for example, 2500 frames go in as 1024, 1024 and
        // 452, followed by an empty write.
        const long n = std::min(kBlock, total - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (long i = 0; i < n; ++i)
                for (int ch = 0; ch < kChannels; ++ch)
                    buffer[ch][i] = float(pcm[size_t((done + i) * kChannels + ch)]) / 32768.0f;
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        } else {
            // Writing zero frames marks the end of input; the loop goes on until the packet
            // flagged end of stream comes out.
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                WritePages(stream, out, false);
                if (packet.e_o_s) ended = true;
            }
        }
    }
    // A final flush writes out any page that is still partly filled.
    WritePages(stream, out, true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace oggmusic
