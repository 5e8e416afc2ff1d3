#pragma once
// The script commands that compute: the variable and expression commands ("add", "mod",
// "format", "lookup", ...), each writing the variable named by its "name" attribute, and the
// "analyze" commands that copy a widget's, button's, image's or text's measurements into the
// variables named by their attributes. They read their operands through the Animator's
// attribute getters, so a missing operand counts as empty text, 0 or false.
#include "core/Text.h"

class Animator;
class ScriptCommand;
class Widget;

class ScriptExpressions {
public:
    // True when the command is a variable or expression command (carried out only when it has
    // a "name" attribute; ignored otherwise).
    static bool Run(Animator& animator, const ScriptCommand& command);

    static void AnalyzeWidget(Animator& animator, Widget& widget);
    static void AnalyzeButton(Animator& animator, Widget& button);
    // "image": the catalogue image's size, columns, rows and frames; 0 for a missing image.
    static void AnalyzeImage(Animator& animator);
    // "font": a text measured word-wrapped in the font; 0 for a missing font.
    static void AnalyzeFont(Animator& animator);
    // "when-done" on a scripted widget's flags.
    static void ApplyWhenDone(Animator& animator, Widget& widget);

    // True when the printf-style template has exactly one conversion that takes a value, and
    // it is of the kind: 'd' an integer (d i u o x X), 'f' a real (f F e E g G a A), 's' a text
    // (s S). A width or precision of "*" takes a value too.
    static bool FormatTakesOne(WStringView format, char kind);
};
