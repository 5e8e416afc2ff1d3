#pragma once
// Small pictures of things, drawn centred in a square box of a given size: the items of the
// minigames, the wishes in talk bubbles, the icons of the interface.
#include <string>

#include "tools/demoart/Canvas.h"

namespace demoart {

class Icons {
public:
    enum class HeartKind { Red, Blue, Gold, Empty };

    // Draws the named thing ("coconut", "shell", "starfish", "bottle", "sandal", "clock",
    // "bomb", "pineapple", "mango", "banana", "hibiscus", "sun", "palm", "wave", "drink", "coin",
    // "star", "spa", "hut", "register", "speed", "service", "blueheart", "fish", "lock", "check",
    // "seven", and the places wished for: "lounger", "chairlift", "discoball", "bananaboat",
    // "submarine", "surfboard", "suitcase"); false for a name it does not know.
    static bool Draw(Canvas& c, const std::string& name, float cx, float cy, float size);
    static void Heart(Canvas& c, float cx, float cy, float size, HeartKind kind);
    static void Coin(Canvas& c, float cx, float cy, float size, float turn = 0);
};

}  // namespace demoart
