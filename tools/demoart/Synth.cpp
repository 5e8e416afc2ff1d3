/*
 * Renders sound effects into a float buffer whose length is fixed at construction. Tone, Bell and
 * Noise each add their samples into the span that starts at a given time, cut off at the buffer's
 * end, so sounds mix by summing. Bell is built from four Tone calls. Tone and Noise share Envelope
 * for the attack, decay and end fade. Normalize rescales the whole mix, so it belongs after every
 * addition.
 */
#include "tools/demoart/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace demoart {

namespace {
// The closing fade in seconds: about 220 samples at 44100 Hz.
constexpr double kEndFade = 0.005;

double Shape(Synth::Wave wave, double phase) {
    // Only the fractional part of the phase counts, so callers never wrap it: a phase of 3.25
    // shapes like 0.25.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Synth::Wave::Sine:
        return std::sin(2 * std::numbers::pi * p);
    case Synth::Wave::Triangle:
        // Rises from -1 at p=0 to +1 at p=0.5 and falls back, so p=0.25 gives 0.
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Synth::Wave::Square:
        return p < 0.5 ? 0.7 : -0.7;
    case Synth::Wave::Saw:
        return 0.8 * (2 * p - 1);
    }
    return 0;
}
}  // namespace

// Rounds to the nearest sample, so 0.5 s gives 22050 samples; a negative length gives an empty
// buffer.
Synth::Synth(double seconds) : mSamples(size_t(std::max(0.0, seconds) * kRate + 0.5), 0.0f) {}

double Synth::Envelope(double t, double length, double attack, double decay) const {
    if (t < 0 || t >= length) return 0;
    double e = attack > 0 && t < attack ? t / attack : 1.0;
    // The decay counts from the attack's end; with decay 0.1, a time 0.1 s after it gives e^-1,
    // about 0.37. A decay of zero or less holds the level.
    if (decay > 0) e *= std::exp(-std::max(0.0, t - attack) / decay);
    if (length - t < kEndFade) e *= (length - t) / kEndFade;
    return e;
}

void Synth::Tone(double start, double length, double f0, double f1, Wave wave, double gain, double attack,
                 double decay) {
    // A negative start is moved to the first sample, and the note plays from its own beginning.
    const size_t first = size_t(std::max(0.0, start) * kRate);
    const size_t count = size_t(length * kRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < mSamples.size(); ++i) {
        const double t = double(i) / kRate;
        // Exponential glide: from 440 to 880 Hz, halfway through gives 440·√2, about 622 Hz.
        const double f = f0 * std::pow(f1 / f0, t / length);
        // The phase is accumulated in cycles, so the wave stays continuous while the frequency
        // glides.
        phase += f / kRate;
        mSamples[first + i] += float(gain * Envelope(t, length, attack, decay) * Shape(wave, phase));
    }
}

void Synth::Bell(double start, double freq, double gain, double decay) {
    static const double kRatios[] = {1.0, 2.76, 5.40, 8.93};
    static const double kLevels[] = {1.0, 0.45, 0.25, 0.12};
    // Rings for five decay constants but never past the buffer: a decay of 0.4 s gives 2 s.
    const double length = std::min(decay * 5, Seconds() - start);
    // Partial i decays over decay/(1+i), so the fourth fades four times as fast as the first.
    for (int i = 0; i < 4; ++i)
        Tone(start, length, freq * kRatios[i], freq * kRatios[i], Wave::Sine, gain * kLevels[i], 0.002,
             decay / (1 + i));
}

void Synth::Noise(double start, double length, double gain, double attack, double decay, double lowFromHz,
                  double lowToHz, double highPassHz, uint32_t seed) {
    const size_t first = size_t(std::max(0.0, start) * kRate);
    const size_t count = size_t(length * kRate);
    // The one-pole high-pass coefficient; it is 0 when the high-pass is off.
    const double hp = highPassHz > 0 ? std::exp(-2 * std::numbers::pi * highPassHz / kRate) : 0;
    double low = 0, prevLow = 0, high = 0;
    uint32_t state = seed * 2654435761u + 12345u;
    for (size_t i = 0; i < count && first + i < mSamples.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        // Maps the top 24 bits of the state to [-1, 1).
        const double white = double(state >> 8) / double(1u << 24) * 2 - 1;
        // The corner glides exponentially across the note; the max keeps a zero count from
        // dividing by zero.
        const double corner = lowFromHz * std::pow(lowToHz / lowFromHz, double(i) / double(std::max<size_t>(1, count)));
        const double lp = 1 - std::exp(-2 * std::numbers::pi * corner / kRate);
        low += lp * (white - low);
        high = highPassHz > 0 ? hp * (high + low - prevLow) : low;
        prevLow = low;
        mSamples[first + i] += float(gain * Envelope(double(i) / kRate, length, attack, decay) * high);
    }
}

void Synth::Normalize(double peak) {
    float most = 0;
    for (float s : mSamples) most = std::max(most, std::abs(s));
    if (most <= 0) return;
    // If the loudest sample is 2.0 and peak is 0.9, every sample is scaled by 0.45. Quiet mixes
    // are raised the same way.
    const float k = float(peak) / most;
    for (float& s : mSamples) s *= k;
}

}  // namespace demoart
