#include "BlendingInForce.h"

#include "CRenderBlending.h"
#include "CResource.h"
#include "ParamTable.h"
#include "ResourceNeeds.h"
#include "WrittenParams.h"

#include <algorithm>

namespace {

const char* const blendingKeyword = "blending";

bool takesBlending(const CResource& resource) {
    const ParamDecl* declared = resource.params().find(blendingKeyword);
    return declared && declared->kind == ParamKind::Blending;
}

// The last "blending" given among `params`, in the order the loader hands them over. Empty
// for none: an empty value chooses nothing.
std::string lastBlending(const std::vector<WrittenParam>& params) {
    std::string name;
    for (const WrittenParam& param : params) {
        if (param.name == blendingKeyword && !param.value.empty()) name = param.value;
    }
    return name;
}

std::string resourceBlending(const CheckedResource& resource) {
    if (!takesBlending(*resource.instance)) return "";
    return lastBlending(resourceParams(*resource.element));
}

std::string effectBlending(const TiXmlElement& effect) {
    std::vector<WrittenParam> params;
    for (const EffectParam& child : effectParams(effect)) params.push_back(child.param);
    return lastBlending(params);
}

// The mode name an effect sets when it draws; empty when it sets none.
std::string modeSetBy(const CheckContext& context, const CheckedEffect& effect) {
    const CheckedResource& resource = *effect.resource;
    // A scene draws nothing itself: its content sets the mode.
    std::string contentMode;
    for (const std::string& id : resource.instance->needs().resourceIds) {
        if (const CheckedResource* content = context.findResource(id)) {
            const std::string mode = resourceBlending(*content);
            if (!mode.empty()) contentMode = mode;
        }
    }
    if (!contentMode.empty()) return contentMode;
    if (!takesBlending(*resource.instance)) return "";
    const std::string given = effectBlending(*effect.element);
    return given.empty() ? resourceBlending(resource) : given;
}

bool playsAt(const TimelineBar& bar, float t) {
    return bar.start <= t && t < bar.start + bar.length;
}

// Played in the frames just before `t`: started before it and not ended before it.
bool playsJustBefore(const TimelineBar& bar, float t) {
    return bar.start < t && t <= bar.start + bar.length;
}

BlendingInForce modeNamed(const CheckContext& context, const std::string& name) {
    // Without declared modes a "blending" sets nothing.
    const std::vector<BlendingMode>& modes = context.blendingModes;
    if (modes.empty()) return {};
    // The first mode of that name; an undeclared name falls back to the first mode, as in
    // the renderer.
    const BlendingMode* found = context.findBlending(name);
    const BlendingMode& mode = found ? *found : modes.front();
    return {mode.name, mode.source, mode.destination};
}

}  // namespace

std::string BlendingInForce::shown() const {
    const std::string factors = "(" + src + ", " + dst + ")";
    return name.empty() ? "the loader's additive mode " + factors : "\"" + name + "\" " + factors;
}

bool BlendingInForce::keepsPictureBeneath() const {
    const std::vector<std::string> known = blendFactorNames();
    if (std::find(known.begin(), known.end(), dst) == known.end()) return false;
    return dst != "ZERO" && dst != "ONE_MINUS_SRC_ALPHA";
}

BlendingInForce blendingInForce(const CheckContext& context, const std::vector<CheckedEffect>& drawOrder,
                                std::size_t index, float t) {
    for (std::size_t before = index; before-- > 0;) {
        if (!playsAt(drawOrder[before].bar, t)) continue;
        const std::string mode = modeSetBy(context, drawOrder[before]);
        if (!mode.empty()) return modeNamed(context, mode);
    }
    for (std::size_t last = drawOrder.size(); last-- > 0;) {
        if (!playsJustBefore(drawOrder[last].bar, t)) continue;
        const std::string mode = modeSetBy(context, drawOrder[last]);
        if (!mode.empty()) return modeNamed(context, mode);
    }
    // Longer ago: the effect that set a mode and ended last, the later drawn of a tie.
    const CheckedEffect* latest = nullptr;
    std::string latestMode;
    for (const CheckedEffect& effect : drawOrder) {
        const float end = effect.bar.start + effect.bar.length;
        if (!(effect.bar.length > 0) || end >= t) continue;
        if (latest && end < latest->bar.start + latest->bar.length) continue;
        const std::string mode = modeSetBy(context, effect);
        if (mode.empty()) continue;
        latest = &effect;
        latestMode = mode;
    }
    return latest ? modeNamed(context, latestMode) : BlendingInForce{};
}
