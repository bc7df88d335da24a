#pragma once
#include "CheckedEffect.h"

#include <string>
#include <vector>

// A blending mode as the renderer holds it: its name and its factors as the script wrote
// them. The loader's additive mode has no name.
struct BlendingInForce {
    std::string name;
    std::string src = "SRC_ALPHA";
    std::string dst = "ONE";

    // "\"add\" (SRC_ALPHA, ONE)", or "the loader's additive mode (SRC_ALPHA, ONE)".
    std::string shown() const;
    // Whether drawing in this mode keeps what is beneath: a destination factor other than
    // ZERO and ONE_MINUS_SRC_ALPHA (a factor the renderer does not know reads as ZERO).
    bool keepsPictureBeneath() const;
};

// The mode in force when the effect at `index` of `drawOrder` (the player's draw order)
// starts drawing at song time `t`: the mode the last effect drawn before it in that frame
// set, else the one the frame before left, else the loader's additive mode. An effect sets
// the mode its "blending" names (given in the effect, else by its resource); a scene sets
// its content's.
BlendingInForce blendingInForce(const CheckContext& context, const std::vector<CheckedEffect>& drawOrder,
                                std::size_t index, float t);
