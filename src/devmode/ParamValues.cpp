#include "ParamValues.h"

#include "MathExpression.h"
#include "ParamTable.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

const int bandCount = 10;

// The value a modulated parameter receives this frame: the effect's own value (0 when it
// gives none) times the formula, with the band variables every modifier reads.
double modulatedValue(const ParamSources& sources, const std::string& keyword, const std::string& formula,
                      const float* bands) {
    MathExpression expression;
    for (int band = 0; band < bandCount; ++band) expression.setVar("m#fft" + std::to_string(band), bands[band]);
    expression.setVar("m#fft", bands[0]);
    expression.setExpression(formula);
    const auto base = sources.effect.find(keyword);
    return (base == sources.effect.end() ? 0.0 : std::atof(base->second.c_str())) * expression.value();
}

std::string shownNumber(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", number);
    return text;
}

ParamValue valueOf(const std::string& keyword, const char* defaultValue, const ParamSources& sources,
                   const float* bands) {
    ParamValue row;
    row.keyword = keyword;
    if (defaultValue && *defaultValue) {
        row.value = defaultValue;
        row.source = ValueSource::Default;
    }
    const auto fromResource = sources.resource.find(keyword);
    if (fromResource != sources.resource.end()) {
        row.value = fromResource->second;
        row.source = ValueSource::Resource;
    }
    const auto fromEffect = sources.effect.find(keyword);
    if (fromEffect != sources.effect.end()) {
        row.value = fromEffect->second;
        row.source = ValueSource::Effect;
    }
    const auto modifier = sources.modifiers.find(keyword);
    // An empty formula modulates nothing: the effect skips it.
    if (modifier != sources.modifiers.end() && !modifier->second.empty()) {
        row.value = shownNumber(modulatedValue(sources, keyword, modifier->second, bands));
        row.source = ValueSource::Modifier;
        row.formula = modifier->second;
    }
    return row;
}

}  // namespace

std::vector<ParamValue> currentParamValues(const ParamTable& table, const ParamSources& sources, const float* bands) {
    std::vector<ParamValue> rows;
    for (const ParamDecl& decl : table) {
        ParamValue row = valueOf(decl.keyword, decl.defaultValue, sources, bands);
        row.declared = true;
        row.loadOnly = decl.timing == ParamTiming::Load;
        rows.push_back(row);
    }
    // Every element attribute reaches the resource, its type and id too: they are no
    // parameters.
    std::set<std::string> others;
    for (const auto* level : {&sources.resource, &sources.effect, &sources.modifiers}) {
        for (const auto& entry : *level) {
            if (entry.first != "type" && entry.first != "id" && !table.find(entry.first)) others.insert(entry.first);
        }
    }
    for (const std::string& keyword : others) rows.push_back(valueOf(keyword, "", sources, bands));
    return rows;
}

const char* valueSourceName(ValueSource source) {
    switch (source) {
    case ValueSource::Unset: return "unset";
    case ValueSource::Default: return "default";
    case ValueSource::Resource: return "resource";
    case ValueSource::Effect: return "effect";
    case ValueSource::Modifier: return "modifier";
    }
    return "unset";
}
