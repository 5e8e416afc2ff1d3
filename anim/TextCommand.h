#pragma once
// Script text: the text of a command looked up in the localization texts and personalised with
// the player's name, wrapped, optionally framed by a nine-piece text box, drawn once into a new
// image shown by a DynamicWidget, or drawn into the image of another widget ("to").
//
// A text box named N is drawn from the images N_lt, N_ct, N_rt (top row), N_lc, N_cc, N_rc
// (middle) and N_lb, N_cb, N_rb (bottom): the corners at their own size, the side edges
// stretched between the corners, the top and bottom edges and the centre stretched across the
// inner width. Column widths and row heights are the largest of their pieces; a missing piece
// counts 0 x 0 and is not drawn. The text is written in the inner rectangle.
#include <optional>

#include "core/Text.h"

class Animator;
class Font;
class Graphics;
class Image;
class Widget;

class TextCommand {
public:
    // The wrap width when "width" is absent or not positive.
    static constexpr int kDefaultWrapWidth = 10000;

    struct BoxPieces {
        Image* mPieces[3][3] = {};  // [column: left, centre, right][row: top, centre, bottom]
        int mColumns[3] = {};       // widths
        int mRows[3] = {};          // heights

        static BoxPieces Load(const WString& name);
    };
    struct BoxLayout {
        int mWidth = 0, mHeight = 0;
        int mInnerWidth = 0, mInnerHeight = 0;
    };

    // The command "add" with "text" or "textbox" (Animator::ExecuteTextCommand). The text widget
    // is registered under "id" and added to the layer widget; "to" naming a widget other than
    // the script's own draws into that widget's image instead (which the widget then owns), and
    // a "to" that names no widget skips the command. textDy moves the text down in its image
    // (or box), paddingBottom adds clear rows under it. Null when no widget was made or the tree
    // refused it (Animator::AddToTree).
    static Widget* Execute(Animator& animator, int textDy, int paddingBottom);

    // "text", looked up in the localization texts unless empty or "lookup" is false, with every
    // "[player]" replaced by the current player's name.
    static WString PrepareText(const Animator& animator);
    // Layout codes: the far edge ("right" or "bottom") 1, "center" 0, anything else -1.
    static int AlignCode(WStringView value, WStringView farEdge);
    // How far a reference point moves for a code: ((code + 1) x size) / 2, truncating.
    static int AnchorOffset(int code, int size);
    // The reference point less the offset, held to the int range.
    static int Place(int reference, int code, int size);

    // The box around the text: as wide as the wrap width, or, unless forceWidth, as the text on
    // one line plus the side columns when that is narrower; as high as the given height, or the
    // wrapped text plus the top and bottom rows, and never lower than either side column's
    // corners plus 1.
    static BoxLayout MeasureTextBox(const BoxPieces& pieces, Font* font, int wrapWidth, const WString& text,
                                    bool forceWidth, std::optional<int> height);
    // Draws the box with its top-left corner at the context's origin, and the text in its inner
    // rectangle textOffset below the top row, in the context's font and colour. The pieces take
    // the alpha of the context's colour.
    static void DrawTextBox(Graphics& g, const BoxPieces& pieces, const BoxLayout& box, const WString& text,
                            int justification, int textOffset);
};
