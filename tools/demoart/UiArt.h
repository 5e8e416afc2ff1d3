#pragma once
// Interface pictures: hearts, bubbles, buttons, panels, HUD, cursors, icons.
#include <functional>

#include "tools/demoart/Canvas.h"

namespace demoart {

class Catalog;

enum class ButtonFace { Up, Over, Down, Disabled };

// A button family's colour by face.
struct ButtonColors {
    Rgba up, over, down, disabled;
    Rgba Of(ButtonFace face) const;
};
// The interface's teal buttons that glow orange under the mouse.
extern const ButtonColors kTealButton;

// A glossy pill: a drop shadow, a lit gradient, a dark rim and a shine on its upper half; a
// pressed one sits 2 pixels lower without its shadow and shine.
void Pill(Canvas& c, float x, float y, float w, float h, ButtonFace face, const ButtonColors& colors = kTealButton);

// A talk bubble, its tail at the bottom left; icon draws the wish centred at (cx, cy) in a box
// of the given size.
void TalkBubble(Canvas& c, const std::function<void(Canvas&, float cx, float cy, float size)>& icon);

class UiArt {
public:
    static void Add(Catalog& catalog);
    // A dialog frame: wooden planks around a parchment page, filling w x h.
    static void DrawPanel(Canvas& canvas, float w, float h);
};

}  // namespace demoart
