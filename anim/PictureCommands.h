#pragma once
// The script's still pictures: "add" with "image" (a catalogue image), "textends" (a caption on
// a plate of three pieces), "template" (a counter following a live value) and "add-rect" (a
// filled rectangle). Each makes a DynamicWidget (or a NumericalTextWidget), places it by its
// reference point and alignment, sets its depth before it is added (so the depth decides its
// place among its siblings) and registers it under "id", also an empty one, which adds it to
// the layer widget.
//
// The plate: its height is the centre piece's; the text is laid out first with the height
// between the margins as its wrap width, which grows by 10 until the wrapped text fits between
// the margins or the text stands on one line (where more width changes nothing), so the search
// always ends. A plate whose pieces the catalogue lacks, or a "to" that names no widget with an
// image, skips the command.
#include "anim/ScriptCommandTable.h"

class Animator;
class Font;

class PictureCommands {
public:
    static ScriptStep AddImage(Animator& animator);
    static ScriptStep AddTextEnds(Animator& animator);
    static ScriptStep AddCounter(Animator& animator);
    static ScriptStep AddRect(Animator& animator);

    // The plate's text layout: the width of its widest line and its height, from a wrap width
    // of the available height up in steps of 10.
    struct PlateText {
        int mWidth = 0;
        int mHeight = 0;
        int mWrapWidth = 0;  // the last wrap width tried
    };
    static PlateText LayOutPlateText(Font* font, const WString& text, int availableHeight);
};
