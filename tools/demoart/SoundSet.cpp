/*
 * Registers sound effects with a Catalog, each as a path, a length, a description and a lambda
 * that builds the samples. Every lambda follows one pattern: build a Synth of the sound's length,
 * layer Tone, Noise and Bell calls, call Normalize, then return Samples. Pitches are given either
 * as raw hertz or as MIDI numbers passed through Hz.
 */
#include "tools/demoart/SoundSet.h"

#include <cmath>
#include <string>

#include "tools/demoart/Catalog.h"
#include "tools/demoart/Synth.h"

namespace demoart {

namespace {

using Waveform = Synth::Wave;

// Equal-tempered note frequencies by MIDI number.
double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace

// The two demo sounds are given whole paths, and the rest use d plus a file name. Every entry
// passes the same length to Catalog::Sound and to its Synth, so changing one means making the same
// change to the other.
void SoundSet::Add(Catalog& c) {
    // The demo screen's two sounds keep their names: a falling and a rising glide.
    c.Sound("sounds/demo_click.wav", 0.18, "the demo screen's button press", [] {
        Synth s(0.18);
        // The pitch falls from 880 to 660 Hz. The next Tone runs an octave above it at both ends
        // (1760 to 1320) at a lower level.
        s.Tone(0, 0.18, 880, 660, Waveform::Sine, 0.6, 0.005, 0.02);
        s.Tone(0, 0.18, 1760, 1320, Waveform::Sine, 0.18, 0.005, 0.02);
        s.Normalize(0.8);
        return s.Samples();
    });
    c.Sound("sounds/demo_hover.wav", 0.08, "the demo screen's button hover", [] {
        Synth s(0.08);
        // This glide rises rather than falls, from 1320 to 1480 Hz, and the next line again
        // doubles it an octave up.
        s.Tone(0, 0.08, 1320, 1480, Waveform::Sine, 0.6, 0.004, 0.01);
        s.Tone(0, 0.08, 2640, 2960, Waveform::Sine, 0.18, 0.004, 0.01);
        s.Normalize(0.4);
        return s.Samples();
    });
    const std::string d = "sounds/";
    c.Sound(d + "click.wav", 0.08, "a wooden tick: button press", [] {
        Synth s(0.08);
        // A short Noise burst at the start gives the strike, and the sine under it drops from 1900
        // to 1500 Hz.
        s.Noise(0, 0.03, 0.6, 0.0005, 0.006, 6000, 6000, 1500, 1);
        s.Tone(0, 0.06, 1900, 1500, Waveform::Sine, 0.5, 0.001, 0.012);
        s.Normalize(0.7);
        return s.Samples();
    });
    c.Sound(d + "hover.wav", 0.06, "a soft blip: the mouse over a button", [] {
        Synth s(0.06);
        s.Tone(0, 0.06, 1400, 1650, Waveform::Triangle, 0.5, 0.004, 0.015);
        s.Normalize(0.35);
        return s.Samples();
    });
    c.Sound(d + "chime.wav", 1.2, "a three-note chime: something new", [] {
        Synth s(1.2);
        // Hz maps MIDI 69 to 440 and doubles every 12 steps: Hz(84) = 440 × 2^(15/12) ≈ 1046.5,
        // Hz(88) ≈ 1318.5 and Hz(91) ≈ 1568.0, so the chime climbs C, E, G at 0.08 intervals.
        s.Bell(0.0, Hz(84), 0.5, 0.35);
        s.Bell(0.08, Hz(88), 0.45, 0.35);
        s.Bell(0.16, Hz(91), 0.45, 0.45);
        s.Normalize(0.7);
        return s.Samples();
    });
    c.Sound(d + "coin.wav", 0.5, "a coin: two bright square notes", [] {
        Synth s(0.5);
        // The first note is Hz(83) ≈ 987.8 and the second is Hz(88) ≈ 1318.5, a fourth higher,
        // starting at 0.075.
        s.Tone(0, 0.08, Hz(83), Hz(83), Waveform::Square, 0.4, 0.002, 0);
        s.Tone(0.075, 0.42, Hz(88), Hz(88), Waveform::Square, 0.4, 0.002, 0.12);
        s.Normalize(0.6);
        return s.Samples();
    });
    c.Sound(d + "cash_register.wav", 0.9, "the register: a drawer's thunk and a bell", [] {
        Synth s(0.9);
        // The thunk is a Noise burst plus a sine falling from 160 to 90 Hz. The two bells, Hz(96)
        // ≈ 2093 and Hz(100) ≈ 2637, come in from 0.1 onward.
        s.Noise(0, 0.09, 0.7, 0.001, 0.03, 1800, 600, 80, 2);
        s.Tone(0, 0.1, 160, 90, Waveform::Sine, 0.6, 0.001, 0.03);
        s.Bell(0.1, Hz(96), 0.55, 0.25);
        s.Bell(0.16, Hz(100), 0.45, 0.3);
        s.Normalize(0.75);
        return s.Samples();
    });
    c.Sound(d + "pop.wav", 0.12, "a pop: a bubble or a heart appearing", [] {
        Synth s(0.12);
        s.Tone(0, 0.12, 320, 980, Waveform::Sine, 0.7, 0.002, 0.035);
        s.Noise(0, 0.015, 0.2, 0.0005, 0.004, 5000, 5000, 800, 3);
        s.Normalize(0.7);
        return s.Samples();
    });
    c.Sound(d + "whoosh.wav", 0.6, "a whoosh: something flying past (the logo's letters)", [] {
        Synth s(0.6);
        s.Noise(0, 0.6, 0.9, 0.3, 0.12, 300, 3500, 120, 4);
        s.Normalize(0.6);
        return s.Samples();
    });
    c.Sound(d + "bounce.wav", 0.25, "a rubbery boing: the logo's ball bouncing", [] {
        Synth s(0.25);
        s.Tone(0, 0.25, 200, 520, Waveform::Sine, 0.7, 0.002, 0.08);
        s.Tone(0, 0.25, 400, 1040, Waveform::Sine, 0.15, 0.002, 0.05);
        s.Normalize(0.7);
        return s.Samples();
    });
    c.Sound(d + "land.wav", 0.3, "a soft thud: the logo's ball coming to rest", [] {
        Synth s(0.3);
        s.Tone(0, 0.3, 150, 55, Waveform::Sine, 0.8, 0.002, 0.07);
        s.Noise(0, 0.08, 0.3, 0.001, 0.02, 900, 400, 40, 5);
        s.Normalize(0.75);
        return s.Samples();
    });
    c.Sound(d + "heart_lost.wav", 0.6, "a customer loses a heart: two falling notes", [] {
        Synth s(0.6);
        s.Tone(0, 0.22, Hz(76), Hz(76), Waveform::Triangle, 0.6, 0.005, 0.12);
        s.Tone(0.2, 0.4, Hz(72), Hz(71), Waveform::Triangle, 0.6, 0.005, 0.18);
        s.Normalize(0.6);
        return s.Samples();
    });
    c.Sound(d + "heart_gain.wav", 0.45, "a customer gains a heart: a quick rising sparkle", [] {
        Synth s(0.45);
        const int notes[] = {84, 88, 91, 96};
        // This uses the chime's C, E, G run plus a top C, stepped 0.05 apart: the notes start at
        // 0, 0.05, 0.1 and 0.15.
        for (int i = 0; i < 4; ++i) s.Tone(0.05 * i, 0.3, Hz(notes[i]), Hz(notes[i]), Waveform::Sine, 0.45, 0.003, 0.08);
        s.Normalize(0.6);
        return s.Samples();
    });
    c.Sound(d + "success.wav", 1.6, "a success jingle: goal reached, level won", [] {
        Synth s(1.6);
        const int notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) {
            s.Tone(0.12 * i, 0.25, Hz(notes[i]), Hz(notes[i]), Waveform::Square, 0.22, 0.004, 0.1);
            // Each square note gets a quieter bell an octave up (notes[i] + 12), starting at the
            // same moment.
            s.Bell(0.12 * i, Hz(notes[i] + 12), 0.12, 0.15);
        }
        // From 0.5 the same four notes sound together as a held triangle chord, under one more
        // bell at Hz(96).
        for (int n : {72, 76, 79, 84}) s.Tone(0.5, 1.1, Hz(n), Hz(n), Waveform::Triangle, 0.22, 0.01, 0.45);
        s.Bell(0.5, Hz(96), 0.2, 0.4);
        s.Normalize(0.75);
        return s.Samples();
    });
    c.Sound(d + "failure.wav", 1.4, "a level lost: a sad falling wah-wah", [] {
        Synth s(1.4);
        const int notes[] = {67, 66, 65};
        // Each note ends at 0.985 of its starting pitch, about 26 cents flat, which gives the
        // droop: for example, Hz(67) ≈ 392.0 sinks to ≈ 386.1. The notes start at 0, 0.3 and 0.6,
        // and the last, lower note follows at 0.9.
        for (int i = 0; i < 3; ++i) s.Tone(0.3 * i, 0.32, Hz(notes[i]), Hz(notes[i]) * 0.985, Waveform::Triangle, 0.6, 0.02, 0.3);
        s.Tone(0.9, 0.5, Hz(64), Hz(62), Waveform::Triangle, 0.6, 0.02, 0.35);
        s.Normalize(0.6);
        return s.Samples();
    });
    c.Sound(d + "checkmark.wav", 0.15, "an order taken: a crisp two-note blip", [] {
        Synth s(0.15);
        s.Tone(0, 0.06, Hz(86), Hz(86), Waveform::Sine, 0.5, 0.002, 0.03);
        s.Tone(0.05, 0.1, Hz(93), Hz(93), Waveform::Sine, 0.5, 0.002, 0.04);
        s.Normalize(0.55);
        return s.Samples();
    });
    c.Sound(d + "card_flip.wav", 0.15, "a card turning over", [] {
        Synth s(0.15);
        s.Noise(0, 0.05, 0.7, 0.002, 0.012, 7000, 3000, 1500, 6);
        s.Noise(0.06, 0.06, 0.5, 0.002, 0.015, 5000, 2000, 1200, 7);
        s.Normalize(0.6);
        return s.Samples();
    });
    c.Sound(d + "catch.wav", 0.2, "something caught in the basket", [] {
        Synth s(0.2);
        s.Tone(0, 0.2, 420, 260, Waveform::Sine, 0.6, 0.002, 0.05);
        s.Noise(0, 0.04, 0.35, 0.001, 0.01, 3000, 1500, 300, 8);
        s.Normalize(0.65);
        return s.Samples();
    });
    c.Sound(d + "splash.wav", 0.7, "a splash: something dropped in the water", [] {
        Synth s(0.7);
        s.Noise(0, 0.7, 0.8, 0.005, 0.15, 4000, 900, 200, 9);
        // Each row is {start, frequency}. The next line sweeps each bubble up to 1.6 times its
        // frequency, for example from 900 to 1440 Hz.
        const double bubbles[][2] = {{0.08, 900}, {0.15, 1300}, {0.22, 1100}, {0.3, 1600}, {0.36, 1250}};
        for (const auto& b : bubbles) s.Tone(b[0], 0.05, b[1], b[1] * 1.6, Waveform::Sine, 0.25, 0.002, 0.015);
        s.Normalize(0.6);
        return s.Samples();
    });
    c.Sound(d + "slot_spin.wav", 0.5, "slot reels ticking round (loops)", [] {
        Synth s(0.5);
        // Ten ticks spaced 0.05 apart start from 0 to 0.45. Since the sound is 0.5 long, a repeat
        // lands exactly one spacing after the last tick.
        for (int i = 0; i < 10; ++i) s.Noise(0.05 * i, 0.02, 0.6, 0.0005, 0.004, 5000, 5000, 1800, 10 + uint32_t(i));
        s.Normalize(0.5);
        return s.Samples();
    });
    c.Sound(d + "slot_stop.wav", 0.2, "a slot reel stopping with a clunk", [] {
        Synth s(0.2);
        s.Tone(0, 0.2, 220, 140, Waveform::Triangle, 0.6, 0.001, 0.05);
        s.Noise(0, 0.03, 0.5, 0.0005, 0.008, 4000, 2000, 500, 11);
        s.Normalize(0.65);
        return s.Samples();
    });
    // A reel stopping on the row so far: a marimba note that climbs with each reel (C, E, G).
    for (int reel = 1; reel <= 3; ++reel)
        c.Sound(d + "correct" + std::to_string(reel) + ".wav", 0.35,
                "slots: reel " + std::to_string(reel) + " stopped on the row so far, a note higher each reel", [reel] {
                    // reel is captured by value, so each of the three lambdas keeps its own
                    // number: reel 1 gives 72, reel 2 gives 76 and reel 3 gives 79, the C, E, G
                    // named above.
                    const int note = 72 + (reel == 1 ? 0 : reel == 2 ? 4 : 7);
                    Synth s(0.35);
                    s.Tone(0, 0.35, Hz(note), Hz(note), Waveform::Sine, 0.7, 0.002, 0.09);
                    // These two lines add the octave (note + 12) and two octaves up (note + 24),
                    // each shorter and quieter than the layer below it.
                    s.Tone(0, 0.2, Hz(note + 12), Hz(note + 12), Waveform::Sine, 0.25, 0.002, 0.04);
                    s.Tone(0, 0.05, Hz(note + 24), Hz(note + 24), Waveform::Triangle, 0.12, 0.001, 0.01);
                    s.Normalize(0.6);
                    return s.Samples();
                });
    c.Sound(d + "incorrect.wav", 0.4, "slots: a reel broke the row, a low double buzz", [] {
        Synth s(0.4);
        // These are two square buzzes. The second starts at 0.17 and is pitched lower, 140 to 120
        // Hz against 150 to 140.
        s.Tone(0, 0.14, 150, 140, Waveform::Square, 0.35, 0.003, 0.03);
        s.Tone(0.17, 0.2, 140, 120, Waveform::Square, 0.35, 0.003, 0.06);
        s.Normalize(0.5);
        return s.Samples();
    });
    c.Sound(d + "spa.wav", 1.5, "a calm chime: a massage begins", [] {
        Synth s(1.5);
        s.Bell(0, Hz(79), 0.35, 0.6);
        s.Bell(0.25, Hz(84), 0.3, 0.6);
        // Under the two bells, a quiet sine at Hz(67) ≈ 392 runs for the whole 1.5 length.
        s.Tone(0, 1.5, Hz(67), Hz(67), Waveform::Sine, 0.15, 0.3, 0.6);
        s.Normalize(0.55);
        return s.Samples();
    });
    c.Sound(d + "trash.wav", 0.35, "things thrown in the trash can", [] {
        Synth s(0.35);
        s.Noise(0, 0.25, 0.7, 0.005, 0.07, 2500, 800, 150, 12);
        // Unlike the other bells, this one takes a raw 520 Hz rather than a Hz() note.
        s.Bell(0.03, 520, 0.2, 0.06);
        s.Normalize(0.6);
        return s.Samples();
    });
}

}  // namespace demoart
