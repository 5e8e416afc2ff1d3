#pragma once
// Fills the interpreter's command table (anim/ScriptCommandTable.h) with every command of the
// script language that the interpreter hands on: property and effect commands, widget-building
// commands, layers, buttons, text, sound and music commands, and the widget commands. The
// application calls it once at start-up, before any script runs; tests that run scripts call it
// too.
void RegisterScriptCommands();
