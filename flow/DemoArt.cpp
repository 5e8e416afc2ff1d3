// Draws the demo screen's art and synthesizes its sounds, for packing into the demo pak:
//   images/demo_background.png           1024 x 768: sky, sea and sand with a sun
//   images/demo_button_{up,over,down}.png the push button's three faces
//   sounds/demo_click.wav, demo_hover.wav short tones (16-bit mono, 44.1 kHz)
// Usage: demo_art OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/ImageFiles.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Packs four channels given in 0..1 into one ARGB word, alpha in the top byte. Each channel is
// clamped, then rounded, so 1.0 gives 255 and 0.5 gives 128.
uint32_t Pack(double a, double r, double g, double b) {
    auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

double Mix(double a, double b, double t) { return a + (b - a) * t; }

std::vector<uint32_t> Background(int w, int h) {
    std::vector<uint32_t> pixels(size_t(w) * h);
    // Rows split into three bands by integer percentages: for h 768 the sky ends at row 422, the
    // sea at row 599, and sand fills the rest.
    const int horizon = h * 55 / 100, shore = h * 78 / 100;
    const double sunX = w * 0.78, sunY = h * 0.22, sunR = h * 0.09;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double r, g, b;
            if (y < horizon) {
                const double t = double(y) / horizon;
                r = Mix(0.16, 0.98, t * t);
                g = Mix(0.45, 0.80, t);
                b = Mix(0.85, 0.72, t);
                const double d = std::hypot(x - sunX, y - sunY);
                // Glow is 0.45 at the sun's edge and fades to nothing 2.5 radii further out.
                // Inside the disc the clamp holds it at 0.45, until the solid sun colour replaces
                // it.
                const double glow = std::clamp(1.0 - (d - sunR) / (sunR * 2.5), 0.0, 1.0) * 0.45;
                r = Mix(r, 1.0, glow);
                g = Mix(g, 0.93, glow);
                b = Mix(b, 0.6, glow);
                if (d < sunR) {
                    r = 1.0;
                    g = 0.88;
                    b = 0.35;
                }
            } else if (y < shore) {
                const double t = double(y - horizon) / (shore - horizon);
                // The ripple of up to 0.04 shifts all three channels alike, and Pack clamps any
                // overshoot.
                const double wave = 0.04 * std::sin(x * 0.05 + y * 0.35);
                r = Mix(0.05, 0.12, t) + wave;
                g = Mix(0.42, 0.66, t) + wave;
                b = Mix(0.62, 0.70, t) + wave;
            } else {
                const double t = double(y - shore) / (h - shore);
                // Five fixed grain levels, 0 to 0.032, darken the sand without randomness, so
                // every run draws the same image.
                const double grain = ((x * 7 + y * 13) % 5) * 0.008;
                r = Mix(0.93, 0.86, t) - grain;
                g = Mix(0.83, 0.72, t) - grain;
                b = Mix(0.60, 0.50, t) - grain;
            }
            pixels[size_t(y) * w + x] = Pack(1.0, r, g, b);
        }
    return pixels;
}

// A rounded face with a vertical gradient and a darker rim.
std::vector<uint32_t> ButtonFace(int w, int h, uint32_t top, uint32_t bottom) {
    const int radius = 14;
    auto channel = [](uint32_t c, int shift) { return double((c >> shift) & 255) / 255; };
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const double t = double(y) / (h - 1);
        for (int x = 0; x < w; ++x) {
            // dx and dy are how far the pixel lies outside the rectangle inset by the radius, zero
            // within it. So d is the distance from the nearest corner's centre, and zero along the
            // straight parts.
            const double dx = std::max({double(radius - x), double(x - (w - 1 - radius)), 0.0});
            const double dy = std::max({double(radius - y), double(y - (h - 1 - radius)), 0.0});
            const double d = std::sqrt(dx * dx + dy * dy);
            // Alpha falls linearly from 1 at half a pixel inside the arc to 0 half a pixel outside
            // it, so d equal to the radius gives 0.5.
            const double alpha = std::clamp(radius + 0.5 - d, 0.0, 1.0);
            // The rim is the outer 2.5 pixels of each corner arc plus a two-pixel border along the
            // straight edges, drawn at 55 percent brightness.
            const bool rim = d > radius - 2.5 || x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            const double shade = rim ? 0.55 : 1.0;
            pixels[size_t(y) * w + x] = Pack(alpha, Mix(channel(top, 16), channel(bottom, 16), t) * shade,
                                             Mix(channel(top, 8), channel(bottom, 8), t) * shade,
                                             Mix(channel(top, 0), channel(bottom, 0), t) * shade);
        }
    }
    return pixels;
}

// Writes the low byte first, the order WAV headers and samples use.
void Put16(std::string& out, uint32_t v) {
    out += char(v & 255);
    out += char(v >> 8 & 255);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A tone gliding from one frequency to another with a quick attack and an exponential decay.
bool WriteTone(const std::string& path, double fromHz, double toHz, double seconds, double volume) {
    const int rate = 44100;
    // The frame count is truncated: 0.18 seconds gives 7938 frames.
    const int frames = int(seconds * rate);
    std::string data;
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double f = Mix(fromHz, toHz, double(i) / frames);
        // The phase accumulates per sample, which keeps the wave continuous while the frequency
        // glides.
        phase += 2 * kPi * f / rate;
        // The attack reaches full level at 5 ms, when t * 200 reaches 1. The decay leaves e^-9 of
        // the level at the tone's end, whatever its length.
        const double envelope = std::min(1.0, t * 200) * std::exp(-t * 9 / seconds);
        const double s = volume * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase));
        // Samples are scaled by 32000 and stored as two's complement by way of int16 and uint16.
        Put16(data, uint16_t(int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32000))));
    }
    std::string file = "RIFF";
    // The RIFF size counts everything after this field: 36 bytes of WAVE tag, fmt chunk and data
    // header, plus the samples.
    Put32(file, uint32_t(36 + data.size()));
    file += "WAVEfmt ";
    Put32(file, 16);
    Put16(file, 1);  // PCM
    Put16(file, 1);  // mono
    Put32(file, rate);
    // The byte rate is the sample rate times two bytes per mono 16-bit frame, 88200, followed by a
    // block align of 2 and 16 bits per sample.
    Put32(file, rate * 2);
    Put16(file, 2);
    Put16(file, 16);
    file += "data";
    Put32(file, uint32_t(data.size()));
    file += data;
    std::ofstream out(path, std::ios::binary);
    out << file;
    // True only if the stream opened and accepted every byte.
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_art OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string root = argv[1];
    std::error_code ec;
    // Errors are ignored here; a folder that could not be made shows up as a failed write below.
    std::filesystem::create_directories(root + "/images", ec);
    std::filesystem::create_directories(root + "/sounds", ec);

    // Every write is attempted before one failure is reported with exit code 1; wrong usage
    // returns 2.
    bool ok = true;
    const int w = 1024, h = 768;
    ok &= WritePNGImage(root + "/images/demo_background.png", w, h, Background(w, h).data());
    const int bw = 240, bh = 56;
    ok &= WritePNGImage(root + "/images/demo_button_up.png", bw, bh, ButtonFace(bw, bh, 0xFF2AA198, 0xFF17615B).data());
    ok &= WritePNGImage(root + "/images/demo_button_over.png", bw, bh,
                        ButtonFace(bw, bh, 0xFFF7C948, 0xFFD18B0D).data());
    ok &= WritePNGImage(root + "/images/demo_button_down.png", bw, bh,
                        ButtonFace(bw, bh, 0xFF0E4A45, 0xFF1B6F69).data());
    ok &= WriteTone(root + "/sounds/demo_click.wav", 880, 660, 0.18, 0.8);
    ok &= WriteTone(root + "/sounds/demo_hover.wav", 1320, 1480, 0.08, 0.4);
    if (!ok) {
        std::fprintf(stderr, "demo_art: cannot write into %s\n", root.c_str());
        return 1;
    }
    return 0;
}
