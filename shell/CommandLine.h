#pragma once
// The command line: parameters are a name and an optional value ("-changedir=dir",
// "-changedir:dir"), quoted text keeps its blanks, and in screen-saver mode "/p 1234" names the
// preview window. Known names: "-crash", "-screensaver", "-changedir", and in screen-saver
// mode "/p" and "/c"; anything else is refused, except in screen-saver mode, where it is
// ignored.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CommandLineState {
    bool screenSaver = false;          // set from the executable's name; "-screensaver" turns it on
    bool crashRequested = false;       // "-crash": exercise the crash report
    bool configureRequested = false;   // "/c": the caller shows "N/A" and shuts down
    int64_t previewParent = 0;         // "/p": the window to draw the preview in
    bool changeDir = false;            // "-changedir": the application directory becomes
    std::string applicationDirectory;  // this one
    std::string error;                 // "Invalid command line parameter: " + name
    int exitCode = 0;                  // non-zero once a parameter was refused
};

// The parameters the program accepts, one per line, for the refusal message.
const char* CommandLineUsage();

// Applies one parameter. False when it is refused (error and exitCode set).
bool HandleCmdLineParam(const std::string& name, const std::string& value, CommandLineState& state);

// Calls handle for each parameter of the text (the program name already left out), in order,
// until one returns false; returns false then. The screen-saver flag is read as parsing goes.
using CmdLineParamHandler = std::function<bool(const std::string& name, const std::string& value)>;
bool SplitCommandLine(std::string_view text, const CommandLineState& state, const CmdLineParamHandler& handle);
// The same with HandleCmdLineParam.
bool SplitCommandLine(std::string_view text, CommandLineState& state);

// Joins program arguments (argv without the program name) into one command-line text,
// quoting an argument with blanks so that it stays one parameter.
std::string JoinArguments(const std::vector<std::string>& args);
