/*
 * Splits a command-line text into name/value parameters and applies each one to a
 * CommandLineState. SplitCommandLine walks the text one character at a time, building the name
 * until '=' or ':' switches to the value, and hands each finished pair to a handler. The
 * two-argument overload wires that handler to HandleCmdLineParam over the same state, so a
 * "-screensaver" seen earlier changes how a later "/p" is split and whether unknown names are
 * refused. JoinArguments goes the other way and rebuilds such a text from argv.
 */
#include "shell/CommandLine.h"

#include <charconv>

#include "core/StringUtil.h"

namespace {

// The name is lowered before comparing, so "/P" matches too; which must already be lower case.
bool IsSwitch(const std::string& name, const char* which) { return StringToLower(name) == which; }

// The leading decimal number, as the runtime's atoi would read it.
int64_t LeadingNumber(const std::string& text) {
    // Leading blanks and tabs are skipped and a leading '+' is stepped over by hand, since
    // from_chars accepts '-' but not '+'. With no digits, or a number out of range, value stays 0;
    // " +1234x" gives 1234.
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return 0;
    if (text[start] == '+') ++start;
    int64_t value = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

}  // namespace

const char* CommandLineUsage() {
    return "The program accepts:\n"
           "  -changedir=FOLDER  read the game's data (main.pak) in FOLDER\n"
           "  -screensaver       run as a screen saver (then /p WINDOW shows a preview, /c its settings)\n"
           "  -crash             test the crash report";
}

// "-crash", "-screensaver" and "-changedir" match case-sensitively, while "/p" and "/c" match in
// any case and only once screen-saver mode is on.
bool HandleCmdLineParam(const std::string& name, const std::string& value, CommandLineState& state) {
    if (name == "-crash") {
        state.crashRequested = true;
    } else if (name == "-screensaver") {
        state.screenSaver = true;
    } else if (state.screenSaver && IsSwitch(name, "/p")) {
        state.previewParent = LeadingNumber(value);
    } else if (state.screenSaver && IsSwitch(name, "/c")) {
        state.configureRequested = true;
    } else if (name == "-changedir") {
        state.changeDir = true;
        state.applicationDirectory = value;
    } else if (!state.screenSaver) {
        state.error = "Invalid command line parameter: " + name;
        state.exitCode = 1;
        return false;
    }
    return true;
}

bool SplitCommandLine(std::string_view text, const CommandLineState& state, const CmdLineParamHandler& handle) {
    std::string name, value;
    bool inValue = false, quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool end = false;
        // An opening quote only starts quoting; the closing quote ends the parameter, so "\"a b\""
        // yields the single name "a b".
        if (c == '"') {
            quoted = !quoted;
            end = !quoted;
        } else if (c == '=' || c == ':') {
            inValue = true;
        } else if (c == ' ' && !quoted) {
            if (state.screenSaver && IsSwitch(name, "/p")) inValue = true;
            else end = true;
        } else {
            (inValue ? value : name) += c;
        }
        // The last character also flushes the pending parameter; an empty name, as from two blanks
        // in a row, is dropped without calling handle.
        if (end || i + 1 == text.size()) {
            if (!name.empty() && !handle(name, value)) return false;
            name.clear();
            value.clear();
            inValue = false;
        }
    }
    return true;
}

bool SplitCommandLine(std::string_view text, CommandLineState& state) {
    return SplitCommandLine(text, state,
                            [&state](const std::string& name, const std::string& value) {
                                return HandleCmdLineParam(name, value, state);
                            });
}

std::string JoinArguments(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) {
        if (!text.empty()) text += ' ';
        // An argument with a blank is wrapped in quotes unless it already holds a quote:
        // "-changedir=my dir" becomes "\"-changedir=my dir\"", which SplitCommandLine reads back
        // as one parameter.
        bool quote = arg.find(' ') != std::string::npos && arg.find('"') == std::string::npos;
        text += quote ? '"' + arg + '"' : arg;
    }
    return text;
}
