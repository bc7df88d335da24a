#include "ParamValues.h"

#include "FormulaValueText.h"
#include "ParamTable.h"

#include <set>

namespace {

// What the effect sent on its last frame. A modifier that does not compile leaves the
// value below it in place, and so does one that has not played yet.
void showReading(ParamValue& row, const FormulaReadings& readings) {
    const auto reading = readings.find(row.keyword);
    if (reading == readings.end()) {
        row.formulaNote = "does not compile";
        return;
    }
    row.source = ValueSource::Modifier;
    row.formula = reading->second.expression;
    if (!reading->second.played) {
        row.formulaNote = "not played yet";
        return;
    }
    formatFormulaValue(reading->second.sent, row.value);
    std::string unsmoothed;
    formatFormulaValue(reading->second.unsmoothed, unsmoothed);
    if (unsmoothed != row.value) row.unsmoothed = unsmoothed;
}

ParamValue valueOf(const std::string& keyword, const char* defaultValue, const ParamSources& sources,
                   const FormulaReadings& readings) {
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
    if (modifier == sources.modifiers.end() || modifier->second.empty()) return row;
    row.formula = modifier->second;
    showReading(row, readings);
    return row;
}

}  // namespace

std::vector<ParamValue> currentParamValues(const ParamTable& table, const ParamSources& sources,
                                           const FormulaReadings& readings) {
    std::vector<ParamValue> rows;
    for (const ParamDecl& decl : table) {
        ParamValue row = valueOf(decl.keyword, decl.defaultValue, sources, readings);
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
    for (const std::string& keyword : others) rows.push_back(valueOf(keyword, "", sources, readings));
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

std::string sourceNote(const ParamValue& param) {
    std::string note = valueSourceName(param.source);
    if (param.source == ValueSource::Modifier) note += " " + param.formula;
    if (!param.unsmoothed.empty()) note += " (" + param.unsmoothed + " before smoothing)";
    // A modifier that does not compile is no source: the value's own source is named first.
    if (!param.formulaNote.empty()) {
        note += param.source == ValueSource::Modifier ? "; " : "; modifier ";
        note += param.formulaNote;
    }
    const bool late = param.source == ValueSource::Effect || param.source == ValueSource::Modifier;
    if (param.loadOnly && late) note += " (read only at load: no change)";
    return note;
}
