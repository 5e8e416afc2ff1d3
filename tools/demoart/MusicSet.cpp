/*
 * Builds four looping tracker modules with a Composer and registers them with a Catalog.
 * Instrument samples are synthesised here: tuned ones as sums of decaying sine partials with a
 * whole number of samples per cycle, drums as swept sines or filtered noise. Each tune follows one
 * order: MakeKit sets panning and adds six instruments, WritePatterns adds four patterns and fills
 * channels 0 to 3 (melody, chords, bass, drums) bar by bar, and LoopedModule adds the speed and
 * loop effects, sets the order list and writes the module.
 */
#include "tools/demoart/MusicSet.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "tools/demoart/Catalog.h"
#include "tools/demoart/Composer.h"

namespace demoart {

namespace {

using Instrument = Composer::Instrument;

// Tuned samples hold a whole number of samples per cycle, so every note is in tune: a module's
// C-2 plays the sample at 8287 Hz.
std::vector<float> Partials(int perCycle, int cycles, const std::vector<std::pair<double, double>>& partials,
                            double decayCycles) {
    // The sample is perCycle x cycles long and p counts cycles from its start; with whole-number
    // ratios each partial repeats every perCycle samples. At 8287 Hz, 32 samples a cycle gives
    // about 259 Hz and 64 about 129 Hz.
    std::vector<float> out(size_t(perCycle * cycles));
    for (size_t n = 0; n < out.size(); ++n) {
        const double p = double(n) / perCycle;
        double v = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            const double ratio = partials[k].first;
            // A partial at ratio r decays as exp(-p * r / decayCycles), so ratio 4 dies four times
            // as fast as the fundamental, which falls to 1/e after decayCycles cycles.
            v += partials[k].second * std::sin(2 * std::numbers::pi * ratio * p) * std::exp(-p * ratio / decayCycles);
        }
        // A 12-sample ramp keeps the note from starting with a click.
        const double attack = std::min(1.0, double(n) / 12);
        out[n] = float(v * attack);
    }
    float most = 0;
    for (float s : out) most = std::max(most, std::abs(s));
    // Scales the peak to 0.95; an all-silent sample stays at zero instead of dividing by zero.
    for (float& s : out) s = most > 0 ? s / most * 0.95f : 0;
    return out;
}

std::vector<float> SteelDrum() { return Partials(32, 170, {{1, 1.0}, {2, 0.55}, {3, 0.22}, {4, 0.1}}, 160); }
std::vector<float> Marimba() { return Partials(32, 150, {{1, 1.0}, {4, 0.35}, {10, 0.06}}, 90); }
std::vector<float> Pluck() { return Partials(32, 120, {{1, 1.0}, {2, 0.5}, {3, 0.33}, {4, 0.25}, {5, 0.2}, {6, 0.12}}, 70); }
std::vector<float> Bass() { return Partials(64, 110, {{1, 1.0}, {2, 0.3}, {3, 0.12}}, 140); }

// Drums are made for the rate they play at: 8287 Hz (C-2) or 16574 Hz (C-3).
std::vector<float> Kick() {
    const double rate = 8287;
    // 0.25 s at 8287 Hz is 2071 samples. The pitch glides from 120 Hz down to 45 Hz with a 30 ms
    // time constant; accumulating phase, not computing sin of frequency times time, keeps the wave
    // continuous while the frequency changes.
    std::vector<float> out(size_t(rate * 0.25));
    double phase = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / rate;
        phase += (45 + 75 * std::exp(-t / 0.03)) / rate;
        out[n] = float(std::sin(2 * std::numbers::pi * phase) * std::exp(-t / 0.09) * std::min(1.0, double(n) / 4));
    }
    return out;
}

std::vector<float> Conga() {
    const double rate = 8287;
    std::vector<float> out(size_t(rate * 0.22));
    double phase = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / rate;
        // The same swept sine, from 330 Hz settling to 240 Hz with a quieter second harmonic, over
        // 1823 samples with a 70 ms decay.
        phase += (240 + 90 * std::exp(-t / 0.02)) / rate;
        out[n] = float((std::sin(2 * std::numbers::pi * phase) + 0.25 * std::sin(4 * std::numbers::pi * phase)) * 0.8 * std::exp(-t / 0.07));
    }
    return out;
}

std::vector<float> Shaker() {
    const double rate = 16574;
    std::vector<float> out(size_t(rate * 0.08));
    // A fixed seed makes the noise, and so the file, the same on every run; the 32-bit linear
    // congruential step wraps modulo 2^32, and its top 24 bits are scaled to [-1, 1).
    uint32_t state = 12345;
    double prev = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / rate;
        state = state * 1664525u + 1013904223u;
        const double white = double(state >> 8) / double(1u << 24) * 2 - 1;
        const double high = white - prev;  // a first difference keeps the hiss, drops the thump
        prev = white;
        // Rises over 8 ms and decays with 25 ms across 1325 samples (0.08 s at 16574 Hz).
        out[n] = float(0.5 * high * std::min(1.0, t / 0.008) * std::exp(-t / 0.025));
    }
    return out;
}

struct Kit {
    Instrument lead, pluck, bass, kick, conga, shaker;
};

Kit MakeKit(Composer& song, bool steel) {
    // Lead a little left, chords a little right, bass and drums in the middle.
    song.SetPanning(0, 0x60);
    song.SetPanning(1, 0xA0);
    song.SetPanning(2, 0x80);
    song.SetPanning(3, 0x80);
    Kit k;
    // steel picks the steel drum lead; only the island tune passes true.
    k.lead = song.AddInstrument(steel ? SteelDrum() : Marimba(), 44, false, 60);
    k.pluck = song.AddInstrument(Pluck(), 26, false, 60);
    k.bass = song.AddInstrument(Bass(), 52, false, 48);
    k.kick = song.AddInstrument(Kick(), 60, false, 60);
    k.conga = song.AddInstrument(Conga(), 34, false, 60);
    k.shaker = song.AddInstrument(Shaker(), 40, false, 48);
    return k;
}

// One bar of 16 rows per chord: writes the given tokens (one per step rows) for each bar.
void Bars(Composer& song, int pattern, int channel, int step, const std::vector<std::string>& bars,
          const Instrument& instrument, int volume = -1) {
    // Bar b starts at row b * 16 with a token every step rows, so a bar holds 16 / step tokens:
    // eight at step 2, four at step 4.
    for (size_t b = 0; b < bars.size(); ++b) song.Line(pattern, channel, int(b) * 16, step, bars[b], instrument, volume);
}

// A tune's four patterns: the melody and the chords a token every two rows, the bass every
// bassStep rows, and the tune's own percussion (drums(pattern, first row of the bar)) per bar.
template <class Drums>
void WritePatterns(Composer& song, const Kit& k, const std::vector<std::vector<std::string>>& melody,
                   const std::vector<std::vector<std::string>>& chords, const std::vector<std::vector<std::string>>& bass,
                   int bassStep, Drums drums) {
    // Each pattern holds four bars, rows 0 to 63; melody, chords and bass need an entry for each
    // of the four patterns, and drums gets each bar's first row: 0, 16, 32, 48.
    for (int p = 0; p < 4; ++p) {
        song.AddPattern();
        Bars(song, p, 0, 2, melody[size_t(p)], k.lead);
        Bars(song, p, 1, 2, chords[size_t(p)], k.pluck);
        Bars(song, p, 2, bassStep, bass[size_t(p)], k.bass);
        for (int b = 0; b < 4; ++b) drums(p, b * 16);
    }
}

// Ends a tune: its speed, a jump back to the start after the last row (and round again), the
// four patterns in order. Empty when the module has a problem.
std::string LoopedModule(Composer& song, int speedChannel, int beatsPerMinute) {
    // The speed goes on the first row of pattern 0 and the jump on row 63 of pattern 3, its last
    // row, so playback loops.
    song.Effect(0, 0, speedChannel, Composer::kSpeed, beatsPerMinute);
    song.Effect(3, 63, 3, Composer::kJump, 0);
    song.SetOrders({0, 1, 2, 3});
    const std::string mod = song.Write();
    // Write runs even when problems were reported; its output is then dropped.
    return song.Problems().empty() ? mod : std::string();
}

std::string TitleThemeTune() {
    Composer song("Palmoria - sunrise");
    const Kit k = MakeKit(song, false);
    const std::vector<std::vector<std::string>> melody = {
        {"A4 - C5 - F5 - E5 D5", "C5 - A4 - D5 - - -", "D5 - F5 - D5 C5 Bb4 -", "C5 - - - G4 A4 Bb4 -"},
        {"F5 - E5 F5 A5 - F5 -", "D5 - F5 - A5 - G5 F5", "D5 - Bb4 - D5 F5 E5 D5", "E5 - D5 - C5 - - -"},
        {"D5 - - F5 - - D5 -", "E5 - - G5 - - E5 -", "C5 - - E5 - - A5 -", "F5 - - - D5 - - -"},
        {"Bb4 - D5 - G5 - F5 E5", "E5 - G5 - C5 - Bb4 -", "A4 - C5 - F5 - - -", "- - - - C5 - - -"}};
    const std::string F = "F4 A4 C5 A4 F5 C5 A4 C5", Dm = "D4 F4 A4 F4 D5 A4 F4 A4", Bb = "Bb3 D4 F4 D4 Bb4 F4 D4 F4",
                      C = "C4 E4 G4 E4 C5 G4 E4 G4", Am = "A3 C4 E4 C4 A4 E4 C4 E4", Gm = "G3 Bb3 D4 Bb3 G4 D4 Bb3 D4",
                      C7 = "C4 E4 G4 Bb4 C5 Bb4 G4 E4";
    const std::vector<std::vector<std::string>> chords = {{F, Dm, Bb, C}, {F, Dm, Bb, C}, {Bb, C, Am, Dm}, {Gm, C, F, C7}};
    const std::vector<std::vector<std::string>> bass = {
        {"F2 - C3 -", "D3 - A2 -", "Bb2 - F2 -", "C3 - G2 -"},
        {"F2 - C3 -", "D3 - A2 -", "Bb2 - F2 -", "C3 - G2 -"},
        {"Bb2 - F2 -", "C3 - G2 -", "A2 - E3 -", "D3 - A2 -"},
        {"G2 - D3 -", "C3 - G2 -", "F2 - C3 -", "C3 - E3 -"}};
    // Per bar: kick on beat one, shaker on beat two (row 4), conga on beat three and the half beat
    // after (rows 8 and 10), shaker on beat four.
    WritePatterns(song, k, melody, chords, bass, 4, [&](int p, int r) {
        song.Note(p, r, 3, 60, k.kick);
        song.Note(p, r + 4, 3, 60, k.shaker, 24);
        song.Note(p, r + 8, 3, 60, k.conga, 30);
        song.Note(p, r + 10, 3, 60, k.conga, 22);
        song.Note(p, r + 12, 3, 60, k.shaker, 30);
    });
    return LoopedModule(song, 2, 92);  // 92 beats a minute, four rows a beat
}

std::string IslandLevelTune() {
    Composer song("Palmoria - island day");
    const Kit k = MakeKit(song, true);
    const std::vector<std::vector<std::string>> melody = {
        {"E5 - G5 E5 - C5 D5 E5", "F5 - A5 F5 - C5 D5 F5", "D5 - G5 D5 - B4 C5 D5", "E5 - C5 - G4 - - -"},
        {"A4 - C5 E5 - A5 G5 E5", "F5 - E5 D5 - C5 A4 C5", "B4 - D5 G5 - F5 E5 D5", "C5 - E5 - G5 - - -"},
        {"A5 - G5 F5 - E5 F5 A5", "G5 - F5 E5 - D5 E5 G5", "E5 - D5 B4 - G4 B4 E5", "C5 - E5 A5 - - - -"},
        {"F5 - E5 F5 - A5 - F5", "G5 - F5 G5 - B5 - G5", "C5 E5 G5 C5 E5 G5 E5 -", "D5 - B4 - G4 - - -"}};
    // Off-beat strums: chord tones on the "and" of each beat.
    const std::string C = ". E4 . G4 . C5 . G4", F = ". F4 . A4 . C5 . A4", G = ". D4 . G4 . B4 . G4",
                      Am = ". E4 . A4 . C5 . A4", Em = ". E4 . G4 . B4 . G4", G7 = ". D4 . F4 . B4 . G4";
    const std::vector<std::vector<std::string>> chords = {{C, F, G, C}, {Am, F, G, C}, {F, G, Em, Am}, {F, G, C, G7}};
    // Calypso bass: the root, the root again just before the third beat, then the fifth.
    auto bar = [](const std::string& root, const std::string& fifth) { return root + " - - " + root + " " + fifth + " - - " + fifth; };
    const std::vector<std::vector<std::string>> bass = {
        {bar("C3", "G2"), bar("F2", "C3"), bar("G2", "D3"), bar("C3", "G2")},
        {bar("A2", "E3"), bar("F2", "C3"), bar("G2", "D3"), bar("C3", "G2")},
        {bar("F2", "C3"), bar("G2", "D3"), bar("E2", "B2"), bar("A2", "E3")},
        {bar("F2", "C3"), bar("G2", "D3"), bar("C3", "G2"), bar("G2", "D3")}};
    // Kicks on beats one and three (rows 0 and 8), shakers on off-beat rows 2, 6, 10 and 14,
    // congas at rows 4, 11 and 12.
    WritePatterns(song, k, melody, chords, bass, 2, [&](int p, int r) {
        song.Note(p, r, 3, 60, k.kick);
        song.Note(p, r + 2, 3, 60, k.shaker, 22);
        song.Note(p, r + 4, 3, 60, k.conga, 30);
        song.Note(p, r + 6, 3, 60, k.shaker, 28);
        song.Note(p, r + 8, 3, 60, k.kick, 48);
        song.Note(p, r + 10, 3, 60, k.shaker, 22);
        song.Note(p, r + 11, 3, 60, k.conga, 20);
        song.Note(p, r + 12, 3, 60, k.conga, 30);
        song.Note(p, r + 14, 3, 60, k.shaker, 28);
    });
    return LoopedModule(song, 3, 118);  // 118 beats a minute
}

// The slopes: a bright marimba tune over sleigh-bell shakers (G major).
std::string SlopesLevelTune() {
    Composer song("Palmoria - fresh snow");
    const Kit k = MakeKit(song, false);
    const std::vector<std::vector<std::string>> melody = {
        {"G4 - B4 - D5 B4 - -", "A4 - C5 - E5 C5 - -", "B4 - G4 - D4 G4 - B4", "A4 - - - D4 - - -"},
        {"E4 - G4 - B4 - A4 G4", "F#4 - A4 - D5 - C5 A4", "G4 - B4 - D5 B4 G4 B4", "A4 - F#4 - D4 - - -"},
        {"C5 - B4 A4 - G4 A4 B4", "B4 - A4 G4 - F#4 G4 A4", "E4 - G4 - C5 - B4 A4", "D4 - F#4 - A4 - - -"},
        {"G4 - B4 - D5 - B4 G4", "C5 - B4 A4 - G4 E4 -", "D4 - G4 B4 - A4 F#4 A4", "G4 - - - - - - -"}};
    const std::string G = ". B3 . D4 . G4 . D4", C = ". C4 . E4 . G4 . E4", D = ". A3 . D4 . F#4 . D4",
                      Em = ". B3 . E4 . G4 . E4", Am = ". A3 . C4 . E4 . C4", D7 = ". A3 . C4 . F#4 . C4";
    const std::vector<std::vector<std::string>> chords = {{G, C, G, D}, {Em, D, G, D}, {C, G, Am, D7}, {G, C, D, G}};
    const std::vector<std::vector<std::string>> bass = {
        {"G2 - D3 -", "C3 - G2 -", "G2 - D3 -", "D3 - A2 -"},
        {"E2 - B2 -", "D3 - A2 -", "G2 - D3 -", "D3 - A2 -"},
        {"C3 - G2 -", "G2 - D3 -", "A2 - E3 -", "D3 - F#2 -"},
        {"G2 - D3 -", "C3 - G2 -", "D3 - A2 -", "G2 - D3 -"}};
    WritePatterns(song, k, melody, chords, bass, 4, [&](int p, int r) {
        song.Note(p, r, 3, 60, k.kick);
        // Shakers on each even row from 2 to 14; those on beats (rows 4, 8, 12, where step % 4 is
        // 0) get 30, the rest 18.
        for (int step = 2; step < 16; step += 2) song.Note(p, r + step, 3, 60, k.shaker, step % 4 ? 18 : 30);
    });
    return LoopedModule(song, 3, 126);  // 126 beats a minute
}

// The lagoon: a lazy reggae lilt on marimba, the chords skanking on the off-beats (G major).
std::string LagoonLevelTune() {
    Composer song("Palmoria - lagoon afternoon");
    const Kit k = MakeKit(song, false);
    const std::vector<std::vector<std::string>> melody = {
        {"B4 - D5 - G5 - F#5 E5", "D5 - - B4 - C5 D5 -", "E5 - G5 - B5 - A5 G5", "G5 - - - D5 - - -"},
        {"B4 - D5 G5 - D5 B4 -", "C5 - E5 A5 - E5 C5 -", "D5 - F#5 A5 - G5 F#5 E5", "D5 - B4 - A4 - - -"},
        {"E5 - - G5 - - B5 -", "A5 - G5 - E5 - D5 -", "C5 - E5 - G5 - A5 -", "B5 - A5 - G5 - - -"},
        {"G5 - F#5 - E5 - D5 -", "C5 - E5 - D5 - B4 -", "A4 - C5 - F#5 - E5 D5", "G5 - - - - - - -"}};
    const std::string G = ". B3 . D4 . G4 . D4", Em = ". B3 . E4 . G4 . E4", C = ". C4 . E4 . G4 . E4",
                      D = ". A3 . D4 . F#4 . D4", Am = ". A3 . C4 . E4 . C4";
    const std::vector<std::vector<std::string>> chords = {{G, G, C, G}, {G, Am, D, D}, {Em, Am, C, G}, {C, Am, D, G}};
    // With step 2 this places the root at row 0, the fifth at row 8 and the root again at row 12.
    auto bar = [](const std::string& root, const std::string& fifth) { return root + " - - - " + fifth + " - " + root + " -"; };
    const std::vector<std::vector<std::string>> bass = {
        {bar("G2", "D3"), bar("G2", "D3"), bar("C3", "G2"), bar("G2", "D3")},
        {bar("G2", "D3"), bar("A2", "E3"), bar("D3", "A2"), bar("D3", "A2")},
        {bar("E2", "B2"), bar("A2", "E3"), bar("C3", "G2"), bar("G2", "D3")},
        {bar("C3", "G2"), bar("A2", "E3"), bar("D3", "A2"), bar("G2", "D3")}};
    // Nothing on the bar's first row: the kick falls on beat three (row 8), shakers at rows 4 and
    // 12, congas at 10 and 14.
    WritePatterns(song, k, melody, chords, bass, 2, [&](int p, int r) {
        song.Note(p, r + 4, 3, 60, k.shaker, 20);
        song.Note(p, r + 8, 3, 60, k.kick);
        song.Note(p, r + 10, 3, 60, k.conga, 24);
        song.Note(p, r + 12, 3, 60, k.shaker, 26);
        song.Note(p, r + 14, 3, 60, k.conga, 18);
    });
    return LoopedModule(song, 3, 96);  // 96 beats a minute
}

}  // namespace

void MusicSet::Add(Catalog& c) {
    // The catalogue receives each tune's function, not the module text.
    c.Music("music/title_theme.mod", "the title tune: a gentle marimba over plucked chords (F major, 92 bpm)", TitleThemeTune);
    c.Music("music/island_level.mod", "the level tune: steel drum calypso (C major, 118 bpm)", IslandLevelTune);
    c.Music("music/slopes_level.mod", "the slopes' tune: marimba over sleigh-bell shakers (G major, 126 bpm)", SlopesLevelTune);
    c.Music("music/lagoon_level.mod", "the lagoon's tune: a lazy marimba reggae (G major, 96 bpm)", LagoonLevelTune);
}

}  // namespace demoart
