/*
 * Walks the effects in draw order and, for each white-noise effect with a positive length, finds
 * the blending mode in force at its start, as the effects drawn before it leave it. When that mode
 * keeps the picture beneath, it adds a note at the effect's element with a hint on which mode to
 * set earlier.
 */
#include "EffectRules.h"

#include "BlendingInForce.h"
#include "ScriptSource.h"

#include <tinyxml.h>

void noteWhiteNoiseBlending(CheckContext& context, const std::vector<CheckedEffect>& drawOrder) {
    for (std::size_t index = 0; index < drawOrder.size(); ++index) {
        const CheckedEffect& effect = drawOrder[index];
        // Written as !(length > 0), so a NaN length is skipped as well as zero and negative
        // lengths.
        if (effect.resource->keyword != "psychowhitenoise" || !(effect.bar.length > 0)) continue;
        // The noise cells are drawn, then copied for the tiles, before its own mode is set.
        const BlendingInForce mode = blendingInForce(context, drawOrder, index, effect.bar.start);
        // Modes that cover the frame hide the copied corner, so they need no note.
        if (!mode.keepsPictureBeneath()) continue;
        context.report.note(positionOf(*effect.element),
                            "\"" + effect.bar.resourceId + "\" draws its static at " + shownNumber(effect.bar.start) +
                                " s in the mode in force, " + mode.shown() +
                                ", which keeps the picture beneath: its tiles show the frame's lower-left corner " +
                                "through the static",
                            "its own \"blending\" is set after the copy, for the tiles only: let an effect drawn "
                            "before it set a mode that covers (dst ZERO or ONE_MINUS_SRC_ALPHA)");
    }
}
