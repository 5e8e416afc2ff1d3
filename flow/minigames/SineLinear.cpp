/*
 * Evaluate uses the ease-in below 1 and a straight line from there.
 */
#include "flow/minigames/SineLinear.h"

float SineLinear::Evaluate(float t) const {
    if (t < 1) return mInSine.Evaluate(t);
    // Example: t = 3 gives 1 + 2 x 1.5708, about 4.14.
    return 1 + (t - 1) * 3.14159f * 0.5f;
}
