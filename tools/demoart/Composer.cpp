/*
 * Collects a four-channel song in memory and turns it into a module file on Write. Instruments
 * become 8-bit samples in slots 1 to 31, and patterns are 64-row grids of cells stored row by row,
 * four cells per row. Note, Rest, Effect and Line all reach their cells through At and SetEffect.
 * Requests the format cannot hold are not thrown but recorded as text in mProblems, so a caller
 * composes freely and checks Problems() afterwards. Write copies the patterns, adds the panning
 * effects, then hands samples, cells and orders to ModWriter.
 */
#include "tools/demoart/Composer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/common/ModWriter.h"

namespace demoart {

namespace {
// ProTracker periods without finetune, C-1 to B-3.
constexpr uint16_t kPeriods[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                                   428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                                   214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

std::string Where(int pattern, int row, int channel) {
    return "pattern " + std::to_string(pattern) + " row " + std::to_string(row) + " channel " + std::to_string(channel);
}
}  // namespace

Composer::Composer(std::string title) : mTitle(std::move(title)) {}

// The wave is clamped to -1..1 and scaled by 120, so a full-scale wave peaks at ±120 of the int8
// range. An odd length drops its last sample, and 131070 is the largest even length, 65535 words.
// The returned slot counts from 1; a refused instrument returns the default slot 0.
Composer::Instrument Composer::AddInstrument(const std::vector<float>& wave, int volume, bool loop, int baseNote) {
    Sample s;
    // 8-bit, a little below full scale; an even length, as the format counts words.
    const size_t length = std::min<size_t>(wave.size() & ~size_t(1), 131070);
    s.data.resize(length);
    for (size_t i = 0; i < length; ++i)
        s.data[i] = int8_t(std::lround(std::clamp(wave[i], -1.0f, 1.0f) * 120.0f));
    s.volume = std::clamp(volume, 0, 64);
    s.loop = loop;
    if (mSamples.size() >= 31) {
        mProblems.push_back("more than 31 instruments");
        return {};
    }
    mSamples.push_back(std::move(s));
    return {int(mSamples.size()), baseNote};
}

int Composer::AddPattern() {
    mPatterns.emplace_back(size_t(kRows * kChannels));
    return int(mPatterns.size()) - 1;
}

// Out-of-range coordinates record a problem and return a static scratch cell, cleared on each such
// call, so callers can write to the result without touching any pattern.
Composer::Cell& Composer::At(int pattern, int row, int channel) {
    static Cell scratch;
    if (pattern < 0 || pattern >= int(mPatterns.size()) || row < 0 || row >= kRows || channel < 0 ||
        channel >= kChannels) {
        mProblems.push_back("no cell at " + Where(pattern, row, channel));
        scratch = {};
        return scratch;
    }
    return mPatterns[size_t(pattern)][size_t(row * kChannels + channel)];
}

// A cell holds one effect; a second one still overwrites the first but is reported, which is how a
// Note volume clashing with an Effect on the same row shows up.
void Composer::SetEffect(Cell& cell, uint8_t effect, uint8_t param, int pattern, int row, int channel) {
    if (cell.hasEffect) mProblems.push_back("two effects at " + Where(pattern, row, channel));
    cell.effect = effect;
    cell.param = param;
    cell.hasEffect = true;
}

// The instrument's baseNote shifts the period table: Period(60, 60) gives index 12, period 428,
// and Period(48, 60) gives 856. A note outside the three octaves writes nothing to the cell.
void Composer::Note(int pattern, int row, int channel, int note, const Instrument& instrument, int volume) {
    Cell& cell = At(pattern, row, channel);
    const uint16_t period = Period(note, instrument.baseNote);
    if (period == 0) {
        mProblems.push_back("note " + std::to_string(note) + " out of range at " + Where(pattern, row, channel));
        return;
    }
    if (cell.period) mProblems.push_back("two notes at " + Where(pattern, row, channel));
    cell.period = period;
    cell.sample = instrument.slot;
    if (volume >= 0) SetEffect(cell, kVolume, uint8_t(std::min(volume, 64)), pattern, row, channel);
}

void Composer::Rest(int pattern, int row, int channel) {
    SetEffect(At(pattern, row, channel), kVolume, 0, pattern, row, channel);
}

void Composer::Effect(int pattern, int row, int channel, uint8_t effect, uint8_t param) {
    SetEffect(At(pattern, row, channel), effect, param, pattern, row, channel);
}

// Every token takes one slot and advances the row by step, "-" included, which writes nothing so
// the previous note keeps sounding. For "C4 - . E4" from row 0 with step 2, row 0 gets C4, row 4 a
// zero-volume effect and row 6 E4.
void Composer::Line(int pattern, int channel, int startRow, int step, const std::string& tokens,
                    const Instrument& instrument, int volume) {
    std::istringstream in(tokens);
    std::string token;
    int row = startRow;
    while (in >> token) {
        if (token == ".") {
            Rest(pattern, row, channel);
        } else if (token != "-") {
            const int note = NoteNumber(token);
            if (note < 0)
                mProblems.push_back("unknown token \"" + token + "\" at " + Where(pattern, row, channel));
            else
                Note(pattern, row, channel, note, instrument, volume);
        }
        row += step;
    }
}

// The result is the octave digit plus one, times 12, plus the semitone: "C4" is 5*12+0 = 60, "F#3"
// is 4*12+6 = 54, "Bb5" is 6*12+10 = 82. Accidentals can cross the octave, so "Cb4" gives 59. A
// lowercase letter, a missing digit or anything after the digit yields -1.
int Composer::NoteNumber(const std::string& name) {
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int note = kSteps[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++note;
        ++i;
    } else if (name[i] == 'b') {
        --note;
        ++i;
    }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return -1;
    return (name[i] - '0' + 1) * 12 + note;
}

uint16_t Composer::Period(int note, int baseNote) {
    const int index = note - baseNote + 12;
    return index >= 0 && index < 36 ? kPeriods[index] : 0;
}

void Composer::SetPanning(int channel, uint8_t pan) {
    if (channel < 0 || channel >= kChannels)
        mProblems.push_back("no channel " + std::to_string(channel) + " to pan");
    else
        mPanning.emplace_back(channel, pan);
}

// Works on a copy of the patterns, so the composed cells stay as they were; problems found here go
// into the mutable mProblems. Panning goes into the first pattern of the order list, at the
// earliest row of that channel whose cell has no effect yet.
std::string Composer::Write() const {
    std::vector<std::vector<Cell>> patterns = mPatterns;
    for (const auto& [channel, pan] : mPanning) {
        bool placed = false;
        // With no orders, or a first order past the last pattern, nothing is placed and every
        // panned channel is reported.
        if (!mOrders.empty() && mOrders[0] < patterns.size())
            for (int row = 0; row < kRows && !placed; ++row) {
                Cell& cell = patterns[mOrders[0]][size_t(row * kChannels + channel)];
                if (cell.hasEffect) continue;
                cell.effect = kPanning;
                cell.param = pan;
                cell.hasEffect = placed = true;
            }
        if (!placed) mProblems.push_back("no free cell to pan channel " + std::to_string(channel));
    }
    ModWriter mod;
    mod.SetTitle(mTitle);
    for (size_t i = 0; i < mSamples.size(); ++i)
        mod.SetSample(int(i) + 1, mSamples[i].data, mSamples[i].volume, mSamples[i].loop);
    for (size_t p = 0; p < patterns.size(); ++p) {
        mod.AddPattern();
        for (int row = 0; row < kRows; ++row)
            for (int ch = 0; ch < kChannels; ++ch) {
                const Cell& c = patterns[p][size_t(row * kChannels + ch)];
                mod.SetCell(int(p), row, ch, c.period, c.sample, c.effect, c.param);
            }
    }
    mod.SetOrders(mOrders);
    return mod.Write();
}

}  // namespace demoart
