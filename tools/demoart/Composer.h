#pragma once
// Writes tracker songs (4-channel ProTracker modules) from note names: instruments are
// synthesized 8-bit samples, each tuned so that the module's C-2 plays a chosen note.
#include <cstdint>
#include <string>
#include <vector>

namespace demoart {

class Composer {
public:
    static constexpr int kRows = 64;
    static constexpr int kChannels = 4;
    // Effects the songs use.
    static constexpr uint8_t kPanning = 0x8, kVolume = 0xC, kJump = 0xB, kSpeed = 0xF;

    struct Instrument {
        int slot = 0;
        // The MIDI note a module C-2 (period 428) plays on this sample.
        int baseNote = 60;
    };

    explicit Composer(std::string title);

    // volume 0..64; a looping sample repeats whole.
    Instrument AddInstrument(const std::vector<float>& wave, int volume, bool loop, int baseNote);
    int AddPattern();
    // A note (MIDI number) on an instrument; volume -1 keeps the sample's own.
    void Note(int pattern, int row, int channel, int note, const Instrument& instrument, int volume = -1);
    // Silences the channel from this row on.
    void Rest(int pattern, int row, int channel);
    void Effect(int pattern, int row, int channel, uint8_t effect, uint8_t param);
    // Tokens separated by blanks, one every step rows from startRow: a note name ("C5", "F#4",
    // "Bb3"), "-" to let the last note ring, "." for a rest.
    void Line(int pattern, int channel, int startRow, int step, const std::string& tokens,
              const Instrument& instrument, int volume = -1);
    void SetOrders(std::vector<uint8_t> orders) { mOrders = std::move(orders); }
    // Where a channel sits between left (0) and right (255), set at the song's first free cell
    // of the channel (players otherwise pan the four channels hard apart).
    void SetPanning(int channel, uint8_t pan);

    // What was asked that a module cannot hold (a note out of range, two effects in a cell,
    // an unknown token); empty when the song is sound.
    const std::vector<std::string>& Problems() const { return mProblems; }
    std::string Write() const;

    // MIDI number of a name such as "C4" (60), "F#3", "Bb5"; -1 when it is not a note.
    static int NoteNumber(const std::string& name);
    // The module period of a note on an instrument; 0 when outside the module's three octaves.
    static uint16_t Period(int note, int baseNote);

private:
    struct Cell {
        uint16_t period = 0;
        int sample = 0;
        uint8_t effect = 0, param = 0;
        bool hasEffect = false;
    };
    Cell& At(int pattern, int row, int channel);
    void SetEffect(Cell& cell, uint8_t effect, uint8_t param, int pattern, int row, int channel);

    std::string mTitle;
    struct Sample {
        std::vector<int8_t> data;
        int volume = 64;
        bool loop = false;
    };
    std::vector<Sample> mSamples;
    std::vector<std::vector<Cell>> mPatterns;
    std::vector<uint8_t> mOrders;
    std::vector<std::pair<int, uint8_t>> mPanning;
    mutable std::vector<std::string> mProblems;
};

}  // namespace demoart
