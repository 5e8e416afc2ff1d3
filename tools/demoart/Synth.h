#pragma once
// Sound effects synthesized into a mono buffer at 44.1 kHz: tones with glides and envelopes,
// bell partials and filtered noise, mixed and normalised.
#include <cstdint>
#include <vector>

namespace demoart {

class Synth {
public:
    static constexpr int kRate = 44100;
    enum class Wave { Sine, Triangle, Square, Saw };

    explicit Synth(double seconds);

    // A note from start (seconds) lasting length, its frequency gliding from f0 to f1
    // (exponentially); a linear attack, then an exponential decay with the given time constant,
    // and a short fade at its end so it never clicks.
    void Tone(double start, double length, double f0, double f1, Wave wave, double gain, double attack, double decay);
    // A struck bell: inharmonic partials that fade faster the higher they are.
    void Bell(double start, double freq, double gain, double decay);
    // Noise through a band (one-pole low-pass and high-pass), with the same envelope as a tone;
    // the low-pass corner glides from lowFromHz to lowToHz (a whoosh).
    void Noise(double start, double length, double gain, double attack, double decay, double lowFromHz,
               double lowToHz, double highPassHz, uint32_t seed);
    // Scales so the loudest sample reaches peak (0..1).
    void Normalize(double peak);

    const std::vector<float>& Samples() const { return mSamples; }
    double Seconds() const { return double(mSamples.size()) / kRate; }

private:
    double Envelope(double t, double length, double attack, double decay) const;
    std::vector<float> mSamples;
};

}  // namespace demoart
