/*
 * Tells, for each effect that has a fade but whose resource's fades do not reach what it draws,
 * that the fade shows nothing. Effects with no fades, or whose fades do reach their drawing, pass
 * without a word.
 */
#include "EffectRules.h"

#include "CResource.h"
#include "FadeOutline.h"
#include "ResourceNeeds.h"
#include "ScriptSource.h"

#include <tinyxml.h>

bool fadesReachDrawing(const CheckedResource& resource) {
    return fadesReachDrawing(*resource.instance);
}

void noteSceneFades(CheckContext& context, const std::vector<CheckedEffect>& drawOrder) {
    for (const CheckedEffect& effect : drawOrder) {
        const TimelineBar& bar = effect.bar;
        if (fadesReachDrawing(*effect.resource) || (bar.fadeIn == 0 && bar.fadeOut == 0)) continue;
        // The first resource id the instance needs is named as what it plays. The note sits on
        // "fadein" when that is set, otherwise on "fadeout".
        const std::string content = effect.resource->instance->needs().resourceIds.front();
        context.report.note(positionOfAttribute(*effect.element, bar.fadeIn != 0 ? "fadein" : "fadeout"),
                            "the fades of \"" + bar.resourceId + "\" do not reach what it shows: the " +
                                bar.typeKeyword + " plays \"" + content + "\", which draws with its own opacity",
                            "to fade the scene, fade a colour plane drawn over it");
    }
}
