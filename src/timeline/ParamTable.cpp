/*
 * Builds a parameter table by joining declaration groups in the order given, and finds a row by
 * exact keyword with a linear scan. apply hands the value to the row's setter through a
 * ParamReader, and paramKindName gives each kind's name for messages.
 */
#include "ParamTable.h"

ParamTable::ParamTable(std::initializer_list<std::vector<ParamDecl>> groups) {
    for (const std::vector<ParamDecl>& group : groups) entries.insert(entries.end(), group.begin(), group.end());
}

const ParamDecl* ParamTable::find(const std::string& keyword) const {
    for (const ParamDecl& entry : entries) {
        // The first match wins, so a keyword repeated in a later group keeps the earlier row and
        // its setter.
        if (keyword == entry.keyword) return &entry;
    }
    return nullptr;
}

bool ParamTable::apply(CResource& resource, const std::string& name, const std::string& value) const {
    const ParamDecl* entry = find(name);
    if (!entry) return false;
    entry->apply(resource, ParamReader(value));
    return true;
}

const char* paramKindName(ParamKind kind) {
    switch (kind) {
    case ParamKind::Real: return "decimal";
    case ParamKind::Whole: return "whole number";
    case ParamKind::Count: return "count";
    case ParamKind::Flag: return "flag";
    case ParamKind::Text: return "text";
    case ParamKind::Colour: return "colour component";
    case ParamKind::Blending: return "blending name";
    case ParamKind::File: return "file";
    }
    // Reached only by a value outside the named kinds, which then reads as plain text.
    return "text";
}
