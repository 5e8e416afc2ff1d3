// The song writer: note names, the module's note range, and refusing what a module cannot hold.
#include <gtest/gtest.h>

#include <string>

#include "tools/demoart/Composer.h"

using demoart::Composer;

namespace {

// Each case pairs a note name with its MIDI number, or -1 where the name must be refused: an H
// note, no octave, a two-digit octave, or a lower-case letter.
struct NameCase {
    const char* name;
    int midi;
};

// Lets gtest show a failing case by its note name.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NoteNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(NoteNames, ReadAsMidiNumbers) { EXPECT_EQ(Composer::NoteNumber(GetParam().name), GetParam().midi); }

INSTANTIATE_TEST_SUITE_P(Names, NoteNames,
                         ::testing::Values(NameCase{"C4", 60}, NameCase{"A4", 69}, NameCase{"F#3", 54},
                                           NameCase{"Bb5", 82}, NameCase{"B1", 35}, NameCase{"H4", -1},
                                           NameCase{"C", -1}, NameCase{"C#", -1}, NameCase{"C42", -1},
                                           NameCase{"c4", -1}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             // gtest names may hold only letters, digits and underscores, so '#'
                             // becomes 's': "F#3" gives "N_Fs3".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == '#') ch = 's';
                             return "N_" + n;
                         });

TEST(Composer, PeriodsCoverThreeOctavesAroundTheInstrumentsNote) {
    // An octave down doubles the period (856); the range ends at 83 (113), and notes 47 and 84,
    // outside 48 to 83, give 0.
    EXPECT_EQ(Composer::Period(60, 60), 428);  // the instrument's own note is C-2
    EXPECT_EQ(Composer::Period(48, 60), 856);
    EXPECT_EQ(Composer::Period(83, 60), 113);
    EXPECT_EQ(Composer::Period(47, 60), 0);
    EXPECT_EQ(Composer::Period(84, 60), 0);
}

TEST(Composer, WhatAModuleCannotHoldIsReported) {
    Composer song("test");
    const Composer::Instrument lead = song.AddInstrument(std::vector<float>(64, 0.5f), 64, true, 60);
    const int p = song.AddPattern();
    // Only Q7 is refused here, so "-" and "." are accepted tokens.
    song.Line(p, 0, 0, 4, "C4 - . E4 Q7", lead);
    EXPECT_EQ(song.Problems().size(), 1u);  // the unknown token
    song.Note(p, 1, 0, 90, lead);            // out of range
    song.Note(p, 2, 1, 60, lead, 40);
    song.Effect(p, 2, 1, Composer::kJump, 0);  // a second effect in that cell
    song.Effect(p, 70, 1, Composer::kJump, 0);  // no such row
    // Row 70 lies beyond the pattern's 64 rows (1024 bytes at 4 channels of 4 bytes), while row
    // 63, used below, is valid.
    EXPECT_EQ(song.Problems().size(), 4u);
}

TEST(Composer, ASoundSongWritesAModule) {
    Composer song("tune");
    const Composer::Instrument lead = song.AddInstrument(std::vector<float>(64, 0.5f), 64, true, 60);
    const int p = song.AddPattern();
    song.Line(p, 0, 0, 4, "C4 - E4 . G4", lead, 32);
    song.Effect(p, 63, 3, Composer::kJump, 0);
    song.SetOrders({0});
    EXPECT_TRUE(song.Problems().empty());
    const std::string mod = song.Write();
    // Title, 31 sample headers, the order table, the tag, one pattern, the sample.
    ASSERT_EQ(mod.size(), 20u + 31 * 30 + 2 + 128 + 4 + 1024 + 64);
    EXPECT_EQ(mod.substr(0, 4), "tune");
    EXPECT_EQ(mod.substr(1080, 4), "M.K.");
    // Row 0, channel 0: sample 1, period 428 (C-2), volume 32.
    const unsigned char* cell = reinterpret_cast<const unsigned char*>(mod.data()) + 1084;
    // The low nibble here and all of the next byte hold the 12-bit period: 428 = 0x1AC; the high
    // nibble is the sample number's high part, 0.
    EXPECT_EQ(cell[0], 0x01);
    EXPECT_EQ(cell[1], 0xAC);
    // The high nibble is the sample number's low part (1), and the low nibble is effect C, set
    // volume, whose value is the next byte.
    EXPECT_EQ(cell[2], 0x1C);
    EXPECT_EQ(cell[3], 32);
}

TEST(Composer, PanningTakesTheChannelsFirstFreeCell) {
    Composer song("pan");
    const Composer::Instrument lead = song.AddInstrument(std::vector<float>(64, 0.5f), 64, true, 60);
    const int p = song.AddPattern();
    song.Note(p, 0, 2, 60, lead, 20);  // row 0 of channel 2 carries a volume already
    song.SetPanning(1, 0x40);
    song.SetPanning(2, 0xC0);
    song.SetOrders({0});
    const std::string mod = song.Write();
    EXPECT_TRUE(song.Problems().empty());
    auto cell = [&](int row, int channel) {
        // Each row holds 4 channels of 4 bytes, so cell(1, 2) starts at 1084 + (4 + 2) * 4 = 1108.
        return reinterpret_cast<const unsigned char*>(mod.data()) + 1084 + (row * 4 + channel) * 4;
    };
    // Channel 1 is free at row 0, so its panning goes there as effect 8 with 0x40.
    EXPECT_EQ(cell(0, 1)[2] & 0x0F, 0x8);
    EXPECT_EQ(cell(0, 1)[3], 0x40);
    EXPECT_EQ(cell(0, 2)[2] & 0x0F, 0xC);  // the volume stays
    // Row 0 of channel 2 already carries the volume effect, so the panning moves down to row 1.
    EXPECT_EQ(cell(1, 2)[2] & 0x0F, 0x8);
    EXPECT_EQ(cell(1, 2)[3], 0xC0);
}

}  // namespace
