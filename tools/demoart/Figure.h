#pragma once
// A cartoon person drawn from parts (legs, clothes, arms, head, face, hair, hat), seen from the
// front, the back or the right side, standing, walking or sitting. One drawing serves every
// character: their looks differ, their poses come from the animation frame being drawn.
#include "tools/demoart/Canvas.h"

namespace demoart {

class Figure {
public:
    enum class Facing { Down, Up, Right };
    enum class Hair { Long, Shaggy, Short, Cropped };
    enum class Top { Dress, Tank, FloralShirt, StripedApron };
    enum class Hat { None, SunHat, Boater, Beanie };
    enum class Eyes { Open, Closed, Happy, Sad, Shut };
    enum class Mouth { Smile, Grin, Frown, Flat, Oh };

    struct Look {
        Rgba skin, hair, top, accent, bottoms, shoes;
        Hair hairStyle = Hair::Short;
        Top topStyle = Top::Tank;
        Hat hat = Hat::None;
        Rgba hatColor, hatBand;
        bool sunglasses = false, camera = false, flower = false, moustache = false, necklace = false;
        bool barefoot = false;  // sandals or flip-flops: shoes is their colour
        bool stripes = false;   // a stripe down the side of the shorts
        bool sleeves = false;   // a jacket's sleeves down to the wrists
        float girth = 1;  // body width factor
    };

    struct Pose {
        Facing facing = Facing::Down;
        float walk = -1;  // walk phase 0..1; negative when not walking
        float bob = 0;    // the whole body lifted by this many pixels (jumps, breathing)
        // Arm angles in radians from hanging straight down: seen from the front, outward (the
        // arm on the viewer's left, then the right); from the side, forward (far arm, near arm).
        float armA = 0.12f, armB = 0.12f;
        float elbowA = 0, elbowB = 0;  // extra bend of the forearm, same direction
        float headTilt = 0;            // radians, clockwise
        float headDrop = 0;            // head lowered by this many pixels (slumping)
        float lean = 0;                // the body leans forward by this many pixels at the shoulders
        Eyes eyes = Eyes::Open;
        Mouth mouth = Mouth::Smile;
        bool brows = false;  // cross eyebrows (upset)
        bool sitting = false;
        bool shadow = true;
        bool sweat = false;
    };

    // Feet at (x, y); a scale of 1 draws a figure about 100 pixels tall.
    static void Draw(Canvas& c, const Look& look, const Pose& pose, float x, float y, float scale);
};

}  // namespace demoart
