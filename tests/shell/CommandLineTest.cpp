/*
 * Tests how command-line text is split into name/value pairs and how a whole parse fills
 * CommandLineState. A table of texts goes through SplitCommandLine with a callback that records
 * each pair. Further tests check the flags a parse leaves behind, the refusal of unknown
 * parameters, and the leniency of screen-saver mode. screenSaver is set before splitting because
 * it decides whether "/p" takes the following word as its value. JoinArguments is checked by
 * parsing its output back.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// The callback stores pairs in the order they arrive and returns true for every one, so a case
// sees every pair the splitter produces.
Params Split(std::string_view text, bool screenSaver) {
    CommandLineState state;
    state.screenSaver = screenSaver;
    Params seen;
    SplitCommandLine(text, state, [&](const std::string& name, const std::string& value) {
        seen.emplace_back(name, value);
        return true;
    });
    return seen;
}

struct SplitCase {
    const char* name;
    const char* text;
    bool screenSaver;
    Params params;
};

// The splitter drops a second '=' rather than keeping it, so "a=b=c" gives name "a" and value
// "bc". A colon inside a quoted value is lost too ("C:\\Games" becomes "C\\Games"). Empty quotes
// and "=value" give no pair at all. "/p 1234" pairs "1234" with "/p" only when screenSaver is
// true; otherwise it yields two bare names.
const SplitCase kSplitCases[] = {
    {"OneName", "-crash", false, {{"-crash", ""}}},
    {"TwoNames", "-a -b", false, {{"-a", ""}, {"-b", ""}}},
    {"SpacesAround", "   -a    -b  ", false, {{"-a", ""}, {"-b", ""}}},
    {"ValuesAfterEqualsOrColon", "-x=1 -y:2", false, {{"-x", "1"}, {"-y", "2"}}},
    {"QuotedValue", "-changedir=\"My Games\"", false, {{"-changedir", "My Games"}}},
    {"QuotedValueLosesItsColon", "-changedir=\"C:\\Games\" -crash", false,
     {{"-changedir", "C\\Games"}, {"-crash", ""}}},
    {"SecondEqualsDropped", "a=b=c", false, {{"a", "bc"}}},
    {"QuotedName", "\"two words\" next", false, {{"two words", ""}, {"next", ""}}},
    {"EmptyQuotes", "\"\"", false, {}},
    {"ValueWithoutName", "=value", false, {}},
    {"PreviewWindow", "/p 1234", true, {{"/p", "1234"}}},
    {"PreviewWindowUpperCase", "/P 77", true, {{"/P", "77"}}},
    {"PreviewOutsideScreenSaverMode", "/p 1234", false, {{"/p", ""}, {"1234", ""}}},
    {"Configure", "/c", true, {{"/c", ""}}},
    {"BareWord", "x", false, {{"x", ""}}},
};

// Shows the text and its mode for a failing case, instead of gtest's byte dump of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.text << (c.screenSaver ? " (screen saver)" : ""); }

class SplitCommandLineCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineCases, GivesNamesAndValues) {
    EXPECT_EQ(Split(GetParam().text, GetParam().screenSaver), GetParam().params) << GetParam().text;
}

// Each case's name becomes the test's suffix, so names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(CommandLine, SplitCommandLineCases, testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a callback, SplitCommandLine applies each parameter to the state itself; the tests read
// the resulting flags.
CommandLineState Parse(std::string_view text, bool screenSaver = false) {
    CommandLineState state;
    state.screenSaver = screenSaver;
    SplitCommandLine(text, state);
    return state;
}

}  // namespace

TEST(CommandLine, KnownParametersSetTheirFlags) {
    CommandLineState s = Parse("-crash -changedir=\"My Games\"");
    EXPECT_TRUE(s.crashRequested);
    EXPECT_TRUE(s.changeDir);
    EXPECT_EQ(s.applicationDirectory, "My Games");
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_TRUE(s.error.empty());
}

// "-screensaver" switches the mode partway through the line, so the "/p 1234" after it is read as
// a preview parent. /C and /P are also accepted in upper case.
TEST(CommandLine, ScreenSaverSwitchChangesHowLaterParametersRead) {
    CommandLineState s = Parse("-screensaver /p 1234");
    EXPECT_TRUE(s.screenSaver);
    EXPECT_EQ(s.previewParent, 1234);
    EXPECT_FALSE(s.configureRequested);
    EXPECT_EQ(s.exitCode, 0);

    EXPECT_TRUE(Parse("/C", true).configureRequested);
    EXPECT_EQ(Parse("/P 77", true).previewParent, 77);
}

TEST(CommandLine, UnknownParameterIsRefusedWithAMessageAndAnExitCode) {
    CommandLineState s = Parse("-bogus -crash");
    EXPECT_EQ(s.error, "Invalid command line parameter: -bogus");
    EXPECT_NE(s.exitCode, 0);
    EXPECT_FALSE(s.crashRequested);  // parsing stops at the refused parameter

    // "/p" outside screen-saver mode is an unknown parameter like any other.
    CommandLineState p = Parse("/p 77");
    EXPECT_EQ(p.error, "Invalid command line parameter: /p");
    EXPECT_NE(p.exitCode, 0);
}

// In screen-saver mode "-bogus" and "/s" are passed over without an error, and the "-crash" after
// them still takes effect.
TEST(CommandLine, ScreenSaverModeIgnoresUnknownParameters) {
    CommandLineState s = Parse("-bogus /s -crash", true);
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_TRUE(s.error.empty());
    EXPECT_TRUE(s.crashRequested);
}

// JoinArguments quotes an argument that contains a blank, name included, so splitting keeps it as
// one parameter; an empty list joins to an empty string.
TEST(CommandLine, JoinedArgumentsKeepBlanksInsideOneParameter) {
    std::string text = JoinArguments({"-changedir=My Games", "-crash"});
    EXPECT_EQ(text, "\"-changedir=My Games\" -crash");
    CommandLineState s = Parse(text);
    EXPECT_EQ(s.applicationDirectory, "My Games");
    EXPECT_TRUE(s.crashRequested);
    EXPECT_EQ(JoinArguments({}), "");
}
