// Writes a short Ogg Vorbis tone with the reference encoder, for the decoder tests.
// Usage: make_ogg_fixture OUT.ogg CHANNELS RATE FRAMES
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// Encodes FRAMES frames of a 440 Hz sine at half scale, the same on every channel, as
// variable-bitrate Ogg Vorbis at quality 0.4, and writes the pages to OUT.ogg. The three header
// packets are flushed onto their own pages before any audio, because a decoder needs them first.
// Audio then goes in chunks of at most 1024 frames. Once every frame is in, a zero-length write
// marks the end of input, and the loop keeps draining blocks, packets and pages until it has
// written a page that carries the end-of-stream flag. Exit status is 2 for wrong arguments and 1
// when opening, encoder setup or closing fails.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s OUT.ogg CHANNELS RATE FRAMES\n", argv[0]);
        return 2;
    }
    int channels = std::atoi(argv[2]);
    long rate = std::atol(argv[3]);
    long frames = std::atol(argv[4]);
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 1;

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.4f) != 0) return 1;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) {
        std::fwrite(page.header, 1, size_t(page.header_len), out);
        std::fwrite(page.body, 1, size_t(page.body_len), out);
    }

    long done = 0;
    bool eos = false;
    while (!eos) {
        long n = frames - done < 1024 ? frames - done : 1024;
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buf[c][i] = 0.5f * float(std::sin(2 * M_PI * 440.0 * double(done + i) / double(rate)));
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page)) {
                    std::fwrite(page.header, 1, size_t(page.header_len), out);
                    std::fwrite(page.body, 1, size_t(page.body_len), out);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(out) == 0 ? 0 : 1;
}
