#pragma once
// Shared by the game-data tests: a temporary data folder, the problems the readers report,
// and clean global tables around each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/Parser.h"
#include "gamedata/DataLog.h"
#include "gamedata/GameStats.h"
#include "gamedata/MinigameStats.h"
#include "gamedata/ProfileManager.h"
#include "tests/support/TempDir.h"

namespace gamedata_test {

inline std::vector<WString>& ParseErrors() {
    static std::vector<WString> errors;
    return errors;
}
inline void RecordParseError(const WString& report) { ParseErrors().push_back(report); }

inline std::string Narrow(WStringView text) {
    std::string out;
    for (WChar c : text) out += c < 128 ? char(c) : '?';
    return out;
}

// UTF-16LE with a byte-order mark, as the profiles are written.
inline std::string Utf16(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    return bytes;
}

// Levels of the deepest command in the list (a top-level command is level 1).
inline int CommandDepth(const std::vector<ScriptCommand>& commands) {
    int deepest = 0;
    for (const ScriptCommand& command : commands) deepest = std::max(deepest, 1 + CommandDepth(command.mChildren));
    return deepest;
}

// "<a><a>...</a></a>": that many nested elements.
inline std::string NestedElements(int levels) {
    std::string xml;
    for (int i = 0; i < levels; ++i) xml += "<a>";
    for (int i = 0; i < levels; ++i) xml += "</a>";
    return xml;
}

inline std::u16string FromUtf16(const std::string& bytes) {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    return text;
}

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearResortDescriptions();
        gMinigameDescriptions.clear();
        ParseErrors().clear();
        SetParseErrorReporter(RecordParseError);
        SetDataProblemSink([this](const WString& text) { mProblems.push_back(text); });
    }
    void TearDown() override {
        SetDataProblemSink(nullptr);
        SetParseErrorReporter(nullptr);
        ClearProfiles();
        ClearResortDescriptions();
        gMinigameDescriptions.clear();
    }

    // Writes "game.xml" (and extra files) into the data folder and reads them.
    void LoadGame(const std::string& xml) {
        mData.Write("game.xml", xml);
        GameStats stats(mData.path() + "/");
    }

    bool HasProblem(std::string_view part) const {
        for (const WString& problem : mProblems)
            if (Narrow(problem).find(part) != std::string::npos) return true;
        return false;
    }
    std::string Problems() const {
        std::string all;
        for (const WString& problem : mProblems) all += Narrow(problem) + "\n";
        return all;
    }

    TempDir mData;
    std::vector<WString> mProblems;
};

}  // namespace gamedata_test
