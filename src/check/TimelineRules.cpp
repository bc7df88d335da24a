/*
 * Checks each <timeline> effect as the player loads it: its attributes and numbers, that its
 * resource exists, its parameters and modifiers, and whether its window and fades play as written.
 * Each kept effect becomes a CheckedEffect holding its TimelineBar. After all are read, they are
 * stable-sorted into the player's draw order, and the rules that compare effects with one another
 * run over that order. The bars, with the band each modifier reads, are returned for the timeline
 * picture.
 */
#include "SectionRules.h"

#include "CEffect.h"
#include "CResource.h"
#include "CheckedEffect.h"
#include "DidYouMean.h"
#include "EffectElement.h"
#include "EffectRules.h"
#include "ElementRules.h"
#include "ModifierFormula.h"
#include "ModifierResponse.h"
#include "ScriptSource.h"
#include "ValueRules.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Two decimals, so a note shows 0.83 rather than a long float.
std::string shownAlpha(float alpha) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", alpha);
    return text;
}

bool declaresBlending(const CResource& resource) {
    for (const ParamDecl& param : resource.params()) {
        if (param.kind == ParamKind::Blending) return true;
    }
    return false;
}

void checkWindow(CheckContext& context, const TiXmlElement& element, const TimelineBar& bar) {
    // The check is written as a negation so that a NaN length is warned of too.
    if (!(bar.length > 0)) {
        context.report.warning(positionOfAttribute(element, "length"),
                               "the effect has no length (" + shownNumber(bar.length) + " s): it never plays");
        return;
    }
    // This applies only with a known song length. An effect starting exactly at the song's end is
    // warned of as well.
    if (context.songSeconds > 0 && bar.start >= context.songSeconds) {
        context.report.warning(positionOfAttribute(element, "start"),
                               "the effect starts at " + shownNumber(bar.start) + " s, after the song ends at " +
                                   shownNumber(context.songSeconds) + " s: it never plays");
        return;
    }
    const bool linearFades = context.scriptFormat == ScriptFormat::Two;
    // Example: fades of 3 s and 3 s on a 5 s effect overlap for 1 s.
    if (bar.fadeIn + bar.fadeOut > bar.length) {
        context.report.warning(positionOf(element),
                               "the fades (" + shownNumber(bar.fadeIn) + " s in, " + shownNumber(bar.fadeOut) +
                                   " s out) are longer than the effect (" + shownNumber(bar.length) + " s)",
                               linearFades ? "where they overlap, the smaller ramp wins: it never reaches full opacity"
                                           : "where they overlap, the fade-in wins");
    }
    // Format 2's ramps run from 0 and back to 0 by themselves; a scene's fades reach nothing.
    if (linearFades || !bar.fadesSeen) return;
    // The player's ramps divide song times, so they do not run between 0 and 1.
    CEffect effect;
    // A real CEffect computes the alpha, so each note reports the value the player's effect gives.
    effect.setStart(bar.start);
    effect.setLength(bar.length);
    effect.setFadeIn(bar.fadeIn);
    effect.setFadeOut(bar.fadeOut);
    const float end = bar.start + bar.length;
    // Example, by the hint's formula: start 10 with a 2 s fade-in gives 10 / 12, so alpha 0.83 at
    // the first frame.
    const float firstAlpha = effect.fadeAlpha(bar.start);
    if (bar.fadeIn != 0 && firstAlpha > 0) {
        context.report.note(positionOfAttribute(element, "fadein"),
                            "the fade-in starts at alpha " + shownAlpha(firstAlpha) + ", not 0",
                            "the player's fade-in is the song time over the fade-in's end: " + shownNumber(bar.start) +
                                " / " + shownNumber(bar.start + bar.fadeIn) + " at the start");
    }
    // Example: an effect ending at 20 with a 4 s fade-out gives 16 / 20, so alpha 0.80 at the end.
    const float lastAlpha = effect.fadeAlpha(end);
    // This is skipped when the fade-in covers the whole effect, since the fade-in then wins at the
    // end.
    if (bar.fadeOut != 0 && lastAlpha > 0 && end > bar.start + bar.fadeIn) {
        context.report.note(
            positionOfAttribute(element, "fadeout"), "the fade-out ends at alpha " + shownAlpha(lastAlpha) + ", not 0",
            "the player's fade-out is the fade-out's start over the song time: " + shownNumber(end - bar.fadeOut) +
                " / " + shownNumber(end) + " at the end");
    }
}

// A format-2 modifier: an error where it does not compile, with the column of the fault
// inside the attribute; otherwise the bands it reads.
int checkFormula(CheckContext& context, const TiXmlAttribute& modifier, const std::string& parameter) {
    // The formula is compiled against empty inputs and a zero base only to find faults and the
    // bands it reads. It is not evaluated here.
    FormulaInputs inputs;
    double base = 0;
    ModifierFormula formula(inputs, base, context.tempo, &context.tracks);
    FormulaProblem problem;
    if (!formula.compile(modifier.Value(), problem)) {
        const SourcePosition where =
            problem.offset >= 0 ? positionInValue(context.scriptLines, modifier, problem.offset) : positionOf(modifier);
        std::string hint;
        std::vector<std::string> known = formulaBuiltInNames();
        const bool builtIn = std::find(known.begin(), known.end(), problem.unknownName) != known.end();
        // An unknown name that is a built-in gets no suggestion. Any other is compared with the
        // built-ins and every track name.
        if (!problem.unknownName.empty() && !builtIn) {
            for (std::size_t index = 0; index < context.tracks.size(); ++index) {
                known.push_back(context.tracks.at(index).name);
            }
            hint = didYouMean(problem.unknownName, known);
        }
        context.report.error(where, "the modifier of \"" + parameter + "\" does not parse: " + problem.text,
                             hint.empty() ? "the player keeps the static value of \"" + parameter + "\"" : hint);
        return -1;
    }
    const std::vector<int> bands = formula.bandsRead();
    // Only the first band read is kept for the picture, or -1 when none is read.
    return bands.empty() ? -1 : bands.front();
}

// Format 1 reads the modifier's first word, and scales the static value by it.
int checkOneWordModifier(CheckContext& context, const TiXmlAttribute& modifier, const WrittenParam& param) {
    const ModifierReading reading = readModifier(modifier.Value());
    // A problem in the word is only a warning, and the band read is returned either way.
    if (reading.problem.found()) {
        context.report.warning(positionOf(modifier), reading.problem.text, reading.problem.hint);
    }
    if (param.value.empty()) {
        context.report.warning(
            positionOf(modifier),
            "the modifier of \"" + param.name + "\" has no value to scale: the player sets it to 0 every frame",
            "give the parameter a \"value\"");
    }
    return reading.band;
}

void checkSmoothing(CheckContext& context, const TiXmlElement& child, const WrittenParam& param) {
    // Each smoothing attribute that is given is judged as a number, then for sign, range and
    // whether there is a modifier to smooth.
    for (const std::string& name : responseAttributes()) {
        const TiXmlAttribute* given = findAttribute(child, name.c_str());
        if (!given) continue;
        checkValue(context, name, ParamKind::Real, given->Value(), positionOf(*given));
        // The player reads the seconds as a float: below 0 it does not smooth that way; past
        // a float's range the time constant is infinite and the value holds.
        const float seconds = static_cast<float>(std::atof(given->Value()));
        if (seconds < 0) {
            context.report.warning(positionOf(*given),
                                   "\"" + name + "\" is negative: the player does not smooth \"" + param.name + "\"");
        } else if (std::isinf(seconds)) {
            context.report.warning(positionOf(*given), "\"" + name + "\" is beyond a float's range: \"" + param.name +
                                                           "\" holds its first frame's value for ever");
        }
        if (!param.modulated) {
            context.report.warning(positionOf(*given),
                                   "\"" + name + "\" on \"" + param.name + "\" without a modifier: nothing to smooth");
        }
    }
}

void checkEffectParams(CheckContext& context, const TiXmlElement& element, CheckedEffect& effect) {
    // The resource instance's parameter table decides which names take a blending mode.
    const ParamTable& table = effect.resource->instance->params();
    const bool formulas = context.scriptFormat == ScriptFormat::Two;
    for (const EffectParam& child : effectParams(element)) {
        checkAttributes(context, *child.element, effectParamAttributes(context.scriptFormat), "an effect parameter");
        const WrittenParam& param = child.param;
        const TiXmlAttribute* modifier = child.modifier;
        checkParameter(context, *effect.resource, param, true);
        const ParamDecl* declared = table.find(param.name);
        // An effect that sets a blending parameter itself changes the blend state for effects
        // drawn after it. noteLoaderBlending reads this flag.
        if (declared && declared->kind == ParamKind::Blending) effect.choosesBlending = true;
        // Smoothing attributes are judged only in format 2.
        if (formulas) checkSmoothing(context, *child.element, param);
        // An empty modifier counts as none, so no modulation is recorded.
        if (!modifier || std::string(modifier->Value()).empty()) continue;

        const int band =
            formulas ? checkFormula(context, *modifier, param.name) : checkOneWordModifier(context, *modifier, param);
        // The band, or -1, lets the picture show which part of the song drives the parameter.
        effect.bar.modulations.push_back({param.name, band});
    }
}

// An effect whose resource takes a "blending" but is given none draws with the blend
// function in force, which until an effect sets one is the loader's additive one.
void noteLoaderBlending(CheckContext& context, const std::vector<CheckedEffect>& drawOrder) {
    for (std::size_t index = 0; index < drawOrder.size(); ++index) {
        const CheckedEffect& effect = drawOrder[index];
        // Effects that choose a blending, or whose resource takes none, are passed over.
        if (effect.choosesBlending || !declaresBlending(*effect.resource->instance)) continue;
        // An effect that never plays draws nothing.
        if (!(effect.bar.length > 0)) continue;
        bool setBefore = false;
        // An earlier setter must play and choose a blending, and it counts only while
        // context.blendingModes is not empty.
        for (std::size_t other = 0; other < drawOrder.size() && !setBefore; ++other) {
            const CheckedEffect& earlier = drawOrder[other];
            if (!earlier.choosesBlending || context.blendingModes.empty() || !(earlier.bar.length > 0)) continue;
            // It sets first when it starts sooner, or starts at the same time but comes earlier in
            // draw order. Example: of two effects both starting at 5 s, the setter at index 0
            // silences the note for the one at index 1.
            setBefore =
                earlier.bar.start < effect.bar.start || (earlier.bar.start == effect.bar.start && other < index);
        }
        if (setBefore) continue;
        context.report.note(positionOf(*effect.element),
                            "\"" + effect.bar.resourceId + "\" draws with the loader's additive blending " +
                                "(SRC_ALPHA, ONE): it has no \"blending\" and no effect sets one before it",
                            "give the resource or the effect a \"blending\"");
    }
}

}  // namespace

std::vector<TimelineBar> checkTimeline(CheckContext& context, const TiXmlElement& timeline) {
    std::vector<CheckedEffect> effects;
    for (const TiXmlElement* element = timeline.FirstChildElement(); element; element = element->NextSiblingElement()) {
        // Any attribute beyond these six is reported.
        checkAttributes(context, *element, {"resource", "start", "length", "fadein", "fadeout", "layer"}, "an effect");
        // Numbers are judged only when written, so an absent one is not reported.
        for (const char* decimal : {"start", "length", "fadein", "fadeout"}) {
            if (findAttribute(*element, decimal)) {
                checkValue(context, decimal, ParamKind::Real, attributeText(*element, decimal),
                           positionOfAttribute(*element, decimal));
            }
        }
        if (findAttribute(*element, "layer")) {
            checkValue(context, "layer", ParamKind::Whole, attributeText(*element, "layer"),
                       positionOfAttribute(*element, "layer"));
        }

        // The values are read after the checks, so a malformed number is reported and still used
        // as the effect's value.
        const EffectElement written = readEffectElement(*element);
        const std::string& id = written.resourceId;
        const CheckedResource* resource = context.findResource(id);
        // An effect without a known resource is dropped, so it is absent from the draw order and
        // the picture.
        if (!resource) {
            std::string hint = didYouMean(id, context.resourceIds());
            // A resource skipped for its unknown type is a more precise hint than a spelling
            // guess, so it replaces it.
            if (std::find(context.skippedIds.begin(), context.skippedIds.end(), id) != context.skippedIds.end()) {
                hint = "the resource \"" + id + "\" has an unknown type, so the player skips it";
            }
            // Without the attribute, the message says no resource is named rather than quoting an
            // id.
            const std::string text = findAttribute(*element, "resource")
                                         ? "no resource has the id \"" + id + "\""
                                         : std::string("the effect names no \"resource\"");
            context.report.error(positionOfAttribute(*element, "resource"), text + ": the player drops this effect",
                                 hint);
            continue;
        }

        // The effect starts out choosing a blending when its resource already chooses one. Its
        // parameters can set it later.
        CheckedEffect effect{{}, element, resource, resource->choosesBlending};
        TimelineBar& bar = effect.bar;
        bar.resourceId = id;
        bar.typeKeyword = resource->keyword;
        bar.start = written.start;
        bar.length = written.length;
        bar.fadeIn = written.fadeIn;
        bar.fadeOut = written.fadeOut;
        bar.layer = static_cast<unsigned>(written.layer);
        bar.format = context.scriptFormat;
        bar.fadesSeen = fadesReachDrawing(*resource);
        // Parameters fill choosesBlending and the bar's modulations before the effect is kept.
        checkEffectParams(context, *element, effect);
        noteMisspeltLength(context, *element);
        checkWindow(context, *element, bar);
        effects.push_back(std::move(effect));
    }

    // The player's draw order: by layer, compared unsigned, ties in script order.
    std::stable_sort(effects.begin(), effects.end(),
                     [](const CheckedEffect& a, const CheckedEffect& b) { return a.bar.layer < b.bar.layer; });
    // These rules compare effects with one another, so they need the full list already in draw
    // order.
    noteLoaderBlending(context, effects);
    noteWhiteNoiseBlending(context, effects);
    noteSceneFades(context, effects);
    // The threshold rules may analyse the whole song's bands, once for all effects.
    checkThresholds(context, effects);
    std::vector<TimelineBar> bars;
    for (CheckedEffect& effect : effects) bars.push_back(std::move(effect.bar));
    return bars;
}
