#pragma once
// The script_demo tool: the screen that the demo's script "script_demo" builds by itself
// (buttons, a text box, a counter, child animations, sparkles), run headless for a while and
// written as a PNG. With --press the named button is clicked first and the run goes on; the
// tool fails when the button is missing or its action did not run. A script may remove its own
// screen; the frame then shows what is left.
//
// Usage: script_demo --pak FILE.pak --out FILE.png [--ticks N] [--press BUTTON]
#include <ostream>
#include <string>
#include <vector>

// Runs one command line (without the program name); returns the exit code.
int RunScriptDemo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
